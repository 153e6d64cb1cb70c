// The sensor library for Linux: reports what /proc and /sys tell.

#include <cstring>
#include <memory>

#include "linuxsensors.h"
#include "sensorlibabi.h"
#include "sysfs.h"

namespace {

// Null until initialise has scanned successfully, and null again after shutdown. Each entry point
// that uses it checks it first, so a call outside that span reports nothing.
std::unique_ptr<LinuxSensors> sensors;

// Copies a UTF-8 text into a record field, NUL-terminated inside it and
// never cut inside a character.
void copyText(char *field, size_t size, const std::string &text)
{
    size_t length = std::min(text.size(), size - 1);
    // Steps back while the first byte left out is a continuation byte. With size 4 and the bytes
    // a, b, C3, A9, length starts at 3, text[3] is A9, so length drops to 2 and the field holds
    // "ab".
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

} // namespace

extern "C" {

int SENSORLIB_SYMBOL(590, initialise)(int)
{
    sensors.reset(new LinuxSensors(sysfs::root()));
    if (!sensors->scan()) {
        // Dropped so that later calls act as if never initialised: no devices, no readings.
        sensors.reset();
        return 1;
    }
    return 0;
}

void SENSORLIB_SYMBOL(906, shutdown)()
{
    sensors.reset();
}

int SENSORLIB_SYMBOL(883, device_count)()
{
    return sensors ? int(sensors->devices().size()) : 0;
}

void SENSORLIB_SYMBOL(726, refresh)()
{
    if (sensors)
        sensors->refresh();
}

// Nothing to select here, as every reading call carries its own device index.
void SENSORLIB_SYMBOL(749, select_device)(int) {}

void SENSORLIB_SYMBOL(618, device_name)(int device, char *buffer, int size)
{
    if (!sensors || !buffer || size <= 0)
        return;
    const auto &devices = sensors->devices();
    // An index outside the list yields an empty name, so the buffer is always terminated.
    copyText(buffer, size_t(size),
             device >= 0 && size_t(device) < devices.size() ? devices[size_t(device)].name
                                                            : std::string());
}

bool SENSORLIB_SYMBOL(106, read_reading)(int classCode, int device, int index,
                                         SensorReading *reading)
{
    const LibReading *r = sensors && reading ? sensors->reading(device, classCode, index) : nullptr;
    if (!r)
        return false;
    std::memset(reading, 0, sizeof *reading);
    reading->valid = 1;
    reading->value = r->value;
    reading->sourceKind = r->sourceKind;
    reading->subId = r->subId;
    reading->classCode = r->classCode;
    copyText(reading->unit, sizeof reading->unit, r->unit);
    // The device index is used unchecked: this relies on reading() returning null for a device
    // outside the list.
    copyText(reading->deviceName, sizeof reading->deviceName,
             sensors->devices()[size_t(device)].name);
    copyText(reading->readingName, sizeof reading->readingName, r->name);
    return true;
}

} // extern "C"
