<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ClPXGSettingTool</name>
    <message>
        <source>Setting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Contents location</source>
        <translation>Contents location</translation>
    </message>
    <message>
        <source>The contents is stored at the &quot;/%1/rec&quot; folder.</source>
        <translation>The contents are stored in &quot;/%1/rec&quot; folder.</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>Destination folder</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Open background folder</source>
        <translation>Open background folder</translation>
    </message>
    <message>
        <source>Restore default background</source>
        <translation>Restore default background</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</translation>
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
        <translation>&lt;p&gt;This program does not contain or use OpenSSL.&lt;/p&gt;&lt;p&gt;It is built with the Qt toolkit, version 5 (Copyright © The Qt Company Ltd. and other contributors), used under the GNU Lesser General Public License, version 3. Qt is installed with the operating system as separate libraries.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ClTotalSettingSave</name>
    <message>
        <source>Open</source>
        <translation>Choose Destination Folder</translation>
    </message>
    <message>
        <source>Successfully restored default background.</source>
        <translation>Successfully restored default background.</translation>
    </message>
    <message>
        <source>Unable to restore default background.</source>
        <translation>Unable to restore default background.</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Yes to All</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>No to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>OVS SettingTool</source>
        <translation>OVS SettingTool</translation>
    </message>
    <message>
        <source>TAVO Orvane Suite</source>
        <translation>TAVO Orvane Suite</translation>
    </message>
    <message>
        <source>This content is not saved yet.&lt;br&gt;Do you want to save it?</source>
        <translation>The settings have not yet been saved. Do you want to save?</translation>
    </message>
    <message>
        <source>The stored data can not be seen in the past.Do you want to change?</source>
        <translation>The previous data cannot be displayed after making this change. Are you sure you want to change?</translation>
    </message>
    <message>
        <source>Can not create the folder.Please select Another folder.</source>
        <translation>Cannot create a folder in the specified folder. Please select another folder.</translation>
    </message>
</context>
</TS>
