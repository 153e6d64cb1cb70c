/*
 * Feeds made-up /proc and /sys trees, and once the real ones, through the sensor library and the
 * acquisition, then checks the entries that arrive in the global sensorList. ORVANE_SENSOR_ROOT
 * names the tree and is set before a library is loaded. The tests up to cpuUsageWhenIowaitGoesBack
 * share one fixture, one acquisition and the counters of the last refresh, so their order matters.
 * From thisMachine on, each test shuts the earlier library down, empties the list and loads its
 * own acquisition.
 */
#include <QtTest>

#include "app/sensors/fastsensor.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "sensorfixture.h"

namespace {

// With two sockets the processors share a model name, so a number is added; manyCores shows that a
// single socket gets none.
const QString cpu0 = "Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz #0";
const QString cpu1 = "Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz #1";
// The PCI address in the name keeps two cards of the same model apart.
const QString amd = "AMD Radeon RX 6900 XT (0000:03:00.0)";
const QString nvidia = "NVIDIA graphics 10DE:1C82 (0000:01:00.0)";
const QString board = "nct6798";
const QString nvme = "Samsung SSD 980 PRO 1TB";
const QString eth0 = "Network: eth0";
const QString wlan0 = "Network: wlan0";
const QString degrees = QStringLiteral("°C");

// Disk figures as a fixed machine would give them.
class FixtureAcquisition : public SensorAcquisition
{
public:
    using SensorAcquisition::SensorAcquisition;

protected:
    // Disk figures do not come from the fixture tree. Without this override they would depend on
    // the machine that runs the test.
    diskTotals probeDiskVolumes() const override
    {
        diskTotals t;
        t.total = 931;
        t.used = 400;
        t.available = 531;
        t.load = 42;
        return t;
    }
};

// Stands in for the sound system, so the tests need no audio device and the volume is known.
class FixedVolume : public VolumeBackend
{
public:
    bool open() override { return true; }
    bool masterScalar(double &scalar) override
    {
        // Reported as 76 %: 0.756 x 100 is 75.6, so this value also tells rounding from cutting
        // off, which would give 75.
        scalar = 0.756;
        return true;
    }
};

// Returns the first match as a pointer into sensorList itself, or null. The pointer holds until
// the list is changed or cleared, so use it before a refresh or a new load.
const SensorEntry *findEntry(const QString &device, const QString &reading)
{
    for (const SensorEntry &e : qAsConst(sensorList)) {
        if (e.deviceName == device && e.readingName == reading)
            return &e;
    }
    return nullptr;
}

double valueOf(const QString &device, const QString &reading)
{
    const SensorEntry *e = findEntry(device, reading);
    // A missing entry gives -1, so a check for a value of at least 0 also fails when the reading
    // is absent.
    return e ? e->value : -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. Moving one can change its
// result, because the CPU and network counters carry over from test to test.
class tst_linuxsensors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readings_data();
    void readings();
    void devicesInOrder();
    void quickSensors_data();
    void quickSensors();
    void defaultDevices();
    void refreshTakesNewValues();
    void cpuUsageWhenIowaitGoesBack();
    void thisMachine();
    void longNameCutWhole();
    void intelAndLaptop();
    void manyCores();
    void passMatchesNameLookup_data();
    void passMatchesNameLookup();

private:
    void start(FixtureAcquisition *acquisition);

    SensorFixture fixture;
    // The settings are read and written as ./config.ini, so the tests work in a folder of their
    // own and leave a real one alone.
    QTemporaryDir cwd;
    QString oldCwd;
    // Created in initTestCase and deleted in cleanupTestCase; the later tests build their own
    // acquisitions on this same volume.
    SystemVolume *volume = nullptr;
    FixtureAcquisition *acquisition = nullptr;
};

void tst_linuxsensors::initTestCase()
{
    QVERIFY(fixture.isValid() && cwd.isValid());
    fixture.buildWorkstation();
    oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    // Set before the library is loaded below, so that its first look is already at the fixture.
    qputenv("ORVANE_SENSOR_ROOT", fixture.root().toLocal8Bit());
    fillSensorClassNames();
    volume = new SystemVolume(new FixedVolume);
    // The volume is opened before the acquisition gets it, so the Sound Volume entry has its value
    // from the start.
    volume->initAudio();
    acquisition = new FixtureAcquisition(volume);
    // A result of 1 means loaded. The entries made here are the ones that the tests up to
    // quickSensors check.
    QCOMPARE(acquisition->loadSensorLibrary(SENSORLIB), 1);
}

void tst_linuxsensors::cleanupTestCase()
{
    // The library may already be shut down by a later test, so shutdown has to bear being called
    // again.
    acquisition->sensorLibrary()->shutdown();
    // Deleted before the volume, which it was constructed with.
    delete acquisition;
    delete volume;
    qunsetenv("ORVANE_SENSOR_ROOT");
    // Done before the temporary folder is removed, which happens when the test object is
    // destroyed.
    QDir::setCurrent(oldCwd);
    sensorList.clear();
}

void tst_linuxsensors::readings_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("classCode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subId");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");

