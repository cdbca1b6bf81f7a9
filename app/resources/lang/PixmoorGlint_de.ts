<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialMenu</name>
    <message>
        <source>Pencil</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Textmarker</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Video aufnehmen</translation>
    </message>
    <message>
        <source>Mode Button</source>
        <translation>Modus wechseln</translation>
    </message>
    <message>
        <source>Capture screen</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Document Camera Mode</source>
        <translation>Dokumentenkamera</translation>
    </message>
    <message>
        <source>Desktop Draw Mode</source>
        <translation>Auf dem Computerbildschirm zeichnen</translation>
    </message>
    <message>
        <source>Whiteboard Mode</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Teaching Material Import Mode</source>
        <translation>Ordner mit Unterrichtsmaterial</translation>
    </message>
    <message>
        <source>Desktop Mode</source>
        <translation>Computer bedienen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alles
 löschen</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Video
aufnehmen</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Bild
einfügen</translation>
    </message>
    <message>
        <source>Sticky note</source>
        <translation>Haftnotiz</translation>
    </message>
    <message>
        <source>Capture selected area</source>
        <translation>Bereich
aufnehmen</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Kameraeinstellungen</translation>
    </message>
    <message>
        <source>refine</source>
        <translation>Eingrenzen</translation>
    </message>
    <message>
        <source>Camera Switching</source>
        <translation>Kamera
wechseln</translation>
    </message>
</context>
<context>
    <name>BottomCenter</name>
    <message>
        <source>ppt previous</source>
        <translation>Vorherige Folie</translation>
    </message>
    <message>
        <source>ppt next</source>
        <translation>Nächste Folie</translation>
    </message>
</context>
<context>
    <name>CamControl</name>
    <message>
        <source>Rotate Images</source>
        <translation>Bild drehen</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Standbild</translation>
    </message>
    <message>
        <source>Zoom OUT</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom IN</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Autofokus</translation>
    </message>
    <message>
        <source>Brightness(Darken)</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <source>Brightness(Brighten)</source>
        <translation>Heller</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>Die Kamera ist nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>CamSetting</name>
    <message>
        <source>Camera Setting</source>
        <translation>Kameraeinstellungen</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Farbmodus</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message>
        <source>Black And White</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>Szenenmodus</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Priority Mode</source>
        <translation>Vorrang</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>Flüssige Bewegung</translation>
    </message>
    <message>
        <source>Image Quality Priority</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Vividness</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Clarity</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Gammna</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>Rauschfilter</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Netzfrequenz</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>60Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>LowLight</source>
        <translation>Schwachlichtausgleich</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Gegenlichtausgleich</translation>
    </message>
    <message>
        <source>AntiFlicker</source>
        <translation>Flimmerschutz</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>The camera did not answer.</source>
        <translation>Die Kamera hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>Die Kamera ist nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>TvSliderEx</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>ContentsSelect</name>
    <message>
        <source>Contents Select</source>
        <translation>Unterrichtsmaterial</translation>
    </message>
    <message>
        <source>CONTENTS SELECT</source>
        <translation>Ordner mit Unterrichtsmaterial</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Zuletzt gespeichert</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergründe</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Background Shortcut</source>
        <translation>Hintergrund-Schnellwahl</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>RecSetting</name>
    <message>
        <source>Recording Setting</source>
        <translation>Aufnahmeeinstellungen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>Standard(MJPG)</source>
        <translation>Standard (MJPG)</translation>
    </message>
    <message>
        <source>QVGA(320x240)</source>
        <translation>QVGA (320x240)</translation>
    </message>
    <message>
        <source>VGA(640x480)</source>
        <translation>VGA (640x480)</translation>
    </message>
    <message>
        <source>XGA(1024x768)</source>
        <translation>XGA (1024x768)</translation>
    </message>
    <message>
        <source>720P(1280x720)</source>
        <translation>720p (1280x720)</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Durchgehend</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>3 second</source>
        <translation>3 Sekunden</translation>
    </message>
    <message>
        <source>5 second</source>
        <translation>5 Sekunden</translation>
    </message>
    <message>
        <source>10 second</source>
        <translation>10 Sekunden</translation>
    </message>
    <message>
        <source>30 second</source>
        <translation>30 Sekunden</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>3 minute</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>5 minute</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 minute</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>30 minute</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 Stunden</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 Stunden</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 Stunden</translation>
    </message>
    <message>
        <source>24 hour</source>
        <translation>24 Stunden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Exit this application?</source>
        <translation>Programm beenden?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete the selected content?</source>
        <translation>Ausgewählte Inhalte löschen?</translation>
    </message>
    <message>
        <source>Unable to delete.</source>
        <translation>Löschen nicht möglich.</translation>
    </message>
    <message>
        <source>Primary monitor</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Secondary monitor</source>
        <translation>Zweiter Bildschirm</translation>
    </message>
    <message>
        <source>Select the monitor you want to display this application.</source>
        <translation>Wählen Sie den Bildschirm, auf dem das Programm erscheinen soll.</translation>
    </message>
    <message>
        <source>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</source>
        <translation>Der Speicherordner aus den Einstellungen kann nicht verwendet werden:
