/*
 * Checks the acquisition code with inputs fixed by the tests: which readings are accepted, how
 * registered ones are searched, how the program's own readings are added, how default devices are
 * chosen and stored, and how disk and volume figures are worked out. A subclass with fixed probes
 * and a scripted mixer stand in for hardware, so the expected numbers can be exact. The results go
 * through two globals, sensorList and defaultDeviceNames, which cleanup() empties after each test.
 * Two tests leave this closed world: one compares the disk figures with df, the other opens an
 * ALSA card by a made-up name.
 */
#include <QStorageInfo>
#include <QtTest>
#include <unistd.h>

#include "app/sensors/alsavolumebackend.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "sensorentry.h"
#include "workingfolder.h"
#include "sensorfixture.h"

namespace {

// Fixed probes in place of the machine's.
class ProbedAcquisition : public SensorAcquisition
{
public:
    using SensorAcquisition::SensorAcquisition;
    // Public, so that a test can set them before a call and change them between two calls; the
    // base class sees the new figures the next time it probes.
    QList<gpuAdapterInfo> adapters;
    diskTotals disks;

protected:
    QList<gpuAdapterInfo> probeGpuAdapters() const override { return adapters; }
    diskTotals probeDiskVolumes() const override { return disks; }
};

// A mixer that answers as told.
class ScriptedVolume : public VolumeBackend
{
public:
    // The two flags fail separately: opens decides whether the mixer can be set up at all, reads
    // whether a later query succeeds.
    ScriptedVolume(bool opens, bool reads, double scalar)
        : opens(opens), reads(reads), scalar(scalar) {}
    bool open() override { return opens; }
    bool masterScalar(double &value) override
    {
        // The value is written even when the read is reported as failed. A caller that ignored the
        // return value would show 50 for the "read fails" row, which expects 0.
        value = scalar;
        return reads;
    }

private:
    bool opens, reads;
    double scalar;
};

// A volume without root reserve unless availableGib is given.
DiskVolume mounted(const QByteArray &device, const QByteArray &type, double totalGib,
                  double freeGib, bool ready = true, double availableGib = -1)
{
    DiskVolume v;
    v.device = device;
    v.fileSystemType = type;
    // The product is formed in double and cut to whole bytes afterwards, so 100 GiB does not
    // overflow the int 1 << 30 and fractions such as 0.6 are allowed.
    v.bytesTotal = qint64(totalGib * (1 << 30));
    v.bytesFree = qint64(freeGib * (1 << 30));
    // A negative availableGib means "not given", so available follows free; 0 remains usable for a
    // volume that is full for ordinary users.
    v.bytesAvailable = qint64((availableGib < 0 ? freeGib : availableGib) * (1 << 30));
    v.ready = ready;
    return v;
}

QStringList readingNames()
{
    // Names come out as device/reading in list order, so one comparison checks both the names and
    // their order. qAsConst keeps the loop from detaching the global list.
    QStringList names;
    for (const SensorEntry &e : qAsConst(sensorList))
        names.append(e.deviceName + "/" + e.readingName);
    return names;
}

} // namespace

// Lets addColumn and QFETCH keep the list in a QVariant. The macro has to stand at global scope,
// before the first use of the type in a test table.
Q_DECLARE_METATYPE(QList<DiskVolume>)

class tst_sensoracquisition : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, and after each data row of a function with a
    // table.
    void cleanup();
    void acceptSensor_data();
    void acceptSensor();
    void findSensors_data();
    void findSensors();
    void ownReadingsInOrder();
    void defaultDevices_data();
    void defaultDevices();
    void drmAdapters();
    void diskFigures_data();
    void diskFigures();
    void diskFiguresAgreeWithDf();
    void volume_data();
    void volume();
    void noSoundCardIsQuiet();
};

void tst_sensoracquisition::cleanup()
{
    // Both globals outlive a test. Entries left here would be found by the next row and names left
    // here would pass for stored defaults; this runs after a failed test too.
    sensorList.clear();
    defaultDeviceNames = DefaultDeviceNames();
}

