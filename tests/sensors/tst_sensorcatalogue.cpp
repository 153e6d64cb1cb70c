/*
 * Pins down the sensor name tables and the helpers that move a reading between a fixed-size record
 * and Qt types. Texts go into char fields as UTF-8 and come back as QString, and a whole record is
 * then turned into a SensorEntry. The class name table is a global that starts empty and has to be
 * filled by a call.
 */
#include <QtTest>

#include "app/sensors/sensorcatalogue.h"

class tst_sensorcatalogue : public QObject
{
    Q_OBJECT

private slots:
    void nameTables();
    void classNames();
    void textFieldStopsAtFieldEnd();
    void textRoundTripsAsUtf8_data();
    void textRoundTripsAsUtf8();
    void makeReadingFillsRecord();
    void entryFromRecord();
};

void tst_sensorcatalogue::nameTables()
{
    QCOMPARE(sensorItemNames.size(), 21);
    // The two lists run in parallel: one index must name the same item in both, so an entry added
    // to one needs its partner in the other.
    QCOMPARE(sensorItemNamesCn.size(), sensorItemNames.size());
    QCOMPARE(sensorItemNames.first(), QString("none"));
    QCOMPARE(sensorItemNames.at(1), QString("cpu temperature"));
    QCOMPARE(sensorItemNames.at(20), QString("sound volume"));
    QCOMPARE(sensorItemNamesCn.at(20), QStringLiteral("音量"));
    QCOMPARE(sensorItemNamesCn.first(), sensorCategoryNames.value("None"));
    QCOMPARE(sensorSkipList.size(), 6);

    const SensorEntry empty;
    QCOMPARE(empty.classCode, 0);
    QVERIFY(empty.deviceName.isEmpty() && empty.readingName.isEmpty() && empty.unit.isEmpty());
}

void tst_sensorcatalogue::classNames()
{
    // Must hold before the fill, which is why the list is emptied again at the end of this test.
    QVERIFY(sensorClassNames.isEmpty());
    fillSensorClassNames();
    // The position is the class code: 1 is Temperature, 3 is Fan and 8 is Other. Reordering the
    // names would relabel the readings.
    QCOMPARE(sensorClassNames,
             QStringList({"None", "Temperature", "Voltage", "Fan", "Current", "Power", "Frequency",
                          "Usage", "Other"}));
    QCOMPARE(sensorCategoryNames.keys().size(), 9);
    // Each class name is also a key of the category names, so a lookup by class name finds an
    // entry.
    for (const QString &name : qAsConst(sensorClassNames))
        QVERIFY2(sensorCategoryNames.contains(name), qPrintable(name));
    sensorClassNames.clear();
}

void tst_sensorcatalogue::textFieldStopsAtFieldEnd()
{
    SensorReading reading;
    // Overwriting the whole record in one go leaves no terminator anywhere, so a reader that
    // relied on one would run on into the next field.
    std::memset(&reading, 'x', sizeof reading);
    reading.valid = 1;
    // no NUL inside any text field: each reads exactly its own size
    QCOMPARE(readingText(reading.unit).size(), 32);
    QCOMPARE(readingText(reading.deviceName).size(), 256);
    QCOMPARE(readingText(reading.readingName).size(), 128);
}

void tst_sensorcatalogue::textRoundTripsAsUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "CPU Package" << "CPU Package";
    QTest::newRow("degree") << QStringLiteral("°C") << QStringLiteral("°C");
    QTest::newRow("chinese") << QStringLiteral("显卡 Радеон") << QStringLiteral("显卡 Радеон");
    // 31 bytes fit; the three-byte character at bytes 30..32 is dropped whole
    QTest::newRow("cut at boundary") << QString(30, 'a') + QStringLiteral("显")
                                     << QString(30, 'a');
}

void tst_sensorcatalogue::textRoundTripsAsUtf8()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    char field[32];
    // Filled with non-zero bytes, so a NUL found at the end of the test must have been written by
    // setReadingText().
    std::memset(field, 'x', sizeof field);
    setReadingText(field, text);
    QCOMPARE(readingText(field), expected);
    QVERIFY(std::memchr(field, 0, sizeof field) != nullptr);
}

void tst_sensorcatalogue::makeReadingFillsRecord()
{
    // The value is left out here and must default to 0; the umlaut shows that names are stored as
    // UTF-8.
    const SensorReading a = makeReading(8, QStringLiteral("Näve"), "Disk Total", "GB");
    QCOMPARE(int(a.valid), 1);
    QCOMPARE(a.value, 0.0);
    QCOMPARE(a.sourceKind, 0);
    QCOMPARE(a.subId, 0);
    QCOMPARE(a.classCode, 8);
    QCOMPARE(readingText(a.deviceName), QStringLiteral("Näve"));
    const SensorReading b = makeReading(6, "CPU", "Core Clock", "MHz", 3400.5);
    QCOMPARE(b.value, 3400.5);
    QCOMPARE(readingText(b.unit), QString("MHz"));
}

void tst_sensorcatalogue::entryFromRecord()
{
    SensorReading r = makeReading(1, "CPU", "Core", QStringLiteral("°C"), 45.5);
    // Kind 2, sub-id 7 and class 1 all differ, so a mix-up of the integer fields would show.
    r.sourceKind = 2;
    r.subId = 7;
    const SensorEntry e = sensorEntryOf(r);
    QCOMPARE(e.deviceName, QString("CPU"));
    QCOMPARE(e.readingName, QString("Core"));
    QCOMPARE(e.unit, QStringLiteral("°C"));
    QCOMPARE(e.sourceKind, 2);
    QCOMPARE(e.subId, 7);
    QCOMPARE(e.classCode, 1);
    QCOMPARE(e.value, 45.5);
    // Neither field is set through the record above, and both must still come out as 0.
    QCOMPARE(int(e.packetId), 0);
    QCOMPARE(e.fastSensor, 0);
}

QTEST_GUILESS_MAIN(tst_sensorcatalogue)
#include "tst_sensorcatalogue.moc"
