#ifndef THEMEPREVIEW_H
#define THEMEPREVIEW_H

#include <QPixmap>
#include <QString>

// What a preview found wrong with its theme.
struct ThemePreviewNotes
{
    // the file did not read or parse
    bool unreadable = false;
    // the theme holds more than maxThemeWidgets widgets
    bool widgetsLeftOut = false;
    // the first picture left out for the theme's picture budget, and the
    // first that failed to decode; empty when none was
    QString pictureLeftOut;
    QString pictureBroken;
};

// The theme as the display shows it, at the canvas's own size: background,
// then the display widgets on an off-screen canvas. A file that does not
// read or parse, or that has no canvas or one of no area, gives a null
// picture. projectDirectory is the theme's folder while the widgets load
// and is given back afterwards. Only the first maxThemeWidgets widgets are
// shown. notes, when given, gets what was found wrong.
QPixmap themePreviewPicture(const QString &themeFilePath, ThemePreviewNotes *notes = nullptr);

#endif // THEMEPREVIEW_H
