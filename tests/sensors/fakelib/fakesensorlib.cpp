// A deterministic sensor library for the loader tests: the test sets the
// readings and sees every call made.

#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "fakesensorlib.h"
#include "sensorlibabi.h"

namespace {

// The scripted reply to read_reading for one key of class code, device and index.
struct Answer
{
    bool result = false;
    // Kept apart from result, so a test can script success with no record written, or failure with
    // one.
    bool writes = false;
    SensorReading reading;
};

int devices = 0;
int initResult = 0;
std::map<std::tuple<int, int, int>, Answer> answers;
std::string calls;

void log(const std::string &call)
{
    calls += call;
    calls += '\n';
}

} // namespace

extern "C" {

void fakesensorlib_reset(int deviceCount, int initialiseResult)
{
    devices = deviceCount;
    initResult = initialiseResult;
    answers.clear();
    calls.clear();
}

void fakesensorlib_answer(int classCode, int device, int index, bool result,
                          const SensorReading *reading)
{
    // Creates the entry or overwrites it, so the last answer given for a key wins.
    Answer &a = answers[std::make_tuple(classCode, device, index)];
    a.result = result;
    a.writes = reading != nullptr;
    if (reading)
        a.reading = *reading;
}

const char *fakesensorlib_calls()
{
    // Points into calls itself: the next logged call or reset may invalidate it, so take a copy
    // before going on.
    return calls.c_str();
}

int SENSORLIB_SYMBOL(590, initialise)(int bufferCount)
{
    log("initialise(" + std::to_string(bufferCount) + ")");
    return initResult;
}

void SENSORLIB_SYMBOL(906, shutdown)()
{
    log("shutdown");
}

int SENSORLIB_SYMBOL(883, device_count)()
{
    log("device_count");
    return devices;
}

void SENSORLIB_SYMBOL(726, refresh)()
{
    log("refresh");
}

void SENSORLIB_SYMBOL(749, select_device)(int device)
{
    log("select_device(" + std::to_string(device) + ")");
}

void SENSORLIB_SYMBOL(618, device_name)(int device, char *buffer, int size)
{
    log("device_name(" + std::to_string(device) + "," + std::to_string(size) + ")");
    // Pads with zeros up to size, so size must not exceed the real length of the buffer.
    std::strncpy(buffer, "fake", size_t(size));
}

#ifndef FAKESENSORLIB_WITHOUT_READ
// Building with FAKESENSORLIB_WITHOUT_READ gives a library that lacks just this symbol.
bool SENSORLIB_SYMBOL(106, read_reading)(int classCode, int device, int index,
                                         SensorReading *reading)
{
    log("read_reading(" + std::to_string(classCode) + "," + std::to_string(device) + ","
        + std::to_string(index) + ")");
    const auto it = answers.find(std::make_tuple(classCode, device, index));
    // A key without an answer is still logged, but returns false and leaves the caller's record
    // untouched.
    if (it == answers.end())
        return false;
    if (it->second.writes)
        *reading = it->second.reading;
    return it->second.result;
}
#endif

} // extern "C"
