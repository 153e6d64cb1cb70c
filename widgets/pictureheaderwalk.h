#ifndef PICTUREHEADERWALK_H
#define PICTUREHEADERWALK_H

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

class QFile;

// Most text a PNG's text chunks may unpack to at worst; a picture with
// more counts as unreadable.
constexpr qint64 maxPictureTextBytes = 16 * 1024 * 1024;

// Most scans a JPEG may hold: far more than any encoder writes. Each scan
// is decoded over the whole picture, so a picture with more counts as
// unreadable.
constexpr int maxJpegScans = 256;

// Most chunks walked in one picture file, all its PNGs together, or
// markers of a JPEG: far more than any encoder writes, few enough to walk
// at once.
constexpr qint64 maxPictureChunks = 65536;

// Most frames and extensions of a GIF: the reader looks at every frame to
// give its size, which at the chunk limit costs more than a whole theme's
// pictures should.
constexpr qint64 maxGifBlocks = 8192;

// Most colours an XPM's table may hold: as many as the display shows. Each
// colour costs its decoder far more than a pixel does.
constexpr qint64 maxXpmColours = 65536;

// Colours an XPM's table may hold whatever its size: a full palette of
// 8 bits, as tools of indexed colours write even for a small picture.
constexpr qint64 minXpmColours = 256;

// Most characters an XPM gives a pixel.
constexpr int maxXpmCharsPerPixel = 8;

// Reads the small pieces of a picture file through a window of it, so that
// walking its chunks costs one read a window, not one a chunk.
class PictureHeaderWalk
{
public:
    explicit PictureHeaderWalk(QFile &file) : file(file) {}

    QByteArray read(qint64 at, int length);
    bool isPng(qint64 at);

    // The worst-case bytes the text chunks of the PNG that fills [at, end)
    // unpack to. Every text chunk, wherever it lies, is unpacked when the
    // picture decodes. A chunk that runs past the end, but for the picture
    // data of a cut-off file, counts as too much: the decoder would read
    // through all the length it claims.
    qint64 pngText(qint64 at, qint64 end);

    // The same for the picture in the file: a PNG, or every PNG an icon
    // file holds.
    qint64 pictureText();

    // False for a GIF of more than maxGifBlocks frames and extensions.
    // Walks every block, skipping their bytes by their lengths.
    bool blocksHeld();

    // The logical screen a GIF's header gives, which its decoder fills on
    // each side it gives; an invalid size for other pictures.
    QSize gifScreen();

    // False when decoding the picture would cost more than the size its
    // header gives: a PNG whose pixel data unpacks to more than its rows,
    // an icon whose first picture is such a PNG or one of another size, a
    // GIF whose first frame is not inside its screen, a JPEG of more than
    // maxJpegScans scans, an XPM of more colours than its pixels (past
    // minXpmColours) or maxXpmColours, or of more than maxXpmCharsPerPixel
    // characters a pixel. format is the reader's, for the pictures known
    // by no fixed signature.
    bool headerHolds(const QByteArray &format);

    // False for an uncompressed BMP of at most maxPictureSide a side that
    // is shorter than the pixels its header gives, and for an XBM of fewer
    // bytes than its size, the size its header gave: the decoder would make
    // up the rest.
    bool pixelsHeld(const QByteArray &format, const QSize &size);

private:
    // Reads length bytes from at into the window; false when none are there.
    bool load(qint64 at, int length);
    bool iconHolds();
    // Whether the pixel data of the PNG that fills [at, end) unpacks to at
    // most the bytes its rows take.
    bool pngDataHeld(qint64 at, qint64 end);
    bool xpmHolds();
    // Where the first byte from 'from' on lies; -1 when there is none.
    qint64 indexOf(char byte, qint64 from);
    bool xbmHeld(const QSize &size);
    bool gifHolds();
    // Where a GIF's first block lies, after its screen's colours.
    qint64 gifFirstBlock();
    // Where the GIF block after the one at 'at' lies; -1 when the one at
    // 'at' is none or the file ends first.
    qint64 gifBlockAfter(qint64 at);
    bool jpegHolds();
    // Where the first byte after the entropy-coded data at 'at' lies that
    // starts a marker; -1 when the file ends first.
    qint64 jpegMarkerAfter(qint64 at);

    QFile &file;
    qint64 start = -1;
    QByteArray window;
    qint64 chunks = 0;
};

#endif // PICTUREHEADERWALK_H
