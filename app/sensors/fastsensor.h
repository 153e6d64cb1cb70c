#ifndef FASTSENSOR_H
#define FASTSENSOR_H

#include <QString>
#include <QStringList>

#include "sensorcatalogue.h"

// Device names behind the default-device choices: network adapters (without
// their "Network:" prefix), graphics adapters and drives, each once, in
// sensorList order. The fourth list is left untouched.
void deviceNameLists(QStringList &network, QStringList &gpu, QStringList &disk, QStringList &audio);

// The reading a quick sensor of sensorItemNames stands for; an entry with
// class code 0 when there is none.
SensorEntry resolveFastSensor(const QString &name);

// The choice lists and positions of the quick sensor *fastSensor. True when
// it stands for a reading of sensorList (whose unit may be empty).
bool fastSensorClassOf(const int *fastSensor, int *devicePos, int *classPos, int *readingPos,
                       QString *unit, QStringList &devices, QStringList &classes,
                       QStringList &readings, QStringList &units);

// The choice lists and positions of a reading named by class, device and
// reading name. An empty class or reading name keeps the given position.
void fastSensorIndexOf(const QString &className, const QString &deviceName,
                       const QString &readingName, const int *fastSensor, int *devicePos,
                       int *classPos, int *readingPos, QString *unit, QStringList &devices,
                       QStringList &classes, QStringList &readings, QStringList &units);

#endif // FASTSENSOR_H
