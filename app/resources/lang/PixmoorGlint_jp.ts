<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DialMenu</name>
    <message>
        <source>Pencil</source>
        <translation>ペン</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>Mode Button</source>
        <translation>モード切替</translation>
    </message>
    <message>
        <source>Capture screen</source>
        <translation>画面キャプチャ</translation>
    </message>
    <message>
        <source>Document Camera Mode</source>
        <translation>書画カメラ</translation>
    </message>
    <message>
        <source>Desktop Draw Mode</source>
        <translation>PC画面に書き込み</translation>
    </message>
    <message>
        <source>Whiteboard Mode</source>
        <translation>ホワイトボード</translation>
    </message>
    <message>
        <source>Teaching Material Import Mode</source>
        <translation>教材フォルダ</translation>
    </message>
    <message>
        <source>Desktop Mode</source>
        <translation>PC操作</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべて
消去</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>画像を挿入</translation>
    </message>
    <message>
        <source>Sticky note</source>
        <translation>付箋</translation>
    </message>
    <message>
        <source>Capture selected area</source>
        <translation>範囲を
キャプチャ</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>refine</source>
        <translation>絞り込み</translation>
    </message>
    <message>
        <source>Camera Switching</source>
        <translation>カメラ切替</translation>
    </message>
</context>
<context>
    <name>BottomCenter</name>
    <message>
        <source>ppt previous</source>
        <translation>前のスライド</translation>
    </message>
    <message>
        <source>ppt next</source>
        <translation>次のスライド</translation>
    </message>
</context>
<context>
    <name>CamControl</name>
    <message>
        <source>Rotate Images</source>
        <translation>画像を回転</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>静止</translation>
    </message>
    <message>
        <source>Zoom OUT</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom IN</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>オートフォーカス</translation>
    </message>
    <message>
        <source>Brightness(Darken)</source>
        <translation>暗く</translation>
    </message>
    <message>
        <source>Brightness(Brighten)</source>
        <translation>明るく</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>カメラが切断されました。</translation>
    </message>
</context>
<context>
    <name>CamSetting</name>
    <message>
        <source>Camera Setting</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>フレームレート</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>画像形式</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>カラーモード</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>グレー</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>ネガ</translation>
    </message>
    <message>
        <source>Black And White</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>シーンモード</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文書</translation>
    </message>
    <message>
        <source>Priority Mode</source>
        <translation>優先モード</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>速度優先</translation>
    </message>
    <message>
        <source>Image Quality Priority</source>
        <translation>画質優先</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>色合い</translation>
    </message>
    <message>
        <source>Vividness</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Clarity</source>
        <translation>シャープネス</translation>
    </message>
    <message>
        <source>Gammna</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>ホワイトバランス</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露出</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>ノイズ低減</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>電源周波数</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50Hz</translation>
    </message>
    <message>
        <source>60Hz</source>
        <translation>60Hz</translation>
    </message>
    <message>
        <source>LowLight</source>
        <translation>低照度補正</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>逆光補正</translation>
    </message>
    <message>
        <source>AntiFlicker</source>
        <translation>ちらつき防止</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>The camera did not answer.</source>
        <translation>カメラが応答しませんでした。</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>カメラが切断されました。</translation>
    </message>
</context>
<context>
    <name>TvSliderEx</name>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
</context>
<context>
    <name>ContentsSelect</name>
    <message>
        <source>Contents Select</source>
        <translation>教材フォルダ</translation>
    </message>
    <message>
        <source>CONTENTS SELECT</source>
        <translation>教材フォルダ</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>最近の保存</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Background Shortcut</source>
        <translation>背景ショートカット</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>RecSetting</name>
    <message>
        <source>Recording Setting</source>
        <translation>録画設定</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>録画開始</translation>
    </message>
    <message>
        <source>Standard(MJPG)</source>
        <translation>標準(MJPG)</translation>
    </message>
    <message>
        <source>QVGA(320x240)</source>
        <translation>QVGA(320x240)</translation>
    </message>
    <message>
        <source>VGA(640x480)</source>
        <translation>VGA(640x480)</translation>
    </message>
    <message>
        <source>XGA(1024x768)</source>
        <translation>XGA(1024x768)</translation>
    </message>
    <message>
        <source>720P(1280x720)</source>
        <translation>720P(1280x720)</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1秒</translation>
    </message>
    <message>
        <source>3 second</source>
        <translation>3秒</translation>
    </message>
    <message>
        <source>5 second</source>
        <translation>5秒</translation>
    </message>
    <message>
        <source>10 second</source>
        <translation>10秒</translation>
    </message>
    <message>
        <source>30 second</source>
        <translation>30秒</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>3 minute</source>
        <translation>3分</translation>
    </message>
    <message>
        <source>5 minute</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>10 minute</source>
        <translation>10分</translation>
    </message>
    <message>
        <source>30 minute</source>
        <translation>30分</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1時間</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3時間</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6時間</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12時間</translation>
    </message>
    <message>
        <source>24 hour</source>
        <translation>24時間</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Exit this application?</source>
        <translation>アプリケーションを終了しますか？</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Delete the selected content?</source>
        <translation>選択した教材を削除しますか？</translation>
    </message>
    <message>
        <source>Unable to delete.</source>
        <translation>削除できませんでした。</translation>
    </message>
    <message>
        <source>Primary monitor</source>
        <translation>メインモニター</translation>
    </message>
    <message>
        <source>Secondary monitor</source>
        <translation>サブモニター</translation>
    </message>
    <message>
        <source>Select the monitor you want to display this application.</source>
        <translation>このアプリケーションを表示するモニターを選んでください。</translation>
    </message>
    <message>
        <source>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</source>
        <translation>設定の保存先フォルダーは使用できません:
%1

画面キャプチャと録画の保存先:
%2</translation>
    </message>
</context>
<context>
    <name>ClWidgetDiskWarning</name>
    <message>
        <source>Not enough space.</source>
        <translation>空き容量が足りません。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>フォルダを開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ClSaveWarning</name>
    <message>
        <source>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</source>
        <translation>次のフォルダーに保存できません:
%1

フォルダーに書き込めるか確認するか、設定で別の保存先フォルダーを選択してください。</translation>
    </message>
    <message>
        <source>The capture was not saved.</source>
        <translation>画面キャプチャは保存されませんでした。</translation>
    </message>
</context>
<context>
    <name>ClHelper</name>
    <message>
        <source>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</source>
        <translation>この録画を再生できません:
%1

このコンピューターには、このファイルを開けるプログラムがありません。動画プレーヤーをインストールするか、デスクトップの設定でこの種類のファイルを開くプログラムを選んでください。</translation>
    </message>
</context>
<context>
    <name>ClCamListWidget</name>
    <message>
        <source>Camera Switching</source>
        <translation>カメラ切替</translation>
    </message>
    <message>
        <source>Document camera has not been detected.</source>
        <translation>書画カメラが見つかりません。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続しています</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>USB Camera</source>
        <translation>USBカメラ</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>書画カメラ</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>NZ-4/NZ-R</source>
        <translation>NZ-4/NZ-R</translation>
    </message>
</context>
<context>
    <name>ClSpread</name>
    <message>
        <source>Copyright (C) TAVO Corporation. All rights reserved.</source>
        <translation>Copyright (C) TAVO Corporation. 無断複写・転載を禁じます。</translation>
    </message>
</context>
<context>
    <name>ClStreamView</name>
    <message>
        <source>The camera is disconnected.</source>
        <translation>カメラが切断されました。</translation>
    </message>
</context>
<context>
    <name>clScreenCapture</name>
    <message>
        <source>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</source>
        <translation>画面の撮影が拒否されたため、キャプチャは作成されませんでした。次回このアプリケーションを起動したときに、デスクトップが再度確認します。</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</source>
        <translation>画面撮影の要求にデスクトップが時間内に応答しなかったため、キャプチャは作成されませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</source>
        <translation>画面の共有が拒否されたため、このアプリケーションを再起動するまで画面を録画できません。キャプチャは引き続き使用できます。</translation>
    </message>
    <message>
        <source>The desktop could not share the screen. Please try again.</source>
        <translation>デスクトップが画面を共有できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</source>
        <translation>画面の撮影は以前に、このプログラムまたは別のプログラムで拒否され、デスクトップがその回答を保存しているため、キャプチャーは行われませんでした。キャプチャーを許可するには、端末で次のコマンドを実行してから、もう一度お試しください: %1</translation>
    </message>
    <message>
        <source>The desktop could not take a picture of the screen, so no capture was made. Please try again.</source>
        <translation>デスクトップが画面を撮影できなかったため、キャプチャーは行われませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to share the screen. Please try again.</source>
        <translation>デスクトップが画面共有の要求に応答しませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The shared screen is not the one this application is shown on. Please try again and choose that screen.</source>
        <translation>共有された画面は、このアプリケーションが表示されている画面ではありません。もう一度お試しいただき、その画面を選んでください。</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
