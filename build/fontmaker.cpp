/*
 * Renders the characters of a font into C source for a glyph table and its header, with the pixels
 * either in one array per glyph or in a separate byte blob. The make calls have librarySource
 * build both texts and pass them to writeLibraryFiles, while the public write calls stop at the
 * texts. librarySource checks the estimated size before it renders anything, and a refused library
 * travels on as two empty strings, for which no file is written. Blob libraries share
 * fontBlobOffset, so their blobs must be joined in the order they were made for the offsets to
 * hold.
 */
#include "fontmaker.h"

#include "sourcenames.h"
#include "textencoder.h"

#include <QFontMetrics>
#include <QSaveFile>

uint32_t fontBlobOffset = 0;

namespace {

const char hexDigits[] = "0123456789abcdef";

void appendHexByte(QString &text, uint8_t byte)
{
    text += QLatin1Char(hexDigits[byte >> 4]);
    text += QLatin1Char(hexDigits[byte & 15]);
}

// Glyph bytes of the library as the font's metrics size it; -1 when it
// has more characters than a library may have.
qint64 glyphBytesOf(const QString &chars, const QFont &font, uint8_t bpp)
{
    if (chars.size() > FontMaker::maxChars)
        return -1;
    // Matches rasterizeGlyph, which yields no bytes for other depths.
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8)
        return 0;
    const QFontMetrics metrics(font);
    const qint64 height = qMax(0, metrics.height());
    qint64 total = 0;
    for (const QChar c : chars) {
        const qint64 width = qMax(0, metrics.horizontalAdvance(QString(c)));
        // Each row is padded to whole bytes: 13 pixels at 2 bits are 26 bits, so 4 bytes, and a
        // height of 20 makes 80. The 64-bit type keeps the total from overflowing.
        total += height * ((width * bpp + 7) / 8);
    }
    return total;
}

// The extern must name the same _Lib symbol that librarySource defines, or code using the header
// will not link.
QString headerText(const QString &name)
{
    const QString guard = (QLatin1Char('_') + name + QLatin1String("_h_")).toUpper();
    return QLatin1String("#ifndef ") + guard + QLatin1String("\n#define ") + guard
        + QLatin1String("\n\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n#include \"KV_General.h\"\n\n"
                        "extern kvLatticeLibraryInfo ")
        + name
        + QLatin1String("_Lib;\n\n#ifdef __cplusplus\n}\n#endif\n\n#endif // ") + guard + QLatin1Char('\n');
}

// Both texts of a library; glyphs go into blob when one is given, else
// into one array each.
QStringList librarySource(const QString &chars, const QFont &font, uint8_t bpp, QByteArray *blob)
{
    // Cleared before the size checks, so a refused library leaves an empty blob and not the
    // caller's old bytes.
    if (blob)
        blob->clear();
    const qint64 glyphBytes = glyphBytesOf(chars, font, bpp);
    if (glyphBytes < 0 || glyphBytes > FontMaker::maxGlyphBytes)
        return { QString(), QString() };

    // the name stands twice in every glyph's lines
    const QString name = fontFileName(font);
    const qint64 perGlyph = 2 * qint64(name.size()) + 80;
    const qint64 rowsSize = chars.size() * perGlyph;
    // A glyph byte takes six characters, as in "0x1f, ", and the name appears four more times
    // outside the glyph lines. For 1000 glyphs of 32 bytes and a name of 10 characters, the array
    // form gives 192000 + 100000 + 40 + 200 = 292240. The limit also keeps the int casts below in
    // range.
    const qint64 sourceSize = (blob ? 0 : glyphBytes * 6) + rowsSize + 4 * qint64(name.size()) + 200;
    if (sourceSize > FontMaker::maxSourceSize)
        return { QString(), QString() };
    QString source;
    source.reserve(int(sourceSize));
    // Table rows are gathered apart from the source because the arrays they point to must be
    // defined before the table.
    QString rows;
    rows.reserve(int(rowsSize));
    if (blob)
        blob->reserve(int(glyphBytes));

    source += QLatin1String("#include \"") + name + QLatin1String(".h\"\n\n");
    uint32_t offset = fontBlobOffset;
    GlyphRecord glyph;
    for (int i = 0; i < chars.size(); ++i) {
        FontMaker::rasterizeGlyph(chars.at(i), font, glyph, bpp);
        rows += QLatin1String("    {0x");
        // The code is written high byte first: U+4E2D becomes 0x4e,0x2d.
        appendHexByte(rows, uint8_t(glyph.code >> 8));
        rows += QLatin1String(",0x");
        appendHexByte(rows, uint8_t(glyph.code & 0xFF));
        rows += QLatin1Char(',') + QString::number(glyph.width) + QLatin1Char(',') + QString::number(glyph.height)
            + QLatin1Char(',');
        // A row ends with a pointer and an offset, of which one is in use: "0,1024" for a blob, or
        // the array's name and 0 otherwise.
        if (blob) {
            blob->append(glyph.bytes);
            rows += QLatin1String("0,") + QString::number(offset);
            offset += uint32_t(glyph.bytes.size());
        } else {
            const QString array = name + QLatin1String("_Data_") + QString::number(i);
            source += QLatin1String("const static uint8_t ") + array + QLatin1String("[]={\n    ");
            for (const char byte : qAsConst(glyph.bytes)) {
                source += QLatin1String("0x");
                appendHexByte(source, uint8_t(byte));
                source += QLatin1String(", ");
            }
            source.chop(2);
            source += QLatin1String("\n};\n\n");
            rows += QLatin1String("(uint8_t*)") + array + QLatin1String(",0");
        }
        rows += QLatin1String("}, /* ") + chars.at(i) + QLatin1String(" */\n");
    }

    source += QLatin1String("const static kvLatticeInfo ") + name;
    // The descriptor below refers to the table by name, so an empty character set still needs one.
    if (chars.isEmpty())
        source += QLatin1String("[0]={};\n\n");
    else
        source.append(QLatin1String("[]={\n")).append(rows).append(QLatin1String("};\n\n"));
    // pointSize() is -1 for a font whose size was set in pixels, and that value would be written
    // here.
    source += QLatin1String("kvLatticeLibraryInfo ") + name + QLatin1String("_Lib={\n    ") + name + QLatin1Char(',')
        + QString::number(bpp) + QLatin1Char(',') + QString::number(chars.size()) + QLatin1Char(',')
        + QString::number(font.pointSize()) + QLatin1String("\n};\n");
    // Moves only once a library is complete, so a refused one leaves no gap. After blobs of 100
    // and 50 bytes, the third library starts at 150.
    if (blob)
        fontBlobOffset += uint32_t(blob->size());
    return { source, headerText(name) };
}

