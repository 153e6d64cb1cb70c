#include "themepicture.h"

#include "app/projectdirectory.h"
#include "themepaths.h"

#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isRegular(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}
} // namespace

bool openRegularFile(QFile &file)
{
    if (file.fileName().isEmpty() || !isRegular(file.fileName()))
        return false;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QSize pictureFileSize(const QString &path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return QSize();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

bool isPictureSizeAllowed(const QSize &size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= maxPictureSide && size.height() <= maxPictureSide;
}

QImage readPictureFile(const QString &path)
{
    return readPictureFile(path, [](const QSize &) { return true; });
}

QImage readPictureFile(const QString &path, const std::function<bool(const QSize &)> &mayDecode)
{
    QFile file(path);
    if (!openRegularFile(file))
        return QImage();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!isPictureSizeAllowed(size) || !mayDecode(size))
        return QImage();
    const QImage image = reader.read();
    return image.size() == size ? image : QImage();
}

QImage readThemePicture(const QString &path)
{
    return readThemePicture(path, projectDirectory);
}

QImage readThemePicture(const QString &path, const QString &directory)
{
    const QString file = themePictureFile(path, directory);
    return file.isEmpty() ? QImage() : readPictureFile(file);
}
