#ifndef SENSORLIBRARY_H
#define SENSORLIBRARY_H

#include <QObject>
#include <QString>

#include "sensorlibabi.h"

// The sensor library "config.dat", loaded at run time. Either all seven entry
// points are bound and the library initialised, or nothing of it is called.
class SensorLibrary : public QObject
{
    Q_OBJECT

public:
    explicit SensorLibrary(QObject *parent = nullptr);
    ~SensorLibrary() override;

    // "config.dat" in the program's folder.
    static QString programLibraryPath();

    // Loads, binds and initialises; false leaves the library unloaded.
    bool load(const QString &path = programLibraryPath());
    bool isLoaded() const { return handle != nullptr; }
    // Shuts the library down and unloads it.
    void shutdown();

    int deviceCount();
    void refresh();
    void selectDevice(int device);
    void deviceName(int device, char *buffer, int size);
    bool readReading(int classCode, int device, int index, SensorReading *reading);

private:
    void unload();

    void *handle = nullptr;
    struct EntryPoints
    {
#define SENSORLIB_POINTER(ordinal, role, result, params) result(*role) params = nullptr;
        SENSORLIB_ENTRY_POINTS(SENSORLIB_POINTER)
#undef SENSORLIB_POINTER
    };
    EntryPoints entry;
};

#endif // SENSORLIBRARY_H
