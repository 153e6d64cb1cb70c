#include "themepaths.h"

#include "app/projectdirectory.h"
#include "app/regularfile.h"
#include "themepicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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

// Copies the regular file source to target through a temporary file in
// target's folder, so that target appears whole or not at all and is
// never written over.
CopyResult copyNew(const QString &source, const QString &target)
{
    QFile in(source);
    if (!openRegularFile(in) || in.size() > maxPictureFileSize)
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
    const QString folder = projectDirectory + QStringLiteral("images/");
    const QFileInfo sourceInfo(source);
    // A plain replace: the theme's folder may itself hold "./" ("/t/v1./").
    const auto setOutputs = [&](const QString &file) {
        absolutePath = file;
        relativePath = file;
        if (!projectDirectory.isEmpty())
            relativePath.replace(projectDirectory, kDot);
    };
    if (sourceInfo.fileName().isEmpty())
        return false;

    // images/ may be a link: nothing is written through it out of the theme
    if (!resolvesInside(folder + QLatin1Char('.'), projectDirectory) || !QDir().mkpath(folder))
        return false;

    // A name that holds another file is never written over: the picture
    // goes under the first free name "base_n.suffix" instead, or reuses a
    // copy of itself that is already there. The search gives up after
    // maxPictureNameTries names.
    const QString base = sourceInfo.completeBaseName();
    const QString suffix = sourceInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + sourceInfo.suffix();
    for (int n = 0; n < maxPictureNameTries; ++n) {
        const QString name = n == 0 ? sourceInfo.fileName() : base + QLatin1Char('_') + QString::number(n) + suffix;
        const QString target = folder + name;
        const QFileInfo targetInfo(target);
        if (targetInfo.exists() || targetInfo.isSymLink()) {
            // the theme's own picture, or a copy of it
            if (resolvesInside(target, projectDirectory)
                && (sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath() || sameContents(source, target))) {
                setOutputs(target);
                return true;
            }
            continue;
        }
        const CopyResult copied = copyNew(source, target);
        if (copied == CopyResult::Copied) {
            setOutputs(target);
            if (written)
                *written = true;
        }
        if (copied != CopyResult::NameTaken)
            return copied == CopyResult::Copied;
    }
    return false;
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
