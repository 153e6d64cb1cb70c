#ifndef THEMEBUILD_H
#define THEMEBUILD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Largest theme image the display takes: 4 MiB less 4 KiB.
constexpr qint64 maxThemeImageSize = 4190208;

// The one size check of both download paths.
bool themeImageFits(qint64 size);

struct ThemeBuildResult
{
    bool ok = false;
    QString message;     // why the build failed; empty on success
    QStringList warnings; // pictures left out of the image
    QByteArray image;    // the whole theme image; empty on failure
    qint64 size = 0;     // bytes the image takes, or would take when too large
    bool themeRead = false; // the theme file was read and the build begun
};

// Compiles a saved theme file into the bytes of its theme image. Pictures
// resolve against the theme file's own folder.
ThemeBuildResult compileTheme(const QString &themeFilePath);

// Compiles the theme and replaces imagePath with the image in one step.
// A build that fails after the theme file was read removes imagePath, so
// no stale image can be sent; one whose theme file is missing or cannot be
// read leaves it as it was.
ThemeBuildResult buildThemeImage(const QString &themeFilePath, const QString &imagePath);

// Bytes 45-63 of a date-time record: the format with its tokens replaced
// by their codes, the first 19 units, any unit above 255 as 0.
QByteArray encodeDateTimeFormat(const QString &format);

// "img.dat" in the program's folder, or in the user's cache folder
// ($XDG_CACHE_HOME/orvane) when the program's folder is not writable.
QString themeImagePath();

// Builds the theme into themeImagePath(); folder is not used.
void buildTheme(QString themeFilePath, QString folder);

#endif // THEMEBUILD_H