    // No earlier snapshot exists at load, so the usage covers the time since boot: 1500 busy ticks
    // of 10000 make 15 %.
    QTest::newRow("cpu usage since boot") << cpu0 << "Total CPU Usage" << 7 << 11 << 100 << 15.0 << "%";
    QTest::newRow("cpufreq clock") << cpu0 << "Core #1 Clock" << 6 << 11 << 1 << 2000.0 << "MHz";
    // Processor 3 has no cpufreq file, so its clock comes from cpuinfo. Core numbers run on across
    // the sockets: the second one holds #3, not #1.
    QTest::newRow("cpuinfo clock") << cpu1 << "Core #3 Clock" << 6 << 11 << 3 << 3900.5 << "MHz";
    // The mean over both sockets, filed under the first: (1000 + 2000 + 3000 + 3900.5) / 4 =
    // 2475.125. Its source kind is 0, unlike the 11 of the single clocks.
    QTest::newRow("average clock") << cpu0 << "Core Clock" << 6 << 0 << 0 << 2475.125 << "MHz";
    QTest::newRow("package 0") << cpu0 << "CPU Package" << 1 << 11 << 10 << 45.0 << degrees;
    QTest::newRow("package 1") << cpu1 << "CPU Package" << 1 << 11 << 10 << 52.0 << degrees;
    QTest::newRow("core temperature") << cpu1 << "CPU Core #0" << 1 << 11 << 100 << 50.0 << degrees;
    QTest::newRow("memory used") << "Memory" << "Physical Memory Used" << 8 << 10 << 0 << 12000.0 << "MB";
    QTest::newRow("memory available") << "Memory" << "Physical Memory Available" << 8 << 10 << 0 << 4000.0 << "MB";
    // 12000 used of 12000 + 4000 MB gives 75 %.
    QTest::newRow("memory load") << "Memory" << "Physical Memory Load" << 8 << 10 << 0 << 75.0 << "%";
    QTest::newRow("gpu edge") << amd << "GPU Temperature" << 1 << 13 << 10 << 55.0 << degrees;
    QTest::newRow("gpu junction") << amd << "GPU Hot Spot" << 1 << 13 << 11 << 61.0 << degrees;
    QTest::newRow("gpu clock") << amd << "GPU Clock" << 6 << 13 << 101 << 2105.0 << "MHz";
    QTest::newRow("gpu memory clock") << amd << "GPU Memory Clock" << 6 << 13 << 32 << 1000.0 << "MHz";
    QTest::newRow("gpu busy") << amd << "GPU Core Load" << 7 << 13 << 101 << 37.0 << "%";
    // 4092 of 16368 MB gives 25 %.
    QTest::newRow("gpu memory load") << amd << "GPU Memory Usage" << 7 << 13 << 32 << 25.0 << "%";
    QTest::newRow("gpu memory used") << amd << "GPU Memory Used" << 8 << 13 << 0 << 4092.0 << "MB";
    QTest::newRow("gpu power average") << amd << "GPU Power" << 5 << 13 << 101 << 150.0 << "W";
    QTest::newRow("gpu fan") << amd << "GPU Fan" << 3 << 13 << 0 << 1100.0 << "RPM";
    // The memory sizes have source kind 0 and not 13, but carry the same device name as the card's
    // other readings.
    QTest::newRow("gpu vram size") << amd << "DedicatedVideoMemory" << 8 << 0 << 0 << 16368.0 << "MB";
    QTest::newRow("gpu gtt size") << amd << "SharedSystemMemory" << 8 << 0 << 0 << 8192.0 << "MB";
    QTest::newRow("nouveau temperature") << nvidia << "GPU Temperature" << 1 << 13 << 10 << 60.0 << degrees;
    QTest::newRow("nouveau power") << nvidia << "GPU Power" << 5 << 13 << 101 << 35.0 << "W";
    QTest::newRow("board fan") << board << "Fan #1" << 3 << 10 << 0 << 700.0 << "RPM";
    // The fan is recognised as the processor's and gets its own kind and sub-id, where Fan #1
    // keeps the board's.
    QTest::newRow("board cpu fan") << board << "CPU Fan" << 3 << 12 << 14 << 1250.0 << "RPM";
    QTest::newRow("board temperature") << board << "SYSTIN" << 1 << 10 << 0 << 31.0 << degrees;
    QTest::newRow("board voltage") << board << "Voltage #0" << 8 << 10 << 0 << 1.024 << "V";
    QTest::newRow("nvme") << nvme << "Temperature" << 1 << 15 << 0 << 38.85 << degrees;
    QTest::newRow("nvme second") << nvme << "Temperature #2" << 1 << 15 << 0 << 40.85 << degrees;
    // A rate needs two byte counts, so it is 0 until the first refresh.
    QTest::newRow("upload") << eth0 << "Current UP rate" << 8 << 16 << 0 << 0.0 << "KB/s";
    QTest::newRow("download") << wlan0 << "Current DL rate" << 8 << 16 << 0 << 0.0 << "KB/s";
    QTest::newRow("sound volume") << "System" << "Sound Volume" << 8 << 0 << 0 << 76.0 << "%";
}

