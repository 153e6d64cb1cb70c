#include "themepaths.h"

#include "app/projectdirectory.h"
#include "app/regularfile.h"
#include "imageframes.h"
#include "themedocument.h"
#include "themepicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kDot = QStringLiteral("./");
const QString kImagesPrefix = QStringLiteral("./images/");

// The process's file mode mask, read from /proc without changing it:
// umask() sets it while reading, for every thread, so it only serves where
// /proc is not there.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}
} // namespace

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

namespace {
enum class CopyResult { Copied, NameTaken, Failed };

// Whether the regular files a and b hold the same bytes.
bool sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!openRegularFile(first) || !openRegularFile(second) || first.size() != second.size()
        || first.size() > maxPictureFileSize)
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!first.atEnd()) {
        const QByteArray bytes = first.read(chunk);
        if (bytes.isEmpty() || bytes != second.read(chunk))
            return false;
    }
    return true;
}

// Writes what in holds to the new file target through a temporary file in
// target's folder, so that target appears whole or not at all and is
// never written over.
CopyResult writeNew(QIODevice &in, const QString &target)
{
    if (in.size() > maxPictureFileSize)
        return CopyResult::Failed;
    QTemporaryFile out(QFileInfo(target).path() + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open())
        return CopyResult::Failed;
    constexpr qint64 chunk = 64 * 1024;
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        copied += bytes.size();
        // a file growing while read is cut off too
        if (bytes.isEmpty() || copied > maxPictureFileSize || out.write(bytes) != bytes.size())
            return CopyResult::Failed;
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return CopyResult::Failed;
    // as a file the user makes there (the temporary file is private)
    if (::fchmod(out.handle(), 0666 & ~currentUmask()) != 0)
        return CopyResult::Failed;
    // renames without replacing: a name taken meanwhile fails
    if (out.rename(target)) {
        out.setAutoRemove(false);
        return CopyResult::Copied;
    }
    return QFileInfo(target).exists() || QFileInfo(target).isSymLink() ? CopyResult::NameTaken : CopyResult::Failed;
}

// Copies the regular file source to the new file target.
CopyResult copyNew(const QString &source, const QString &target)
{
    QFile in(source);
    if (!openRegularFile(in))
        return CopyResult::Failed;
    return writeNew(in, target);
}

// Puts a picture named fileName into the open theme's "images/" folder and
// gives both forms of its path: under fileName, or when that holds another
// file under the first free name "base_n.suffix", or reused where isSame
// takes what a name holds. write makes the new file.
bool placeInImages(const QString &fileName, const std::function<bool(const QString &)> &isSame,
                   const std::function<CopyResult(const QString &)> &write, QString &absolutePath,
                   QString &relativePath)
{
    const QString folder = projectDirectory + QStringLiteral("images/");
    // A plain replace: the theme's folder may itself hold "./" ("/t/v1./").
    const auto setOutputs = [&](const QString &file) {
        absolutePath = file;
        relativePath = file;
        if (!projectDirectory.isEmpty())
            relativePath.replace(projectDirectory, kDot);
    };
    // a name no reader would take back is not used; the free names made
    // from a name that passes pass too
    if (!isThemePictureName(fileName))
        return false;

    // images/ may be a link: nothing is written through it out of the theme
    if (!resolvesInside(folder + QLatin1Char('.'), projectDirectory) || !QDir().mkpath(folder))
        return false;

    // A name that holds another file is never written over. The search
    // gives up after maxPictureNameTries names.
    const QFileInfo nameInfo(fileName);
    const QString base = nameInfo.completeBaseName();
    const QString suffix = nameInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + nameInfo.suffix();
    for (int n = 0; n < maxPictureNameTries; ++n) {
        const QString name = n == 0 ? fileName : base + QLatin1Char('_') + QString::number(n) + suffix;
        const QString target = folder + name;
        const QFileInfo targetInfo(target);
        if (targetInfo.exists() || targetInfo.isSymLink()) {
            if (resolvesInside(target, projectDirectory) && isSame(target)) {
                setOutputs(target);
                return true;
            }
            continue;
        }
        // nor does a new file join or start another picture's animation
        if (wouldChangeImageFrames(folder, name))
            continue;
        const CopyResult written = write(target);
        if (written == CopyResult::Copied)
            setOutputs(target);
        if (written != CopyResult::NameTaken)
            return written == CopyResult::Copied;
    }
    return false;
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

bool copyImageToTheme(const QString &source, QString &absolutePath, QString &relativePath, bool *written)
{
    if (written)
        *written = false;
    const QFileInfo sourceInfo(source);
    // the theme's own picture, or a copy of it, is used as it is
    const auto isSame = [&](const QString &target) {
        return sourceInfo.canonicalFilePath() == QFileInfo(target).canonicalFilePath()
            || sameContents(source, target);
    };
    const auto copy = [&](const QString &target) {
        const CopyResult copied = copyNew(source, target);
        if (written && copied == CopyResult::Copied)
            *written = true;
        return copied;
    };
    return placeInImages(sourceInfo.fileName(), isSame, copy, absolutePath, relativePath);
}

bool writeImageToTheme(const QByteArray &bytes, const QString &fileName, QString &absolutePath,
                       QString &relativePath)
{
    const auto isSame = [](const QString &) { return false; };
    const auto write = [&](const QString &target) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        return writeNew(in, target);
    };
    return placeInImages(fileName, isSame, write, absolutePath, relativePath);
}

bool isThemePicturePath(const QString &path)
{
    if (!path.startsWith(kImagesPrefix))
        return false;
    const QString name = path.mid(kImagesPrefix.size());
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // the theme file would keep another name
    if (xmlSafeText(name) != name)
        return false;
    // "." and ".." name folders; Windows also reads "...", ". ." and the like
    // as one of them. Dots inside a name ("logo..png") are harmless.
    for (const QChar c : name) {
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            return true;
    }
    return false;
}

bool isThemePictureName(const QString &fileName)
{
    return isThemePicturePath(kImagesPrefix + fileName);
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
