/*
 * Turns the subfolders of one folder into theme entries, judging them by name, file type and size
 * without opening a theme file. Their paths go through cleanThemePath, so they can be compared as
 * strings with other paths cleaned there.
 */
#include "themelist.h"

#include "widgets/themecipher.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString themePrefix = QStringLiteral("theme_");

} // namespace

QList<ThemeListEntry> listThemeFolders(const QString &folder)
{
    QList<ThemeListEntry> entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : infos) {
        const QString folderName = info.fileName();
        if (!folderName.startsWith(themePrefix))
            continue;
        // "theme_blue" gives "blue" and needs theme_blue/blue.ui; a bare "theme_" is skipped.
        const QString name = folderName.mid(themePrefix.size());
        if (name.isEmpty())
            continue;
        const QFileInfo themeFile(info.absoluteFilePath() + QLatin1Char('/') + name + QStringLiteral(".ui"));
        // a file larger than any theme would be refused when chosen
        if (themeFile.isFile() && themeFile.size() <= maxThemeFileSize)
            entries.append({name, cleanThemePath(themeFile.filePath())});
    }
    return entries;
}

QString cleanThemePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
