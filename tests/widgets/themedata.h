/*
 * Builds the data that widget tests share: a small global sensor list, one-colour pictures on disk
 * and a theme document as text. The parts fit together by name: the sensor texts in the document
 * name readings that fillFixtureSensors adds, and its picture paths name files that
 * writeThemePictures writes. Tests also rely on the order of the readings, because they choose
 * them by index.
 */
#ifndef THEMEDATA_H
#define THEMEDATA_H

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "app/sensors/sensorcatalogue.h"

// Readings as (class, device, reading, unit); the last is what the quick
// sensor "cpu usage" stands for.
inline void fillFixtureSensors()
{
    sensorClassNames.clear();
    fillSensorClassNames();
    // Entries are appended below, so without this a second call would leave eight of them instead
    // of four.
    sensorList.clear();
    // The source kind stays 0 unless it is given; only the CPU usage entry passes one.
    auto add = [](int classCode, const QString& device, const QString& reading, const QString& unit,
                  int sourceKind = 0) {
        SensorEntry e;
        e.classCode = classCode;
        e.deviceName = device;
        e.readingName = reading;
        e.unit = unit;
        e.sourceKind = sourceKind;
        sensorList.append(e);
    };
    // The order fixes the indexes that tests use: Voltage is data type 0 and Usage 1, Board is
    // device 0 and PSU 1, and on Board Vcore is reading 0 and 12V reading 1. An entry put in
    // between can shift them.
    add(SensorClassVoltage, QStringLiteral("Board"), QStringLiteral("Vcore"), QStringLiteral("V"));
    add(SensorClassVoltage, QStringLiteral("Board"), QStringLiteral("12V"), QStringLiteral("V"));
    add(SensorClassVoltage, QStringLiteral("PSU"), QStringLiteral("5V"), QStringLiteral("V"));
    add(SensorClassUsage, QStringLiteral("CPU"), QStringLiteral("Total CPU Usage"), QStringLiteral("%"), SourceCpu);
}

// A picture of the given size at path, its folder made when missing.
inline void writePicture(const QString& path, QSize size)
{
    // QImage::save does not create folders, so saving would fail in a theme that has no images
    // folder yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A new QImage has uninitialised pixels; the fill gives them a defined value.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // No format is passed, so the suffix of the path decides between PNG and JPEG. The result is
    // dropped, so a test that depends on the file has to check that it exists.
    image.save(path);
}

// The pictures fullThemeXml names.
inline void writeThemePictures(const QString& themeDir)
{
    // themeDir has to end with a slash, since the paths are joined as plain text. The logo and bar
    // pictures are as large as the widgets that name them, 16 by 8 and 150 by 12; the background
    // is a tenth of the 480 by 320 canvas each way.
    writePicture(themeDir + QStringLiteral("images/logo0.png"), QSize(16, 8));
    writePicture(themeDir + QStringLiteral("images/bg.png"), QSize(150, 12));
    writePicture(themeDir + QStringLiteral("images/fg.png"), QSize(150, 12));
    writePicture(themeDir + QStringLiteral("images/back.jpg"), QSize(48, 32));
}

// A theme holding every widget kind with every stored property set away
// from its default, in the order and encodings the writer uses.
inline QString fullThemeXml()
{
    // In the raw literal a \n stays a backslash and an n, as in the StaticText text and the date
    // format, while the DateTime text holds a real line break. Both sensor elements have quick
    // sensor 0 and name readings of the fixture by their texts. The global ids run 0, 1, 5, 3, 4,
    // so they do not follow the order of the widgets.
    return QStringLiteral(R"(<ui>
<widgetParent objectName="background" type="1">
  <geometry><x>10</x><y>10</y><width>480</width><height>320</height></geometry>
  <backgroundType>1</backgroundType>
  <backgroundColor>fff1f1f1</backgroundColor>
  <backgroundImagePath>./images/back.jpg</backgroundImagePath>
  <imageDelay>40</imageDelay>
</widgetParent>
<widget objectName="StaticText 0" parentName="background" type="2" globalID="0" sameTypeID="0">
  <geometry><x>12</x><y>34</y><width>90</width><height>28</height></geometry>
  <isHide>0</isHide>
  <font><text>Hello\nWorld</text><fontName>DejaVu Sans</fontName><fontColor>7f102030</fontColor><fontSize>14</fontSize><bold>1</bold><italic>1</italic></font>
  <characterSet>3</characterSet>
  <isTransparent>0</isTransparent>
  <isAutoLineBreak>1</isAutoLineBreak>
  <backgroundColor>ff405060</backgroundColor>
  <hAlign>2</hAlign>
  <vAlign>5</vAlign>
  <isEnable>0</isEnable>
</widget>
<widget objectName="Number 2" parentName="background" type="5" globalID="1" sameTypeID="2">
  <geometry><x>100</x><y>50</y><width>80</width><height>30</height></geometry>
  <isHide>1</isHide>
  <font><text>42.0</text><fontName>DejaVu Serif</fontName><fontColor>0</fontColor><fontSize>11</fontSize><bold>0</bold><italic>0</italic></font>
  <characterSet>0</characterSet>
  <isTransparent>1</isTransparent>
  <isAutoLineBreak>0</isAutoLineBreak>
  <backgroundColor>ffffffff</backgroundColor>
  <hAlign>1</hAlign>
  <vAlign>0</vAlign>
  <isEnable>1</isEnable>
  <sensor><fastSensor>0</fastSensor><sensorTypeName>Voltage</sensorTypeName><sensorName>PSU</sensorName><readingName>5V</readingName><isDiv1204>1</isDiv1204></sensor>
</widget>
<widget objectName="Image 0" parentName="background" type="4" globalID="5" sameTypeID="0">
  <geometry><x>200</x><y>20</y><width>16</width><height>8</height></geometry>
  <isHide>0</isHide>
  <imagePath>./images/logo0.png</imagePath>
  <isEnable>0</isEnable>
  <imageDelay>250</imageDelay>
</widget>
<widget objectName="ProgressBar 1" parentName="background" type="3" globalID="3" sameTypeID="1">
  <geometry><x>30</x><y>200</y><width>150</width><height>12</height></geometry>
  <isHide>0</isHide>
  <style><showType>1</showType><bgColor>ff010203</bgColor><fgColor>ff040506</fgColor><frameColor>ff070809</frameColor><bgImagePath>./images/bg.png</bgImagePath><fgImagePath>./images/fg.png</fgImagePath></style>
  <sensor><fastSensor>0</fastSensor><sensorTypeName>Usage</sensorTypeName><sensorName>CPU</sensorName><readingName>Total CPU Usage</readingName></sensor>
</widget>
<widget objectName="DateTime 0" parentName="background" type="6" globalID="4" sameTypeID="0">
  <geometry><x>250</x><y>250</y><width>200</width><height>40</height></geometry>
  <isEnable>0</isEnable>
  <isHide>0</isHide>
  <font><text>01.01
12:00</text><fontName>DejaVu Sans Mono</fontName><fontColor>ff112233</fontColor><fontSize>9</fontSize><bold>0</bold><italic>0</italic></font>
  <fontColor>ff112233</fontColor>
  <backgroundColor>ff445566</backgroundColor>
  <isTransparent>0</isTransparent>
  <dateTimeFormat>dd.mm\nhh:nn</dateTimeFormat>
  <hAlign>0</hAlign>
  <vAlign>2</vAlign>
</widget>
</ui>)");
}

#endif // THEMEDATA_H
