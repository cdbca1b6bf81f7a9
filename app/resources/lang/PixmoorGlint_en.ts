<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialMenu</name>
    <message>
        <source>Pencil</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Record video</translation>
    </message>
    <message>
        <source>Mode Button</source>
        <translation>Mode Button</translation>
    </message>
    <message>
        <source>Capture screen</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Document Camera Mode</source>
        <translation>Document Camera</translation>
    </message>
    <message>
        <source>Desktop Draw Mode</source>
        <translation>Computer Screen Annotation</translation>
    </message>
    <message>
        <source>Whiteboard Mode</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>Teaching Material Import Mode</source>
        <translation>Teaching Material Folder</translation>
    </message>
    <message>
        <source>Desktop Mode</source>
        <translation>Computer Access</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear
 All</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Record
video</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>Insert
image</translation>
    </message>
    <message>
        <source>Sticky note</source>
        <translation>Sticky
note</translation>
    </message>
    <message>
        <source>Capture selected area</source>
        <translation>Capture
selected
 area</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Camera Setting</translation>
    </message>
    <message>
        <source>refine</source>
        <translation>narrow</translation>
    </message>
    <message>
        <source>Camera Switching</source>
        <translation>Camera
Switching</translation>
    </message>
</context>
<context>
    <name>BottomCenter</name>
    <message>
        <source>ppt previous</source>
        <translation>Previous Slide</translation>
    </message>
    <message>
        <source>ppt next</source>
        <translation>Next Slide</translation>
    </message>
</context>
<context>
    <name>CamControl</name>
    <message>
        <source>Rotate Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom OUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>Auto Focus</translation>
    </message>
    <message>
        <source>Brightness(Darken)</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Brightness(Brighten)</source>
        <translation>Brighten</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>The camera is disconnected.</translation>
    </message>
</context>
<context>
    <name>CamSetting</name>
    <message>
        <source>Camera Setting</source>
        <translation>Camera Setting</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Image format</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Color mode</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Black And White</source>
        <translation>Black and White</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>Scene mode</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Priority Mode</source>
        <translation>Priority Mode</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>Frame Rate</translation>
    </message>
    <message>
        <source>Image Quality Priority</source>
        <translation>Image Quality</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Vividness</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Clarity</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Gammna</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>White Balance</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>Noise reduction</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Refesh Rate</translation>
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
        <translation>Low light compensation</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>Backlight compensation</translation>
    </message>
    <message>
        <source>AntiFlicker</source>
        <translation>Anti-flicker</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>The camera did not answer.</source>
        <translation>The camera did not answer.</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>The camera is disconnected.</translation>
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
        <translation>Contents Select</translation>
    </message>
    <message>
        <source>CONTENTS SELECT</source>
        <translation>Teaching Material Folder</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Background Shortcut</source>
        <translation>Background Shortcut</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>compare</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>RecSetting</name>
    <message>
        <source>Recording Setting</source>
        <translation>Recording Setting</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>Start Recording</translation>
    </message>
    <message>
        <source>Standard(MJPG)</source>
        <translation>Standard(MJPG)</translation>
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
        <translation>Continuous</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 second</translation>
    </message>
    <message>
        <source>3 second</source>
        <translation>3 second</translation>
    </message>
    <message>
        <source>5 second</source>
        <translation>5 second</translation>
    </message>
    <message>
        <source>10 second</source>
        <translation>10 second</translation>
    </message>
    <message>
        <source>30 second</source>
        <translation>30 second</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>3 minute</source>
        <translation>3 minute</translation>
    </message>
    <message>
        <source>5 minute</source>
        <translation>5 minute</translation>
    </message>
    <message>
        <source>10 minute</source>
        <translation>10 minute</translation>
    </message>
    <message>
        <source>30 minute</source>
        <translation>30 minute</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3 hour</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6 hour</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12 hour</translation>
    </message>
    <message>
        <source>24 hour</source>
        <translation>24 hour</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Exit this application?</source>
        <translation>Exit this application?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Delete the selected content?</source>
        <translation>Are you sure you want to delete?</translation>
    </message>
    <message>
        <source>Unable to delete.</source>
        <translation>Unable to delete.</translation>
    </message>
    <message>
        <source>Primary monitor</source>
        <translation>Primary monitor</translation>
    </message>
    <message>
        <source>Secondary monitor</source>
        <translation>Secondary monitor</translation>
    </message>
    <message>
        <source>Select the monitor you want to display this application.</source>
        <translation>Select the monitor you want to display this application.</translation>
    </message>
    <message>
        <source>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</source>
        <translation>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</translation>
    </message>
</context>
<context>
    <name>ClWidgetDiskWarning</name>
    <message>
        <source>Not enough space.</source>
        <translation>Not enough space.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ClSaveWarning</name>
    <message>
        <source>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</source>
        <translation>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</translation>
    </message>
    <message>
        <source>The capture was not saved.</source>
        <translation>The capture was not saved.</translation>
    </message>
</context>
<context>
    <name>ClHelper</name>
    <message>
        <source>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</source>
        <translation>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</translation>
    </message>
</context>
<context>
    <name>ClCamListWidget</name>
    <message>
        <source>Camera Switching</source>
        <translation>Camera Switching</translation>
    </message>
    <message>
        <source>Document camera has not been detected.</source>
        <translation>Camera has not been detected.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>USB Camera</source>
        <translation>USB Camera</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Document Camera</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WiFi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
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
        <translation>Copyright (C) TAVO Corporation. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>ClStreamView</name>
    <message>
        <source>The camera is disconnected.</source>
        <translation>The camera is disconnected.</translation>
    </message>
</context>
<context>
    <name>clScreenCapture</name>
    <message>
        <source>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</source>
        <translation>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</source>
        <translation>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</translation>
    </message>
    <message>
        <source>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</source>
        <translation>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</translation>
    </message>
    <message>
        <source>The desktop could not share the screen. Please try again.</source>
        <translation>The desktop could not share the screen. Please try again.</translation>
    </message>
    <message>
        <source>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</source>
        <translation>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</translation>
    </message>
    <message>
        <source>The desktop could not take a picture of the screen, so no capture was made. Please try again.</source>
        <translation>The desktop could not take a picture of the screen, so no capture was made. Please try again.</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to share the screen. Please try again.</source>
        <translation>The desktop did not answer the request to share the screen. Please try again.</translation>
    </message>
    <message>
        <source>The shared screen is not the one this application is shown on. Please try again and choose that screen.</source>
        <translation>The shared screen is not the one this application is shown on. Please try again and choose that screen.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
