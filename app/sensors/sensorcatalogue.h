#ifndef SENSORCATALOGUE_H
#define SENSORCATALOGUE_H

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstring>

#include "sensorreading.h"

// One known reading as the monitor keeps it.
struct SensorEntry
{
    QString deviceName;
    qint32 sourceKind = 0;
    QString readingName;
    qint32 subId = 0;
    qint32 classCode = 0; // 0 also marks a lookup that found nothing
    double value = 0.0;
    QString unit;
    quint8 packetId = 0;  // set only in a theme's sensor list
    qint32 fastSensor = 0; // set only in a theme's sensor list
};

// The four default device names of the "defaultDeviceName" settings group.
struct DefaultDeviceNames
{
    QString network;
    QString gpu;
    QString disk;
    QString audio;
};

// Class codes of the readings.
enum SensorClass {
    SensorClassNone = 0,
    SensorClassTemperature = 1,
    SensorClassVoltage = 2,
    SensorClassFan = 3,
    SensorClassCurrent = 4,
    SensorClassPower = 5,
    SensorClassFrequency = 6,
    SensorClassUsage = 7,
    SensorClassOther = 8,
    SensorClassCount = 9
};

// Source kinds with a meaning of their own; 0 marks the monitor's own readings.
enum SensorSourceKind {
    SourceSystem = 0,
    SourceMainboard = 10,
    SourceCpu = 11,
    SourceSuperIo = 12,
    SourceGpu = 13,
    SourceDrive = 15,
    SourceNetwork = 16
};

extern QList<SensorEntry> sensorList;
extern QStringList sensorClassNames;
extern DefaultDeviceNames defaultDeviceNames;
extern int displayDirection;

extern const QStringList sensorItemNames;
extern const QStringList sensorItemNamesCn;
extern const QMap<QString, QString> sensorCategoryNames;
extern const QList<QPair<QString, QString>> sensorSkipList;

// Sets sensorClassNames to the nine English class names, in code order.
void fillSensorClassNames();

// A record text, read up to its first NUL but never past the field.
QString readingText(const char *field, int size);
template<int N> QString readingText(const char (&field)[N]) { return readingText(field, N); }

// Writes a text into a record field as UTF-8, cut at a character boundary so
// that it stays NUL-terminated; the rest of the field is zeroed.
void setReadingText(char *field, int size, const QString &text);
template<int N> void setReadingText(char (&field)[N], const QString &text) { setReadingText(field, N, text); }

// A valid record of the monitor's own.
SensorReading makeReading(int classCode, const QString &deviceName, const QString &readingName,
                          const QString &unit);
SensorReading makeReading(int classCode, const QString &deviceName, const QString &readingName,
                          const QString &unit, double value);

// The entry a record turns into.
SensorEntry sensorEntryOf(const SensorReading &reading);

#endif // SENSORCATALOGUE_H
