#ifndef PROJECTDIRECTORY_H
#define PROJECTDIRECTORY_H

#include <QString>

// Folder of the open (or previewed) theme file, ending in "/"; empty at
// program start, "./" once the theme editor is built.
extern QString projectDirectory;

#endif // PROJECTDIRECTORY_H
