#include "themepaths.h"

#include "app/projectdirectory.h"
#include "themepicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDot = QStringLiteral("./");
const QString kImagesPrefix = QStringLiteral("./images/");

// False when file, or while it is missing its folder, resolves through a
// symbolic link to a place outside folder. A path of which nothing exists
// reads nothing and passes.
bool resolvesInside(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    QString resolved;
    if (info.exists()) {
        resolved = info.canonicalFilePath();
    } else if (info.isSymLink()) {
        return false; // dangling or looping: where it leads is not ours to say
    } else {
        resolved = QFileInfo(info.path()).canonicalFilePath();
        if (resolved.isEmpty())
            return true;
    }
    // an empty folder is the working folder, as in toAbsolutePath
    QString root = QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return resolved.startsWith(root);
}
} // namespace

QString toAbsolutePath(const QString &path)
{
    return toAbsolutePath(path, projectDirectory);
}

QString toAbsolutePath(const QString &path, const QString &directory)
{
    if (!path.startsWith(kDot))
        return path;
    QString absolute = path;
    return absolute.replace(kDot, directory);
}

QString toRelativePath(const QString &path)
{
    return toRelativePath(path, projectDirectory);
}

QString toRelativePath(const QString &path, const QString &directory)
{
    if (directory.isEmpty() || path.contains(kDot))
        return path;
    QString relative = path;
    return relative.replace(directory, kDot);
}

void copyImageToTheme(const QString &source, QString &absolutePath, QString &relativePath)
{
    absolutePath = projectDirectory + QStringLiteral("images/") + QFileInfo(source).fileName();
    // A plain replace: the theme's folder may itself hold "./" ("/t/v1./").
    relativePath = absolutePath;
    if (!projectDirectory.isEmpty())
        relativePath.replace(projectDirectory, kDot);

    const QFileInfo sourceInfo(source);
    const QFileInfo targetInfo(absolutePath);
    if (sourceInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
        return; // already the theme's own picture
    // images/ may be a link: nothing is written through it out of the theme
    if (!resolvesInside(absolutePath, projectDirectory))
        return;
    // only a regular file: a FIFO or a device would hold the program up
    QFile regular(source);
    if (!openRegularFile(regular))
        return;
    regular.close();
    QDir().mkpath(targetInfo.absolutePath());
    QFile::copy(source, absolutePath);
}

bool isThemePicturePath(const QString &path)
{
    if (!path.startsWith(kImagesPrefix))
        return false;
    const QString name = path.mid(kImagesPrefix.size());
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // "." and ".." name folders; Windows also reads "...", ". ." and the like
    // as one of them. Dots inside a name ("logo..png") are harmless.
    for (const QChar c : name) {
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return true;
    }
    return false;
}

QString themePictureFile(const QString &path)
{
    return themePictureFile(path, projectDirectory);
}

QString themePictureFile(const QString &path, const QString &directory)
{
    if (!isThemePicturePath(path))
        return QString();
    const QString file = toAbsolutePath(path, directory);
    return resolvesInside(file, directory) ? file : QString();
}