void tst_linuxsensors::readings()
{
    QFETCH(QString, device);
    QFETCH(QString, reading);
    const SensorEntry *e = findEntry(device, reading);
    // The message names the device and reading, since a bare null pointer would not tell which one
    // is missing.
    QVERIFY2(e, qPrintable(device + " / " + reading));
    QTEST(e->classCode, "classCode");
    QTEST(e->sourceKind, "kind");
    QTEST(e->subId, "subId");
    // Qt Test compares doubles with a small relative tolerance, so values such as 38.85 need not
    // match bit for bit.
    QTEST(e->value, "value");
    QTEST(e->unit, "unit");
}

void tst_linuxsensors::devicesInOrder()
{
    QStringList devices;
    for (const SensorEntry &e : qAsConst(sensorList)) {
        // Keeps the first appearance of a name, so the result shows the order in which devices
        // entered the list.
        if (!devices.contains(e.deviceName))
            devices.append(e.deviceName);
    }
    // the monitor's own first; no loopback, connector, render node, card
    // without PCI, nor a graphics chip listed twice
    QCOMPARE(devices, QStringList({"System", amd, cpu0, cpu1, "Memory", nvidia, board, nvme,
                                   eth0, wlan0}));
    // Entries 0 to 4 are the four disk figures and the volume of System. The card's memory size
    // follows, which is why the amdgpu card stands before the processors.
    QCOMPARE(sensorList.at(5).readingName, QString("DedicatedVideoMemory"));
    // The mean clock comes last because it is made from the single clocks before it.
    QCOMPARE(sensorList.last().readingName, QString("Core Clock"));
    // The ten names above without System, whose figures do not come from the library.
    QCOMPARE(acquisition->sensorLibrary()->deviceCount(), 9);
}

