/*
 * Runs the acquisition code against a fake sensor library and checks which calls it makes, what it
 * registers at load, what a refresh changes and how often a tick polls each source. The test opens
 * the fake too and uses its control functions to set answers and read back the log of calls.
 * Answers have to be set before loadSensorLibrary(), since loading registers readings and a later
 * refresh only updates them. The results land in the global sensorList, behind five entries of the
 * program's own.
 */
#include <QLoggingCategory>
#include <QtTest>
#include <dlfcn.h>

#include "app/sensors/fastsensor.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "fakesensorlib.h"
#include "messagecapture.h"
#include "sensorentry.h"

namespace {

SensorReading reading(int classCode, const QString &device, const QString &name, double value,
                      int kind = 10, int subId = 0)
{
    // The default kind 10 and sub-id 0 suit a plain board reading; tests that need a CPU reading
    // pass kind 11.
    SensorReading r = makeReading(classCode, device, name, "u", value);
    r.sourceKind = kind;
    r.subId = subId;
    return r;
}

// The six reads of every reading index, as the monitor makes them.
QString reads(int device)
{
    QString text;
    // 32 indexes with six classes each make 192 lines per device. The class runs fastest, so index
    // 0 is asked for all six before index 1.
    for (int index = 0; index < 32; ++index) {
        for (int classCode : {1, 3, 5, 6, 7, 8})
            text += QString("read_reading(%1,%2,%3)\n").arg(classCode).arg(device).arg(index);
    }
    return text;
}

// Acquisition without disks, graphics adapters or sound.
class QuietAcquisition : public SensorAcquisition
{
public:
    // Even without a sound object the volume entry is added, so the list still begins with
    // syntheticCount entries.
    QuietAcquisition() : SensorAcquisition(nullptr) {}

protected:
    QList<gpuAdapterInfo> probeGpuAdapters() const override { return {}; }
    diskTotals probeDiskVolumes() const override { return {}; }
};

// Library entries start at this index in sensorList. It must grow with each further reading that
// the program adds unconditionally.
const int syntheticCount = 5; // disk total, used, available, load, sound volume

// Counts the disk and volume probes.
class CountingAcquisition : public SensorAcquisition
{
public:
    using SensorAcquisition::SensorAcquisition;
    // Mutable because the probe that counts is a const function.
    mutable int diskProbes = 0;

protected:
    QList<gpuAdapterInfo> probeGpuAdapters() const override { return {}; }
    diskTotals probeDiskVolumes() const override
    {
        ++diskProbes;
        return {};
    }
};

class CountingVolume : public VolumeBackend
{
public:
    // The counter belongs to the test and must outlive this object.
    explicit CountingVolume(int *reads) : reads(reads) {}
    bool open() override { return true; }
    bool masterScalar(double &scalar) override
    {
        ++*reads;
        scalar = 0.5;
        return true;
    }

private:
    int *reads;
};

} // namespace

class tst_sensorlibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callOrder();
    void notLoaded_data();
    void notLoaded();
    void initFailure();
    void registration();
    void refreshUpdatesEveryMatch();
    void replacedListMapsAgain();
    void averageOfLibraryCores();
    void loopTicks();

private:
    QString calls() const { return QString::fromUtf8(fakeCalls()); }

    void *fake = nullptr;
    // decltype takes the pointer types from the fake's header without using the functions, so the
    // test need not link against the fake.
    decltype(&fakesensorlib_reset) fakeReset = nullptr;
    decltype(&fakesensorlib_answer) fakeAnswer = nullptr;
    decltype(&fakesensorlib_calls) fakeCalls = nullptr;
    // every message, none printed
    QScopedPointer<MessageCapture> log;
};

void tst_sensorlibrary::initTestCase()
{
    // Opening the same file again yields the same loaded library, so the control functions act on
    // the copy that the program calls. Holding this handle also keeps its state alive when the
    // program closes its own.
    fake = dlopen(FAKE_SENSORLIB, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(fake, dlerror());
    fakeReset = reinterpret_cast<decltype(fakeReset)>(dlsym(fake, "fakesensorlib_reset"));
    fakeAnswer = reinterpret_cast<decltype(fakeAnswer)>(dlsym(fake, "fakesensorlib_answer"));
    fakeCalls = reinterpret_cast<decltype(fakeCalls)>(dlsym(fake, "fakesensorlib_calls"));
    QVERIFY(fakeReset && fakeAnswer && fakeCalls);
}

void tst_sensorlibrary::init()
{
    // One device and a start result of 0, which means success; tests that need something else
    // reset again.
    fakeReset(1, 0);
    log.reset(new MessageCapture([](QtMsgType, const QMessageLogContext &, const QString &) { return true; }));
    // the diagnostics are debug lines, silent unless turned on
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.sensors.debug=true"));
}

void tst_sensorlibrary::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
    log.reset();
    // The list is global, and the checks on its size count from an empty one.
    sensorList.clear();
}

