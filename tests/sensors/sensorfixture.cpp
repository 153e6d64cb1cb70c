/*
 * Lays out an imitation of the Linux proc and sys trees under dir, so that sensor code can run
 * against known numbers. Every file goes through write: the setters replace whole files in proc,
 * while addHwmon and addDrmCard fill chip and card folders in sys. buildWorkstation and buildLarge
 * combine these into complete machines. Chip folders are numbered from the shared counter
 * nextHwmon, so the order of calls decides which hwmonN a chip gets.
 */
#include "sensorfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SensorFixture::SensorFixture() = default;

// The path is relative to dir and missing parent folders are made first. Truncating lets a test
// call a setter again to change the numbers, but files from earlier calls that aren't rewritten
// stay.
void SensorFixture::write(const QString &path, const QByteArray &content)
{
    const QString full = dir.filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// The fields are user, nice, system, idle and iowait, counted in ticks since boot. A load
// therefore comes from the difference between two calls, and the second should not pass smaller
// numbers.
void SensorFixture::setCpuTimes(quint64 user, quint64 system, quint64 idle, quint64 iowait)
{
    write("proc/stat", QString("cpu  %1 0 %2 %3 %4 0 0 0 0 0\nintr 0\n")
                           .arg(user).arg(system).arg(idle).arg(iowait).toLatin1());
}

void SensorFixture::setCpus(const QByteArray &model, int sockets, int cores, double cpuMhz,
                            int withCpufreq)
{
    QByteArray cpuinfo;
    for (int p = 0; p < sockets * cores; ++p) {
        // Integer division gives each socket a run of neighbouring processors: with 2 sockets of 2
        // cores, processors 0 and 1 get physical id 0, and 2 and 3 get id 1.
        cpuinfo += "processor\t: " + QByteArray::number(p) + "\nvendor_id\t: GenuineIntel\n"
                   "model name\t: " + model + "\nphysical id\t: " + QByteArray::number(p / cores)
                   + "\ncpu MHz\t\t: " + QByteArray::number(cpuMhz, 'f', 3) + "\n\n";
        // Only the first withCpufreq processors get a cpufreq file; the others have just the cpu
        // MHz line. The file is in kHz and differs for each processor: cpu0 reads 1000000, which
        // is 1 GHz, and cpu2 reads 3 GHz.
        if (p < withCpufreq)
            write(QString("sys/devices/system/cpu/cpu%1/cpufreq/scaling_cur_freq").arg(p),
                  QByteArray::number((p + 1) * 1000000) + "\n");
    }
    write("proc/cpuinfo", cpuinfo);
}

void SensorFixture::setMemory(quint64 totalKib, quint64 availableKib)
{
    write("proc/meminfo", QString("MemTotal:       %1 kB\nMemFree:         1000 kB\n"
                                  "MemAvailable:   %2 kB\nBuffers:          100 kB\n")
                              .arg(totalKib).arg(availableKib).toLatin1());
}

void SensorFixture::setInterfaces(const QList<Interface> &interfaces)
{
    // The loopback line is always present with large counters, so a total that wrongly includes it
    // stands out.
    QByteArray text = "Inter-|   Receive                                                |  Transmit\n"
                      " face |bytes    packets errs drop fifo frame compressed multicast|bytes    "
                      "packets errs drop fifo colls carrier compressed\n"
                      "    lo:  999999      29    0    0    0     0          0         0   999999"
                      "      29    0    0    0     0       0          0\n";
    for (const Interface &i : interfaces) {
        // Each direction has eight fields: received bytes are the first after the colon and sent
        // bytes the ninth. The zeros between them keep that position.
        text += i.name.rightJustified(6) + ": " + QByteArray::number(i.received)
                + " 10 0 0 0 0 0 0 " + QByteArray::number(i.sent) + " 20 0 0 0 0 0 0\n";
    }
    write("proc/net/dev", text);
}

// Values are passed without a newline, which is added here. The folder is returned so that the
// caller can put more files beside the chip's own.
QString SensorFixture::addHwmon(const QString &folder, const QByteArray &name,
                                const QList<QPair<QString, QByteArray>> &files)
{
    write(folder + "/name", name + "\n");
    for (const auto &f : files)
        write(folder + "/" + f.first, f.second + "\n");
    return folder;
}

void SensorFixture::addDrmCard(int card, const QByteArray &uevent,
                               const QList<QPair<QString, QByteArray>> &deviceFiles,
                               const QList<QPair<QString, QByteArray>> &hwmonFiles,
                               const QByteArray &hwmonName)
{
    const QString device = QString("sys/class/drm/card%1/device").arg(card);
    write(device + "/uevent", uevent);
    for (const auto &f : deviceFiles)
        write(device + "/" + f.first, f.second + "\n");
    if (!hwmonName.isEmpty()) {
        // The number is taken once and used for both folders, so they describe the same chip. They
        // are separate copies, so a test that changes a value later has to write it in both.
        const QString hwmon = QString("hwmon%1").arg(nextHwmon++);
        addHwmon(device + "/hwmon/" + hwmon, hwmonName, hwmonFiles);
        // the class folder lists the card's chip as well
        addHwmon("sys/class/hwmon/" + hwmon, hwmonName, hwmonFiles);
    }
    // connectors and render nodes sit beside the cards
    write(QString("sys/class/drm/card%1-DP-1/status").arg(card), "connected\n");
    // Render nodes are numbered from 128, so card 0 gets renderD128.
    write(QString("sys/class/drm/renderD%1/dev").arg(128 + card), "226:128\n");
}

void SensorFixture::buildWorkstation()
{
    setCpuTimes(1000, 500, 8000, 500);
    setCpus("Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz", 2, 2, 3900.5, 3);
    setMemory(16384000, 4096000);
    setInterfaces({{"eth0", 1000, 2000}, {"wlan0", 5000, 100}});

    // hwmon files hold millidegrees, hertz and microwatts: 55000 is 55 °C, 2105000000 is 2105 MHz
    // and 150000000 is 150 W. The used video memory is exactly a quarter of the total.
    addDrmCard(0,
               "DRIVER=amdgpu\nPCI_CLASS=30000\nPCI_ID=1002:73BF\nPCI_SLOT_NAME=0000:03:00.0\n",
               {{"product_name", "AMD Radeon RX 6900 XT"},
                {"mem_info_vram_total", "17163091968"},
                {"mem_info_vram_used", "4290772992"},
                {"mem_info_gtt_total", "8589934592"},
                {"gpu_busy_percent", "37"}},
               {{"temp1_label", "edge"}, {"temp1_input", "55000"},
                {"temp2_label", "junction"}, {"temp2_input", "61000"},
                {"temp3_label", "mem"}, {"temp3_input", "70000"},
                {"freq1_label", "sclk"}, {"freq1_input", "2105000000"},
                {"freq2_label", "mclk"}, {"freq2_input", "1000000000"},
                {"power1_average", "150000000"}, {"fan1_input", "1100"}},
               "amdgpu");
    // This card has no labels, no memory or load files, and gives its power as power1_input rather
    // than power1_average, so it covers the fallbacks.
    addDrmCard(1, "DRIVER=nouveau\nPCI_CLASS=30000\nPCI_ID=10DE:1C82\nPCI_SLOT_NAME=0000:01:00.0\n",
               {},
               {{"temp1_input", "60000"}, {"fan1_input", "900"}, {"power1_input", "35000000"}},
               "nouveau");
    // a display without PCI is no graphics adapter
    write("sys/class/drm/card2/device/uevent", "DRIVER=vkms\n");

    // Two chips named coretemp follow, both with a "Core 0"; only the "Package id" label tells the
    // sockets apart.
    addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++), "coretemp",
             {{"temp1_label", "Package id 0"}, {"temp1_input", "45000"},
              {"temp2_label", "Core 0"}, {"temp2_input", "43000"},
              {"temp3_label", "Core 1"}, {"temp3_input", "44000"}});
    addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++), "coretemp",
             {{"temp1_label", "Package id 1"}, {"temp1_input", "52000"},
              {"temp2_label", "Core 0"}, {"temp2_input", "50000"}});
    // fan1 has no label while fan2 has one, and in0 is in millivolts, so 1024 means 1.024 V.
    addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++), "nct6798",
             {{"fan1_input", "700"}, {"fan2_label", "CPU Fan"}, {"fan2_input", "1250"},
              {"in0_input", "1024"}, {"temp1_label", "SYSTIN"}, {"temp1_input", "31000"}});
    const QString nvme = addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++), "nvme",
                                  {{"temp1_label", "Composite"}, {"temp1_input", "38850"},
                                   {"temp2_label", "Sensor 1"}, {"temp2_input", "40850"}});
    // The model ends in padding blanks, which a reader must trim before showing or comparing it.
    write(nvme + "/device/model", "Samsung SSD 980 PRO 1TB          \n");
}

