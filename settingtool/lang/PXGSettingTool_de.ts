<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClPXGSettingTool</name>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Contents location</source>
        <translation>Speicherort der Inhalte</translation>
    </message>
    <message>
        <source>The contents is stored at the &quot;/%1/rec&quot; folder.</source>
        <translation>Die Inhalte werden im Ordner „/%1/rec“ gespeichert.</translation>
    </message>
    <message>
        <source>Contents:</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open background folder</source>
        <translation>Hintergrundordner öffnen</translation>
    </message>
    <message>
        <source>Restore default background</source>
        <translation>Standardhintergründe wiederherstellen</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 is a classroom presentation tool set for TAVO document cameras: it shows the camera picture, lets you write on it and on whiteboard pages, and saves screen captures and recordings.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;This settings tool chooses where %1 keeps its contents, restores the default backgrounds and selects the skin of the dial menu. Changes take effect the next time %1 starts.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 ist eine Präsentationssoftware für den Unterricht mit TAVO-Dokumentenkameras: Sie zeigt das Kamerabild, lässt Sie darauf und auf Whiteboard-Seiten schreiben und speichert Bildschirmfotos und Aufnahmen.&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Mit diesem Einstellungsprogramm legen Sie fest, wo %1 seine Inhalte speichert, stellen die Standardhintergründe wieder her und wählen das Design des Drehmenüs. Änderungen werden beim nächsten Start von %1 wirksam.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Copyright © %1 TAVO. All rights reserved.</source>
        <translation>Copyright © %1 TAVO. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>OpenSSL</source>
        <translation>OpenSSL</translation>
    </message>
    <message>
        <source>&lt;p&gt;This program does not contain or use OpenSSL.&lt;/p&gt;&lt;p&gt;It is built with the Qt toolkit, version 5 (Copyright © The Qt Company Ltd. and other contributors), used under the GNU Lesser General Public License, version 3. Qt is installed with the operating system as separate libraries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Dieses Programm enthält und verwendet kein OpenSSL.&lt;/p&gt;&lt;p&gt;Es ist mit dem Qt-Toolkit, Version 5 (Copyright © The Qt Company Ltd. und weitere Mitwirkende), erstellt; Qt wird unter der GNU Lesser General Public License, Version 3, genutzt. Qt ist als eigene Bibliotheken mit dem Betriebssystem installiert.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ClTotalSettingSave</name>
    <message>
        <source>Open</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Successfully restored default background.</source>
        <translation>Die Standardhintergründe wurden wiederhergestellt.</translation>
    </message>
    <message>
        <source>Unable to restore default background.</source>
        <translation>Die Standardhintergründe konnten nicht wiederhergestellt werden.</translation>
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
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Ja, alle</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>Nein, keine</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>OVS SettingTool</source>
        <translation>OVS-Einstellungsprogramm</translation>
    </message>
    <message>
        <source>TAVO Orvane Suite</source>
        <translation>TAVO Orvane Suite</translation>
    </message>
    <message>
        <source>This content is not saved yet.&lt;br&gt;Do you want to save it?</source>
        <translation>Die Einstellungen wurden noch nicht gespeichert.&lt;br&gt;Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>The stored data can not be seen in the past.Do you want to change?</source>
        <translation>Nach dieser Änderung können die bisher gespeicherten Daten nicht mehr angezeigt werden. Möchten Sie die Änderung wirklich vornehmen?</translation>
    </message>
    <message>
        <source>Can not create the folder.Please select Another folder.</source>
        <translation>Im gewählten Ordner kann kein Ordner angelegt werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
</TS>
