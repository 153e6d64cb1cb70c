/*
 * Looks up quick sensors by name and by number in a hand-written sensor list and compares what
 * comes back with known entries. The lookups take no list as an argument: they work on the global
 * sensorList, sensorClassNames and defaultDeviceNames, which init fills and cleanup empties around
 * each test. Tests that need other readings assign a new sensorList at their start. The later
 * tests go from a quick sensor, or from class, device and reading names, to positions in the lists
 * that the same call fills.
 */
#include <QtTest>

#include "app/sensors/fastsensor.h"
#include "sensorentry.h"

namespace {

// A machine with two graphics adapters, two drives and two network adapters.
QList<SensorEntry> twoGpuMachine()
{
    // The order of the entries is part of the tests. Radeon A stands before GeForce B, so it is
    // the adapter found when no default is set, and Chassis Fan stands before CPU Fan, so taking
    // the first fan would fail. The spaces around wlan0 are deliberate input for the name
    // matching.
    return {
        entry("System", 0, 0, 8, "Disk Total", 931, "GB"),
        entry("System", 0, 0, 8, "Disk Used", 400, "GB"),
        entry("System", 0, 0, 8, "Disk Available", 531, "GB"),
        entry("System", 0, 0, 8, "Disk Load", 42, "%"),
        entry("System", 0, 0, 8, "Sound Volume", 76, "%"),
        entry("Radeon A", 0, 0, 8, "DedicatedVideoMemory", 16368, "MB"),
        entry("Memory", 10, 0, 8, "Physical Memory Used", 9000, "MB"),
        entry("Memory", 10, 0, 8, "Physical Memory Available", 7000, "MB"),
        entry("Memory", 10, 0, 8, "Physical Memory Load", 56, "%"),
        entry("Ryzen 9", 11, 10, 1, "CPU Package", 61, "°C"),
        entry("Ryzen 9", 11, 0, 6, "Core #0 Clock", 3600, "MHz"),
        entry("Ryzen 9", 11, 0, 7, "Total CPU Usage", 17, "%"),
        entry("nct6798", 12, 13, 3, "Chassis Fan", 700, "RPM"),
        entry("nct6798", 12, 14, 3, "CPU Fan", 1200, "RPM"),
        entry("Radeon A", 13, 10, 1, "GPU Temperature", 50, "°C"),
        entry("Radeon A", 13, 101, 6, "GPU Clock", 2100, "MHz"),
        entry("Radeon A", 13, 101, 7, "GPU Core Load", 30, "%"),
        entry("Radeon A", 13, 32, 6, "GPU Memory Clock", 1000, "MHz"),
        entry("Radeon A", 13, 32, 7, "GPU Memory Usage", 12, "%"),
        entry("GeForce B", 13, 10, 1, "GPU Temperature", 70, "°C"),
        entry("GeForce B", 13, 101, 6, "GPU Clock", 1800, "MHz"),
        entry("GeForce B", 13, 101, 7, "GPU Core Load", 90, "%"),
        entry("GeForce B", 13, 32, 6, "GPU Memory Clock", 7000, "MHz"),
        entry("GeForce B", 13, 32, 7, "GPU Memory Usage", 80, "%"),
        entry("Samsung 980", 15, 0, 1, "Temperature", 38, "°C"),
        entry("WD Blue", 15, 0, 1, "Drive Temperature", 33, "°C"),
        entry("Network: eth0", 16, 0, 8, "Current UP rate", 10, "KB/s"),
        entry("Network: eth0", 16, 0, 8, "Current DL rate", 20, "KB/s"),
        entry("Network:  wlan0 ", 16, 0, 8, "Current UP rate", 30, "KB/s"),
        entry("Network:  wlan0 ", 16, 0, 8, "Current DL rate", 40, "KB/s"),
        entry("Ryzen 9", 11, 0, 6, "Core Clock", 3600, "MHz"),
    };
}

} // namespace

class tst_fastsensor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, so a row starts from the
    // full list whatever the previous one assigned.
    void init();
    void cleanup();
    void resolve_data();
    void resolve();
    void fallbackRules();
    void deviceLists();
    void classOfQuickSensor_data();
    void classOfQuickSensor();
    void indexOfNamedReading();
    void classOfUnitlessReading();
};

void tst_fastsensor::init()
{
    fillSensorClassNames();
    sensorList = twoGpuMachine();
}

