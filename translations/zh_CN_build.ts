<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ThemeBuild</name>
    <message>
        <source>Theme file not found: %1</source>
        <translation>找不到主题文件：%1</translation>
    </message>
    <message>
        <source>Cannot read the theme file: %1</source>
        <translation>无法读取主题文件：%1</translation>
    </message>
    <message>
        <source>Too many elements (%1 &gt; %2).</source>
        <translation>元素过多（%1 &gt; %2）。</translation>
    </message>
    <message>
        <source>Too many frames (more than %1): %2</source>
        <translation>动画帧过多（超过%1）：%2</translation>
    </message>
    <message>
        <source>The picture %1 lies outside the theme&apos;s images folder and was left out.</source>
        <translation>图片%1不在主题的images文件夹中，已略过。</translation>
    </message>
    <message>
        <source>The picture %1 was not found.</source>
        <translation>找不到图片%1。</translation>
    </message>
    <message>
        <source>Cannot read an animation frame: %1</source>
        <translation>无法读取动画帧：%1</translation>
    </message>
    <message>
        <source>Animation frame over %1 pixels: %2</source>
        <translation>动画帧超过%1像素：%2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read and was left out.</source>
        <translation>无法读取图片%1，已略过。</translation>
    </message>
    <message>
        <source>The picture %1 is larger than %2 x %2 pixels and was left out.</source>
        <translation>图片%1大于%2 x %2像素，已略过。</translation>
    </message>
    <message>
        <source>Picture over 65535 pixels: %1</source>
        <translation>图片超过65535像素：%1</translation>
    </message>
    <message>
        <source>Theme image %1 MB, over 4MB.</source>
        <translation>主题镜像%1 MB，超过4MB。</translation>
    </message>
    <message>
        <source>Theme image larger than 4MB.</source>
        <translation>主题镜像将大于4MB。</translation>
    </message>
    <message>
        <source>Too large for the display: &quot;%1&quot;</source>
        <translation>对显示屏过大：“%1”</translation>
    </message>
    <message>
        <source>Cannot write the theme image: %1</source>
        <translation>无法写入主题镜像：%1</translation>
    </message>
</context>
</TS>
