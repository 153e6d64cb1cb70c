#ifndef THEMEPICTURE_H
#define THEMEPICTURE_H

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QFile;
class QImageReader;

// Largest width and height of a picture that is decoded: the largest
// canvas side. A larger picture counts as a missing one.
constexpr int maxPictureSide = 4096;

// Most pixels the pictures of one theme may decode to together, counted
// from their headers before decoding (32 M pixels: two pictures of the
// largest side). Pictures past it count as missing ones.
constexpr qint64 maxThemePicturePixels = 32 * 1024 * 1024;

// Most pixels the pictures of one load that fail to decode may be tried
// for, apart from the budget above (four pictures of the largest side).
// Past it pictures count as missing ones.
constexpr qint64 maxFailedPicturePixels = 2 * maxThemePicturePixels;

// Largest picture file read or copied into a theme: a picture of the
// largest sides, uncompressed at 8 bytes a pixel.
constexpr qint64 maxPictureFileSize = qint64(maxPictureSide) * maxPictureSide * 8;

// Most bytes of files the pictures of one theme may be read from together,
// counted from the files' sizes before decoding (two files of the largest
// size): a picture of few pixels may still take its whole file to decode.
// Pictures past it count as missing ones, as past the pixel budget.
constexpr qint64 maxThemePictureFileBytes = 2 * maxPictureFileSize;

// Opens file (its name set) for reading, at its start, only when it is a
// regular file of at most maxPictureFileSize bytes whose PNG chunks all lie
// in the file and whose text chunks, if any, unpack to at most 16 MiB, and
// whose GIF blocks, if any, are at most maxGifBlocks.
// Every picture reader opens its file through this.
bool openPictureFile(QFile &file);

// The size of the picture the reader's header gives, with the height of a
// BMP stored top row first made positive and a GIF's grown to its screen's
// sides, which its decoder fills. Every reader takes a picture's size from
// this.
QSize pictureHeaderSize(QImageReader &reader);

// The size the picture's header gives, without decoding it; an invalid
// size when path is no regular file or holds no picture header.
QSize pictureFileSize(const QString &path);

// True for a size a picture may have to be decoded: valid, not empty and
// at most maxPictureSide on each side.
bool isPictureSizeAllowed(const QSize &size);

// The picture in path, decoded only when path is a regular file whose
// header gives a size of at most maxPictureSide on each side; a null
// image otherwise, or when the picture does not decode whole.
QImage readPictureFile(const QString &path);
// As above, and only when mayDecode agrees to the size the header gives:
// header and decode come from one open of the file, so the picture decoded
// is the one mayDecode was asked about.
QImage readPictureFile(const QString &path, const std::function<bool(const QSize &)> &mayDecode);

// Decodes the picture of reader (on a file opened by openPictureFile) when
// its header tells what decoding costs (PictureHeaderWalk::headerHolds), its
// file holds the pixels it needs, and it decodes to size, the size its
// header gave; a null image otherwise. The walk runs once per decode, not
// at every look at a header. path names the file in the debug line.
QImage decodePicture(QImageReader &reader, const QSize &size, const QString &path);

#endif // THEMEPICTURE_H