void tst_linuxsensors::quickSensors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gpu");
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<double>("value");

    QTest::newRow("cpu temperature") << "cpu temperature" << amd << "eth0" << cpu0 << "CPU Package" << 45.0;
    QTest::newRow("cpu clock") << "cpu clock" << amd << "eth0" << cpu0 << "Core Clock" << 2475.125;
    QTest::newRow("cpu usage") << "cpu usage" << amd << "eth0" << cpu0 << "Total CPU Usage" << 15.0;
    QTest::newRow("cpu fan") << "cpu fan" << amd << "eth0" << board << "CPU Fan" << 1250.0;
    QTest::newRow("gpu temperature, amd") << "gpu temperature" << amd << "eth0" << amd << "GPU Temperature" << 55.0;
    QTest::newRow("gpu temperature, nouveau") << "gpu temperature" << nvidia << "eth0" << nvidia << "GPU Temperature" << 60.0;
    QTest::newRow("gpu clock, amd") << "gpu clock" << amd << "eth0" << amd << "GPU Clock" << 2105.0;
    // The chosen card has no clock reading, and the clock of the other card must not be given in
    // its place.
    QTest::newRow("gpu clock, nouveau has none") << "gpu clock" << nvidia << "eth0" << "" << "" << 0.0;
    QTest::newRow("gpu usage, amd") << "gpu usage" << amd << "eth0" << amd << "GPU Core Load" << 37.0;
    QTest::newRow("gpu usage, nouveau has none") << "gpu usage" << nvidia << "eth0" << "" << "" << 0.0;
    QTest::newRow("gpu memory clock") << "gpu memory clock" << amd << "eth0" << amd << "GPU Memory Clock" << 1000.0;
    QTest::newRow("gpu memory usage") << "gpu memory usage" << amd << "eth0" << amd << "GPU Memory Usage" << 25.0;
    QTest::newRow("ram used") << "ram used" << amd << "eth0" << "Memory" << "Physical Memory Used" << 12000.0;
    QTest::newRow("ram available") << "ram available" << amd << "eth0" << "Memory" << "Physical Memory Available" << 4000.0;
    QTest::newRow("ram usage") << "ram usage" << amd << "eth0" << "Memory" << "Physical Memory Load" << 75.0;
    // No default disk is set in this test; the nvme disk is found as the one drive with a
    // temperature.
    QTest::newRow("disk temperature") << "disk temperature" << amd << "eth0" << nvme << "Temperature" << 38.85;
    QTest::newRow("disk total") << "disk total" << amd << "eth0" << "System" << "Disk Total" << 931.0;
    QTest::newRow("disk used") << "disk used" << amd << "eth0" << "System" << "Disk Used" << 400.0;
    QTest::newRow("disk available") << "disk available" << amd << "eth0" << "System" << "Disk Available" << 531.0;
    QTest::newRow("disk usage") << "disk usage" << amd << "eth0" << "System" << "Disk Load" << 42.0;
    QTest::newRow("network upload, eth0") << "network upload" << amd << "eth0" << eth0 << "Current UP rate" << 0.0;
    QTest::newRow("network download, wlan0") << "network download" << amd << "wlan0" << wlan0 << "Current DL rate" << 0.0;
    QTest::newRow("sound volume") << "sound volume" << amd << "eth0" << "System" << "Sound Volume" << 76.0;
}

void tst_linuxsensors::quickSensors()
{
    QFETCH(QString, name);
    QFETCH(QString, gpu);
    QFETCH(QString, network);
    QFETCH(QString, reading);
    defaultDeviceNames.gpu = gpu;
    defaultDeviceNames.network = network;
    const SensorEntry e = resolveFastSensor(name);
    // Reset before the checks, because a failing one returns from the function at once and would
    // leave the defaults set for the next row. The entry is a copy and is not affected.
    defaultDeviceNames = DefaultDeviceNames();
    QTEST(e.deviceName, "device");
    QCOMPARE(e.readingName, reading);
    QCOMPARE(e.classCode == 0, reading.isEmpty());
    QTEST(e.value, "value");
}

