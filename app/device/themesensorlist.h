#ifndef THEMESENSORLIST_H
#define THEMESENSORLIST_H

#include <QByteArray>
#include <QList>
#include <QString>

#include "app/sensors/sensorcatalogue.h"

// The sensors that a theme's number and progress-bar widgets show, one entry
// per widget in file order, each with the widget's id on the display. A quick
// sensor that resolves to no reading leaves its widget out. Only the first
// maxThemeWidgets widgets are read, as the editor and the preview show them;
// widgetsLeftOut, when given, tells whether the theme holds more.
QList<SensorEntry> themeSensorListOf(const QByteArray &themeXml, bool *widgetsLeftOut = nullptr);

// The same, read from an enciphered theme file.
QList<SensorEntry> readThemeSensorList(const QString &path, bool *widgetsLeftOut = nullptr);

#endif // THEMESENSORLIST_H
