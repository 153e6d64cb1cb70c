<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Theme Editor</source>
        <translation>主题编辑</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>UI Name</source>
        <translation>界面名称</translation>
    </message>
    <message>
        <source>Theme List:</source>
        <translation>主题列表：</translation>
    </message>
    <message>
        <source>Current Theme:</source>
        <translation>当前主题：</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Orvane Basic</source>
        <translation>Orvane 基础版</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>已连接</translation>
    </message>
</context>
<context>
    <name>SingleApp</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Program already running.</source>
        <translation>程序已在运行。</translation>
    </message>
</context>
</TS>
