/*
 * Checks, byte by byte, the packets built for the display: a sensor value as a 16-bit word, the
 * theme and fast sensor packets, the clock packet and the text commands. Each table function feeds
 * its rows to the test of the same name, which compares hex text. The fast sensor tests go through
 * the global sensorList, which init() empties before every run; the other packets are built from
 * arguments alone.
 */
#include <QtTest>

#include "app/device/devicepackets.h"
#include "app/sensors/fastsensor.h"

namespace {

SensorEntry themeEntry(quint8 id, double value)
{
    SensorEntry e;
    e.packetId = id;
    e.value = value;
    e.classCode = 1;
    return e;
}

// packetId keeps its default here: the slot of a fast reading is expected to follow from the list
// entry, not from an id set by the test.
SensorEntry reading(const QString &device, int kind, int subId, int classCode,
                    const QString &name, double value)
{
    SensorEntry e;
    e.deviceName = device;
    e.sourceKind = kind;
    e.subId = subId;
    e.classCode = classCode;
    e.readingName = name;
    e.value = value;
    e.unit = "u";
    return e;
}

} // namespace

class tst_devicepackets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void valueWords_data();
    void valueWords();
    void themePackets_data();
    void themePackets();
    void fastPacketWithoutReadings();
    void fastPacketWithReadings();
    void clockPackets_data();
    void clockPackets();
    void commands();
};

// Runs before each test and each table row. resolveFastSensors() takes no argument, so entries
// left in the globals by an earlier test could change its result.
void tst_devicepackets::init()
{
    sensorList.clear();
    defaultDeviceNames = DefaultDeviceNames();
}

// The rows fix the order of the conversion: truncate toward zero, saturate to the signed 32-bit
// range, then keep the low 16 bits, high byte first. So 65537 is 0x10001 and gives 0001, while
// 1e12 first becomes 0x7fffffff and gives ffff.
void tst_devicepackets::valueWords_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("zero") << 0.0 << QByteArray::fromHex("0000");
    QTest::newRow("45.7 truncates") << 45.7 << QByteArray::fromHex("002d");
    QTest::newRow("-3.2 toward zero") << -3.2 << QByteArray::fromHex("fffd");
    QTest::newRow("-0.9 toward zero") << -0.9 << QByteArray::fromHex("0000");
    QTest::newRow("16-bit max") << 65535.0 << QByteArray::fromHex("ffff");
    QTest::newRow("past 16 bits keeps low") << 65537.0 << QByteArray::fromHex("0001");
    QTest::newRow("0x12345678") << double(0x12345678) << QByteArray::fromHex("5678");
    QTest::newRow("NaN") << std::nan("") << QByteArray::fromHex("0000");
    QTest::newRow("+inf saturates") << std::numeric_limits<double>::infinity()
                                    << QByteArray::fromHex("ffff");
    QTest::newRow("-inf saturates") << -std::numeric_limits<double>::infinity()
                                    << QByteArray::fromHex("0000");
    QTest::newRow("1e12 saturates") << 1e12 << QByteArray::fromHex("ffff");
    // The lower limit is 0x80000000, whose low word is zero.
    QTest::newRow("-1e12 saturates") << -1e12 << QByteArray::fromHex("0000");
    QTest::newRow("int32 max") << 2147483647.0 << QByteArray::fromHex("ffff");
    QTest::newRow("int32 min") << -2147483648.0 << QByteArray::fromHex("0000");
}

void tst_devicepackets::valueWords()
{
    QFETCH(double, value);
    QFETCH(QByteArray, word);
    QCOMPARE(valueWord(value).toHex(' '), word.toHex(' '));
}

void tst_devicepackets::themePackets_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("twenty") << 20;
    QTest::newRow("twenty-five") << 25;
    QTest::newRow("three hundred") << 300;
}