void tst_fastsensor::cleanup()
{
    sensorList.clear();
    // Emptied as well as the entries, because init fills the class names again for the next row.
    sensorClassNames.clear();
    // A default left over from one row would steer the device choice in the next.
    defaultDeviceNames = DefaultDeviceNames();
}

void tst_fastsensor::resolve_data()
{
    // The gpu, disk and network columns become the default device names; an empty one means no
    // default. An empty device column means that nothing may be found.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gpu");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<double>("value");

    QTest::newRow("cpu temperature") << "cpu temperature" << "" << "" << "" << "Ryzen 9" << "CPU Package" << 61.0;
    // Core #0 Clock stands earlier in the list with the same value, so it is the reading name that
    // shows the right entry was picked.
    QTest::newRow("cpu clock") << "cpu clock" << "" << "" << "" << "Ryzen 9" << "Core Clock" << 3600.0;
    QTest::newRow("cpu usage") << "cpu usage" << "" << "" << "" << "Ryzen 9" << "Total CPU Usage" << 17.0;
    QTest::newRow("cpu fan") << "cpu fan" << "" << "" << "" << "nct6798" << "CPU Fan" << 1200.0;
    QTest::newRow("gpu temperature, no default") << "gpu temperature" << "" << "" << "" << "Radeon A" << "GPU Temperature" << 50.0;
    QTest::newRow("gpu temperature, second") << "gpu temperature" << "GeForce B" << "" << "" << "GeForce B" << "GPU Temperature" << 70.0;
    QTest::newRow("gpu clock") << "gpu clock" << "GeForce B" << "" << "" << "GeForce B" << "GPU Clock" << 1800.0;
    QTest::newRow("gpu usage") << "gpu usage" << "Radeon A" << "" << "" << "Radeon A" << "GPU Core Load" << 30.0;
    QTest::newRow("gpu memory clock") << "gpu memory clock" << "GeForce B" << "" << "" << "GeForce B" << "GPU Memory Clock" << 7000.0;
    QTest::newRow("gpu memory usage") << "gpu memory usage" << "GeForce B" << "" << "" << "GeForce B" << "GPU Memory Usage" << 80.0;
    QTest::newRow("ram used") << "ram used" << "" << "" << "" << "Memory" << "Physical Memory Used" << 9000.0;
    QTest::newRow("ram available") << "ram available" << "" << "" << "" << "Memory" << "Physical Memory Available" << 7000.0;
    QTest::newRow("ram usage") << "ram usage" << "" << "" << "" << "Memory" << "Physical Memory Load" << 56.0;
    QTest::newRow("disk temperature, no default") << "disk temperature" << "" << "" << "" << "Samsung 980" << "Temperature" << 38.0;
    // The two drives name their temperature differently, "Temperature" and "Drive Temperature",
    // and both have to be accepted.
    QTest::newRow("disk temperature, second") << "disk temperature" << "" << "WD Blue" << "" << "WD Blue" << "Drive Temperature" << 33.0;
    QTest::newRow("disk total") << "disk total" << "" << "" << "" << "System" << "Disk Total" << 931.0;
    QTest::newRow("disk used") << "disk used" << "" << "" << "" << "System" << "Disk Used" << 400.0;
    QTest::newRow("disk available") << "disk available" << "" << "" << "" << "System" << "Disk Available" << 531.0;
    QTest::newRow("disk usage") << "disk usage" << "" << "" << "" << "System" << "Disk Load" << 42.0;
    QTest::newRow("network upload") << "network upload" << "" << "" << "" << "Network: eth0" << "Current UP rate" << 10.0;
    // The default is the bare adapter name, while the device name has a prefix and extra spaces,
    // so the match must ignore both.
    QTest::newRow("network download, wlan0") << "network download" << "" << "" << "wlan0" << "Network:  wlan0 " << "Current DL rate" << 40.0;
    QTest::newRow("sound volume") << "sound volume" << "" << "" << "" << "System" << "Sound Volume" << 76.0;
    // A default that names an absent card gives an empty entry. It does not fall back to Radeon A,
    // which would show another card's figure.
    QTest::newRow("gpu absent") << "gpu temperature" << "Intel Arc" << "" << "" << "" << "" << 0.0;
    QTest::newRow("none") << "none" << "" << "" << "" << "" << "" << 0.0;
    // Quick sensor names are case-sensitive: the same words in lower case are found in the first
    // row.
    QTest::newRow("unknown") << "CPU Temperature" << "" << "" << "" << "" << "" << 0.0;
}

