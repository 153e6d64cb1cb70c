#include "pictureheaderwalk.h"

#include "themepicture.h"

#include <QFile>
#include <QSet>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

// Deflate unpacks to at most 1032 times its size, and the PNG decoder
// unpacks at most 8,000,000 bytes of one chunk.
constexpr qint64 maxDeflateRatio = 1032;
constexpr qint64 maxChunkText = 8000000;

// The bytes the rows of a PNG picture of these sides and bits a pixel take
// unpacked: each row its filter byte, then its pixels.
qint64 pngRowBytes(qint64 width, qint64 height, qint64 bits)
{
    return width > 0 && height > 0 ? height * (1 + (width * bits + 7) / 8) : 0;
}

// The passes of an interlaced PNG: first column and row, then the steps
// between them.
struct InterlacePass
{
    int x;
    int y;
    int dx;
    int dy;
};
constexpr InterlacePass interlacePasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Whether head, the first 6 bytes of a file, starts an icon or cursor file.
bool isIcon(const QByteArray &head)
{
    return head.size() == 6 && head.startsWith(QByteArray("\0\0", 2)) && (head.at(2) == 1 || head.at(2) == 2)
        && head.at(3) == 0;
}

// Whether head, the first 6 bytes of a file, starts a GIF.
bool isGif(const QByteArray &head)
{
    return head == "GIF87a" || head == "GIF89a";
}

// The bytes of the colours a GIF's screen or frame with these flags holds.
qint64 gifColours(uchar flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

} // namespace

QByteArray PictureHeaderWalk::read(qint64 at, int length)
{
    if (start < 0 || at < start || at + length > start + window.size())
        load(at, 4096);
    return window.mid(int(at - start), length);
}

bool PictureHeaderWalk::load(qint64 at, int length)
{
    start = at;
    window = file.seek(at) ? file.read(length) : QByteArray();
    return !window.isEmpty();
}

bool PictureHeaderWalk::isPng(qint64 at)
{
    return read(at, 8) == QByteArray("\x89PNG\r\n\x1a\n");
}

