<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ClAppCheck</name>
    <message>
        <source>%1 is already running</source>
        <translation>%1が既に起動しています。</translation>
    </message>
    <message>
        <source>Unable to start because another user is running %1</source>
        <translation>他のユーザーで起動しているため、%1が起動できません。</translation>
    </message>
    <message>
        <source>Unable to initialize %1</source>
        <translation>%1の初期化に失敗しました。</translation>
    </message>
</context>
</TS>
