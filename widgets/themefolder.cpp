/*
 * Keeps the shared projectDirectory that themepaths.cpp puts in place of "./"; a theme file's path
 * is first cut to its folder.
 */
#include "themefolder.h"

#include "app/projectdirectory.h"

#include <QDir>
#include <QFileInfo>

void setProjectFolder(const QString& folder)
{
    QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (!absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    projectDirectory = absolute;
}

void setProjectFolderOfFile(const QString& themeFilePath)
{
    setProjectFolder(QFileInfo(themeFilePath).path());
}