void tst_sensoracquisition::acceptSensor_data()
{
    // Neighbouring rows mostly differ in one field, so a failing row points to the rule that
    // changed. The decision depends on the source kind first, then on class, sub-id or the texts.
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subId");
    QTest::addColumn<int>("classCode");
    QTest::addColumn<bool>("accepted");

    // Kinds 12 and 15 are mirror images: for 12 the fan (class 3) passes and the temperature
    // (class 1) does not, for 15 it is the other way round.
    QTest::newRow("super io fan") << "nct" << "Fan" << 12 << 14 << 3 << true;
    QTest::newRow("super io temperature") << "nct" << "Temp" << 12 << 14 << 1 << false;
    QTest::newRow("drive temperature") << "SSD" << "Temperature" << 15 << 0 << 1 << true;
    QTest::newRow("drive fan") << "SSD" << "Fan" << 15 << 0 << 3 << false;
    // For kind 11 the sub-id counts together with the class: a temperature passes with 10 and
    // fails with 11, a usage passes with 109 and fails with 0, while a fan passes even with 77.
    QTest::newRow("cpu temperature sub-id 10") << "CPU" << "Package" << 11 << 10 << 1 << true;
    QTest::newRow("cpu temperature sub-id 11") << "CPU" << "Package" << 11 << 11 << 1 << false;
    QTest::newRow("cpu power sub-id 113") << "CPU" << "Power" << 11 << 113 << 5 << true;
    QTest::newRow("cpu usage sub-id 109") << "CPU" << "Usage" << 11 << 109 << 7 << true;
    QTest::newRow("cpu usage sub-id 0") << "CPU" << "Usage" << 11 << 0 << 7 << false;
    QTest::newRow("cpu fan any sub-id") << "CPU" << "Fan" << 11 << 77 << 3 << true;
    QTest::newRow("cpu other") << "CPU" << "Other" << 11 << 10 << 8 << false;
    QTest::newRow("gpu other") << "GPU" << "Other" << 13 << 0 << 8 << true;
    // From here the texts decide. Kind 10 with class 8 is acceptable in itself, as the "system
    // physical" row shows, so the refusals around it come from the device or reading name.
    QTest::newRow("errors") << "Bus Errors" << "Anything" << 10 << 0 << 8 << false;
    QTest::newRow("system virtual") << "System Memory" << "Virtual Memory Used" << 10 << 0 << 8 << false;
    QTest::newRow("system page") << "System" << "Page File" << 10 << 0 << 8 << false;
    QTest::newRow("system physical") << "System" << "Physical Memory Used" << 10 << 0 << 8 << true;
    // Differs from the "system page" row only in the small s of the device name, and that is
    // enough to be accepted.
    QTest::newRow("skip list is case-sensitive") << "system" << "Page File" << 10 << 0 << 8 << true;
    QTest::newRow("c-state") << "CPU C-State" << "C1" << 10 << 0 << 7 << false;
    QTest::newRow("memory timings") << "Memory Timings" << "tCL" << 10 << 0 << 6 << false;
    QTest::newRow("network total") << "Network: eth0" << "Total UP" << 16 << 0 << 8 << false;
    QTest::newRow("network rate") << "Network: eth0" << "Current UP rate" << 16 << 0 << 8 << true;
    // Codes 9 and -1 lie on either side of the range 0 to 8, which has one class name per code.
    // Both must be refused before anything uses the code as an index.
    QTest::newRow("class above 8") << "Board" << "Odd" << 10 << 0 << 9 << false;
    QTest::newRow("negative class") << "Board" << "Odd" << 10 << 0 << -1 << false;
}

void tst_sensoracquisition::acceptSensor()
{
    QFETCH(QString, device);
    QFETCH(QString, reading);
    QFETCH(int, kind);
    QFETCH(int, subId);
    QFETCH(int, classCode);
    SensorReading r = makeReading(classCode, device, reading, "u");
    // makeReading() leaves the kind and the sub-id at 0, so the row's values are set afterwards.
    r.sourceKind = kind;
    r.subId = subId;
    // The leading :: is needed because the test slot has the same name as the function it tests;
    // without it the call would find the member.
    QTEST(::acceptSensor(r), "accepted");
}

