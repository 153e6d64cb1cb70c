#ifndef SENSORFIXTURE_H
#define SENSORFIXTURE_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A machine's /proc and /sys files in a temporary folder, for the sensor
// library and the drm probe to read instead of the real ones.
class SensorFixture
{
public:
    struct Interface
    {
        QByteArray name;
        quint64 received;
        quint64 sent;
    };

    SensorFixture();

    bool isValid() const { return dir.isValid(); }
    QString root() const { return dir.path(); }
    // Writes one file, creating its folders.
    void write(const QString &path, const QByteArray &content);

    // /proc/stat with one line of summed CPU times.
    void setCpuTimes(quint64 user, quint64 system, quint64 idle, quint64 iowait);
    // /proc/cpuinfo for sockets x cores processors, each at cpuMhz; the
    // processors in withCpufreq also get a cpufreq clock of their number
    // plus one in GHz.
    void setCpus(const QByteArray &model, int sockets, int cores, double cpuMhz, int withCpufreq);
    void setMemory(quint64 totalKib, quint64 availableKib);
    void setInterfaces(const QList<Interface> &interfaces);
    // A hwmon chip: its name and its files ("temp1_input" -> "45000").
    QString addHwmon(const QString &dir, const QByteArray &name,
                     const QList<QPair<QString, QByteArray>> &files);
    // A PCI graphics card with its uevent, extra device files and hwmon chip.
    void addDrmCard(int card, const QByteArray &uevent,
                    const QList<QPair<QString, QByteArray>> &deviceFiles,
                    const QList<QPair<QString, QByteArray>> &hwmonFiles, const QByteArray &hwmonName);

    // Two sockets with coretemp, an amdgpu and a nouveau card, an nvme disk,
    // a board chip with fans and two network interfaces besides lo.
    void buildWorkstation();
    // 64 cores on one socket with k10temp, an amdgpu card and the given
    // number of board chips of 21 inputs each, for timing.
    void buildLarge(int boardChips = 6);

private:
    QTemporaryDir dir;
    int nextHwmon = 0;
};

#endif // SENSORFIXTURE_H
