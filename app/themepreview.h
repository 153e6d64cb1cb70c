#ifndef THEMEPREVIEW_H
#define THEMEPREVIEW_H

#include <QPixmap>
#include <QString>

// The theme as the display shows it, at the canvas's own size: background,
// then the display widgets on an off-screen canvas. A file that does not
// read or parse, or that has no canvas or one of no area, gives a null
// picture; unreadable, when given, tells whether it was the former.
// projectDirectory is the theme's folder while the widgets load and is
// given back afterwards. Only the first maxThemeWidgets widgets are shown;
// widgetsLeftOut, when given, tells whether the theme holds more.
// pictureLeftOut, when given, gets the first picture left out for the
// theme's picture budget (empty when none was), and pictureBroken the
// first picture that failed to decode.
QPixmap themePreviewPicture(const QString &themeFilePath, bool *widgetsLeftOut = nullptr,
                            QString *pictureLeftOut = nullptr, QString *pictureBroken = nullptr,
                            bool *unreadable = nullptr);

#endif // THEMEPREVIEW_H
