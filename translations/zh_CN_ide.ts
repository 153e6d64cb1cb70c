<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Designer</name>
    <message>
        <source>Opened %1 widgets only</source>
        <translation>仅打开了前 %1 个控件</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>%1 holds more than %2 widgets; only the first %2 were opened.
Saving would lose the others: the theme is not saved. Your changes are kept.</source>
        <translation>%1 包含超过 %2 个控件，只打开了前 %2 个。
保存会丢失其余控件：主题未保存。您的修改仍然保留。</translation>
    </message>
    <message>
        <source>The theme could not be saved to %1.
Your changes are kept.</source>
        <translation>主题无法保存到 %1。
您的修改仍然保留。</translation>
    </message>
    <message>
        <source>The theme is larger than %1 MB and could not be opened again: it was not saved to %2.
Your changes are kept.</source>
        <translation>主题大于 %1 MB，保存后无法再次打开：未保存到 %2。
您的修改仍然保留。</translation>
    </message>
    <message>
        <source>Cannot write the backup: %1</source>
        <translation>无法写入备份：%1</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The file has not been saved, do you want to save it?</source>
        <translation>文件尚未保存，是否保存？</translation>
    </message>
    <message>
        <source>Theme file not found: %1</source>
        <translation>找不到主题文件：%1</translation>
    </message>
    <message>
        <source>Not a theme file: %1</source>
        <translation>不是主题文件：%1</translation>
    </message>
    <message>
        <source>Cannot read the theme file: %1</source>
        <translation>无法读取主题文件：%1</translation>
    </message>
</context>
<context>
    <name>Ide</name>
    <message>
        <source>Theme Editor</source>
        <translation>主题编辑器</translation>
    </message>
    <message>
        <source>No theme is open.</source>
        <translation>没有打开的主题。</translation>
    </message>
    <message>
        <source>Cannot write the startup settings: %1</source>
        <translation>无法写入开机画面设置：%1</translation>
    </message>
    <message>
        <source>Save the theme first.</source>
        <translation>请先保存主题。</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select
Theme</source>
        <translation>选择
主题</translation>
    </message>
    <message>
        <source>Startup
Image</source>
        <translation>开机
画面</translation>
    </message>
    <message>
        <source>Free Drag</source>
        <translation>自由拖动</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>And %1 more: see the details.</source>
        <translation>另有%1条，详见详情。</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>theme (*.ui *.UI)</source>
        <translation>主题 (*.ui *.UI)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
是否替换？</translation>
    </message>
    <message>
        <source>The theme %1 could not be written.</source>
        <translation>无法写入主题 %1。</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>ui file (*.ui *.UI)</source>
        <translation>ui 文件 (*.ui *.UI)</translation>
    </message>
    <message>
        <source>Save *</source>
        <translation>保存 *</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>File size is greater than 4MB.</source>
        <translation>文件大小超过 4MB。</translation>
    </message>
    <message>
        <source>Size: %1MB</source>
        <translation>大小：%1MB</translation>
    </message>
</context>
<context>
    <name>ScalePictureDialog</name>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The background picture cannot be found.</source>
        <translation>找不到背景图片。</translation>
    </message>
    <message>
        <source>The background is an animation: only a single picture can be cut.</source>
        <translation>背景是动画：只能裁剪单张图片。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>无法读取图片 %1。</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg and png pictures can be written.</source>
        <translation>只能写入 bmp、jpg、jpeg 和 png 图片。</translation>
    </message>
    <message>
        <source>Clicking OK will overwrite the source file?</source>
        <translation>点击确定将覆盖源文件，是否继续？</translation>
    </message>
    <message>
        <source>The picture %1 could not be written; it is unchanged.</source>
        <translation>无法写入图片 %1，图片未被修改。</translation>
    </message>
</context>
<context>
    <name>StartupImageDialog</name>
    <message>
        <source>Startup Image</source>
        <translation>开机画面</translation>
    </message>
    <message>
        <source>Startup Pic</source>
        <translation>开机图片</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>总时间</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>延时时间</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>设置颜色</translation>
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
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Image (*.bmp *.jpeg *.jpg *.BMP *.JPEG *.JPG)</source>
        <translation>图片 (*.bmp *.jpeg *.jpg *.BMP *.JPEG *.JPG)</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>选择背景颜色</translation>
    </message>
</context>
</TS>