void tst_sensoracquisition::findSensors_data()
{
    QTest::addColumn<int>("classCode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QStringList>("found");

    // Both words must occur, in either case: "CORE #1 clock" matches "Core" and "Clock". "Bus
    // Clock" lacks the first word and "Core #0 Effective Clock" holds the excluded one.
    QTest::newRow("core clocks") << 6 << "Core" << "Clock" << "Effective"
                                 << QStringList({"Core #0 Clock", "CORE #1 clock"});
    QTest::newRow("one word") << 6 << "effective" << "" << "xyz"
                              << QStringList({"Core #0 Effective Clock"});
    // An empty exclusion must exclude nothing. Each string contains the empty string, so an
    // unguarded contains() would reject all four clocks.
    QTest::newRow("nothing excluded") << 6 << "clock" << "" << ""
                                      << QStringList({"Core #0 Clock", "CORE #1 clock",
                                                      "Core #0 Effective Clock", "Bus Clock"});
    // "Core Clock Load" holds both words as well, so only its class 7 keeps it apart from the
    // clocks of class 6.
    QTest::newRow("other class") << 7 << "Core" << "Clock" << "Effective"
                                 << QStringList({"Core Clock Load"});
    QTest::newRow("none") << 1 << "Core" << "Clock" << "Effective" << QStringList();
}

void tst_sensoracquisition::findSensors()
{
    QFETCH(int, classCode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, excluded);
    // Four entries of class 6 and one of class 7. The expected names follow the order of this
    // list, so moving an entry changes the expected results.
    sensorList = {entry("CPU", 11, 0, 6, "Core #0 Clock"), entry("CPU", 11, 0, 7, "Core Clock Load"),
                  entry("CPU", 11, 0, 6, "CORE #1 clock"), entry("CPU", 11, 0, 6, "Core #0 Effective Clock"),
                  entry("CPU", 11, 0, 6, "Bus Clock")};
    QStringList names;
    for (const SensorEntry &e : ::findSensors(classCode, first, second, excluded))
        names.append(e.readingName);
    QTEST(names, "found");
}

void tst_sensoracquisition::ownReadingsInOrder()
{
    SystemVolume sound(new ScriptedVolume(true, true, 0.5));
    // The volume reads 0 until the mixer is set up, and the list below expects 50 for a scalar of
    // 0.5.
    sound.initAudio();
    ProbedAcquisition acquisition(&sound);
    // Only figures that are set turn into readings: Big has two of the three memory sizes and
    // gives two entries, Small has one and gives one.
    gpuAdapterInfo big;
    big.description = "Big";
    big.dedicatedVideoMemory = 65536; // 64 GiB
    big.sharedSystemMemory = 32768;
    gpuAdapterInfo small;
    small.description = "Small";
    small.dedicatedSystemMemory = 512;
    acquisition.adapters = {big, small};
    acquisition.disks.total = 100;
    acquisition.disks.used = 25;
    acquisition.disks.available = 75;
    acquisition.disks.load = 25;
    // Takes the figures from the probes above and appends them: four disk entries, the sound
    // volume, then the memory sizes adapter by adapter.
    acquisition.addSyntheticSensors();

    QCOMPARE(readingNames(),
             QStringList({"System/Disk Total", "System/Disk Used", "System/Disk Available",
                          "System/Disk Load", "System/Sound Volume", "Big/DedicatedVideoMemory",
                          "Big/SharedSystemMemory", "Small/DedicatedSystemMemory"}));
    QList<double> values;
    for (const SensorEntry &e : qAsConst(sensorList))
        values.append(e.value);
    // Same order as the names above; 50 is the mixer's 0.5 in percent.
    QCOMPARE(values, QList<double>({100, 25, 75, 25, 50, 65536, 32768, 512}));
    for (const SensorEntry &e : qAsConst(sensorList)) {
        // The program's own readings all carry class 8 and kind 0, which keeps them apart from
        // those of the library.
        QCOMPARE(e.classCode, 8);
        QCOMPARE(e.sourceKind, 0);
    }

    // With empty totals the update has to overwrite the entries already in the list. Entry 3 is
    // "Disk Load", which falls from 25 to 0.
    acquisition.disks = diskTotals();
    acquisition.updateDiskValues();
    QCOMPARE(sensorList.at(3).value, 0.0);
}

void tst_sensoracquisition::defaultDevices_data()
{
    // Both lists hold the names in the order network, graphics, disk, audio. The last column says
    // whether config.ini is expected to be written again.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("written");

    QTest::newRow("all present") << QStringList({"wlan0", "GeForce B", "WD Blue", ""}) << true
                                 << QStringList({"wlan0", "GeForce B", "WD Blue", ""}) << false;
    QTest::newRow("all present, names in UTF-8")
        << QStringList({"wlan0", QStringLiteral("显卡 B"), "WD Blue", ""}) << true
        << QStringList({"wlan0", QStringLiteral("显卡 B"), "WD Blue", ""}) << false;
    // Empty names are filled with the first device of each kind in sensorList. Nothing there
    // offers an audio device, so that name stays empty.
    QTest::newRow("nothing stored") << QStringList({"", "", "", ""}) << true
                                    << QStringList({"eth0", "Radeon A", "Samsung 980", ""}) << true;
    // Only the name that is no longer reported is replaced; the other choices stay although they
    // are not the first of their kind.
    QTest::newRow("gone gpu") << QStringList({"wlan0", "Old GPU", "WD Blue", ""}) << true
                              << QStringList({"wlan0", "Radeon A", "WD Blue", ""}) << true;
    // With an empty sensorList no device can be confirmed as gone, so the stored choices must
    // survive and the file must stay as it is.
    QTest::newRow("nothing reported keeps stored names")
        << QStringList({"wlan0", "GeForce B", "WD Blue", "Speakers"}) << false
        << QStringList({"wlan0", "GeForce B", "WD Blue", "Speakers"}) << false;
}

void tst_sensoracquisition::defaultDevices()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, hardware);
    QFETCH(QStringList, chosen);
    QFETCH(bool, written);
    // Set up before config.ini is first touched, because the test opens that file by a relative
    // path.
    const WorkingFolder dir;
    QVERIFY(dir.isValid());
    const QStringList keys = {"networkName", "gpuName", "diskName", "audioName"};
    // written by hand: a comment, UTF-8, the user's own order
    QByteArray text = "; devices chosen by hand\n[marker]\nkept=yes\n\n[defaultDeviceName]\n";
    // Counts down, so audioName comes first and networkName last in the section.
    for (int i = 3; i >= 0; --i)
        text += keys.at(i).toUtf8() + '=' + stored.at(i).toUtf8() + '\n';
    {
        // The inner block closes the file, which brings the text to disk before the time stamp is
        // set and the file is read.
        QFile file("config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // an old time stamp shows whether the file was written again
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file("config.ini");
        // Setting the time needs an open file, and ReadWrite opens it without cutting its
        // contents, as WriteOnly would.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
    }
    if (hardware) {
        // The first entry, of kind 0, must not be taken for a device. Network entries carry the
        // prefix "Network: ", which the stored name does not have: "Network: eth0" is chosen as
        // "eth0".
        sensorList = {entry("System", 0, 0, 8, "Disk Total"), entry("Network: eth0", 16, 0, 8, "Current UP rate"),
                      entry("Network: wlan0", 16, 0, 8, "Current UP rate"), entry("Radeon A", 13, 0, 1, "GPU Temperature"),
                      entry("GeForce B", 13, 0, 1, "GPU Temperature"), entry(QStringLiteral("显卡 B"), 13, 0, 1, "GPU Temperature"),
                      entry("Samsung 980", 15, 0, 1, "Temperature"), entry("WD Blue", 15, 0, 1, "Temperature")};
    }

    // No sound object is needed here, since only sensorList and the file take part in the choice.
    SensorAcquisition acquisition(nullptr);
    acquisition.chooseDefaultDevices();
    const DefaultDeviceNames &names = defaultDeviceNames;
    QCOMPARE(QStringList({names.network, names.gpu, names.disk, names.audio}), chosen);
    QSettings settings("./config.ini", QSettings::IniFormat);
    // Has to come before the first value(). By default QSettings reads the bytes of an INI file as
    // Latin-1 in Qt 5, and the name in UTF-8 would not compare equal.
    settings.setIniCodec("UTF-8");
    for (int i = 0; i < 4; ++i)
        QCOMPARE(settings.value("defaultDeviceName/" + keys.at(i)).toString(), chosen.at(i));
    // A rewritten file is stamped with the current time, a day later than before; an untouched one
    // keeps before itself. The 60 seconds leave room for coarse file times.
    QCOMPARE(QFileInfo("config.ini").lastModified() > before.addSecs(60), written);
    // Comparing the bytes also notices a rewrite with equal values, because QSettings drops
    // comment lines when it writes an INI file.
    if (!written) {
        QFile file("config.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }
    // Checked in the rows that rewrite the file too: groups that have nothing to do with the
    // devices must be kept.
    QCOMPARE(settings.value("marker/kept").toString(), QString("yes"));
}

void tst_sensoracquisition::drmAdapters()
{
    SensorFixture fixture;
    QVERIFY(fixture.isValid());
    // The driver gives bytes and the adapter holds MiB: 68719476736 / 1048576 = 65536. The
    // description is the product name followed by the PCI slot.
    fixture.addDrmCard(0, "DRIVER=amdgpu\nPCI_ID=1002:744C\nPCI_SLOT_NAME=0000:03:00.0\n",
                       {{"product_name", "Radeon Pro W7900"},
                        {"mem_info_vram_total", "68719476736"}},
                       {}, QByteArray());
    // Without a product name the description falls back to the PCI id, and without a video memory
    // file the size is 0.
    fixture.addDrmCard(1, "DRIVER=i915\nPCI_ID=8086:9A49\nPCI_SLOT_NAME=0000:00:02.0\n", {}, {},
                       QByteArray());
    // Two entries that must not be listed: a card whose uevent has no PCI lines, and a plain file
    // that lies beside the card folders.
    fixture.write("sys/class/drm/card2/device/uevent", "DRIVER=vkms\n");
    fixture.write("sys/class/drm/version", "drm 1.1.0 20060810\n");
    qputenv("ORVANE_SENSOR_ROOT", fixture.root().toLocal8Bit());
    const QList<gpuAdapterInfo> adapters = gpuAdapters();
    // Unset before the first check, because a failing QCOMPARE leaves the function at once and the
    // variable would then redirect later tests.
    qunsetenv("ORVANE_SENSOR_ROOT");

    QCOMPARE(adapters.size(), 2);
    QCOMPARE(adapters.at(0).description, QString("Radeon Pro W7900 (0000:03:00.0)"));
    QCOMPARE(adapters.at(0).dedicatedVideoMemory, quint64(65536));
    QCOMPARE(adapters.at(0).sharedSystemMemory, quint64(0));
    QCOMPARE(adapters.at(1).description, QString("Intel graphics 8086:9A49 (0000:00:02.0)"));
    QCOMPARE(adapters.at(1).dedicatedVideoMemory, quint64(0));
}

void tst_sensoracquisition::diskFigures_data()
{
    QTest::addColumn<QList<DiskVolume>>("volumes");
    QTest::addColumn<QList<quint64>>("figures"); // total, used, available, load

    // The bytes are added first: 0.6 + 0.6 = 1.2 GiB gives 1, where converting each volume alone
    // would give 0. Free is 0.6 and becomes 0, so used is 1 - 0 = 1 and the load 100.
    QTest::newRow("summed before converting")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 0.6, 0.3), mounted("/dev/sdb1", "xfs", 0.6, 0.3)}
        << QList<quint64>{1, 1, 0, 100};
    QTest::newRow("available summed")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 10, 1.5), mounted("/dev/sdb1", "ext4", 10, 1.5)}
        << QList<quint64>{20, 17, 3, 85};
    // Only the first volume counts. The others drop out by file system type, or, for the last one,
    // because it is not ready.
    QTest::newRow("memory, image and unready volumes left out")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 100, 50), mounted("tmpfs", "tmpfs", 8, 8),
                             mounted("overlay", "overlay", 100, 50), mounted("/dev/loop0", "squashfs", 1, 0),
                             mounted("/dev/sdc1", "vfat", 64, 64, false)}
        << QList<quint64>{100, 50, 50, 50};
    // The device name identifies a volume, so a second mount of it must not double the total to
    // 200.
    QTest::newRow("a device mounted twice counts once")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 100, 40), mounted("/dev/sda1", "ext4", 100, 40)}
        << QList<quint64>{100, 60, 40, 60};
    // Used is what df calls used: total - free; the root reserve is neither
    // used nor available.
    QTest::newRow("ext4 with the usual 5% reserve")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 100, 40, true, 35)}
        << QList<quint64>{100, 60, 35, 60};
    // 251.97 and 234.01 become 251 and 234, so used is 17 and the load 17 * 100 / 251 = 6. Taking
    // available for free would give 174 used and a load of 69.
    QTest::newRow("large reserve")
        << QList<DiskVolume>{mounted("/dev/vda", "ext4", 251.97, 234.01, true, 77.73)}
        << QList<quint64>{251, 17, 77, 6};
    // Free is 4.5 + 4.5 = 9, so used is 21 - 9 = 12; available is 4 + 4.5 = 8.5, cut to 8. The
    // load is 1200 / 21 = 57.
    QTest::newRow("reserve summed over volumes")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 10.5, 4.5, true, 4), mounted("/dev/sdb1", "xfs", 10.5, 4.5)}
        << QList<quint64>{21, 12, 8, 57};
    // The total is cut to 0 GiB although a volume exists, so the load must not be divided by it.
    QTest::newRow("total below 1 GiB gives load 0")
        << QList<DiskVolume>{mounted("/dev/sda1", "ext4", 0.5, 0.1)} << QList<quint64>{0, 0, 0, 0};
    QTest::newRow("no volumes") << QList<DiskVolume>() << QList<quint64>{0, 0, 0, 0};
}