void tst_sensorlibrary::callOrder()
{
    // Two devices without any answers: all their indexes are asked, but nothing is registered.
    fakeReset(2, 0);
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    QCOMPARE(log->messages, QStringList({"INIT START", "INIT OK", "init buf"}));
    // Each device is selected and named before its reads, and device 0 is finished before device 1
    // is selected.
    QCOMPARE(calls(), "initialise(64)\ndevice_count\nrefresh\n"
                      "select_device(0)\ndevice_name(0,256)\n" + reads(0)
                      + "select_device(1)\ndevice_name(1,256)\n" + reads(1));

    // a pass reads only what gave a reading at registration
    fakeReset(2, 0);
    // Nothing was registered, so the pass ends after the refresh without selecting a device.
    acquisition.refreshSensorValues();
    QCOMPARE(calls(), QString("device_count\nrefresh\n"));
    // Emptied before the second load, which appends its entries to the list.
    sensorList.clear();
    const SensorReading fan = reading(3, "Board", "Fan #1", 700);
    fakeAnswer(3, 1, 4, true, &fan);
    const SensorReading temperature = reading(1, "Board", "Temperature", 40);
    fakeAnswer(1, 1, 7, true, &temperature);
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    // Clears the log of the load, so that only the calls of the pass are compared.
    fakeReset(2, 0);
    acquisition.refreshSensorValues();
    // Two reads instead of 384, in the order of registration, and device 0 is not even selected.
    QCOMPARE(calls(), QString("device_count\nrefresh\nselect_device(1)\n"
                              "read_reading(3,1,4)\nread_reading(1,1,7)\n"));

    fakeReset(2, 0);
    // One shutdown line is expected for all three calls: after the first, neither the refresh nor
    // the second shutdown may reach the library.
    acquisition.sensorLibrary()->shutdown();
    acquisition.refreshSensorValues();
    acquisition.sensorLibrary()->shutdown();
    QCOMPARE(calls(), QString("shutdown\n"));
}

void tst_sensorlibrary::notLoaded_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QDir::temp().filePath("no-such-dir/config.dat");
    // This file can be opened but lacks a function, and must be refused as a whole just like a
    // missing one.
    QTest::newRow("missing entry point") << FAKE_SENSORLIB_NOREAD;
}

void tst_sensorlibrary::notLoaded()
{
    QFETCH(QString, path);
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(path), 0);
    // After a failed load these calls must do nothing. The single message expected below shows
    // that they do not try again or complain.
    acquisition.refreshSensorValues();
    acquisition.updateCoreClock();
    acquisition.sensorLibrary()->shutdown();
    QCOMPARE(log->messages, QStringList({"CANNOT LOAD DLL"}));
    QCOMPARE(calls(), QString());
    QVERIFY(!acquisition.sensorLibrary()->isLoaded());
    // The program's own readings do not depend on the library and are there all the same.
    QCOMPARE(sensorList.size(), syntheticCount);
}

void tst_sensorlibrary::initFailure()
{
    // The second argument is the start result; 7 comes back in the message "INIT FAILED 7".
    fakeReset(1, 7);
    const SensorReading r = reading(1, "CPU", "CPU Package", 50, 11, 10);
    // A good reading is on offer, so its absence from the list can only come from the failed
    // start.
    fakeAnswer(1, 0, 0, true, &r);
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 0);
    QCOMPARE(log->messages, QStringList({"INIT START", "INIT FAILED 7"}));
    // a library that failed to start is never called again
    acquisition.refreshSensorValues();
    acquisition.sensorLibrary()->shutdown();
    QCOMPARE(calls(), QString("initialise(64)\n"));
    QCOMPARE(sensorList.size(), syntheticCount);
}

