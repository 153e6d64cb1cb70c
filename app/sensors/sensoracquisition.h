#ifndef SENSORACQUISITION_H
#define SENSORACQUISITION_H

#include <QByteArray>
#include <QObject>
#include <QVector>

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
    // One pass over the library's readings: device count, refresh, and a read
    // of every reading that gave a record at registration.
    void refreshSensorValues();
    void updateCoreClock();
    void updateSoundVolume();
    void updateDiskValues();
    // Checks the stored default devices against the present ones.
    void chooseDefaultDevices();
    // Forgets where the readings stand in sensorList: the next pass looks
    // them up again. For a sensorList that gained readings or was replaced.
    void unmapSlots();

public slots:
    // One tick of the 200 ms loop timer: the library's readings every tick,
    // core clock and sound volume every 5th, disks every 300th.
    void slotTick();

protected:
    virtual QList<gpuAdapterInfo> probeGpuAdapters() const;
    virtual diskTotals probeDiskVolumes() const;

private:
    // Where a record came from at registration and the entries it updates.
    struct LibrarySlot
    {
        int device = 0;
        int index = 0;
        int classCode = 0;
        QByteArray deviceName; // the record's texts, as the library wrote them
        QByteArray readingName;
        QByteArray unitText; // the unit last read; unit is its text
        QString unit;
        QVector<int> entries; // in sensorList
    };

    void registerLibrary();
    // addSensor, and the slots are mapped again before their next use.
    void addReading(const SensorReading &reading);
    // Gives every slot the sensorList entries of its device, class and name,
    // and finds the entries of the core clock and the sound volume.
    void mapSlots();
    static void setValues(const QVector<int> &entries, double value, const QString &unit);
    void updateSlot(LibrarySlot &slot, const SensorReading &reading);

    SensorLibrary *library;
    SystemVolume *systemVolume;
    QVector<LibrarySlot> librarySlots;
    QVector<int> coreClockSources; // the library's core clocks
    QVector<int> coreClockEntries; // their average
    QVector<int> soundVolumeEntries;
    // the slots' entries and the core clock's and sound volume's stand for
    // sensorList as it is
    bool slotsMapped = false;
    // the 5- and 300-tick counters
    quint16 ticks[2] = {0, 0};
};

#endif // SENSORACQUISITION_H
