#ifndef THEMEPATHS_H
#define THEMEPATHS_H

#include <QByteArray>
#include <QString>

// A path starting with "./" gets every "./" replaced by directory
// (projectDirectory when not given); any other path comes back unchanged.
QString toAbsolutePath(const QString &path);
QString toAbsolutePath(const QString &path, const QString &directory);

// A path holding no "./" gets every occurrence of directory replaced by
// "./"; an empty directory changes nothing.
QString toRelativePath(const QString &path);
QString toRelativePath(const QString &path, const QString &directory);

// Names tried for one copy into a theme: the file's own and the free names
// after it.
constexpr int maxPictureNameTries = 1000;

// Copies source into the open theme's "images/" folder and gives both forms
// of the new path. A file of the same name and contents is used as it is;
// one of other contents is never written over: the copy takes the first
// free name "base_1.suffix", "base_2.suffix", ... (or a copy of itself
// found under one of them), and fails when none of the first
// maxPictureNameTries names is free. A name that would add a frame to a
// frame sequence there, or start one with frames there, is not free. Only
// a regular file of at most maxPictureFileSize bytes is copied, and nothing
// is written through a link leading out of the theme. The copy's
// permissions follow the umask. False when the picture could not be
// copied, or when its name is not one isThemePicturePath takes; the
// outputs are then left as they were. written, when given, tells whether
// this call wrote the copy.
bool copyImageToTheme(const QString &source, QString &absolutePath, QString &relativePath, bool *written = nullptr);

// Writes bytes as a new picture into the open theme's "images/" folder,
// under fileName when that is free, else under the first free name
// "base_1.suffix", "base_2.suffix", ..., as copyImageToTheme does, and gives
// both forms of its path. No file is written over. False when nothing was
// written; the outputs are then left as they were.
bool writeImageToTheme(const QByteArray &bytes, const QString &fileName, QString &absolutePath,
                       QString &relativePath);

// False when file, or while it is missing its folder, resolves through a
// symbolic link to a place outside folder (the working folder when empty).
// A path of which nothing exists reads nothing and passes.
bool resolvesInside(const QString &file, const QString &folder);

// True only for "./images/" followed by a plain file name (no "/" or "\",
// not "." or "..", nothing XML cannot hold): the one form of a picture path
// from a theme that may be read.
bool isThemePicturePath(const QString &path);

// Whether a picture of this file name can be kept in a theme: its path in
// the "images/" folder is one isThemePicturePath takes.
bool isThemePictureName(const QString &fileName);

// The file a theme picture path names inside directory (projectDirectory
// when not given), or an empty text when the path is not of the safe form
// or a symbolic link on the way leads out of directory. Every reader of a
// picture named by a theme goes through this.
QString themePictureFile(const QString &path);
QString themePictureFile(const QString &path, const QString &directory);

#endif // THEMEPATHS_H