void tst_sensorlibrary::registration()
{
    // Class 1 with kind 11 and sub-id 10 passes the acceptance rules, so this reading must be
    // registered.
    const SensorReading cpu = reading(1, "CPU", "CPU Package", 50, 11, 10);
    fakeAnswer(1, 0, 0, true, &cpu);
    // the library says true but leaves the record alone: nothing of the
    // previous class may leak into it
    fakeAnswer(3, 0, 0, true, nullptr);
    SensorReading invalid = reading(5, "CPU", "CPU Power", 20, 11, 100);
    // The call succeeds but the record calls itself invalid; both have to agree before a reading
    // is used.
    invalid.valid = 0;
    fakeAnswer(5, 0, 0, true, &invalid);
    // The opposite case: a proper record, but the call returns false.
    const SensorReading refused = reading(6, "CPU", "Refused", 1);
    fakeAnswer(6, 0, 0, false, &refused);
    SensorReading badClass = reading(7, "CPU", "Bad Class", 1);
    // Asked for under class 7 but labelled 42, so the class inside the record has to be checked as
    // well, before it is stored.
    badClass.classCode = 42;
    fakeAnswer(7, 0, 0, true, &badClass);
    SensorReading negativeClass = reading(7, "CPU", "Negative Class", 1);
    negativeClass.classCode = -1;
    fakeAnswer(7, 0, 1, true, &negativeClass);
    SensorReading unterminated = reading(8, "", "", 3);
    // Fills the fields to their last byte without a terminator. The names must come out at 256,
    // 128 and 32 characters and not run into the next field.
    std::memset(unterminated.deviceName, 'D', sizeof unterminated.deviceName);
    std::memset(unterminated.readingName, 'R', sizeof unterminated.readingName);
    std::memset(unterminated.unit, 'U', sizeof unterminated.unit);
    fakeAnswer(8, 0, 0, true, &unterminated);
    const SensorReading utf8 = reading(8, QStringLiteral("Карта"), QStringLiteral("温度"), 4);
    fakeAnswer(8, 0, 1, true, &utf8);
    // Refused by its names alone; everything else about it is acceptable.
    const SensorReading skipped = reading(8, "System Memory", "Virtual Memory Used", 5);
    fakeAnswer(8, 0, 2, true, &skipped);

    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    const QList<SensorEntry> library = sensorList.mid(syntheticCount);
    // Nine answers were set and three survive. They follow the order of the reads: index 0 with
    // class 1, index 0 with class 8, then index 1 with class 8.
    QCOMPARE(library.size(), 3);
    QCOMPARE(library.at(0).readingName, QString("CPU Package"));
    QCOMPARE(library.at(0).sourceKind, 11);
    QCOMPARE(library.at(0).subId, 10);
    QCOMPARE(library.at(1).deviceName, QString(256, 'D'));
    QCOMPARE(library.at(1).readingName, QString(128, 'R'));
    QCOMPARE(library.at(1).unit, QString(32, 'U'));
    QCOMPARE(library.at(2).deviceName, QStringLiteral("Карта"));
    QCOMPARE(library.at(2).readingName, QStringLiteral("温度"));
}

void tst_sensorlibrary::refreshUpdatesEveryMatch()
{
    SensorReading fan = reading(3, "Board", "Fan #1", 700);
    fakeAnswer(3, 0, 0, true, &fan);
    fakeAnswer(3, 0, 1, true, &fan); // reported twice, registered twice
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    QCOMPARE(sensorList.size(), syntheticCount + 2);

    // Value and unit both change, so the refresh has to carry over more than the number.
    fan.value = 900;
    setReadingText(fan.unit, "RPM");
    fakeAnswer(3, 0, 0, true, &fan);
    fakeAnswer(3, 0, 1, false, nullptr);
    // a reading that appears after start-up is not registered
    const SensorReading late = reading(3, "Board", "Fan #2", 1);
    fakeAnswer(3, 0, 2, true, &late);
    // Only index 0 answers with a reading now, yet both entries must show 900: a fresh reading
    // goes to each entry with the same names, not just to the one from its own index.
    acquisition.refreshSensorValues();
    QCOMPARE(sensorList.size(), syntheticCount + 2);
    for (int i = syntheticCount; i < sensorList.size(); ++i) {
        QCOMPARE(sensorList.at(i).value, 900.0);
        QCOMPARE(sensorList.at(i).unit, QString("RPM"));
    }
}