void tst_fastsensor::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, device);
    QFETCH(QString, reading);
    QFETCH(double, value);
    QFETCH(QString, gpu);
    QFETCH(QString, disk);
    QFETCH(QString, network);
    defaultDeviceNames.gpu = gpu;
    defaultDeviceNames.disk = disk;
    defaultDeviceNames.network = network;

    // The defaults have to be set before this call, which reads them to choose between devices.
    const SensorEntry e = resolveFastSensor(name);
    QCOMPARE(e.deviceName, device);
    QCOMPARE(e.readingName, reading);
    QCOMPARE(e.value, value);
    // A class code of 0 marks an entry that was not found, so it must go together with an empty
    // device name.
    QCOMPARE(e.classCode == 0, device.isEmpty());
}

void tst_fastsensor::fallbackRules()
{
    // Neither device has the usual reading names, so the second choices are tested. Fan #3 comes
    // first in the list to show that Fan #1 is not picked by list order.
    sensorList = {entry("Board", 10, 3, 3, "Fan #3"), entry("Board", 10, 0, 3, "Fan #1"),
                  entry("APU", 11, 101, 1, "GPU VR SoC"), entry("APU", 11, 101, 6, "GPU Clock")};
    QCOMPARE(resolveFastSensor("cpu fan").readingName, QString("Fan #1"));
    // With no reading called GPU Temperature, another class 1 reading of the graphics part serves,
    // even under source kind 11 instead of 13.
    QCOMPARE(resolveFastSensor("gpu temperature").readingName, QString("GPU VR SoC"));
    QCOMPARE(resolveFastSensor("gpu clock").readingName, QString("GPU Clock"));
    // The list has no class 7 entry, and the clock must not stand in for a usage.
    QCOMPARE(resolveFastSensor("gpu usage").classCode, 0);
}

void tst_fastsensor::deviceLists()
{
    // Two lists start with content, to tell names being appended from a list being replaced.
    QStringList network = {"kept"}, gpu, disk, audio = {"untouched"};
    deviceNameLists(network, gpu, disk, audio);
    // The prefix and the spaces are gone, and each adapter appears once although it has two
    // readings.
    QCOMPARE(network, QStringList({"kept", "eth0", "wlan0"}));
    QCOMPARE(gpu, QStringList({"Radeon A", "GeForce B"}));
    // The disk figures of System do not make it a disk; the names come from the two drives.
    QCOMPARE(disk, QStringList({"Samsung 980", "WD Blue"}));
    QCOMPARE(audio, QStringList({"untouched"}));
}

void tst_fastsensor::classOfQuickSensor_data()
{
    // The index is the number of a quick sensor. The rows use 4, 8 and 20, and indexOfNamedReading
    // shows that 21 is already past the table.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("unit");
    QTest::newRow("sound volume") << 20 << "Other" << "System" << "Sound Volume" << "%";
    QTest::newRow("gpu memory clock") << 8 << "Frequency" << "Radeon A" << "GPU Memory Clock" << "MHz";
    QTest::newRow("cpu fan") << 4 << "Fan" << "nct6798" << "CPU Fan" << "RPM";
}

void tst_fastsensor::classOfQuickSensor()
{
    QFETCH(int, index);
    QFETCH(QString, className);
    QFETCH(QString, device);
    QFETCH(QString, reading);
    QFETCH(QString, unit);
    int devicePos = -1, classPos = -1, readingPos = -1;
    QString u;
    QStringList devices, classes, readings, units;
    QVERIFY(fastSensorClassOf(&index, &devicePos, &classPos, &readingPos, &u, devices, classes,
                              readings, units));
    // Classes come in the order of their first entry: Disk Total gives Other, CPU Package
    // Temperature, Core #0 Clock Frequency, Total CPU Usage Usage and Chassis Fan Fan.
    QCOMPARE(classes, QStringList({"Other", "Temperature", "Frequency", "Usage", "Fan"}));
    QCOMPARE(classes.at(classPos), className);
    // Positions are checked through the lists they point into, so a wrong position and a wrongly
    // filled list both show.
    QCOMPARE(devices.at(devicePos), device);
    QCOMPARE(readings.at(readingPos), reading);
    // The units run parallel to the readings, one for each, so a reading's position also finds its
    // unit.
    QCOMPARE(units.size(), readings.size());
    QCOMPARE(u, unit);
}

