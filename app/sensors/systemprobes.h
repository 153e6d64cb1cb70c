#ifndef SYSTEMPROBES_H
#define SYSTEMPROBES_H

#include <QByteArray>
#include <QList>
#include <QString>

class QStorageInfo;

// A graphics adapter and its memory sizes in MiB (0 where the driver does
// not tell).
struct gpuAdapterInfo
{
    QString description;
    quint64 sharedSystemMemory = 0;
    quint64 dedicatedVideoMemory = 0;
    quint64 dedicatedSystemMemory = 0;
};

// One mounted volume, as far as the disk figures need it.
struct DiskVolume
{
    QByteArray device;
    QByteArray fileSystemType;
    qint64 bytesTotal = 0;
    qint64 bytesFree = 0;      // every free byte, the root reserve included
    qint64 bytesAvailable = 0; // what a user can write
    bool ready = false;
};

// The summed disk figures: whole GiB and the load in percent. Used counts
// what is written, as df does, not the root reserve.
struct diskTotals
{
    quint64 total = 0;
    quint64 used = 0;
    quint64 available = 0;
    quint64 load = 0;
};

// The PCI graphics adapters of the DRM subsystem, under the sensor root.
QList<gpuAdapterInfo> gpuAdapters();

// The figures of one mounted volume.
DiskVolume diskVolumeOf(const QStorageInfo &storage);
// The figures of the mounted volumes.
diskTotals diskVolumes();
// The figures of the given volumes: ready block devices only, each once,
// memory and image file systems left out.
diskTotals diskTotalsOf(const QList<DiskVolume> &volumes);

#endif // SYSTEMPROBES_H