void tst_sensorlibrary::replacedListMapsAgain()
{
    SensorReading fan = reading(3, "Board", "Fan #1", 700);
    SensorReading temperature = reading(1, "Board", "Temperature", 40);
    // The fan is read at index 0 and the temperature at index 1, so they are registered at
    // positions 5 and 6, behind the program's own readings.
    fakeAnswer(3, 0, 0, true, &fan);
    fakeAnswer(1, 0, 1, true, &temperature);
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    acquisition.refreshSensorValues();
    const int size = sensorList.size();
    QCOMPARE(size, syntheticCount + 2);

    // as many entries, the library's two first and others where they stood
    QList<SensorEntry> replaced = {entry("Board", 10, 0, 1, "Temperature", 0), entry("Board", 10, 0, 3, "Fan #1", 0)};
    // Padded to the old length, so the size of the list cannot reveal that it was replaced.
    while (replaced.size() < size)
        replaced.append(entry("Other", 10, 0, 8, "Spare", 0));
    sensorList = replaced;
    // Has to follow each replacement of the list. Without it the next refresh would go by the old
    // positions and write into the spare entries at 5 and 6.
    acquisition.unmapSlots();

    fan.value = 900;
    temperature.value = 45;
    fakeAnswer(3, 0, 0, true, &fan);
    fakeAnswer(1, 0, 1, true, &temperature);
    acquisition.refreshSensorValues();
    QCOMPARE(sensorList.size(), size);
    // The two readings now stand in swapped order at the front, and the values must follow the
    // names: 45 to the temperature and 900 to the fan.
    QCOMPARE(sensorList.at(0).value, 45.0);
    QCOMPARE(sensorList.at(1).value, 900.0);
    // The spare entries, two of them at the old positions, must keep their 0.
    for (int i = 2; i < size; ++i)
        QCOMPARE(sensorList.at(i).value, 0.0);
}

void tst_sensorlibrary::averageOfLibraryCores()
{
    SensorReading core0 = reading(6, "CPU", "Core #0 Clock", 1000, 11);
    SensorReading core1 = reading(6, "CPU", "core #1 CLOCK", 2000, 11);
    // The outlier shows whether it is left out: with 9000 included the average would be 4000
    // instead of 1500.
    const SensorReading effective = reading(6, "CPU", "Core #0 Effective Clock", 9000, 11);
    // Holds both "Core" and "Clock" but has class 7, so its 50 must not enter the average either.
    const SensorReading usage = reading(7, "CPU", "Core Clock Usage", 50, 11, 100);
    fakeAnswer(6, 0, 0, true, &core0);
    fakeAnswer(6, 0, 1, true, &core1);
    fakeAnswer(6, 0, 2, true, &effective);
    fakeAnswer(7, 0, 0, true, &usage);
    QuietAcquisition acquisition;
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    // The average is an entry of its own, added behind the library's readings: (1000 + 2000) / 2 =
    // 1500.
    QCOMPARE(sensorList.last().readingName, QString("Core Clock"));
    QCOMPARE(sensorList.last().deviceName, QString("CPU"));
    QCOMPARE(sensorList.last().unit, QString("MHz"));
    QCOMPARE(sensorList.last().value, 1500.0);
    // the average never counts itself
    acquisition.updateCoreClock();
    acquisition.updateCoreClock();
    QCOMPARE(sensorList.last().value, 1500.0);
    // The short name has to lead to the computed average and not to a single core.
    QCOMPARE(resolveFastSensor("cpu clock").value, 1500.0);
}

// Ticks of 200 ms: library readings every tick, core clock and volume
// every 5th, disks every 300th.
void tst_sensorlibrary::loopTicks()
{
    int volumeReads = 0;
    // Declared before the acquisition, which holds a pointer to it; locals are destroyed in
    // reverse order, so it lives longer.
    SystemVolume volume(new CountingVolume(&volumeReads));
    volume.initAudio();
    CountingAcquisition acquisition(&volume);
    QCOMPARE(acquisition.loadSensorLibrary(FAKE_SENSORLIB), 1);
    // Loading already probes the disks once and reads the volume once, so the counts below start
    // at 1.
    QCOMPARE(acquisition.diskProbes, 1);
    QCOMPARE(volumeReads, 1);

    // Clears the calls made by the load, so the final count covers the ticks alone.
    fakeReset(1, 0);
    // The ticks are called directly, so a minute of running time passes without waiting for a
    // timer.
    acquisition.slotTick();
    QVERIFY(calls().startsWith("device_count\nrefresh\n"));
    for (int tick = 2; tick <= 4; ++tick)
        acquisition.slotTick();
    QCOMPARE(volumeReads, 1);
    // The fifth tick, and the first to read the volume again.
    acquisition.slotTick();
    QCOMPARE(volumeReads, 2);
    // Ticks 6 to 299, one short of the next disk probe.
    for (int tick = 6; tick < 300; ++tick)
        acquisition.slotTick();
    QCOMPARE(acquisition.diskProbes, 1);
    acquisition.slotTick();
    QCOMPARE(acquisition.diskProbes, 2);
    // One read at load and 300 / 5 = 60 from the ticks.
    QCOMPARE(volumeReads, 61);
    // The library is refreshed once on each of the 300 ticks, including those that also poll the
    // volume or the disks.
    QCOMPARE(calls().count("refresh\n"), 300);
}

QTEST_GUILESS_MAIN(tst_sensorlibrary)
#include "tst_sensorlibrary.moc"
