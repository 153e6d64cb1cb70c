<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>YmodemSender</name>
    <message>
        <source>file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>download canceled</source>
        <translation>下载已取消</translation>
    </message>
    <message>
        <source>timeout, download stop.</source>
        <translation>超时，下载停止。</translation>
    </message>
    <message>
        <source>download timeout</source>
        <translation>下载超时</translation>
    </message>
    <message>
        <source>file cannot be read.</source>
        <translation>无法读取文件。</translation>
    </message>
    <message>
        <source>file name too long</source>
        <translation>文件名过长</translation>
    </message>
</context>
<context>
    <name>HidDownload</name>
    <message>
        <source>usb disconnect</source>
        <translation>USB 未连接</translation>
    </message>
</context>
<context>
    <name>UartDownload</name>
    <message>
        <source>open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>open error</source>
        <translation>打开失败</translation>
    </message>
    <message>
        <source>close uart</source>
        <translation>关闭串口</translation>
    </message>
    <message>
        <source>wait connect,please reset the device</source>
        <translation>等待连接，请复位设备</translation>
    </message>
    <message>
        <source>connection succeeded</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <source>programing file.</source>
        <translation>正在烧录文件。</translation>
    </message>
</context>
</TS>
