#include "themepicture.h"

#include "app/regularfile.h"

#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

namespace {

// Most text a PNG's text chunks may unpack to at worst; a picture with
// more counts as unreadable. Deflate unpacks to at most 1032 times its
// size, and the PNG decoder unpacks at most 8,000,000 bytes of one chunk.
constexpr qint64 maxPictureTextBytes = 16 * 1024 * 1024;
constexpr qint64 maxDeflateRatio = 1032;
constexpr qint64 maxChunkText = 8000000;

// Most chunks walked in one picture file, all its PNGs together: far more
// than any encoder writes, few enough to walk at once.
constexpr qint64 maxPictureChunks = 65536;

// Reads the small pieces of a picture file through a window of it, so that
// walking its chunks costs one read a window, not one a chunk.
class ChunkWalk
{
public:
    explicit ChunkWalk(QFile &file) : file(file) {}

    QByteArray read(qint64 at, int length)
    {
        if (start < 0 || at < start || at + length > start + window.size()) {
            start = at;
            window = file.seek(at) ? file.read(4096) : QByteArray();
        }
        return window.mid(int(at - start), length);
    }

    bool isPng(qint64 at) { return read(at, 8) == QByteArray("\x89PNG\r\n\x1a\n"); }

    // The worst-case bytes the text chunks of the PNG that fills [at, end)
    // unpack to. Every text chunk, wherever it lies, is unpacked when the
    // picture decodes. A chunk that runs past the end, but for the picture
    // data of a cut-off file, counts as too much: the decoder would read
    // through all the length it claims.
    qint64 pngText(qint64 at, qint64 end)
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

    // The same for the picture in the file: a PNG, or every PNG an icon
    // file holds.
    qint64 pictureText()
    {
        const QByteArray head = read(0, 6);
        const bool icon = head.size() == 6 && head.startsWith(QByteArray("\0\0", 2)) && (head.at(2) == 1 || head.at(2) == 2)
            && head.at(3) == 0;
        if (!icon)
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

private:
    QFile &file;
    qint64 start = -1;
    QByteArray window;
    qint64 chunks = 0;
};

} // namespace

bool openPictureFile(QFile &file)
{
    if (!openRegularFile(file))
        return false;
    if (file.size() > maxPictureFileSize || ChunkWalk(file).pictureText() > maxPictureTextBytes || !file.seek(0)) {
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
