/*
 * Reads pictures in stages: check the open file, take the size from its header, ask the caller,
 * then decode. readPictureFile runs them all on one QFile, so the checks and the decoder see the
 * same open file. The file position is put back after each walk, because QImageReader reads on
 * from it.
 */
#include "themepicture.h"

#include "app/logcategories.h"
#include "app/regularfile.h"
#include "pictureheaderwalk.h"

#include <QFile>
#include <QImageReader>

#include <climits>

bool openPictureFile(QFile &file)
{
    if (!openRegularFile(file))
        return false;
    PictureHeaderWalk walk(file);
    if (file.size() > maxPictureFileSize || walk.pictureText() > maxPictureTextBytes || !walk.blocksHeld()
        || !file.seek(0)) {
        file.close();
        return false;
    }
    return true;
}

QSize pictureHeaderSize(QImageReader &reader)
{
    // A height of -50 becomes 50; INT_MIN has no positive counterpart, stays negative and is
    // refused by isPictureSizeAllowed.
    QSize size = reader.size();
    // a BMP stored top row first gives a negative height
    if (reader.format() == "bmp" && size.height() < 0 && size.height() > INT_MIN)
        size.setHeight(-size.height());
    // a GIF decodes to its screen, whatever the size of its first frame
    auto *file = qobject_cast<QFile *>(reader.device());
    if (file && size.isValid() && reader.format() == "gif") {
        const qint64 at = file->pos();
        // Takes the larger of each side: a 10 x 80 frame on a 50 x 40 screen gives 50 x 80.
        size = size.expandedTo(PictureHeaderWalk(*file).gifScreen());
        file->seek(at);
    }
    return size;
}

QSize pictureFileSize(const QString &path)
{
    QFile file(path);
    if (!openPictureFile(file))
        return QSize();
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return pictureHeaderSize(reader);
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
    const QSize size = pictureHeaderSize(reader);
    // The limit is tested first, so mayDecode is never asked about an empty or oversized picture.
    if (!isPictureSizeAllowed(size) || !mayDecode(size))
        return QImage();
    return decodePicture(reader, size, path);
}

QImage decodePicture(QImageReader &reader, const QSize &size, const QString &path)
{
    auto *file = qobject_cast<QFile *>(reader.device());
    if (!file)
        return QImage();
    const qint64 at = file->pos();
    PictureHeaderWalk walk(*file);
    const QByteArray format = reader.format();
    if (!walk.headerHolds(format) || !walk.pixelsHeld(format, size) || !file->seek(at))
        return QImage();
    qCDebug(lcPictureReads) << "reading" << path << size;
    const QImage image = reader.read();
    // A failed read gives a null image of 0 x 0, which no allowed size equals.
    return image.size() == size ? image : QImage();
}
