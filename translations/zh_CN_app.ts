<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Preview: first %1 widgets only</source>
        <translation>预览：仅前 %1 个控件</translation>
    </message>
    <message>
        <source>Cannot read the theme file: %1</source>
        <translation>无法读取主题文件：%1</translation>
    </message>
    <message>
        <source>No theme is chosen.</source>
        <translation>没有选择主题。</translation>
    </message>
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
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>The display is busy; try again soon.</source>
        <translation>显示屏正忙，请稍后再试。</translation>
    </message>
    <message>
        <source>File to send not found: %1</source>
        <translation>找不到要发送的文件：%1</translation>
    </message>
    <message>
        <source>Cannot read the file to send: %1</source>
        <translation>无法读取要发送的文件：%1</translation>
    </message>
    <message>
        <source>The file to send is empty: %1</source>
        <translation>要发送的文件为空：%1</translation>
    </message>
    <message>
        <source>File to send over %1 bytes: %2</source>
        <translation>要发送的文件大于 %1 字节：%2</translation>
    </message>
    <message>
        <source>File name too long to send: %1</source>
        <translation>要发送的文件名过长：%1</translation>
    </message>
    <message>
        <source>usb disconnect</source>
        <translation>USB 未连接</translation>
    </message>
    <message>
        <source>wait format</source>
        <translation>等待格式化</translation>
    </message>
    <message>
        <source>start download</source>
        <translation>开始下载</translation>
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
<context>
    <name>Settings</name>
    <message>
        <source>Cannot write the settings: %1</source>
        <translation>无法写入设置：%1</translation>
    </message>
    <message>
        <source>Cannot change the autostart entry: %1</source>
        <translation>无法更改开机启动项：%1</translation>
    </message>
</context>
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Auto Run</source>
        <translation>开机启动</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Auto BL Off&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#000000;"&gt;自动关闭背光&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;S&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#000000;"&gt;秒&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Direction&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#000000;"&gt;方向&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Default Hardware</source>
        <translation>默认硬件</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>显卡</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>磁盘</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Update File:</source>
        <translation>升级文件：</translation>
    </message>
    <message>
        <source>Open Update File</source>
        <translation>打开升级文件</translation>
    </message>
    <message>
        <source>file (update.bin)</source>
        <translation>文件 (update.bin)</translation>
    </message>
</context>
</TS>