// Writes text as UTF-8 with CR LF line ends, whole or not at all.
bool writeCrlfFile(const QString &path, const QString &text)
{
    // QSaveFile replaces the target only in commit(), so an early return leaves an existing file
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int chunk = 1 << 20;
    QByteArray bytes;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        // A line end counts only within the next 1048576 characters. A longer line is written in
        // pieces, with CR LF after the last, so the UTF-8 buffer stays small.
        const bool lineEnd = end >= 0 && end - start < chunk;
        if (!lineEnd) {
            end = qMin(text.size(), start + chunk);
            // A surrogate pair split between two pieces could not be encoded by either, so the
            // piece ends one unit earlier.
            if (end < text.size() && text.at(end - 1).isHighSurrogate())
                --end;
        }
        bytes = text.midRef(start, end - start).toUtf8();
        if (lineEnd)
            bytes += "\r\n";
        if (file.write(bytes) != bytes.size())
            return false;
        start = lineEnd ? end + 1 : end;
    }
    return file.commit();
}

} // namespace

FontMaker::FontMaker(QWidget *parent)
    : QWidget(parent)
{
}

void FontMaker::makeFontSource(const QFont &font, const QString &chars, const QString &dir, uint8_t bpp)
{
    writeLibraryFiles(writeFontSource(chars, font, bpp), font, dir);
}

QByteArray FontMaker::makeFontSourceWithBlob(const QFont &font, const QString &chars, const QString &dir,
                                             uint8_t bpp)
{
    // The blob is returned even if a file could not be written. fontBlobOffset has moved by then,
    // so later offsets still count these bytes.
    QByteArray blob;
    writeLibraryFiles(writeFontSourceWithBlob(chars, font, bpp, blob), font, dir);
    return blob;
}

QStringList FontMaker::writeFontSource(const QString &chars, const QFont &font, uint8_t bpp)
{
    return librarySource(chars, font, bpp, nullptr);
}

QStringList FontMaker::writeFontSourceWithBlob(const QString &chars, const QFont &font, uint8_t bpp,
                                               QByteArray &blob)
{
    return librarySource(chars, font, bpp, &blob);
}

void FontMaker::writeLibraryFiles(const QStringList &texts, const QFont &font, const QString &dir)
{
    if (texts.value(0).isEmpty())
        return;
    const QString base = dir + QLatin1Char('/') + fontFileName(font);
    for (const QString &suffix : { QStringLiteral(".c"), QStringLiteral(".h") }) {
        const QString path = base + suffix;
        // A failed .c ends the call, so no header is written or announced without its source.
        if (!writeCrlfFile(path, texts.at(suffix == QLatin1String(".c") ? 0 : 1)))
            return;
        emit emitNewFilePath(path);
    }
}

void FontMaker::rasterizeGlyph(QChar ch, const QFont &font, GlyphRecord &record, uint8_t bpp)
{
    const QString glyph(ch);
    const TextBitmap bitmap = renderGlyphCell(font, glyph, QFontMetrics(font).horizontalAdvance(glyph), bpp);
    record.code = ch.unicode();
    // Oblique fonts count as italic too.
    record.italic = font.style() != QFont::StyleNormal;
    record.width = bitmap.width;
    record.height = bitmap.height;
    record.bytes = bitmap.bytes;
}

int FontMaker::grayLevel(int red, int green, int blue) const
{
    // The weights add up to 128, so the shift by 7 divides by their sum: white stays 255, and pure
    // red gives 9690 >> 7 = 75.
    return (38 * (red & 0xFF) + 75 * (green & 0xFF) + 15 * (blue & 0xFF)) >> 7;
}

int FontMaker::grayLevelOfRgb(QRgb rgb) const
{
    return grayLevel(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int FontMaker::inkLevel2(uint8_t gray)
{
    // Without the leading :: the method would call itself without end.
    return ::inkLevel2(gray);
}
