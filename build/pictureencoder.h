#ifndef PICTUREENCODER_H
#define PICTUREENCODER_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "widgets/themepicture.h"

// True when the file suffix is "png" in any letter case: such a picture
// gets an alpha plane before its colour plane.
bool hasAlphaPlane(const QString &path);

// The data-area item of an image: the alpha plane (one byte a pixel) when
// asked for, then RGB565 pixels, low byte first, row by row from the top.
QByteArray encodePixels(const QImage &image, bool alphaPlane);

enum class PictureStatus { Ok, Missing, Undecodable, SideTooLarge, OverSide, TooLarge, PastFileBytes };

struct PictureData
{
    PictureStatus status = PictureStatus::Missing;
    uint16_t width = 0;
    uint16_t height = 0;
    QByteArray bytes;
    qint64 fileBytes = 0; // of the file decoded; 0 when none was
};

// Reads and encodes a picture file. Its size is taken from the file header
// first: a side above 65535, a picture the preview does not show (a side
// above maxPictureSide), an item above maxBytes (with its width and
// height) or a file above maxFileBytes is refused before anything is
// decoded.
PictureData readPictureData(const QString &absolutePath, qint64 maxBytes,
                            qint64 maxFileBytes = maxThemePictureFileBytes);

// The item of the picture at path; empty with width and height 0 when the
// file is missing, cannot be decoded or is larger than a theme image. The
// colour depth is not used: every picture becomes RGB565.
QByteArray imageToPixelData(const QString &path, uint8_t colorDepth, uint16_t &width,
                            uint16_t &height);

#endif // PICTUREENCODER_H
