/*
 * Reads the graphics adapters from the DRM subsystem and sums up the mounted disks. diskVolumes()
 * copies each mounted volume into a plain DiskVolume, and diskTotalsOf() filters and adds those up
 * without asking the system again.
 */
#include "systemprobes.h"

#include <QSet>
#include <QStorageInfo>

#include "lib/drmcard.h"
#include "lib/sysfs.h"

QList<gpuAdapterInfo> gpuAdapters()
{
    QList<gpuAdapterInfo> adapters;
    for (const DrmCard &card : drmCards(sysfs::root())) {
        gpuAdapterInfo info;
        info.description = QString::fromStdString(card.description);
        // Bytes to MiB, rounded down.
        info.dedicatedVideoMemory = card.vramBytes >> 20;
        info.sharedSystemMemory = card.gttBytes >> 20;
        adapters.append(info);
    }
    return adapters;
}

DiskVolume diskVolumeOf(const QStorageInfo &storage)
{
    DiskVolume volume;
    volume.device = storage.device();
    volume.fileSystemType = storage.fileSystemType();
    volume.bytesTotal = storage.bytesTotal();
    volume.bytesFree = storage.bytesFree();
    volume.bytesAvailable = storage.bytesAvailable();
    volume.ready = storage.isValid() && storage.isReady();
    return volume;
}

diskTotals diskVolumes()
{
    QList<DiskVolume> volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes())
        volumes.append(diskVolumeOf(storage));
    return diskTotalsOf(volumes);
}

diskTotals diskTotalsOf(const QList<DiskVolume> &volumes)
{
    static const QSet<QByteArray> skipped = {"tmpfs", "overlay", "squashfs", "devtmpfs", "ramfs"};
    QSet<QByteArray> seen;
    quint64 total = 0;
    quint64 free = 0;
    quint64 available = 0;
    for (const DiskVolume &v : volumes) {
        if (!v.ready || !v.device.startsWith("/dev/") || skipped.contains(v.fileSystemType)
            || seen.contains(v.device) || v.bytesTotal <= 0)
            continue;
        // A device mounted at several places, as with bind mounts, counts once, with the figures
        // of its first accepted entry.
        seen.insert(v.device);
        total += quint64(v.bytesTotal);
        // Held within 0 and the volume's size, so that free space never exceeds the total.
        free += quint64(qBound<qint64>(0, v.bytesFree, v.bytesTotal));
        available += quint64(qMax<qint64>(v.bytesAvailable, 0));
    }
    diskTotals t;
    t.total = total >> 30;
    t.available = available >> 30;
    // Used comes from the free bytes, not the available ones: 100 GiB with 40 free and 35
    // available gives 60 used and a load of 60.
    t.used = t.total - qMin(free >> 30, t.total);
    t.load = t.total ? t.used * 100 / t.total : 0;
    return t;
}
