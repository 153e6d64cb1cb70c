/*
 * Builds the byte packets for the display from sensor readings, the clock and command words. The
 * functions keep no state; resolveFastSensors gathers the readings that fastSensorPacket then
 * encodes, and both sensor packets use valueWord for their numbers.
 */
#include "devicepackets.h"

#include <cmath>
#include <limits>

#include "app/sensors/fastsensor.h"

namespace {

const int kMaxThemeSensors = 20;

} // namespace

QByteArray valueWord(double value)
{
    qint32 whole = 0;
    // NaN and values beyond the range are sorted out first, because converting them to qint32 is
    // undefined behaviour.
    if (std::isnan(value))
        whole = 0;
    else if (value >= double(std::numeric_limits<qint32>::max()))
        whole = std::numeric_limits<qint32>::max();
    else if (value <= double(std::numeric_limits<qint32>::min()))
        whole = std::numeric_limits<qint32>::min();
    else
        whole = qint32(value); // truncates toward zero
    // Wraps instead of saturating at 16 bits: 70000 is 0x11170 and goes out as 11 70, while -1.9
    // becomes -1 and goes out as ff ff.
    const quint16 low = quint16(quint32(whole) & 0xffff);
    QByteArray word;
    word.append(char(low >> 8));
    word.append(char(low & 0xff));
    return word;
}

QByteArray themeSensorPacket(const QList<SensorEntry> &entries)
{
    QByteArray packet;
    packet.append(char(0x00));
    // the display expects the whole count here, even past 20
    packet.append(char(entries.size() & 0xff));
    // With 25 entries the count byte is 25, but 20 triples follow, so the packet is at most 2 + 20
    // * 3 = 62 bytes.
    const int sent = qMin(entries.size(), kMaxThemeSensors);
    for (int i = 0; i < sent; ++i) {
        packet.append(char(entries.at(i).packetId));
        packet.append(valueWord(entries.at(i).value));
    }
    return packet;
}

QByteArray fastSensorPacket(const QList<SensorEntry> &resolved)
{
    // Index 0 of the names is no quick sensor, so numbering starts at 1.
    const int count = sensorItemNames.size() - 1;
    QByteArray packet;
    packet.append(char(0x02));
    packet.append(char(count & 0xff));
    for (int k = 1; k <= count; ++k) {
        packet.append(char(k));
        const SensorEntry entry = resolved.value(k - 1);
        packet.append(entry.classCode == 0 ? QByteArray(2, '\0') : valueWord(entry.value));
    }
    return packet;
}

QList<SensorEntry> resolveFastSensors()
{
    QList<SensorEntry> resolved;
    for (int k = 1; k < sensorItemNames.size(); ++k)
        resolved.append(resolveFastSensor(sensorItemNames.at(k)));
    return resolved;
}

QByteArray clockPacket(const QDateTime &now, quint8 blTurnOffTime, quint8 brightness)
{
    const QDate date = now.date();
    const QTime time = now.time();
    QByteArray packet;
    packet.append(char(0x03));
    packet.append(char(0x01));
    packet.append(char(0x15));
    // Leaves the years since 2000: 2024 + 48 = 2072 = 0x818, whose low byte is 24.
    packet.append(char((date.year() + 48) & 0xff));
    packet.append(char(date.month()));
    packet.append(char(date.day()));
    packet.append(char(time.hour()));
    packet.append(char(time.minute()));
    packet.append(char(time.second()));
    // The weekday (Monday 1 to Sunday 7) fills the low three bits and the time the upper five, so
    // Friday with 30 seconds gives 5 + 240 = 245. Times above 31 would lose their high bits.
    packet.append(char((date.dayOfWeek() + 8 * blTurnOffTime) & 0xff));
    packet.append(char(brightness));
    return packet;
}

QByteArray commandPacket(const char *word)
{
    return QByteArray(1, char(0x01)) + QByteArray(word);
}