void tst_linuxsensors::defaultDevices()
{
    {
        // The block ends the life of the settings object, which writes the file out before
        // chooseDefaultDevices reads it.
        QSettings settings("./config.ini", QSettings::IniFormat);
        settings.setValue("defaultDeviceName/networkName", "wlan0");
        // A name that no device has, to force a new choice; diskName is left out to cover a
        // missing key.
        settings.setValue("defaultDeviceName/gpuName", "Gone GPU");
        settings.setValue("defaultDeviceName/audioName", "Speakers");
    }
    acquisition->chooseDefaultDevices();
    QCOMPARE(defaultDeviceNames.network, QString("wlan0"));
    // The first graphics card listed replaces the unknown name, while the stored network name is
    // valid and stays.
    QCOMPARE(defaultDeviceNames.gpu, amd);
    QCOMPARE(defaultDeviceNames.disk, nvme);
    // no audio device is ever listed: the stored name stays
    QCOMPARE(defaultDeviceNames.audio, QString("Speakers"));
    // The choices must also be written back, so that the next start finds valid names.
    QSettings settings("./config.ini", QSettings::IniFormat);
    QCOMPARE(settings.value("defaultDeviceName/gpuName").toString(), amd);
    QCOMPARE(settings.value("defaultDeviceName/diskName").toString(), nvme);
    QCOMPARE(settings.value("defaultDeviceName/audioName").toString(), QString("Speakers"));
    // Later tests resolve sensors on other trees, where these names would match no device.
    defaultDeviceNames = DefaultDeviceNames();
}

void tst_linuxsensors::refreshTakesNewValues()
{
    // The four numbers add up to 11000 ticks, 2300 of them busy, against 10000 and 1500 at load.
    // The usage covers the difference, not the time since boot.
    fixture.setCpuTimes(1600, 700, 8200, 500); // 800 of 1000 ticks busy
    // The file holds thousandths of a degree, so 47000 has to arrive as 47.
    fixture.write("sys/class/hwmon/hwmon2/temp1_input", "47000\n");
    // cpufreq files are in kHz: 3000000 is 3000 MHz, up from 1000 at load.
    fixture.write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "3000000\n");
    // Only the added bytes count: 4096 in and 2048 out for eth0, 8192 in and none out for wlan0.
    fixture.setInterfaces({{"eth0", 1000 + 4096, 2000 + 2048}, {"wlan0", 5000 + 8192, 100}});
    acquisition->refreshSensorValues();
    // The mean is not renewed by the refresh, so it is computed afterwards from the new clocks;
    // the other way round it would use the old ones.
    acquisition->updateCoreClock();

    QCOMPARE(valueOf(cpu0, "Total CPU Usage"), 80.0);
    QCOMPARE(valueOf(cpu0, "CPU Package"), 47.0);
    QCOMPARE(valueOf(cpu0, "Core Clock"), (3000 + 2000 + 3000 + 3900.5) / 4);
    // both rates over the same interval: their ratios are the byte counts'
    const double ethDown = valueOf(eth0, "Current DL rate");
    // The length of the interval is not known, so no absolute rate can be checked. This also
    // guards the divisions below.
    QVERIFY(ethDown > 0);
    QCOMPARE(valueOf(eth0, "Current UP rate") / ethDown, 0.5);
    QCOMPARE(valueOf(wlan0, "Current DL rate") / ethDown, 2.0);
    QCOMPARE(valueOf(wlan0, "Current UP rate"), 0.0);
}

void tst_linuxsensors::cpuUsageWhenIowaitGoesBack()
{
    // after 1600 700 8200 500: 100 more ticks in all, 300 more busy ones
    fixture.setCpuTimes(1900, 700, 8200, 300);
    acquisition->refreshSensorValues();
    QCOMPARE(valueOf(cpu0, "Total CPU Usage"), 100.0);

    // an unreadable snapshot is not taken as the base of the next one
    fixture.write("proc/stat", "intr 0\n");
    acquisition->refreshSensorValues();
    // Totals go from 11100 to 11500 and busy ticks from 2600 to 2700, hence 25 %. Counting from
    // zero instead would give about 23.5 %.
    fixture.setCpuTimes(2000, 700, 8500, 300); // 100 busy of 400 since the last read
    acquisition->refreshSensorValues();
    QCOMPARE(valueOf(cpu0, "Total CPU Usage"), 25.0);
}

