#ifndef SENSORREADING_H
#define SENSORREADING_H

#include <cstddef>
#include <cstdint>

// One reading as the sensor library fills it in place: 464 bytes, fixed layout.
// Texts are UTF-8 and NUL-terminated inside their field.
struct SensorReading
{
    uint8_t valid;
    uint8_t reserved1[7];
    double value;
    char unit[32];
    int32_t sourceKind;
    uint8_t reserved2[8];
    char deviceName[256];
    int32_t subId;
    uint8_t reserved3[8];
    char readingName[128];
    int32_t classCode;
    uint8_t reserved4[4];
};

static_assert(offsetof(SensorReading, valid) == 0, "valid");
static_assert(offsetof(SensorReading, value) == 8, "value");
static_assert(offsetof(SensorReading, unit) == 16, "unit");
static_assert(offsetof(SensorReading, sourceKind) == 48, "sourceKind");
static_assert(offsetof(SensorReading, deviceName) == 60, "deviceName");
static_assert(offsetof(SensorReading, subId) == 316, "subId");
static_assert(offsetof(SensorReading, readingName) == 328, "readingName");
static_assert(offsetof(SensorReading, classCode) == 456, "classCode");
static_assert(sizeof(SensorReading) == 464, "record size");

#endif // SENSORREADING_H
