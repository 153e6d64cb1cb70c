<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Grid</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>A theme holds at most %1 widgets.</source>
        <translation>一个主题最多只能有 %1 个控件。</translation>
    </message>
    <message>
        <source>The clipboard holds no widgets.</source>
        <translation>剪贴板中没有控件。</translation>
    </message>
</context>
<context>
    <name>WidgetBox</name>
    <message>
        <source>Widget</source>
        <translation>控件</translation>
    </message>
</context>
<context>
    <name>PropertyBrowser</name>
    <message>
        <source>have two object with the same name</source>
        <translation>已有同名对象</translation>
    </message>
    <message>
        <source>The picture could not be copied into the theme: %1</source>
        <translation>图片无法复制到主题中：%1</translation>
    </message>
    <message>
        <source>A theme cannot keep this file name; rename it: %1</source>
        <translation>主题无法保留此文件名，请重命名：%1</translation>
    </message>
    <message>
        <source>Picture over %1 x %1 pixels: %2</source>
        <translation>图片超过 %1 x %1 像素：%2</translation>
    </message>
</context>
<context>
    <name>Canvas</name>
    <message>
        <source>Texts past %1 characters shortened</source>
        <translation>超过 %1 个字符的文字已截短</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Background Type</source>
        <translation>背景类型</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景图片</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>图片间隔(毫秒)</translation>
    </message>
</context>
<context>
    <name>kvText</name>
    <message>
        <source>Geometry</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>显示文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字颜色</translation>
    </message>
</context>
<context>
    <name>kvImage</name>
    <message>
        <source>Geometry</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>图片间隔(毫秒)</translation>
    </message>
</context>
<context>
    <name>kvNumber</name>
    <message>
        <source>Geometry</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Horizontal Align</source>
        <translation>水平对齐</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Quick Sensor</source>
        <translation>快捷传感器</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>Data Name</source>
        <translation>数据名称</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>1024x Reduction</source>
        <translation>除以1024</translation>
    </message>
</context>
<context>
    <name>kvProgressBar</name>
    <message>
        <source>Geometry</source>
        <translation>位置尺寸</translation>
    </message>
    <message>
        <source>Show Type</source>
        <translation>显示方式</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>前景颜色</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>边框颜色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景图片</translation>
    </message>
    <message>
        <source>Foreground Image</source>
        <translation>前景图片</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Quick Sensor</source>
        <translation>快捷传感器</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>Data Name</source>
        <translation>数据名称</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
</context>
</TS>