// At most 20 entries of three bytes follow the two header bytes, so the packet stops growing at 62
// bytes. The second byte is expected to carry the low eight bits of the list length: 25 entries
// give 19 hex, 300 give 2c.
void tst_devicepackets::themePackets()
{
    QFETCH(int, count);
    QList<SensorEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append(themeEntry(quint8(i + 5), 1000.0 + i));

    QByteArray expected = QByteArray::fromHex("00");
    expected.append(char(count & 0xff));
    for (int i = 0; i < qMin(count, 20); ++i) {
        // Values from 1000 (03e8) up have two different non-zero bytes, so a swapped byte order
        // would show.
        const int v = 1000 + i;
        expected.append(char(i + 5));
        expected.append(char(v >> 8));
        expected.append(char(v & 0xff));
    }
    const QByteArray packet = themeSensorPacket(entries);
    QCOMPARE(packet.toHex(' '), expected.toHex(' '));
    QCOMPARE(packet.size(), 2 + 3 * qMin(count, 20));
}

// With no readings the packet keeps its full length: 20 slots, numbered from 1, each with a zero
// word.
void tst_devicepackets::fastPacketWithoutReadings()
{
    QByteArray expected = QByteArray::fromHex("0214");
    for (int k = 1; k <= 20; ++k)
        expected.append(char(k)).append(2, '\0');
    QCOMPARE(fastSensorPacket(resolveFastSensors()).toHex(' '), expected.toHex(' '));
    QCOMPARE(expected.size(), 62);
}

void tst_devicepackets::fastPacketWithReadings()
{
    sensorList = {
        reading("Ryzen 9", 11, 10, 1, "CPU Package", 61.9),
        reading("Ryzen 9", 11, 0, 7, "Total CPU Usage", 17),
        reading("System", 0, 0, 8, "Sound Volume", 76),
        reading("Memory", 10, 0, 8, "Physical Memory Used", 9000),
    };
    QByteArray expected = QByteArray::fromHex("0214");
    // Slot to expected value: 61.9 is cut to 61, and 9000 needs both bytes (2328). value() gives 0
    // for the slots not named here.
    QMap<int, quint16> values{{1, 61}, {3, 17}, {10, 9000}, {20, 76}};
    for (int k = 1; k <= 20; ++k) {
        const quint16 v = values.value(k);
        expected.append(char(k)).append(char(v >> 8)).append(char(v & 0xff));
    }
    QCOMPARE(fastSensorPacket(resolveFastSensors()).toHex(' '), expected.toHex(' '));
}

void tst_devicepackets::clockPackets_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("blTurnOffTime");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QByteArray>("packet");
    // After the constant 030115 come year less 2000, month, day, hour, minute and second. The next
    // byte holds the backlight time above three weekday bits, Monday being 1: 2 * 8 + 2 = 12 hex.
    // Brightness 80 is 50 hex.
    QTest::newRow("Tuesday afternoon")
        << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)) << 2 << 80
        << QByteArray::fromHex("030115180305" "0e0709" "1250");
    QTest::newRow("Sunday, no backlight time")
        << QDateTime(QDate(2024, 3, 10), QTime(0, 0, 0)) << 0 << 100
        << QByteArray::fromHex("03011518030a" "000000" "0764");
    QTest::newRow("year 2000, last second")
        << QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59)) << 30 << 1
        << QByteArray::fromHex("03011500" "0c1f" "173b3b" "f7" "01");
    // The largest value of the shared byte: 31 * 8 + 7 = 255, with Sunday as 7.
    QTest::newRow("weekday byte wraps")
        << QDateTime(QDate(2024, 3, 10), QTime(1, 2, 3)) << 31 << 0
        << QByteArray::fromHex("03011518030a" "010203" "ff00");
}

void tst_devicepackets::clockPackets()
{
    QFETCH(QDateTime, now);
    QFETCH(int, blTurnOffTime);
    QFETCH(int, brightness);
    QFETCH(QByteArray, packet);
    QCOMPARE(clockPacket(now, quint8(blTurnOffTime), quint8(brightness)).toHex(' '),
             packet.toHex(' '));
}

// A command is the byte 01 and the ASCII text, with no length and no terminating zero.
void tst_devicepackets::commands()
{
    QCOMPARE(commandPacket("reset").toHex(' '), QByteArray("01 72 65 73 65 74"));
    QCOMPARE(commandPacket("model").toHex(' '), QByteArray("01 6d 6f 64 65 6c"));
}

QTEST_GUILESS_MAIN(tst_devicepackets)
#include "tst_devicepackets.moc"
