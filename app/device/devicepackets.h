#ifndef DEVICEPACKETS_H
#define DEVICEPACKETS_H

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include "app/sensors/sensorcatalogue.h"

// The packets and commands the display takes. Multi-byte values are big-endian.

// A sensor value as the display takes it: truncated toward zero to 32 bits,
// then the low 16 bits, high byte first. NaN gives 0; a value beyond the
// 32-bit range saturates first.
QByteArray valueWord(double value);

// 0x00, the count's low byte, then id and value word of the first 20 entries.
QByteArray themeSensorPacket(const QList<SensorEntry> &entries);

// 0x02, 20, then for each quick sensor k = 1..20 its index and the value word
// of resolved[k - 1] (00 00 when that entry has class code 0 or is missing).
QByteArray fastSensorPacket(const QList<SensorEntry> &resolved);

// The readings behind the 20 quick sensors, in index order, from sensorList.
QList<SensorEntry> resolveFastSensors();

// 0x03, 0x01, 0x15, then year, month, day, hour, minute, second, weekday
// with the backlight-off time, and the brightness.
QByteArray clockPacket(const QDateTime &now, quint8 blTurnOffTime, quint8 brightness);

// 0x01 followed by the command word, e.g. "reset" or "model".
QByteArray commandPacket(const char *word);

#endif // DEVICEPACKETS_H
