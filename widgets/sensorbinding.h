#ifndef SENSORBINDING_H
#define SENSORBINDING_H

#include <QDomElement>
#include <QString>
#include <QStringList>

class PropertyBrowser;
class QDomDocument;
class QObject;
class QtProperty;

// The sensor a number or progress-bar widget shows: a quick sensor or the
// three cascading choices Data Type, Hardware and Data Name, with the choice
// lists offered from the monitor's readings.
struct SensorBinding
{
    int iFastSensor = 0;
    int iSensorName = 0;
    int iSensorTypeName = 0;
    int iReadingName = 0;
    QString readingUnits;
    QStringList sensorNames;     // Hardware
    QStringList sensorTypeNames; // Data Type
    QStringList readingNames;    // Data Name
    QStringList unitsList;       // unit of each Data Name entry

    // The texts a theme element names, read before they are resolved.
    struct Stored
    {
        QString typeName;
        QString sensorName;
        QString readingName;
    };

    // Rebuilds the lists from sensorList for the current indexes.
    void refreshSensorChoices();

    // Choosing one level resets the levels below it and the quick sensor.
    void setTypeIndex(int v);
    void setSensorIndex(int v);
    void setReadingIndex(int v);
    // Points the three choices at the quick sensor's reading.
    void setFastSensor(int v);

    // Appends "fastSensor", "sensorTypeName", "sensorName" and "readingName".
    void writeChildren(QDomDocument* doc, QDomElement& sensor) const;
    // Takes one child of a "sensor" element; false for a name it does not know.
    bool readChild(const QDomElement& child, Stored& stored);
    // Resolves what was read against the current readings.
    void resolve(const Stored& stored);

    // The "Data" group of a sheet: Quick Sensor, Data Type, Hardware,
    // Data Name and Units of the widget, labels translated in context.
    // Refreshes the choice lists first.
    QtProperty* addPropertyRows(PropertyBrowser* browser, QObject* widget, const char* context);
};

#endif // SENSORBINDING_H
