<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>SensorReport</name>
    <message>
        <source>save info</source>
        <translation>保存信息</translation>
    </message>
    <message>
        <source>info(*.txt)</source>
        <translation>信息(*.txt)</translation>
    </message>
    <message>
        <source>Not saved (%1): %2</source>
        <translation>未保存（%1）：%2</translation>
    </message>
</context>
</TS>