%1

Bildschirmfotos und Aufnahmen werden gespeichert in:
%2</translation>
    </message>
</context>
<context>
    <name>ClWidgetDiskWarning</name>
    <message>
        <source>Not enough space.</source>
        <translation>Nicht genügend Speicherplatz.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ClSaveWarning</name>
    <message>
        <source>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</source>
        <translation>Speichern im folgenden Ordner nicht möglich:
%1

Prüfen Sie, ob in den Ordner geschrieben werden kann, oder wählen Sie in den Einstellungen einen anderen Zielordner.</translation>
    </message>
    <message>
        <source>The capture was not saved.</source>
        <translation>Das Bildschirmfoto wurde nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>ClHelper</name>
    <message>
        <source>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</source>
        <translation>Diese Aufnahme kann nicht abgespielt werden:
%1

Kein Programm auf diesem Computer konnte sie öffnen. Installieren Sie einen Videoplayer oder wählen Sie in den Einstellungen der Arbeitsumgebung einen für diesen Dateityp aus.</translation>
    </message>
</context>
<context>
    <name>ClCamListWidget</name>
    <message>
        <source>Camera Switching</source>
        <translation>Kamera wechseln</translation>
    </message>
    <message>
        <source>Document camera has not been detected.</source>
        <translation>Keine Dokumentenkamera gefunden.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>USB Camera</source>
        <translation>USB-Kamera</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Dokumentenkamera</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Getrennt</translation>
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
        <translation>Copyright (C) TAVO Corporation. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>ClStreamView</name>
    <message>
        <source>The camera is disconnected.</source>
        <translation>Die Kamera ist nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>clScreenCapture</name>
    <message>
        <source>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</source>
        <translation>Bildschirmfotos wurden abgelehnt, daher wurde keine Aufnahme erstellt. Der Desktop fragt beim nächsten Start dieser Anwendung erneut.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</source>
        <translation>Der Desktop hat auf die Anfrage für ein Bildschirmfoto nicht rechtzeitig geantwortet, daher wurde keine Aufnahme erstellt. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</source>
        <translation>Die Bildschirmfreigabe wurde abgelehnt, daher kann der Bildschirm erst nach einem Neustart dieser Anwendung aufgezeichnet werden. Bildschirmfotos sind weiterhin möglich.</translation>
    </message>
    <message>
        <source>The desktop could not share the screen. Please try again.</source>
        <translation>Der Desktop konnte den Bildschirm nicht freigeben. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</source>
        <translation>Bildschirmaufnahmen wurden früher, in diesem oder einem anderen Programm, abgelehnt, und der Desktop behält diese Antwort, daher wurde keine Aufnahme gemacht. Um Aufnahmen zu erlauben, führen Sie diesen Befehl in einem Terminal aus und versuchen Sie es dann erneut: %1</translation>
    </message>
    <message>
        <source>The desktop could not take a picture of the screen, so no capture was made. Please try again.</source>
        <translation>Der Desktop konnte kein Bild des Bildschirms aufnehmen, daher wurde keine Aufnahme gemacht. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to share the screen. Please try again.</source>
        <translation>Der Desktop hat auf die Anfrage zur Bildschirmfreigabe nicht geantwortet. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The shared screen is not the one this application is shown on. Please try again and choose that screen.</source>
        <translation>Der freigegebene Bildschirm ist nicht der, auf dem diese Anwendung angezeigt wird. Bitte versuchen Sie es erneut und wählen Sie diesen Bildschirm.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