void tst_fastsensor::indexOfNamedReading()
{
    // Start values that a successful lookup would change; the three sevens add up to the 21
    // checked in the loop.
    int devicePos = 7, classPos = 7, readingPos = 7;
    QString unit = "x";
    QStringList devices = {"d"}, classes, readings = {"r"}, units = {"u"};

    // index 0, a negative one and one past the table change nothing
    for (int index : {0, -3, 21}) {
        QVERIFY(!fastSensorClassOf(&index, &devicePos, &classPos, &readingPos, &unit, devices,
                                   classes, readings, units));
        QCOMPARE(devicePos + classPos + readingPos, 21);
        QCOMPARE(unit, QString("x"));
        QVERIFY(classes.isEmpty());
    }

    // a class no entry has
    const int none = 0;
    // The class list is still filled, with its five names, but the positions go to 0 and the unit
    // is emptied.
    fastSensorIndexOf("Voltage", "System", "Disk Total", &none, &devicePos, &classPos,
                      &readingPos, &unit, devices, classes, readings, units);
    QCOMPARE(QList<int>({devicePos, classPos, readingPos}), QList<int>({0, 0, 0}));
    QVERIFY(unit.isEmpty());
    QCOMPARE(classes.size(), 5);

    // empty class and reading names keep the positions given
    classPos = 3;
    // Position 3 is Usage in the class list, and position 1 is the second of the two Usage
    // readings of Radeon A.
    readingPos = 1;
    unit = "kept";
    fastSensorIndexOf("", "Radeon A", "", &none, &devicePos, &classPos, &readingPos, &unit,
                      devices, classes, readings, units);
    QCOMPARE(classPos, 3);
    QCOMPARE(devices.at(devicePos), QString("Radeon A"));
    QCOMPARE(readings, QStringList({"GPU Core Load", "GPU Memory Usage"}));
    QCOMPARE(readingPos, 1);
    // Without a reading name the unit given is left alone, as long as the reading position is
    // valid.
    QCOMPARE(unit, QString("kept"));

    // positions a theme file gives outside the lists count as none
    classPos = 9;
    fastSensorIndexOf("", "Radeon A", "", &none, &devicePos, &classPos, &readingPos, &unit,
                      devices, classes, readings, units);
    QCOMPARE(QList<int>({devicePos, classPos, readingPos}), QList<int>({0, 0, 0}));
    classPos = 3;
    // Radeon A has two Usage readings, at 0 and 1, so 2 is the first position past the end.
    readingPos = 2;
    unit = "kept";
    fastSensorIndexOf("", "Radeon A", "", &none, &devicePos, &classPos, &readingPos, &unit,
                      devices, classes, readings, units);
    QCOMPARE(readingPos, 0);
    QVERIFY(unit.isEmpty());

    // a device the class does not have keeps the reading lists
    readings = QStringList({"r"});
    fastSensorIndexOf("Fan", "Radeon A", "GPU Clock", &none, &devicePos, &classPos, &readingPos,
                      &unit, devices, classes, readings, units);
    QCOMPARE(devices, QStringList({"nct6798"}));
    QCOMPARE(readings, QStringList({"r"}));
    // The class was found, at position 4, and keeps its place although the device was not found in
    // it.
    QCOMPARE(QList<int>({devicePos, classPos, readingPos}), QList<int>({0, 4, 0}));
}

// A reading without a unit is still a reading; a quick sensor without one is not.
void tst_fastsensor::classOfUnitlessReading()
{
    sensorList = {entry("System", 0, 0, 8, "Sound Volume", 50, "")};
    // The positions start at -1, so the zeros checked below must have been written by the call.
    int index = 20, devicePos = -1, classPos = -1, readingPos = -1;
    QString unit = "x";
    QStringList devices, classes, readings, units;
    QVERIFY(fastSensorClassOf(&index, &devicePos, &classPos, &readingPos, &unit, devices, classes,
                              readings, units));
    QCOMPARE(QList<int>({devicePos, classPos, readingPos}), QList<int>({0, 0, 0}));
    QCOMPARE(readings, QStringList({"Sound Volume"}));
    QVERIFY(unit.isEmpty());
    // Quick sensor 1 has no matching entry here, as the list holds just the volume, so the lookup
    // reports failure.
    index = 1;
    QVERIFY(!fastSensorClassOf(&index, &devicePos, &classPos, &readingPos, &unit, devices,
                               classes, readings, units));
}

// Makes a main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_fastsensor)
#include "tst_fastsensor.moc"
