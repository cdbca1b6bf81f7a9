<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DialMenu</name>
    <message>
        <source>Pencil</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>荧光笔</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Mode Button</source>
        <translation>模式切换</translation>
    </message>
    <message>
        <source>Capture screen</source>
        <translation>截屏</translation>
    </message>
    <message>
        <source>Document Camera Mode</source>
        <translation>实物展示台</translation>
    </message>
    <message>
        <source>Desktop Draw Mode</source>
        <translation>在电脑画面上批注</translation>
    </message>
    <message>
        <source>Whiteboard Mode</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>Teaching Material Import Mode</source>
        <translation>教学资料文件夹</translation>
    </message>
    <message>
        <source>Desktop Mode</source>
        <translation>操作电脑</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部
清除</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Insert image</source>
        <translation>插入图片</translation>
    </message>
    <message>
        <source>Sticky note</source>
        <translation>便签</translation>
    </message>
    <message>
        <source>Capture selected area</source>
        <translation>区域截图</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>摄像头设置</translation>
    </message>
    <message>
        <source>refine</source>
        <translation>缩小范围</translation>
    </message>
    <message>
        <source>Camera Switching</source>
        <translation>切换摄像头</translation>
    </message>
</context>
<context>
    <name>BottomCenter</name>
    <message>
        <source>ppt previous</source>
        <translation>上一张幻灯片</translation>
    </message>
    <message>
        <source>ppt next</source>
        <translation>下一张幻灯片</translation>
    </message>
</context>
<context>
    <name>CamControl</name>
    <message>
        <source>Rotate Images</source>
        <translation>旋转画面</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>冻结画面</translation>
    </message>
    <message>
        <source>Zoom OUT</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom IN</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation>自动对焦</translation>
    </message>
    <message>
        <source>Brightness(Darken)</source>
        <translation>调暗</translation>
    </message>
    <message>
        <source>Brightness(Brighten)</source>
        <translation>调亮</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>摄像机已断开连接。</translation>
    </message>
</context>
<context>
    <name>CamSetting</name>
    <message>
        <source>Camera Setting</source>
        <translation>摄像头设置</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Framerate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>图像格式</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>色彩模式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>负片</translation>
    </message>
    <message>
        <source>Black And White</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Scene Mode</source>
        <translation>场景模式</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Priority Mode</source>
        <translation>优先模式</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>速度优先</translation>
    </message>
    <message>
        <source>Image Quality Priority</source>
        <translation>画质优先</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>色调</translation>
    </message>
    <message>
        <source>Vividness</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Clarity</source>
        <translation>锐度</translation>
    </message>
    <message>
        <source>Gammna</source>
        <translation>伽马</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>降噪</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>电源频率</translation>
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
        <translation>低光补偿</translation>
    </message>
    <message>
        <source>Backlight</source>
        <translation>背光补偿</translation>
    </message>
    <message>
        <source>AntiFlicker</source>
        <translation>防闪烁</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>The camera did not answer.</source>
        <translation>摄像机没有响应。</translation>
    </message>
    <message>
        <source>The camera is disconnected.</source>
        <translation>摄像机已断开连接。</translation>
    </message>
</context>
<context>
    <name>TvSliderEx</name>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
</context>
<context>
    <name>ContentsSelect</name>
    <message>
        <source>Contents Select</source>
        <translation>教学资料</translation>
    </message>
    <message>
        <source>CONTENTS SELECT</source>
        <translation>教学资料文件夹</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>最近保存</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏夹</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Background Shortcut</source>
        <translation>背景快捷方式</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>对比</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>RecSetting</name>
    <message>
        <source>Recording Setting</source>
        <translation>录像设置</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Start recording</source>
        <translation>开始录像</translation>
    </message>
    <message>
        <source>Standard(MJPG)</source>
        <translation>标准(MJPG)</translation>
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
        <translation>连续</translation>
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
        <translation>1分钟</translation>
    </message>
    <message>
        <source>3 minute</source>
        <translation>3分钟</translation>
    </message>
    <message>
        <source>5 minute</source>
        <translation>5分钟</translation>
    </message>
    <message>
        <source>10 minute</source>
        <translation>10分钟</translation>
    </message>
    <message>
        <source>30 minute</source>
        <translation>30分钟</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1小时</translation>
    </message>
    <message>
        <source>3 hour</source>
        <translation>3小时</translation>
    </message>
    <message>
        <source>6 hour</source>
        <translation>6小时</translation>
    </message>
    <message>
        <source>12 hour</source>
        <translation>12小时</translation>
    </message>
    <message>
        <source>24 hour</source>
        <translation>24小时</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Exit this application?</source>
        <translation>要退出本程序吗？</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Delete the selected content?</source>
        <translation>要删除所选内容吗？</translation>
    </message>
    <message>
        <source>Unable to delete.</source>
        <translation>无法删除。</translation>
    </message>
    <message>
        <source>Primary monitor</source>
        <translation>主显示器</translation>
    </message>
    <message>
        <source>Secondary monitor</source>
        <translation>副显示器</translation>
    </message>
    <message>
        <source>Select the monitor you want to display this application.</source>
        <translation>请选择显示本程序的显示器。</translation>
    </message>
    <message>
        <source>The save folder in the settings cannot be used:
%1

Captures and recordings are saved in:
%2</source>
        <translation>无法使用设置中的保存文件夹:
%1

截屏和录像保存在:
%2</translation>
    </message>
</context>
<context>
    <name>ClWidgetDiskWarning</name>
    <message>
        <source>Not enough space.</source>
        <translation>磁盘空间不足。</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ClSaveWarning</name>
    <message>
        <source>Cannot save to the folder:
%1

Check that the folder can be written, or choose another destination folder in the settings.</source>
        <translation>无法保存到以下文件夹：
%1

请检查该文件夹是否可写入，或在设置中选择其他保存位置。</translation>
    </message>
    <message>
        <source>The capture was not saved.</source>
        <translation>截屏未保存。</translation>
    </message>
</context>
<context>
    <name>ClHelper</name>
    <message>
        <source>This recording cannot be played:
%1

No program on this computer could open it. Install a video player, or choose one for this type of file in the desktop&apos;s settings.</source>
        <translation>无法播放此录像：
%1

此计算机上没有能打开它的程序。请安装视频播放器，或在桌面设置中为此类文件选择一个程序。</translation>
    </message>
</context>
<context>
    <name>ClCamListWidget</name>
    <message>
        <source>Camera Switching</source>
        <translation>切换摄像头</translation>
    </message>
    <message>
        <source>Document camera has not been detected.</source>
        <translation>未检测到实物展示台。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>USB Camera</source>
        <translation>USB摄像头</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>实物展示台</translation>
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
        <translation>断开</translation>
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
        <translation>Copyright (C) TAVO Corporation. 保留所有权利。</translation>
    </message>
</context>
<context>
    <name>ClStreamView</name>
    <message>
        <source>The camera is disconnected.</source>
        <translation>摄像机已断开连接。</translation>
    </message>
</context>
<context>
    <name>clScreenCapture</name>
    <message>
        <source>Taking pictures of the screen was refused, so no capture was made. The desktop will ask again the next time this application is started.</source>
        <translation>截取屏幕画面被拒绝，因此未截屏。下次启动本应用程序时，桌面会再次询问。</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to take a picture of the screen in time, so no capture was made. Please try again.</source>
        <translation>桌面未及时响应截取屏幕画面的请求，因此未截屏。请重试。</translation>
    </message>
    <message>
        <source>Sharing the screen was refused, so the screen cannot be recorded until this application is started again. Captures still work.</source>
        <translation>屏幕共享被拒绝，因此在重新启动本应用程序之前无法录制屏幕。截屏仍可使用。</translation>
    </message>
    <message>
        <source>The desktop could not share the screen. Please try again.</source>
        <translation>桌面无法共享屏幕。请重试。</translation>
    </message>
    <message>
        <source>Taking pictures of the screen was refused earlier, in this or another program, and the desktop keeps that answer, so no capture was made. To allow captures, run this command in a terminal, then try again: %1</source>
        <translation>截取屏幕画面此前已在本程序或其他程序中被拒绝，且桌面保存了该回答，因此未进行截图。要允许截图，请在终端中运行以下命令，然后重试：%1</translation>
    </message>
    <message>
        <source>The desktop could not take a picture of the screen, so no capture was made. Please try again.</source>
        <translation>桌面无法截取屏幕画面，因此未进行截图。请重试。</translation>
    </message>
    <message>
        <source>The desktop did not answer the request to share the screen. Please try again.</source>
        <translation>桌面没有响应屏幕共享请求。请重试。</translation>
    </message>
    <message>
        <source>The shared screen is not the one this application is shown on. Please try again and choose that screen.</source>
        <translation>共享的屏幕不是本应用程序所在的屏幕。请重试并选择该屏幕。</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
