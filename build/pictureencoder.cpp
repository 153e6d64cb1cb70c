/*
 * Reads a picture file and lays its pixels out as an item of the theme image. readPictureData
 * opens the file, judges the size from its header against the limits, decodes it and hands the
 * image to encodePixels; imageToPixelData wraps that for callers who want only bytes and size. The
 * path's suffix decides on the alpha plane both for the size check and for the encoding, so the
 * two must keep using one answer. A refusal comes back as a status, not as a message.
 */
#include "pictureencoder.h"

#include "themebuild.h"

#include "widgets/themepicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

bool hasAlphaPlane(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

QByteArray encodePixels(const QImage &image, bool alphaPlane)
{
    // RGB32 has the layout of ARGB32 with opaque alpha: no conversion needed.
    const QImage argb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    const qint64 pixels = qint64(width) * height;
    QByteArray bytes(int(pixels * (alphaPlane ? 3 : 2)), Qt::Uninitialized);
    uchar *alpha = reinterpret_cast<uchar *>(bytes.data());
    // Two cursors fill one buffer: a 10 x 4 picture with an alpha plane takes 120 bytes, alpha
    // from 0 and colour from 40.
    uchar *colour = alpha + (alphaPlane ? pixels : 0);
    for (int y = 0; y < height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            if (alphaPlane)
                *alpha++ = uchar(qAlpha(p));
            // Red 255, green 128 and blue 8 give 31, 32 and 1, so v is 0xFC01, stored as 0x01
            // 0xFC.
            const uint v = uint(qRed(p) >> 3) << 11 | uint(qGreen(p) >> 2) << 5 | uint(qBlue(p) >> 3);
            *colour++ = uchar(v & 0xFF);
            *colour++ = uchar(v >> 8);
        }
    }
    return bytes;
}

PictureData readPictureData(const QString &absolutePath, qint64 maxBytes, qint64 maxFileBytes)
{
    PictureData data;
    QFile file(absolutePath);
    if (!openPictureFile(file)) {
        // a FIFO, folder, unreadable or hostile file is there but cannot be read
        if (QFileInfo::exists(absolutePath))
            data.status = PictureStatus::Undecodable;
        // With nothing at that path the status keeps its initial value, Missing.
        return data;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = pictureHeaderSize(reader);
    if (!size.isValid()) {
        data.status = PictureStatus::Undecodable;
        return data;
    }
    // This comes before the preview's limit so that a side too long for the 16-bit width and
    // height gets its own status, which the theme builder treats more strictly than OverSide.
    if (size.width() > 0xFFFF || size.height() > 0xFFFF) {
        data.status = PictureStatus::SideTooLarge;
        return data;
    }
    if (!isPictureSizeAllowed(size)) {
        data.status = PictureStatus::OverSide;
        return data;
    }
    const bool alphaPlane = hasAlphaPlane(absolutePath);
    if (qint64(size.width()) * size.height() * (alphaPlane ? 3 : 2) > maxBytes) {
        // Width and height go back with this status so that the caller can still count the bytes
        // the item would have taken.
        data.status = PictureStatus::TooLarge;
        data.width = uint16_t(size.width());
        data.height = uint16_t(size.height());
        return data;
    }
    if (file.size() > maxFileBytes) {
        data.status = PictureStatus::PastFileBytes;
        return data;
    }
    // Set before decoding, so a file that then fails to decode still counts in the caller's total.
    data.fileBytes = file.size();
    const QImage image = decodePicture(reader, size, absolutePath);
    if (image.isNull()) {
        data.status = PictureStatus::Undecodable;
        return data;
    }
    data.status = PictureStatus::Ok;
    data.width = uint16_t(image.width());
    data.height = uint16_t(image.height());
    data.bytes = encodePixels(image, alphaPlane);
    return data;
}

QByteArray imageToPixelData(const QString &path, uint8_t colorDepth, uint16_t &width,
                            uint16_t &height)
{
    Q_UNUSED(colorDepth)
    const PictureData data = readPictureData(path, maxThemeImageSize);
    const bool ok = data.status == PictureStatus::Ok;
    width = ok ? data.width : 0;
    height = ok ? data.height : 0;
    return data.bytes;
}
