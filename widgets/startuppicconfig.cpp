#include "startuppicconfig.h"

#include "themepaths.h"

#include "app/regularfile.h"
#include "app/settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("StartupPic");

QString configFile(const QString &folder)
{
    return folder + QStringLiteral("/config.ini");
}

// The group takes a few lines: a larger file is not read whole.
constexpr qint64 maxConfigSize = 64 * 1024;

// A FIFO or device of that name would block the settings' read, or never
// end, a huge file take long to read, and a link out of the theme would
// have its target written over: only a small regular file inside the
// theme, or none yet, is used.
bool usable(const QString &folder)
{
    const QFileInfo info(configFile(folder));
    if (info.isSymLink())
        return info.isFile() && info.size() <= maxConfigSize && resolvesInside(info.filePath(), folder);
    return isMissingOrRegularFile(info.filePath(), maxConfigSize);
}

// A stored number of milliseconds, held to what 16 bits hold.
uint16_t storedMs(const QVariant &value)
{
    return uint16_t(qMin(value.toULongLong(), 0xFFFFull));
}

} // namespace

bool writeStartupPicConfig(const QString &folder, const QString &path, uint16_t totalMs,
                           uint16_t delayMs, const QColor &color)
{
    // a theme kept in the working folder shares the program's own settings
    if (!usable(folder) || !isLockUsable(configFile(folder)) || isSettingsFile(configFile(folder)))
        return false;
    QSettings settings(configFile(folder), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("path"), path);
    settings.setValue(QStringLiteral("totalMs"), totalMs);
    settings.setValue(QStringLiteral("delayMs"), delayMs);
    const QRgb argb = (color.isValid() ? color.rgb() : 0u) | 0xFF000000u;
    settings.setValue(QStringLiteral("bgColor"), QString::number(argb, 16));
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void readStartupPicConfig(const QString &folder, QString &path, uint16_t &totalMs,
                          uint16_t &delayMs, QColor &color)
{
    // none to read: every value empty
    const QString file = usable(folder) ? configFile(folder) : QString();
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    path = settings.value(QStringLiteral("path")).toString();
    totalMs = storedMs(settings.value(QStringLiteral("totalMs")));
    delayMs = storedMs(settings.value(QStringLiteral("delayMs")));
    color = QColor::fromRgba(settings.value(QStringLiteral("bgColor")).toString().toUInt(nullptr, 16));
    color.setAlpha(255);
    settings.endGroup();
}
