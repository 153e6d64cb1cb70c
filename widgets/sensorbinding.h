#ifndef SENSORBINDING_H
#define SENSORBINDING_H

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <optional>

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

        bool operator==(const Stored& other) const;
    };

    // The texts a theme element named when they are not the readings of
    // this machine: written back as they were until the binding is chosen
    // anew, so that the theme keeps them for the machine it was made on.
    std::optional<Stored> unresolved;

    // Rebuilds the lists from sensorList for the current indexes.
    void refreshSensorChoices();

    // Choosing one level resets the levels below it and the quick sensor;
    // every choice drops the unresolved texts.
    void setTypeIndex(int v);
    void setSensorIndex(int v);
    void setReadingIndex(int v);
    // Points the three choices at the quick sensor's reading.
    void setFastSensor(int v);

    // Appends "fastSensor", "sensorTypeName", "sensorName" and "readingName":
    // the unresolved texts when there are some, else the chosen entries.
    void writeChildren(QDomDocument* doc, QDomElement& sensor) const;
    // Takes one child of a "sensor" element; false for a name it does not know.
    bool readChild(const QDomElement& child, Stored& stored);
    // Resolves what was read against the current readings; keeps the texts
    // as unresolved when they do not name the choices it arrives at.
    void resolve(const Stored& stored);

    // The "Data" group of a sheet: Quick Sensor, Data Type, Hardware,
    // Data Name and Units of the widget, labels translated in context.
    // Refreshes the choice lists first.
    QtProperty* addPropertyRows(PropertyBrowser* browser, QObject* widget, const char* context);

private:
    // The list entries the indexes choose; empty texts outside the lists.
    Stored chosenEntries() const;
};

#endif // SENSORBINDING_H
