#ifndef STARTUPPICCONFIG_H
#define STARTUPPICCONFIG_H

#include <QColor>
#include <QString>
#include <cstdint>

// Group StartupPic of the theme folder's "config.ini" (folder without a
// trailing "/"). Other groups of the file are left alone. A "config.ini"
// that is no regular file (a FIFO, device or folder), one larger than
// 64 KiB, or a link that does not lead to a regular file inside the folder,
// is neither read nor written: it reads as empty values, and the write
// returns false, as it does when the file could not be written or its
// lock ("config.ini.lock") is held or no small regular file. The
// program's own settings file (a theme in the working folder) is read but
// never written.
bool writeStartupPicConfig(const QString &folder, const QString &path, uint16_t totalMs,
                           uint16_t delayMs, const QColor &color);
void readStartupPicConfig(const QString &folder, QString &path, uint16_t &totalMs,
                          uint16_t &delayMs, QColor &color);

#endif // STARTUPPICCONFIG_H
