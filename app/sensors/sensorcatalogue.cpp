/*
 * Holds the shared sensor tables and converts between the fixed-size records of the sensor library
 * and the QString-based entries the monitor keeps. Text enters a record through setReadingText and
 * leaves it through readingText, so both sides agree on UTF-8 and on the field bounds. The lists
 * and names at the top are globals shared by the whole program, and sensorClassNames stays empty
 * until fillSensorClassNames has run.
 */
#include "sensorcatalogue.h"

QList<SensorEntry> sensorList;
QStringList sensorClassNames;
DefaultDeviceNames defaultDeviceNames;
int displayDirection = 0;

namespace {
// Indexed by class code, so the order has to follow SensorClass: code 6 is "Frequency".
const char *const classNames[SensorClassCount] = {
    "None", "Temperature", "Voltage", "Fan", "Current", "Power", "Frequency", "Usage", "Other"};
}

const QStringList sensorItemNames = {
    "none",
    "cpu temperature", "cpu clock", "cpu usage", "cpu fan",
    "gpu temperature", "gpu clock", "gpu usage", "gpu memory clock", "gpu memory usage",
    "ram used", "ram available", "ram usage",
    "disk temperature", "disk total", "disk used", "disk available", "disk usage",
    "network upload", "network download",
    "sound volume"};

// Runs parallel to sensorItemNames, 21 items each, so an item has to be added at the same place in
// both: index 4 is the CPU fan in either list.
const QStringList sensorItemNamesCn = {
    QStringLiteral("无"),
    QStringLiteral("CPU温度"), QStringLiteral("CPU频率"), QStringLiteral("CPU使用率"),
    QStringLiteral("CPU风扇"),
    QStringLiteral("显卡温度"), QStringLiteral("显卡频率"), QStringLiteral("显卡使用率"),
    QStringLiteral("显存频率"), QStringLiteral("显存使用率"),
    QStringLiteral("已用内存"), QStringLiteral("剩余内存"), QStringLiteral("内存使用率"),
    QStringLiteral("硬盘温度"), QStringLiteral("硬盘容量"), QStringLiteral("硬盘已用空间"),
    QStringLiteral("硬盘剩余空间"), QStringLiteral("硬盘使用率"),
    QStringLiteral("网卡上传速度"), QStringLiteral("网卡下载速度"),
    QStringLiteral("音量")};

// The keys are the spellings in classNames; a name changed there no longer finds its text here.
const QMap<QString, QString> sensorCategoryNames = {
    {"None", QStringLiteral("无")},
    {"Temperature", QStringLiteral("温度")},
    {"Voltage", QStringLiteral("电压")},
    {"Fan", QStringLiteral("风扇")},
    {"Current", QStringLiteral("电流")},
    {"Power", QStringLiteral("功率")},
    {"Frequency", QStringLiteral("频率")},
    {"Usage", QStringLiteral("使用率")},
    {"Other", QStringLiteral("其他")}};

const QList<QPair<QString, QString>> sensorSkipList = {
    {"System", "Virtual"},
    {"System", "Page"},
    {"C-State", ""},
    {"Memory Timings", ""},
    {"Network", "Total"},
    {"Errors", ""}};

void fillSensorClassNames()
{
    // Emptied first, so that a second call does not double the list and shift the codes.
    sensorClassNames.clear();
    for (const char *name : classNames)
        sensorClassNames.append(QString::fromLatin1(name));
}

QString readingText(const char *field, int size)
{
    // The search stops at the field's end, so a field filled to its last byte without a NUL still
    // reads as exactly size bytes.
    const void *end = std::memchr(field, 0, size_t(size));
    const int length = end ? int(static_cast<const char *>(end) - field) : size;
    return QString::fromUtf8(field, length);
}

void setReadingText(char *field, int size, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // One byte is kept for the NUL. The byte at length is the first one dropped; while it is a
    // continuation byte (10xxxxxx) the cut lies inside a character and moves back. With size 4,
    // "ab°C" is 61 62 C2 B0 43: length starts at 3, B0 moves it to 2, and "ab" is stored.
    int length = qMin(utf8.size(), size - 1);
    // never cut a multi-byte character in two
    while (length > 0 && length < utf8.size() && (uchar(utf8.at(length)) & 0xC0) == 0x80)
        --length;
    std::memset(field, 0, size_t(size));
    std::memcpy(field, utf8.constData(), size_t(length));
}

SensorReading makeReading(int classCode, const QString &deviceName, const QString &readingName,
                          const QString &unit)
{
    return makeReading(classCode, deviceName, readingName, unit, 0.0);
}

SensorReading makeReading(int classCode, const QString &deviceName, const QString &readingName,
                          const QString &unit, double value)
{
    SensorReading reading;
    // Leaves sourceKind and subId at 0, which marks the record as the monitor's own.
    std::memset(&reading, 0, sizeof reading);
    reading.valid = 1;
    reading.value = value;
    reading.classCode = classCode;
    setReadingText(reading.deviceName, deviceName);
    setReadingText(reading.readingName, readingName);
    setReadingText(reading.unit, unit);
    return reading;
}

// The valid flag is neither checked nor copied; packetId and fastSensor keep their default of 0.
SensorEntry sensorEntryOf(const SensorReading &reading)
{
    SensorEntry entry;
    entry.deviceName = readingText(reading.deviceName);
    entry.sourceKind = reading.sourceKind;
    entry.readingName = readingText(reading.readingName);
    entry.subId = reading.subId;
    entry.classCode = reading.classCode;
    entry.value = reading.value;
    entry.unit = readingText(reading.unit);
    return entry;
}
