#ifndef THEMEFOLDER_H
#define THEMEFOLDER_H

#include <QString>

// Makes folder the open theme's folder: projectDirectory becomes its
// absolute, clean form with a trailing "/", so that picture paths and
// frame sequences resolve the same whatever the working folder.
// "." names the working folder (the editor before any theme is open).
void setProjectFolder(const QString& folder);

// The same for the folder of a theme file.
void setProjectFolderOfFile(const QString& themeFilePath);

#endif // THEMEFOLDER_H
