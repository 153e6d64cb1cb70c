#ifndef THEMELIST_H
#define THEMELIST_H

#include <QList>
#include <QString>

// One theme folder of the program's folder.
struct ThemeListEntry
{
    QString name;     // the folder's name less its leading "theme_"
    QString filePath; // clean absolute path of the theme file in it
};

// The theme folders of folder, by name ignoring case: every folder named
// "theme_" + name that holds the file name + ".ui" as a regular file (or a
// link to one) of at most maxThemeFileSize bytes; a FIFO, device or folder
// of that name, or a larger file, is no theme to show.
QList<ThemeListEntry> listThemeFolders(const QString &folder);

// The clean absolute form of a path, for comparing two theme paths.
QString cleanThemePath(const QString &path);

#endif // THEMELIST_H