// The library on this machine's own /proc and /sys.
void tst_linuxsensors::thisMachine()
{
    // The shared library is shut down before the variable changes and a second acquisition loads
    // it for another tree.
    acquisition->sensorLibrary()->shutdown();
    qunsetenv("ORVANE_SENSOR_ROOT");
    // findEntry takes the first match, so entries left from the fixture could hide those of this
    // machine.
    sensorList.clear();
    FixtureAcquisition machine(volume);
    QCOMPARE(machine.loadSensorLibrary(SENSORLIB), 1);
    // Gives the usage and the rates a second snapshot to measure from.
    machine.refreshSensorValues();

    QFile meminfoFile("/proc/meminfo");
    QVERIFY(meminfoFile.open(QIODevice::ReadOnly));
    const QString meminfo = QString::fromLatin1(meminfoFile.readAll());
    // /proc/meminfo counts in KiB, so dividing by 1024 gives the unit of the entries.
    const double totalMb =
        QRegularExpression("MemTotal:\\s+(\\d+)").match(meminfo).captured(1).toDouble() / 1024;
    const double used = valueOf("Memory", "Physical Memory Used");
    const double available = valueOf("Memory", "Physical Memory Available");
    QVERIFY(used > 0 && available > 0);
    // Used and available change between the two reads of meminfo, but their sum is the fixed
    // total. The margin of 1 MB leaves room for rounding.
    QVERIFY(qAbs(used + available - totalMb) < 1);

    int usage = 0, clocks = 0;
    for (const SensorEntry &e : qAsConst(sensorList)) {
        if (e.readingName == "Total CPU Usage") {
            ++usage;
            QVERIFY(e.value >= 0 && e.value <= 100);
        }
        // The comparison adds 0 or 1. The pattern needs the # and so leaves out the mean, which is
        // called Core Clock.
        clocks += e.readingName.startsWith("Core #") && e.readingName.endsWith(" Clock");
        QVERIFY2(e.classCode >= 1 && e.classCode <= 8, qPrintable(e.readingName));
    }
    // One usage entry is expected for the whole machine, not one for each core.
    QCOMPARE(usage, 1);
    QVERIFY(clocks >= 1);

    QFile netFile("/proc/net/dev");
    QVERIFY(netFile.open(QIODevice::ReadOnly));
    for (const QByteArray &line : netFile.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        const QString name = QString::fromLatin1(line.left(colon).trimmed());
        // The two heading lines and the empty end of /proc/net/dev have no colon, and the loopback
        // must have no entry.
        if (colon < 0 || name == "lo")
            continue;
        // The real rate is unknown; at least 0 shows that the entry exists, since valueOf gives -1
        // for a missing one.
        QVERIFY2(valueOf("Network: " + name, "Current UP rate") >= 0, qPrintable(name));
        QVERIFY2(valueOf("Network: " + name, "Current DL rate") >= 0, qPrintable(name));
    }
    QVERIFY(!findEntry("Network: lo", "Current UP rate"));
    machine.sensorLibrary()->shutdown();
}

// A name longer than its field is cut before a whole character, the same
// way in the library's records and in the monitor's own.
void tst_linuxsensors::longNameCutWhole()
{
    SensorFixture card;
    QVERIFY(card.isValid());
    card.setCpuTimes(1, 1, 1, 1);
    // The name is 1 + 120 x 3 = 361 bytes long, as each of the repeated characters takes three
    // bytes in UTF-8. The leading "a" shifts them, so a cut at 255 bytes falls inside a character.
    card.addDrmCard(0, "DRIVER=amdgpu\nPCI_SLOT_NAME=0000:03:00.0\n",
                    {{"product_name", "a" + QString(120, QChar(0x663E)).toUtf8()},
                     {"mem_info_vram_total", "1073741824"}},
                    {{"temp1_input", "50000"}}, "amdgpu");
    qputenv("ORVANE_SENSOR_ROOT", card.root().toLocal8Bit());
    sensorList.clear();
    FixtureAcquisition machine(volume);
    QCOMPARE(machine.loadSensorLibrary(SENSORLIB), 1);
    // Shut down before the checks, so a failing one does not leave the library or the variable
    // behind for the next test. The entries stay in sensorList.
    machine.sensorLibrary()->shutdown();
    qunsetenv("ORVANE_SENSOR_ROOT");

    // 1 + 84 x 3 = 253 bytes; one more character would make 256. The PCI address at the end of the
    // name is lost in the cut.
    const QString cut = "a" + QString(84, QChar(0x663E));
    const SensorEntry *size = findEntry(cut, "DedicatedVideoMemory");
    // One entry holds a memory size and the other a library reading. Both must be found under the
    // same cut name, or the card would show up as two devices.
    const SensorEntry *temperature = findEntry(cut, "GPU Temperature");
    QVERIFY(size && temperature);
    // 1073741824 bytes divided by 1024 twice is 1024 MB.
    QCOMPARE(size->value, 1024.0);
    QCOMPARE(temperature->value, 50.0);
}

