#ifndef FONTMAKER_H
#define FONTMAKER_H

#include <QByteArray>
#include <QFont>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

// One rasterised character of a font library.
struct GlyphRecord
{
    uint16_t code = 0;
    int width = 0;
    int height = 0;
    QByteArray bytes;
    bool italic = false;
};

// Offset of the next glyph of a blob library: the glyph bytes of every blob
// library made so far in this run.
extern uint32_t fontBlobOffset;

// Writes bitmap-font libraries of the display's toolkit: a C source with
// the glyph table and the library descriptor, and its header.
class FontMaker : public QWidget
{
    Q_OBJECT

public:
    // Largest number of characters, of glyph bytes and of source text
    // characters of one library.
    static const int maxChars = 65536;
    static const qint64 maxGlyphBytes = 16 * 1024 * 1024;
    static const qint64 maxSourceSize = 256 * 1024 * 1024;

    explicit FontMaker(QWidget *parent = nullptr);

    // Writes dir/B.c (one byte array a glyph) and dir/B.h.
    void makeFontSource(const QFont &font, const QString &chars, const QString &dir, uint8_t bpp);
    // Writes dir/B.c (glyph offsets into a blob) and dir/B.h; returns the
    // blob.
    QByteArray makeFontSourceWithBlob(const QFont &font, const QString &chars, const QString &dir,
                                      uint8_t bpp);

    // The .c and .h texts. Both are empty when the library would be larger
    // than maxChars characters, maxGlyphBytes glyph bytes or maxSourceSize
    // characters of text.
    QStringList writeFontSource(const QString &chars, const QFont &font, uint8_t bpp);
    QStringList writeFontSourceWithBlob(const QString &chars, const QFont &font, uint8_t bpp,
                                        QByteArray &blob);

    // Draws ch black on white in a cell of its advance by the font's
    // height and packs it at bpp (1, 2, 4 or 8) bits a pixel, each row
    // starting on a new byte; any other bpp gives no bytes.
    static void rasterizeGlyph(QChar ch, const QFont &font, GlyphRecord &record, uint8_t bpp);

    int grayLevel(int red, int green, int blue) const;
    int grayLevelOfRgb(QRgb rgb) const;
    static int inkLevel2(uint8_t gray);

signals:
    void emitNewFilePath(QString path);

private:
    // Writes the .c and then the .h text as dir/B.c and dir/B.h, each
    // announced once it is written whole; nothing for empty texts.
    void writeLibraryFiles(const QStringList &texts, const QFont &font, const QString &dir);
};

#endif // FONTMAKER_H
