<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Canvas</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Only bmp, jpg and jpeg file can be used for background.</source>
        <translation>背景图片只能使用 bmp、jpg 和 jpeg 文件。</translation>
    </message>
</context>
<context>
    <name>PictureStore</name>
    <message>
        <source>Past %1 M pixels/%2 MiB; not shown: %3</source>
        <translation>图片合计超 %1 M 像素/%2 MiB，未显示：%3</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>无法读取图片：%1</translation>
    </message>
</context>
</TS>
