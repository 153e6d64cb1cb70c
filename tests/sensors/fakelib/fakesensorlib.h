#ifndef FAKESENSORLIB_H
#define FAKESENSORLIB_H

#include "sensorreading.h"

// The scenario interface of the fake sensor library.
extern "C" {
__attribute__((visibility("default"))) void fakesensorlib_reset(int deviceCount, int initialiseResult);
// What read_reading(classCode, device, index) does: returns result, and
// copies *reading into the caller's record unless it is null.
__attribute__((visibility("default"))) void fakesensorlib_answer(int classCode, int device, int index,
                                                                 bool result, const SensorReading *reading);
// Every call made since the last reset, one a line.
__attribute__((visibility("default"))) const char *fakesensorlib_calls();
}

#endif // FAKESENSORLIB_H
