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
        <source>The theme has %1 elements; the display takes at most %2.</source>
        <translation>主题有%1个元素，显示屏最多支持%2个。</translation>
    </message>
    <message>
        <source>The animation %1 has %2 frames; at most %3 are allowed.</source>
        <translation>动画%1有%2帧，最多允许%3帧。</translation>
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
        <source>The picture %1 is wider or taller than 65535 pixels.</source>
        <translation>图片%1的宽度或高度超过65535像素。</translation>
    </message>
    <message>
        <source>The theme image would take %1 MB; the display takes at most 4MB.</source>
        <translation>主题镜像将占用%1 MB，显示屏最多接受4MB。</translation>
    </message>
    <message>
        <source>The theme image would be larger than 4MB.</source>
        <translation>主题镜像将大于4MB。</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; is too large for the display.</source>
        <translation>文本“%1”对显示屏来说太大。</translation>
    </message>
    <message>
        <source>The theme image cannot be written: %1</source>
        <translation>无法写入主题镜像：%1</translation>
    </message>
</context>
</TS>
