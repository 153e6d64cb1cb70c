#ifndef SETTINGS_H
#define SETTINGS_H

#include <QString>
#include <QStringList>

// One free function per setting of "./config.ini" (working directory), a
// UTF-8 INI file. Every call opens the file afresh; a missing key reads as
// "", 0 or false; a write that changes nothing leaves the file untouched.
// A "./config.ini" that is no regular file (a FIFO, device or folder), or
// one larger than 1 MiB, is neither read nor written: every setting reads
// as missing. A write gives false when the file is not usable or could not
// be written, or when it changes a value and its lock ("./config.ini.lock")
// is held or no small regular file.

// True when path names the file these settings are kept in, by the same
// folder or through a link.
bool isSettingsFile(const QString &path);

// The status text of a settings write that failed.
QString settingsNotWrittenText();

QString readLanguage();
bool writeLanguage(QString language);
// The language the program shows, "English" or "中文", which differs from the
// stored one when that could not be written; the stored one until a
// language is loaded.
QString languageInEffect();
void setLanguageInEffect(const QString &language);

int readBrightness();
bool writeBrightness(int brightness);

QString readUiPath();
bool writeUiPath(QString path);

void readDefaultDeviceNames(QString& network, QString& gpu, QString& disk, QString& audio);
bool writeDefaultDeviceNames(QString network, QString gpu, QString disk, QString audio);

bool readIsUart();
bool writeIsUart(bool isUart);

QString readPortName();
bool writePortName(QString name);

int readBlTurnOffTime();
bool writeBlTurnOffTime(int time);

int readDisplayDir();
bool writeDisplayDir(int dir);

QStringList readWeatherCity();
bool writeWeatherCity(QString province, QString city, QString station);

// Start with login: an XDG autostart entry named after the program file.
// An entry that is no regular file, or one larger than 64 KiB, reads as
// off and is not written over. The write gives false when the entry is not
// left as asked: not written or removed, or left alone.
bool readAutoRun();
bool writeAutoRun(bool on);

// The status text of an autostart entry not written or removed.
QString autoRunNotWrittenText();

#endif // SETTINGS_H