void tst_sensoracquisition::diskFigures()
{
    QFETCH(QList<DiskVolume>, volumes);
    const diskTotals t = diskTotalsOf(volumes);
    QTEST(QList<quint64>({t.total, t.used, t.available, t.load}), "figures");
}

// The volume this test runs on, read through the probe and by df.
void tst_sensoracquisition::diskFiguresAgreeWithDf()
{
    const QString path = QDir::currentPath();
    const diskTotals t = diskTotalsOf({diskVolumeOf(QStorageInfo(path))});
    // A volume of a type that is left out adds nothing, and the last check below divides by the
    // total.
    if (t.total == 0)
        QSKIP("the test runs on a memory or image volume");

    QProcess df;
    // -B1 makes df print plain bytes, so that no rounding of its own comes between the two sets of
    // figures.
    df.start("df", {"-B1", "--output=size,used,avail", path});
    QVERIFY(df.waitForFinished(30000));
    const QStringList lines = QString::fromLatin1(df.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One heading line and one line for the file system that holds the path.
    QCOMPARE(lines.size(), 2);
    const QStringList figures = lines.at(1).split(' ', Qt::SkipEmptyParts);
    QCOMPARE(figures.size(), 3);
    // Shifting by 30 cuts bytes to whole GiB, the unit of the totals.
    const quint64 size = figures.at(0).toULongLong() >> 30;
    const quint64 used = figures.at(1).toULongLong() >> 30;
    const quint64 available = figures.at(2).toULongLong() >> 30;

    // Whole GiB are cut separately, and other programs write meanwhile.
    const auto near = [](quint64 a, quint64 b) { return qMax(a, b) - qMin(a, b) <= 2; };
    // Writing files does not change the size, so it has to match exactly; only used and available
    // get the margin of 2.
    QCOMPARE(t.total, size);
    QVERIFY2(near(t.used, used), qPrintable(QString("used %1, df %2").arg(t.used).arg(used)));
    QVERIFY2(near(t.available, available), qPrintable(QString("available %1, df %2").arg(t.available).arg(available)));
    QCOMPARE(t.load, t.used * 100 / t.total);
}

void tst_sensoracquisition::volume_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("scalar");
    QTest::addColumn<int>("percent");
    // The scalar becomes a rounded percentage: 75.6 gives 76 and 75.4 gives 75. Cutting instead of
    // rounding would give 75 for both.
    QTest::newRow("0.756") << true << true << 0.756 << 76;
    QTest::newRow("0.754") << true << true << 0.754 << 75;
    QTest::newRow("half rounds up") << true << true << 0.005 << 1;
    QTest::newRow("full") << true << true << 1.0 << 100;
    // In this row and the next a usable 0.5 is on offer, but a failure to open or to read must
    // give 0.
    QTest::newRow("no mixer") << false << true << 0.5 << 0;
    QTest::newRow("read fails") << true << false << 0.5 << 0;
}

