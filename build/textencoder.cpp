/*
 * Draws text or a single glyph black on white and packs the pixels as ink levels, a higher value
 * meaning more ink. Sizes are measured with QFontMetrics first; rasterize then draws the lines and
 * passes the image to packInk. At fewer than 8 bits a pixel packInk goes through putBit, whose
 * unfinished byte lives in one shared packer. One bit stream must therefore be flushed before the
 * next begins, and two threads must not pack that way at once.
 */
#include "textencoder.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct BitPacker
{
    // Between calls this is 0 to 7, as putBit writes the byte out and starts afresh at 8.
    int8_t count = 0;
    uint8_t byte = 0;
};

BitPacker packer;

qreal logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the fallback of 96 leaves drawingFont's scale at 1.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// Characters measured at once: at the largest theme font no run of them
// comes near the 2^25 pixels at which the font engine's advances wrap.
constexpr int measureRun = 256;

// The advance of a line, summed in runs so that a very long line gives its
// true width rather than a wrapped one.
qint64 lineAdvance(const QFontMetrics &metrics, const QString &line)
{
    if (line.size() <= measureRun)
        return metrics.horizontalAdvance(line);
    qint64 advance = 0;
    for (int at = 0; at < line.size();) {
        // A line of 600 characters is measured as runs of 256, 256 and 88.
        int length = std::min(measureRun, int(line.size()) - at);
        if (line.at(at + length - 1).isHighSurrogate() && at + length < line.size())
            ++length; // keep a surrogate pair whole
        advance += metrics.horizontalAdvance(line.mid(at, length));
        at += length;
    }
    return advance;
}

int saturated(qint64 value)
{
    // Only the upper end needs a clamp: the width's maximum starts at 0 and the height is a line
    // count times a line height.
    return int(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

// The font to draw with so that text keeps its size at 96 dots per inch.
QFont drawingFont(const QFont &font)
{
    QFont drawn = font;
    // At 120 dots per inch a 12 point font is divided by 1.25 and drawn at 10 points. A font sized
    // in pixels reports -1 here and stays as it is; the minimum of 1 is there because QFont
    // refuses a point size of 0.
    if (font.pointSizeF() > 0)
        drawn.setPointSize(int(std::round(std::max(1.0, font.pointSizeF() / (logicalDpi() / 96.0)))));
    return drawn;
}

// Draws the lines black on white from xOffset in an image of size and packs it.
void rasterize(const QStringList &lines, const QFont &font, QSize size, int xOffset, TextBitmap &out,
               int bitsPerPixel)
{
    // Taken from the font as given, not from drawingFont's, so that the line step matches the
    // height textBitmapSize worked out.
    const int lineHeight = QFontMetrics(font).height();
    const int width = size.width();
    // The size is set even when nothing gets drawn, so empty bytes beside a non-zero size tell the
    // caller that the rendering did not happen.
    out.bytes.clear();
    out.width = width;
    out.height = size.height();
    if (width <= 0 || out.height <= 0)
        return;
    QImage image(width, out.height, QImage::Format_ARGB32);
    if (image.isNull())
        return; // too large to hold
    image.fill(0xFFFFFFFFu);
    {
        // The painter lives in its own block so that drawing has ended before packInk reads the
        // image.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.setPen(QColor(Qt::black));
        painter.setFont(drawingFont(font));
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(xOffset, i * lineHeight, width - xOffset, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop, lines.at(i));
    }
    out.bytes = packInk(image, bitsPerPixel);
}

} // namespace

void putBit(QByteArray &bytes, int bit, bool flush)
{
    // The value of bit is ignored on a flush, and a flush with nothing pending adds no byte.
    if (flush) {
        if (packer.count > 0)
            bytes.append(char(packer.byte));
        packer.count = 0;
        packer.byte = 0;
        return;
    }
    // The bits 1, 0, 1 and then a flush give 0x05: the first bit takes the lowest place and the
    // unused high bits are 0.
    if (bit)
        packer.byte = uint8_t(packer.byte | (1u << packer.count));
    else
        packer.byte = uint8_t(packer.byte & ~(1u << packer.count));
    if (++packer.count == 8) {
        bytes.append(char(packer.byte));
        packer.count = 0;
        packer.byte = 0;
    }
}

uint8_t inkLevel2(uint8_t value)
{
    return value < 64 ? 3 : value < 128 ? 2 : value < 192 ? 1 : 0;
}

uint8_t inkLevel4(uint8_t value)
{
    // A grey of 200 gives 15 - 12 = 3.
    return uint8_t(15 - value / 16);
}

QByteArray packInk(const QImage &image, int bitsPerPixel)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    if (bitsPerPixel == 8) {
        // Whole bytes: every pixel is one byte and rows need no flush.
        bytes.resize(argb.width() * argb.height());
        uchar *out = reinterpret_cast<uchar *>(bytes.data());
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            // Inverted, so that white becomes 0 and black 255.
            for (int x = 0; x < argb.width(); ++x)
                *out++ = uchar(255 - qBlue(row[x]));
        }
        return bytes;
    }
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int b = qBlue(row[x]);
            // One channel is enough for grey, where all three are equal. At 1 bit a pixel other
            // than pure white counts as ink, so soft edges come out full. A depth other than 1, 2,
            // 4 or 8 writes no bits.
            int value = 0;
            if (bitsPerPixel == 1)
                value = row[x] == 0xFFFFFFFFu ? 0 : 1;
            else if (bitsPerPixel == 2)
                value = inkLevel2(uint8_t(b));
            else if (bitsPerPixel == 4)
                value = inkLevel4(uint8_t(b));
            else
                continue;
            // The low bit goes first, so at 4 bits the left pixel of a pair takes the low half:
            // levels 15 and 2 give 0x2F.
            for (int bit = 0; bit < bitsPerPixel; ++bit)
                putBit(bytes, (value >> bit) & 1, false);
        }
        // Pads the row: 10 pixels at 1 bit take 2 bytes.
        putBit(bytes, 0, true);
    }
    putBit(bytes, 0, true);
    return bytes;
}

QSize textBitmapSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    qint64 width = 0;
    qint64 lines = 0;
    // An empty text still splits into one empty line, so it is one line high and 0 wide, and
    // rasterize then leaves its bytes empty.
    for (const QStringRef &line : text.splitRef(QLatin1Char('\n'))) {
        width = std::max(width, lineAdvance(metrics, line.toString()));
        ++lines;
    }
    return QSize(saturated(width), saturated(qint64(metrics.height()) * lines));
}

void rasterizeText(const QString &text, const QFont &font, TextBitmap &out, int bitsPerPixel)
{
    rasterize(text.split(QLatin1Char('\n')), font, textBitmapSize(font, text), 0, out, bitsPerPixel);
}

TextBitmap renderTextBitmap(const QFont &font, const QString &text)
{
    TextBitmap bitmap;
    rasterizeText(text, font, bitmap, 8);
    return bitmap;
}

TextBitmap renderGlyphCell(const QFont &font, const QString &glyph, int cellWidth, int bitsPerPixel)
{
    TextBitmap bitmap;
    const int advance = QFontMetrics(font).horizontalAdvance(glyph);
    // A glyph 7 wide in a cell of 12 starts at 2. One wider than the cell gets a negative offset
    // and loses pixels on both sides.
    rasterize(QStringList(glyph), font, QSize(cellWidth, QFontMetrics(font).height()), (cellWidth - advance) / 2,
              bitmap, bitsPerPixel);
    return bitmap;
}
