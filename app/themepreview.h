#ifndef THEMEPREVIEW_H
#define THEMEPREVIEW_H

#include <QPixmap>
#include <QString>

// Largest theme file the preview reads.
constexpr qint64 maxPreviewThemeFileSize = 16 * 1024 * 1024;

// The theme as the display shows it, at the canvas's own size: background,
// then the display widgets on an off-screen canvas. A file that does not
// read or parse, or that has no canvas, gives a null picture.
// projectDirectory is the theme's folder while the widgets load and is
// given back afterwards.
QPixmap themePreviewPicture(const QString &themeFilePath);

#endif // THEMEPREVIEW_H