void tst_sensoracquisition::volume()
{
    QFETCH(bool, opens);
    QFETCH(bool, reads);
    QFETCH(double, scalar);
    SystemVolume sound(new ScriptedVolume(opens, reads, scalar));
    QCOMPARE(sound.getVolume(), 0); // nothing before the set-up
    sound.initAudio();
    QTEST(sound.getVolume(), "percent");
}

// A machine without that sound card reads volume 0 and ALSA prints nothing.
void tst_sensoracquisition::noSoundCardIsQuiet()
{
    // The descriptor itself is redirected, because a C library writes to stderr directly and a Qt
    // message handler would not see it.
    QTemporaryFile capture;
    QVERIFY(capture.open());
    fflush(stderr);
    // Keeps a second descriptor on the real stderr; without it the dup2 below would leave no way
    // back.
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    // Starts at a number that is no volume, so the 0 expected below must have come from
    // getVolume().
    int percent = -1;
    {
        SystemVolume sound(new AlsaVolumeBackend("hw:CARD=NoSuchCard"));
        sound.initAudio();
        percent = sound.getVolume();
    }
    fflush(stderr);
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave
    // stderr redirected.
    dup2(saved, STDERR_FILENO);
    close(saved);
    QCOMPARE(percent, 0);
    QCOMPARE(capture.readAll(), QByteArray());
}

// Runs the slots with a QCoreApplication only, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_sensoracquisition)
#include "tst_sensoracquisition.moc"