// An Intel card's clock comes from its card folder; a laptop's processor fan
// is the CPU fan; its wireless adapter comes before virtual ones.
void tst_linuxsensors::intelAndLaptop()
{
    SensorFixture laptop;
    QVERIFY(laptop.isValid());
    laptop.setCpuTimes(1, 1, 1, 1);
    // The card has no hwmon chip and no extra device files, so its clock can only come from the
    // file written next.
    laptop.addDrmCard(0, "DRIVER=i915\nPCI_ID=8086:9A49\nPCI_SLOT_NAME=0000:00:02.0\n", {}, {},
                      QByteArray());
    laptop.write("sys/class/drm/card0/gt_cur_freq_mhz", "1300\n");
    laptop.addHwmon("sys/class/hwmon/hwmon0", "dell_smm",
                    {{"fan1_label", "Processor Fan"}, {"fan1_input", "2400"},
                     {"fan2_label", "Video Fan"}, {"fan2_input", "1800"}});
    // The virtual docker0 is listed first on purpose: list order alone would make it the first
    // choice.
    laptop.setInterfaces({{"docker0", 1, 1}, {"wlp2s0", 1, 1}, {"tun0", 1, 1}});
    // The device folder is what marks wlp2s0 as hardware; the other two interfaces get none.
    laptop.write("sys/class/net/wlp2s0/device/vendor", "0x8086\n");
    qputenv("ORVANE_SENSOR_ROOT", laptop.root().toLocal8Bit());
    sensorList.clear();
    FixtureAcquisition machine(volume);
    QCOMPARE(machine.loadSensorLibrary(SENSORLIB), 1);
    machine.sensorLibrary()->shutdown();
    qunsetenv("ORVANE_SENSOR_ROOT");

    // No default card is set, so the first one with a clock is taken.
    const SensorEntry clock = resolveFastSensor("gpu clock");
    QCOMPARE(clock.deviceName, QString("Intel graphics 8086:9A49 (0000:00:02.0)"));
    QCOMPARE(clock.value, 1300.0);
    QCOMPARE(clock.unit, QString("MHz"));
    const SensorEntry fan = resolveFastSensor("cpu fan");
    QCOMPARE(fan.readingName, QString("Processor Fan"));
    QCOMPARE(fan.value, 2400.0);
    // the hardware adapter heads the network list
    QStringList network, gpu, disk, audio;
    deviceNameLists(network, gpu, disk, audio);
    // The two virtual adapters keep their order from the interface list behind the hardware one.
    QCOMPARE(network, QStringList({"wlp2s0", "docker0", "tun0"}));
}

// Beyond the 32 readings a class can have per device, a processor's clocks
// still all count, under the processor's one name.
void tst_linuxsensors::manyCores()
{
    SensorFixture big;
    QVERIFY(big.isValid());
    big.setCpuTimes(1, 1, 1, 1);
    // All 40 processors get a cpufreq clock, so the 2000 MHz from cpuinfo should not appear in the
    // results.
    big.setCpus("Big CPU", 1, 40, 2000.0, 40); // core p runs at (p + 1) GHz
    qputenv("ORVANE_SENSOR_ROOT", big.root().toLocal8Bit());
    sensorList.clear();
    FixtureAcquisition machine(volume);
    QCOMPARE(machine.loadSensorLibrary(SENSORLIB), 1);
    machine.sensorLibrary()->shutdown();
    qunsetenv("ORVANE_SENSOR_ROOT");

    // Class 6 holds the clocks. The # in the name leaves out the mean, which would make 41.
    const QList<SensorEntry> clocks = findSensors(6, "Core #", "Clock", "Effective");
    QCOMPARE(clocks.size(), 40);
    // With a single socket the name carries no number, also for the cores past the first 32.
    for (const SensorEntry &e : clocks)
        QCOMPARE(e.deviceName, QString("Big CPU"));
    QCOMPARE(clocks.last().readingName, QString("Core #39 Clock"));
    // Core #39 runs at (39 + 1) GHz, which is 40000 MHz.
    QCOMPARE(clocks.last().value, 40000.0);
    // The mean of 1000 to 40000 MHz is 20500. Counting just the first 32 cores would give 16500.
    QCOMPARE(resolveFastSensor("cpu clock").value, (1 + 40) * 1000.0 / 2);
    QCOMPARE(resolveFastSensor("cpu usage").deviceName, QString("Big CPU"));
}

