<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ClPXGSettingTool</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Contents location</source>
        <translation>内容保存位置</translation>
    </message>
    <message>
        <source>The contents is stored at the &quot;/%1/rec&quot; folder.</source>
        <translation>内容保存在“/%1/rec”文件夹中。</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>保存文件夹</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Open background folder</source>
        <translation>打开背景文件夹</translation>
    </message>
    <message>
        <source>Restore default background</source>
        <translation>恢复默认背景</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>皮肤</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 是一套配合 TAVO 实物展台使用的课堂演示软件：它可以显示展台画面，在画面和白板页面上书写，并保存屏幕截图和录像。&lt;br /&gt;&lt;/p&gt;&lt;p&gt;使用本设置工具可以选择 %1 保存内容的位置、恢复默认背景，以及选择转盘菜单的皮肤。更改将在下次启动 %1 时生效。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copyright © %1 TAVO. All rights reserved.</source>
        <translation>版权所有 © %1 TAVO。保留所有权利。</translation>
    </message>
    <message>
        <source>OpenSSL</source>
        <translation>OpenSSL</translation>
    </message>
    <message>
        <source>&lt;p&gt;This program does not contain or use OpenSSL.&lt;/p&gt;&lt;p&gt;It is built with the Qt toolkit, version 5 (Copyright © The Qt Company Ltd. and other contributors), used under the GNU Lesser General Public License, version 3. Qt is installed with the operating system as separate libraries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;本程序不包含也不使用 OpenSSL。&lt;/p&gt;&lt;p&gt;本程序使用 Qt 工具包第 5 版（版权所有 © The Qt Company Ltd. 及其他贡献者）构建，并依据 GNU 宽通用公共许可证（LGPL）第 3 版使用 Qt。Qt 作为独立的库随操作系统安装。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ClTotalSettingSave</name>
    <message>
        <source>Open</source>
        <translation>选择保存文件夹</translation>
    </message>
    <message>
        <source>Successfully restored default background.</source>
        <translation>已成功恢复默认背景。</translation>
    </message>
    <message>
        <source>Unable to restore default background.</source>
        <translation>无法恢复默认背景。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>全部是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>全部否</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>OVS SettingTool</source>
        <translation>OVS 设置工具</translation>
    </message>
    <message>
        <source>TAVO Orvane Suite</source>
        <translation>TAVO Orvane Suite</translation>
    </message>
    <message>
        <source>This content is not saved yet.&lt;br&gt;Do you want to save it?</source>
        <translation>设置尚未保存。&lt;br&gt;是否保存？</translation>
    </message>
    <message>
        <source>The stored data can not be seen in the past.Do you want to change?</source>
        <translation>更改后将无法显示以前保存的数据。确定要更改吗？</translation>
    </message>
    <message>
        <source>Can not create the folder.Please select Another folder.</source>
        <translation>无法在所选文件夹中创建文件夹。请选择其他文件夹。</translation>
    </message>
</context>
</TS>
