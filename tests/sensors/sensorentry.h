/*
 * Builds a SensorEntry in one expression, so a test can list entries compactly; value and unit
 * default to 1 and "u" where they don't matter.
 */
#ifndef SENSORENTRY_H
#define SENSORENTRY_H

#include "app/sensors/sensorcatalogue.h"

// An entry of sensorList for a test.
inline SensorEntry entry(const QString &device, int kind, int subId, int classCode,
                         const QString &reading, double value = 1, const QString &unit = "u")
{
    SensorEntry e;
    e.deviceName = device;
    e.sourceKind = kind;
    e.subId = subId;
    e.classCode = classCode;
    e.readingName = reading;
    e.value = value;
    e.unit = unit;
    return e;
}

#endif // SENSORENTRY_H
