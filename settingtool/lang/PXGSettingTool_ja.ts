<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ClPXGSettingTool</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Contents location</source>
        <translation>コンテンツの保存場所</translation>
    </message>
    <message>
        <source>The contents is stored at the &quot;/%1/rec&quot; folder.</source>
        <translation>コンテンツは「/%1/rec」に保存されます。</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>保存先フォルダー</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Open background folder</source>
        <translation>背景フォルダーを開く</translation>
    </message>
    <message>
        <source>Restore default background</source>
        <translation>標準の背景を元に戻す</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>スキン</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 は、TAVO 書画カメラのための授業用プレゼンテーションソフトウェアです。カメラの映像を表示し、映像やホワイトボードのページに書き込み、画面のキャプチャーや録画を保存できます。&lt;br /&gt;&lt;/p&gt;&lt;p&gt;この設定ツールでは、%1 のコンテンツの保存場所の変更、標準の背景の復元、ダイヤルメニューのスキンの選択ができます。変更は、次に %1 を起動したときに反映されます。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copyright © %1 TAVO. All rights reserved.</source>
        <translation>Copyright © %1 TAVO. All rights reserved.</translation>
    </message>
    <message>
        <source>OpenSSL</source>
        <translation>OpenSSL</translation>
    </message>
    <message>
        <source>&lt;p&gt;This program does not contain or use OpenSSL.&lt;/p&gt;&lt;p&gt;It is built with the Qt toolkit, version 5 (Copyright © The Qt Company Ltd. and other contributors), used under the GNU Lesser General Public License, version 3. Qt is installed with the operating system as separate libraries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;このプログラムは OpenSSL を含んでおらず、使用もしていません。&lt;/p&gt;&lt;p&gt;このプログラムは Qt ツールキット バージョン 5（Copyright © The Qt Company Ltd. およびその他の貢献者）で作られており、Qt は GNU 劣等一般公衆利用許諾書（LGPL）バージョン 3 に基づいて利用しています。Qt はオペレーティングシステムに別のライブラリとしてインストールされています。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ClTotalSettingSave</name>
    <message>
        <source>Open</source>
        <translation>保存先フォルダーの選択</translation>
    </message>
    <message>
        <source>Successfully restored default background.</source>
        <translation>標準の背景を元に戻しました。</translation>
    </message>
    <message>
        <source>Unable to restore default background.</source>
        <translation>標準の背景を元に戻せませんでした。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>すべて保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>すべてにはい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>すべてにいいえ</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>保存しない</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>OVS SettingTool</source>
        <translation>OVS 設定ツール</translation>
    </message>
    <message>
        <source>TAVO Orvane Suite</source>
        <translation>TAVO Orvane Suite</translation>
    </message>
    <message>
        <source>This content is not saved yet.&lt;br&gt;Do you want to save it?</source>
        <translation>設定はまだ保存されていません。&lt;br&gt;保存しますか？</translation>
    </message>
    <message>
        <source>The stored data can not be seen in the past.Do you want to change?</source>
        <translation>変更すると、これまでに保存したデータは表示できなくなります。変更してもよろしいですか？</translation>
    </message>
    <message>
        <source>Can not create the folder.Please select Another folder.</source>
        <translation>指定したフォルダーにはフォルダーを作成できません。別のフォルダーを選択してください。</translation>
    </message>
</context>
</TS>
