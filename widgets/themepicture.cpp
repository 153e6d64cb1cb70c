#include "themepicture.h"

#include "app/regularfile.h"
#include "pngchunkwalk.h"

#include <QFile>
#include <QImageReader>

bool openPictureFile(QFile &file)
{
    if (!openRegularFile(file))
        return false;
    if (file.size() > maxPictureFileSize || PngChunkWalk(file).pictureText() > maxPictureTextBytes || !file.seek(0)) {
        file.close();
        return false;
    }
    return true;
}

QSize pictureFileSize(const QString &path)
{
    QFile file(path);
    if (!openPictureFile(file))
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
    if (!openPictureFile(file))
        return QImage();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!isPictureSizeAllowed(size) || !mayDecode(size))
        return QImage();
    const QImage image = reader.read();
    return image.size() == size ? image : QImage();
}
