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
        <source>The theme file cannot be read: %1</source>
        <translation>无法读取主题文件：%1</translation>
    </message>
    <message>
        <source>The theme has %1 elements, at most %2.</source>
        <translation>主题有%1个元素，最多%2个。</translation>
    </message>
    <message>
        <source>An animation has %1 frames, at most %2: %3</source>
        <translation>动画有%1帧，最多%2帧：%3</translation>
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
        <source>A frame of an animation cannot be read: %1</source>
        <translation>无法读取动画的一帧：%1</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read and was left out.</source>
        <translation>无法读取图片%1，已略过。</translation>
    </message>
    <message>
        <source>A picture is wider or taller than 65535 pixels: %1</source>
        <translation>图片宽或高超过65535像素：%1</translation>
    </message>
    <message>
        <source>The theme image would take %1 MB, at most 4MB.</source>
        <translation>主题镜像将占用%1 MB，最多4MB。</translation>
    </message>
    <message>
        <source>The theme image would be larger than 4MB.</source>
        <translation>主题镜像将大于4MB。</translation>
    </message>
    <message>
        <source>Too large for the display: &quot;%1&quot;</source>
        <translation>对显示屏过大：“%1”</translation>
    </message>
    <message>
        <source>The theme image cannot be written: %1</source>
        <translation>无法写入主题镜像：%1</translation>
    </message>
</context>
</TS>