qint64 PictureHeaderWalk::pngText(qint64 at, qint64 end)
{
    qint64 text = 0;
    for (at += 8; at < end && text <= maxPictureTextBytes; ++chunks) {
        if (chunks > maxPictureChunks)
            return maxPictureTextBytes + 1;
        // length, type, and the bytes an iTXt's compression flag may lie in
        const QByteArray head = read(at, 8 + 81);
        if (head.size() < 8)
            break;
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (length > 0x7FFFFFFF || at + 12 + length > end) {
            if (type == "IDAT" || type == "IEND")
                break;
            return maxPictureTextBytes + 1;
        }
        const qint64 packed = qMin(length * maxDeflateRatio, maxChunkText);
        if (type == "zTXt") {
            text += packed;
        } else if (type == "tEXt") {
            text += length;
        } else if (type == "iTXt") {
            // keyword, its ending zero, then the compression flag
            const QByteArray data = head.mid(8, int(qMin<qint64>(length, 81)));
            const int flag = data.indexOf('\0') + 1;
            text += flag > 0 && flag < data.size() && data.at(flag) == 0 ? length : packed;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    return text;
}

qint64 PictureHeaderWalk::pictureText()
{
    const QByteArray head = read(0, 6);
    if (!isIcon(head))
        return isPng(0) ? pngText(0, file.size()) : 0;
    qint64 text = 0;
    QSet<qint64> walked;
    const int count = qFromLittleEndian<quint16>(head.constData() + 4);
    for (int i = 0; i < count && text <= maxPictureTextBytes; ++i) {
        const QByteArray entry = read(6 + 16 * i, 16);
        if (entry.size() < 16)
            break;
        const qint64 bytes = qFromLittleEndian<quint32>(entry.constData() + 8);
        const qint64 at = qFromLittleEndian<quint32>(entry.constData() + 12);
        // entries may name one picture: it is walked once
        if (!walked.contains(at) && isPng(at))
            text += pngText(at, qMin(at + bytes, file.size()));
        walked.insert(at);
    }
    return text;
}

bool PictureHeaderWalk::headerHolds(const QByteArray &format)
{
    const QByteArray head = read(0, 6);
    if (isIcon(head))
        return iconHolds();
    if (isGif(head))
        return gifHolds();
    if (head.startsWith("\xFF\xD8"))
        return jpegHolds();
    if (isPng(0))
        return pngDataHeld(0, file.size());
    if (format == "xpm")
        return xpmHolds();
    return true;
}

bool PictureHeaderWalk::iconHolds()
{
    // the picture decoded is the first entry's; its size the directory's
    const QByteArray entry = read(6, 16);
    if (qFromLittleEndian<quint16>(read(4, 2).constData()) == 0 || entry.size() < 16)
        return true;
    const qint64 at = qFromLittleEndian<quint32>(entry.constData() + 12);
    if (!isPng(at))
        return true;
    const QByteArray header = read(at + 8, 16);
    if (header.size() < 16 || header.mid(4, 4) != "IHDR")
        return true;
    const auto side = [](char byte) { return byte == 0 ? 256 : int(uchar(byte)); };
    const qint64 bytes = qFromLittleEndian<quint32>(entry.constData() + 8);
    return qFromBigEndian<quint32>(header.constData() + 8) == quint32(side(entry.at(0)))
        && qFromBigEndian<quint32>(header.constData() + 12) == quint32(side(entry.at(1)))
        && pngDataHeld(at, qMin(at + bytes, file.size()));
}

bool PictureHeaderWalk::pngDataHeld(qint64 at, qint64 end)
{
    const QByteArray header = read(at + 8, 8 + 13);
    if (header.size() < 21 || header.mid(4, 4) != "IHDR")
        return true;
    const qint64 width = qFromBigEndian<quint32>(header.constData() + 8);
    const qint64 height = qFromBigEndian<quint32>(header.constData() + 12);
    const int depth = uchar(header.at(16));
    const int type = uchar(header.at(17));
    const int interlace = uchar(header.at(20));
    // channels of each colour type; the decoder refuses other types and
    // depths before their data
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    if (type > 6 || channels[type] == 0 || depth > 16 || interlace > 1)
        return true;
    if (width > maxPictureSide || height > maxPictureSide)
        return false;
    const qint64 bits = qint64(channels[type]) * depth;
    qint64 rows = 0;
    if (interlace == 0) {
        rows = pngRowBytes(width, height, bits);
    } else {
        for (const InterlacePass &pass : interlacePasses)
            rows += pngRowBytes((width - pass.x + pass.dx - 1) / pass.dx, (height - pass.y + pass.dy - 1) / pass.dy,
                                bits);
    }

    // The data of every IDAT chunk is one stream, which the decoder
    // unpacks to its end whatever its rows take.
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return true;
    std::vector<Bytef> out(65536);
    bool held = true;
    bool ended = false;
    for (at += 8; at < end && held && !ended;) {
        const QByteArray head = read(at, 8);
        const qint64 length = head.size() < 8 ? -1 : qFromBigEndian<quint32>(head.constData());
        if (length < 0 || length > 0x7FFFFFFF || head.mid(4, 4) == "IEND")
            break;
        // a cut-off file gives the data it holds
        const bool data = head.mid(4, 4) == "IDAT";
        const qint64 dataEnd = qMin(at + 8 + length, end);
        for (qint64 from = at + 8; data && from < dataEnd && held && !ended; from = start + window.size()) {
            if ((from < start || from >= start + window.size()) && !load(from, 65536))
                break;
            const qint64 to = qMin(dataEnd, start + window.size());
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(window.constData() + (from - start)));
            stream.avail_in = uInt(to - from);
            do {
                stream.next_out = out.data();
                stream.avail_out = uInt(out.size());
                const int status = inflate(&stream, Z_NO_FLUSH);
                held = qint64(stream.total_out) <= rows;
                // past its end, or on data the decoder refuses too, nothing more unpacks
                ended = status != Z_OK && status != Z_BUF_ERROR;
                if (status == Z_BUF_ERROR)
                    break;
            } while (held && !ended && (stream.avail_in > 0 || stream.avail_out == 0));
        }
        at += 12 + length;
    }
    inflateEnd(&stream);
    return held;
}

bool PictureHeaderWalk::xpmHolds()
{
    // the decoder takes the picture's values from the file's first string
    const qint64 first = indexOf('"', 0);
    if (first < 0)
        return true;
    const QByteArray line = read(first + 1, 4096);
    const int length = line.indexOf('"');
    // values go on past any a picture gives
    if (length < 0)
        return false;
    int width = 0;
    int height = 0;
    int colours = 0;
    int chars = 0;
    if (std::sscanf(line.left(length).constData(), "%d %d %d %d", &width, &height, &colours, &chars) != 4)
        return true;
    const qint64 pixels = qint64(width) * height;
    return chars <= maxXpmCharsPerPixel && colours <= qMin(qMax(pixels, minXpmColours), maxXpmColours);
}

qint64 PictureHeaderWalk::indexOf(char byte, qint64 from)
{
    for (qint64 at = from; load(at, 65536); at += window.size()) {
        const int found = window.indexOf(byte);
        if (found >= 0)
            return at + found;
    }
    return -1;
}

bool PictureHeaderWalk::gifHolds()
{
    const QSize screen = gifScreen();
    if (!screen.isValid())
        return true;
    // extensions up to the first frame, at most maxGifBlocks as the file
    // was opened
    for (qint64 at = gifFirstBlock(); at >= 0; at = gifBlockAfter(at)) {
        const QByteArray block = read(at, 9);
        if (block.isEmpty() || block.at(0) != ',')
            continue;
        // without a screen size the decoder takes the frame's
        if (block.size() < 9 || screen.isEmpty())
            return true;
        const int left = qFromLittleEndian<quint16>(block.constData() + 1);
        const int top = qFromLittleEndian<quint16>(block.constData() + 3);
        return left + qFromLittleEndian<quint16>(block.constData() + 5) <= screen.width()
            && top + qFromLittleEndian<quint16>(block.constData() + 7) <= screen.height();
    }
    return true;
}

bool PictureHeaderWalk::blocksHeld()
{
    if (!gifScreen().isValid())
        return true;
    for (qint64 at = gifFirstBlock(); (at = gifBlockAfter(at)) >= 0;) {
        if (++chunks > maxGifBlocks)
            return false;
    }
    return true;
}

QSize PictureHeaderWalk::gifScreen()
{
    const QByteArray head = read(0, 10);
    if (head.size() < 10 || !isGif(head.left(6)))
        return QSize();
    return QSize(qFromLittleEndian<quint16>(head.constData() + 6), qFromLittleEndian<quint16>(head.constData() + 8));
}

qint64 PictureHeaderWalk::gifFirstBlock()
{
    const QByteArray flags = read(10, 1);
    return 13 + (flags.isEmpty() ? 0 : gifColours(uchar(flags.at(0))));
}

qint64 PictureHeaderWalk::gifBlockAfter(qint64 at)
{
    const QByteArray block = read(at, 10);
    if (block.isEmpty())
        return -1;
    if (block.at(0) == ',') {
        if (block.size() < 10)
            return -1;
        // its colours, then the code size
        at += 10 + gifColours(uchar(block.at(9))) + 1;
    } else if (block.at(0) == '!') {
        at += 2;
    } else {
        return -1;
    }
    // sub-blocks, each its length then its bytes, up to one of no length;
    // a frame's run through the file in larger windows
    while ((at >= start && at < start + window.size()) || load(at, 65536)) {
        const auto *data = reinterpret_cast<const uchar *>(window.constData());
        for (const qint64 end = start + window.size(); at < end; at += 1 + data[at - start]) {
            if (data[at - start] == 0)
                return at + 1;
        }
    }
    return -1;
}

bool PictureHeaderWalk::jpegHolds()
{
    int scans = 0;
    for (qint64 at = 2; at >= 0; ++chunks) {
        if (chunks > maxPictureChunks)
            return false;
        const QByteArray marker = read(at, 4);
        if (marker.size() < 2)
            return true;
        const uchar type = uchar(marker.at(1));
        // the decoder skips stray bytes (and 0xFF 0) to the next marker
        if (uchar(marker.at(0)) != 0xFF || type == 0) {
            at = jpegMarkerAfter(at);
            continue;
        }
        if (type == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (type == 0xD9)
            return true;
        if (type == 0x01 || (type >= 0xD0 && type <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker.size() < 4)
            return true;
        at += 2 + qFromBigEndian<quint16>(marker.constData() + 2);
        if (type == 0xDA) {
            if (++scans > maxJpegScans)
                return false;
            at = jpegMarkerAfter(at);
        }
    }
    return true;
}

qint64 PictureHeaderWalk::jpegMarkerAfter(qint64 at)
{
    // A 0xFF in the data is followed by 0, a restart marker's number, or
    // another 0xFF; anything else starts the next marker.
    constexpr int blockSize = 65536;
    while (file.seek(at)) {
        const QByteArray block = file.read(blockSize + 1);
        if (block.size() < 2)
            return -1;
        const char *data = block.constData();
        const int end = block.size() - 1;
        for (int i = 0; i < end; ++i) {
            const void *found = memchr(data + i, 0xFF, size_t(end - i));
            if (!found)
                break;
            i = int(static_cast<const char *>(found) - data);
            const uchar next = uchar(data[i + 1]);
            if (next != 0 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                return at + i;
        }
        at += end;
    }
    return -1;
}

bool PictureHeaderWalk::pixelsHeld(const QByteArray &format, const QSize &size)
{
    if (format == "xbm")
        return xbmHeld(size);
    const QByteArray head = read(0, 34);
    if (head.size() < 18 || !head.startsWith("BM"))
        return true;
    const qint64 offset = qFromLittleEndian<quint32>(head.constData() + 10);
    const qint64 headerSize = qFromLittleEndian<quint32>(head.constData() + 14);
    qint64 width = 0;
    qint64 height = 0;
    int depth = 0;
    quint32 compression = 0;
    if (headerSize == 12 && head.size() >= 26) {
        width = qFromLittleEndian<quint16>(head.constData() + 18);
        height = qFromLittleEndian<quint16>(head.constData() + 20);
        depth = qFromLittleEndian<quint16>(head.constData() + 24);
    } else if (headerSize >= 40 && head.size() >= 34) {
        width = qFromLittleEndian<qint32>(head.constData() + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(head.constData() + 22)));
        depth = qFromLittleEndian<quint16>(head.constData() + 28);
        compression = qFromLittleEndian<quint32>(head.constData() + 30);
    }
    // run-length pictures, and ones refused for their size, are left as they are
    const bool plain = compression == 0 || compression == 3 || compression == 6;
    if (!plain || width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide
        || (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return true;
    const qint64 row = (width * depth + 31) / 32 * 4;
    const qint64 lastRow = (width * depth + 7) / 8;
    return file.size() >= qMax(offset, 14 + headerSize) + row * (height - 1) + lastRow;
}

bool PictureHeaderWalk::xbmHeld(const QSize &size)
{
    // the decoder takes a byte of 8 pixels of a row at each "0x"
    const qint64 bytes = (qint64(size.width()) + 7) / 8 * size.height();
    qint64 count = 0;
    char before = 0;
    for (qint64 at = 0; count < bytes && load(at, 65536); at += window.size()) {
        const char *data = window.constData();
        const char *end = data + window.size();
        for (const char *x = data; (x = static_cast<const char *>(memchr(x, 'x', size_t(end - x)))); ++x)
            count += (x == data ? before : x[-1]) == '0' ? 1 : 0;
        before = window.back();
    }
    return count >= bytes;
}
