#ifndef SENSORACQUISITION_H
#define SENSORACQUISITION_H

#include <QObject>

#include "sensorcatalogue.h"
#include "sensorlibrary.h"
#include "systemprobes.h"

class SystemVolume;

// The registration filter: skip list, class code range and source-kind rules.
bool acceptSensor(const SensorReading &reading);
// Appends an accepted reading to sensorList.
void addSensor(const SensorReading &reading);
// Gives the value and unit to every entry of the same device, class and name.
void updateSensorValue(const SensorReading &reading);
// The entries of a class whose reading name holds both words (any letter
// case) and not the excluded one; an empty second or excluded word is left out.
QList<SensorEntry> findSensors(int classCode, const QString &first, const QString &second,
                               const QString &excluded);

// Fills sensorList from the sensor library and the system probes and keeps
// the values current.
class SensorAcquisition : public QObject
{
    Q_OBJECT

public:
    explicit SensorAcquisition(SystemVolume *systemVolume, QObject *parent = nullptr);

    SensorLibrary *sensorLibrary() const { return library; }

    // Registers every reading once; 1 when the library is loaded and initialised.
    int loadSensorLibrary(const QString &libraryPath = SensorLibrary::programLibraryPath());
    void addSyntheticSensors();
    // One pass over the library's readings: device count, refresh and reads.
    void refreshSensorValues();
    void updateCoreClock();
    void updateSoundVolume();
    void updateDiskValues();
    // Checks the stored default devices against the present ones.
    void chooseDefaultDevices();

public slots:
    // One tick of the 100 ms loop timer: the library's readings every 2nd
    // tick, core clock and sound volume every 10th, disks every 600th.
    void slotTick();

protected:
    virtual QList<gpuAdapterInfo> probeGpuAdapters() const;
    virtual diskTotals probeDiskVolumes() const;

private:
    void scanLibrary(bool registering);

    SensorLibrary *library;
    SystemVolume *systemVolume;
    // the 2-, 10- and 600-tick counters
    quint16 ticks[3] = {0, 0, 0};
};

#endif // SENSORACQUISITION_H
