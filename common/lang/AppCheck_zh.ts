<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ClAppCheck</name>
    <message>
        <source>%1 is already running</source>
        <translation>%1已经启动。</translation>
    </message>
    <message>
        <source>Unable to start because another user is running %1</source>
        <translation>另一个用户正在运行应用程序，无法启动%1</translation>
    </message>
    <message>
        <source>Unable to initialize %1</source>
        <translation>%1初始化失败。</translation>
    </message>
</context>
</TS>
