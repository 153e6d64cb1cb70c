#ifndef SETTINGS_H
#define SETTINGS_H

#include <QString>
#include <QStringList>

// One free function per setting of "./config.ini" (working directory), a
// UTF-8 INI file. Every call opens the file afresh; a missing key reads as
// "", 0 or false; a write that changes nothing leaves the file untouched.
// A "./config.ini" that is no regular file (a FIFO, device or folder), or
// one larger than 1 MiB, is neither read nor written: every setting reads
// as missing.

// True when path names the file these settings are kept in, by the same
// folder or through a link.
bool isSettingsFile(const QString &path);

QString readLanguage();
void writeLanguage(QString language);

int readBrightness();
void writeBrightness(int brightness);

QString readUiPath();
void writeUiPath(QString path);

void readDefaultDeviceNames(QString& network, QString& gpu, QString& disk, QString& audio);
void writeDefaultDeviceNames(QString network, QString gpu, QString disk, QString audio);

bool readIsUart();
void writeIsUart(bool isUart);

QString readPortName();
void writePortName(QString name);

int readBlTurnOffTime();
void writeBlTurnOffTime(int time);

int readDisplayDir();
void writeDisplayDir(int dir);

QStringList readWeatherCity();
void writeWeatherCity(QString province, QString city, QString station);

// Start with login: an XDG autostart entry named after the program file.
// An entry that is no regular file, or one larger than 64 KiB, reads as
// off and is not written over.
bool readAutoRun();
void writeAutoRun(bool on);

#endif // SETTINGS_H
