#ifndef TEXTENCODER_H
#define TEXTENCODER_H

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

// A rendered text: width and height in pixels, rows packed from the top.
struct TextBitmap
{
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

// Appends bits to bytes, least significant bit first, through the one
// program-wide packer; flush writes a partly filled byte and resets it.
void putBit(QByteArray &bytes, int bit, bool flush);

// 4-bit ink level of a grey value: 15 for 0..15 down to 0 for 240..255.
uint8_t inkLevel4(uint8_t value);

// 2-bit ink level of a grey value: 3 below 64, 2 below 128, 1 below 192, else 0.
uint8_t inkLevel2(uint8_t value);

// Packs black-on-white pixels at 1, 2, 4 or 8 bits per pixel, each row
// starting on a fresh byte.
QByteArray packInk(const QImage &image, int bitsPerPixel);

// Size of the bitmap of text: the widest line's advance by the number of
// lines times the font's line height.
QSize textBitmapSize(const QFont &font, const QString &text);

// Renders text (one line per line break) black on white and packs it.
void rasterizeText(const QString &text, const QFont &font, TextBitmap &out, int bitsPerPixel);
TextBitmap renderTextBitmap(const QFont &font, const QString &text);

// Renders one glyph centred in a cell cellWidth pixels wide by the font's
// height, at 8 bits a pixel unless told otherwise.
TextBitmap renderGlyphCell(const QFont &font, const QString &glyph, int cellWidth, int bitsPerPixel = 8);

#endif // TEXTENCODER_H