// A machine for tests of scale: each board chip adds 21 readings, seven each of fans, temperatures
// and voltages, so boardChips sets the size.
void SensorFixture::buildLarge(int boardChips)
{
    setCpuTimes(1000, 500, 8000, 500);
    setCpus("AMD Ryzen Threadripper 3990X 64-Core Processor", 1, 64, 2900, 64);
    setMemory(131072000, 65536000);
    setInterfaces({{"eth0", 1000, 2000}, {"eth1", 3000, 4000}});
    addDrmCard(0, "DRIVER=amdgpu\nPCI_ID=1002:73BF\nPCI_SLOT_NAME=0000:03:00.0\n",
               {{"mem_info_vram_total", "17163091968"}, {"mem_info_vram_used", "4290772992"},
                {"gpu_busy_percent", "37"}},
               {{"temp1_label", "edge"}, {"temp1_input", "55000"},
                {"freq1_label", "sclk"}, {"freq1_input", "2105000000"},
                {"freq2_label", "mclk"}, {"freq2_input", "1000000000"}},
               "amdgpu");
    QList<QPair<QString, QByteArray>> cpuFiles = {{"temp1_label", "Tctl"}, {"temp1_input", "61000"}};
    for (int ccd = 1; ccd <= 8; ++ccd) {
        // Tccd1 lands on temp3 and Tccd8 on temp10, leaving temp2 absent. A reader that stops at
        // the first gap in the numbers would miss all eight.
        cpuFiles.append({QString("temp%1_label").arg(ccd + 2), "Tccd" + QByteArray::number(ccd)});
        cpuFiles.append({QString("temp%1_input").arg(ccd + 2), "55000"});
    }
    addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++), "k10temp", cpuFiles);
    for (int chip = 0; chip < boardChips; ++chip) {
        QList<QPair<QString, QByteArray>> files;
        for (int n = 1; n <= 7; ++n) {
            files.append({QString("fan%1_input").arg(n), QByteArray::number(600 + n)});
            files.append({QString("temp%1_input").arg(n), "30000"});
            files.append({QString("in%1_input").arg(n), "1200"});
        }
        // The chip index goes into the name, nct6790 for the first, so that no two board chips
        // share one.
        addHwmon(QString("sys/class/hwmon/hwmon%1").arg(nextHwmon++),
                 "nct67" + QByteArray::number(90 + chip), files);
    }
}
