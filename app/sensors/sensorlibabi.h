/*
 * Lists the library's entry points once as an X-macro, so that each expansion works from the same
 * ordinals, roles and signatures. The expansion here declares the functions; SENSORLIB_NAME gives
 * the matching text for a lookup by name.
 */
#ifndef SENSORLIBABI_H
#define SENSORLIBABI_H

#include "sensorreading.h"

// The entry points of the sensor library "config.dat". Each call keeps its
// ordinal in its exported name: X(ordinal, role, result type, parameters).
#define SENSORLIB_ENTRY_POINTS(X)                                                         \
    X(590, initialise, int, (int bufferCount))                                           \
    X(906, shutdown, void, ())                                                           \
    X(883, device_count, int, ())                                                        \
    X(726, refresh, void, ())                                                            \
    X(749, select_device, void, (int device))                                            \
    X(618, device_name, void, (int device, char *buffer, int size))                      \
    X(106, read_reading, bool, (int classCode, int device, int index, SensorReading *reading))

#define SENSORLIB_SYMBOL(ordinal, role) sensorlib_##ordinal##_##role
#define SENSORLIB_TEXT(x) #x
// The name is pasted together before SENSORLIB_TEXT quotes it: 883 and device_count give
// "sensorlib_883_device_count".
#define SENSORLIB_NAME(ordinal, role) SENSORLIB_TEXT(sensorlib_##ordinal##_##role)

#define SENSORLIB_DECLARE(ordinal, role, result, params)                                  \
    __attribute__((visibility("default"))) result SENSORLIB_SYMBOL(ordinal, role) params;
extern "C" {
// C linkage keeps the names unmangled, as a lookup by SENSORLIB_NAME needs them.
SENSORLIB_ENTRY_POINTS(SENSORLIB_DECLARE)
}
#undef SENSORLIB_DECLARE

#endif // SENSORLIBABI_H
