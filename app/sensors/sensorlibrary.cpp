/*
 * Opens the sensor library at run time and forwards calls to its entry points. load() opens, binds
 * and initialises in that order, and a failure at any step ends in unload(). From then on a
 * non-null handle stands for a usable library: the forwarding methods test it and otherwise do
 * nothing or return 0 or false.
 */
#include "sensorlibrary.h"

#include "app/logcategories.h"

#include <QCoreApplication>
#include <QFile>
#include <dlfcn.h>

SensorLibrary::SensorLibrary(QObject *parent)
    : QObject(parent)
{
}

SensorLibrary::~SensorLibrary()
{
    unload();
}

QString SensorLibrary::programLibraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config.dat");
}

bool SensorLibrary::load(const QString &path)
{
    // A library loaded earlier is closed first, as its handle is about to be overwritten.
    unload();
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call.
    handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    bool bound = handle != nullptr;
// Expands to one block per entry point. The first missing symbol clears bound, which skips the
// remaining lookups; a failed dlopen skips them all.
#define SENSORLIB_BIND(ordinal, role, result, params)                                     \
    if (bound) {                                                                          \
        entry.role = reinterpret_cast<result(*) params>(                                  \
            dlsym(handle, SENSORLIB_NAME(ordinal, role)));                                \
        bound = entry.role != nullptr;                                                    \
    }
    SENSORLIB_ENTRY_POINTS(SENSORLIB_BIND)
#undef SENSORLIB_BIND
    if (!bound) {
        qCDebug(lcSensors, "CANNOT LOAD DLL");
        unload();
        return false;
    }
    qCDebug(lcSensors, "INIT START");
    const int code = entry.initialise(64);
    if (code != 0) {
        qCDebug(lcSensors, "INIT FAILED %d", code);
        unload();
        return false;
    }
    qCDebug(lcSensors, "INIT OK");
    return true;
}

void SensorLibrary::shutdown()
{
    if (!isLoaded())
        return;
    // Has to come before unload(), which may unmap the code this pointer leads to.
    entry.shutdown();
    unload();
}

int SensorLibrary::deviceCount()
{
    return isLoaded() ? entry.device_count() : 0;
}

void SensorLibrary::refresh()
{
    if (isLoaded())
        entry.refresh();
}

void SensorLibrary::selectDevice(int device)
{
    if (isLoaded())
        entry.select_device(device);
}

void SensorLibrary::deviceName(int device, char *buffer, int size)
{
    if (isLoaded())
        entry.device_name(device, buffer, size);
}

bool SensorLibrary::readReading(int classCode, int device, int index, SensorReading *reading)
{
    // Without a library the record is left untouched.
    return isLoaded() && entry.read_reading(classCode, device, index, reading);
}

void SensorLibrary::unload()
{
    if (handle)
        dlclose(handle);
    handle = nullptr;
    // The old pointers led into the closed library, so they go back to null with the handle.
    entry = EntryPoints();
}