// The test functions that follow still belong to the class, since it declares them above; the moc
// include needs the class definition, not their bodies.
QTEST_GUILESS_MAIN(tst_linuxsensors)
#include "tst_linuxsensors.moc"

void tst_linuxsensors::passMatchesNameLookup_data()
{
    // 0 and 1 pick a fixture tree to build; with 2 machineTree stays empty and the real files are
    // read.
    QTest::addColumn<int>("tree");
    QTest::newRow("workstation") << 0;
    QTest::newRow("large") << 1;
    QTest::newRow("this machine") << 2;
}

// A pass that reads only the registered readings gives every entry what a
// read of every index of every class, matched by names, gives.
void tst_linuxsensors::passMatchesNameLookup()
{
    QFETCH(int, tree);
    // Runs for each row, also when the library is already shut down.
    acquisition->sensorLibrary()->shutdown();
    SensorFixture machineTree;
    if (tree == 0)
        machineTree.buildWorkstation();
    else if (tree == 1)
        machineTree.buildLarge();
    if (tree == 2)
        qunsetenv("ORVANE_SENSOR_ROOT");
    else
        qputenv("ORVANE_SENSOR_ROOT", machineTree.root().toLocal8Bit());
    sensorList.clear();
    FixtureAcquisition machine(volume);
    QCOMPARE(machine.loadSensorLibrary(SENSORLIB), 1);
    SensorLibrary *library = machine.sensorLibrary();
    // Marks each entry as not updated, so a value left from the load or from the first pass cannot
    // pass for a new one.
    auto forget = [] {
        for (SensorEntry &e : sensorList) {
            e.value = -1;
            e.unit.clear();
        }
    };

    forget();
    machine.refreshSensorValues();
    // A copy that keeps its values when the second pass writes to sensorList.
    const QList<SensorEntry> mapped = sensorList;

    // the same snapshot, every index of every class read and matched by names
    forget();
    // No refresh may come between the passes: on the real machine a new snapshot would bring other
    // values.
    const int devices = library->deviceCount();
    SensorReading reading;
    for (int device = 0; device < devices; ++device) {
        for (int index = 0; index < 32; ++index) {
            // The class codes that the rows of readings_data use.
            for (int classCode : {1, 3, 5, 6, 7, 8}) {
                // Cleared for each read, so that no name, unit or valid mark of the previous
                // reading is left in it.
                std::memset(&reading, 0, sizeof reading);
                // An index without a reading is skipped, so the loops may ask for more than a
                // device has.
                if (library->readReading(classCode, device, index, &reading) && reading.valid)
                    updateSensorValue(reading);
            }
        }
    }
    library->shutdown();
    // Points back to the shared fixture, as machineTree and its folder are removed at the end of
    // the function.
    qputenv("ORVANE_SENSOR_ROOT", fixture.root().toLocal8Bit());

    // Both passes may only change values; an added or lost entry would shift the pairs compared
    // below.
    QCOMPARE(sensorList.size(), mapped.size());
    int updated = 0;
    for (int i = 0; i < sensorList.size(); ++i) {
        // Entries that the library does not serve must stay at -1 in both lists.
        QCOMPARE(mapped.at(i).value, sensorList.at(i).value);
        QCOMPARE(mapped.at(i).unit, sensorList.at(i).unit);
        updated += mapped.at(i).value >= 0;
    }
    // Without this, two passes that update nothing would agree and the test would prove nothing.
    QVERIFY(updated > 0);
}
