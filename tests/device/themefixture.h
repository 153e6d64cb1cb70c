#ifndef DEVICE_THEMEFIXTURE_H
#define DEVICE_THEMEFIXTURE_H

#include <QByteArray>
#include <QString>

#include "widgets/themecipher.h"

// Theme file content for tests: a canvas, then the given widget elements.
inline QByteArray themeXml(const QString &widgets)
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>"
                   "<widgetParent type=\"1\" name=\"background\"><geometry><width>480</width>"
                   "<height>320</height></geometry></widgetParent>%1</ui>")
        .arg(widgets)
        .toUtf8();
}

// A number (5) or progress-bar (3) widget naming a sensor.
inline QString sensorWidget(int type, uint globalId, int fastSensor, const QString &className,
                            const QString &device, const QString &reading)
{
    return QString("<widget type=\"%1\" globalID=\"%2\" parentName=\"background\">"
                   "<geometry><x>0</x><y>0</y></geometry><sensor><fastSensor>%3</fastSensor>"
                   "<sensorTypeName>%4</sensorTypeName><sensorName>%5</sensorName>"
                   "<readingName>%6</readingName></sensor></widget>")
        .arg(type)
        .arg(globalId)
        .arg(fastSensor)
        .arg(className, device, reading);
}

inline QString textWidget(uint globalId)
{
    return QString("<widget type=\"2\" globalID=\"%1\" parentName=\"background\">"
                   "<text>CPU</text></widget>")
        .arg(globalId);
}

// Writes an enciphered theme file as the editor saves it.
inline bool writeTheme(const QString &path, const QString &widgets)
{
    QByteArray bytes = themeXml(widgets);
    return writeCipherFile(path, bytes);
}

#endif // DEVICE_THEMEFIXTURE_H
