/*
 * Turns a font family name into an ASCII name for generated source. A plain family goes straight
 * to the final clean-up; for another one the font is loaded through QRawFont, its "name" table is
 * searched for a family record, and that record's bytes become UTF-16 text. Both paths end in the
 * same replacement of characters. The functions are static and share no state, so calls need no
 * order.
 */
#include "getfontenglishname.h"

#include "sourcenames.h"

#include <QFont>
#include <QRawFont>

namespace {

// One string of a naming table record as UTF-16 text.
QString recordText(const uint8_t *string, uint16_t length, bool bigEndianUtf16)
{
    QString text;
    if (bigEndianUtf16) {
        text.reserve(length / 2);
        // Stopping at i + 1 < length leaves out an odd last byte: a length of 5 gives two
        // characters from four bytes.
        for (int i = 0; i + 1 < length; i += 2)
            text.append(QChar(uint16_t((string[i] << 8) | string[i + 1])));
    } else {
        text.reserve(length);
        for (int i = 0; i < length; ++i)
            text.append(QChar(uint16_t(string[i])));
    }
    return text;
}

} // namespace

QString GetFontEnglishName::englishFontName(const QString &family)
{
    // A digit does not count as plain, so a family such as "Font 7" takes the way through the
    // font's table too.
    const QString name = isPlainAsciiName(family) ? family : englishFamilyFromFont(family);
    // a name from a font file is foreign text that ends up in file names,
    // identifiers and comments
    return toIdentifier(asciiNameCharacters(name, " -_"), false);
}

bool GetFontEnglishName::isPlainAsciiName(const QString &family)
{
    const QByteArray bytes = family.toLatin1();
    for (const char ch : bytes) {
        if (ch == '\0')
            break;
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' ' || ch == '-';
        if (!ok)
            return false;
    }
    return true;
}

QString GetFontEnglishName::englishFamilyFromFont(const QString &family)
{
    const QRawFont raw = QRawFont::fromFont(QFont(family.left(31)));
    if (!raw.isValid())
        return QString();
    const QByteArray table = raw.fontTable("name");
    if (table.isEmpty())
        return QString();
    // parseNameTable returns a string of its own, so the pointer into table is not needed after
    // this call.
    return parseNameTable(reinterpret_cast<const uint8_t *>(table.constData()), uint32_t(table.size()));
}

QString GetFontEnglishName::parseNameTable(const uint8_t *table, uint32_t size)
{
    if (!table || size < 6)
        return QString();
    const uint16_t format = readUInt16BE(table);
    const uint16_t count = readUInt16BE(table + 2);
    const uint16_t stringOffset = readUInt16BE(table + 4);
    // The last record ends at byte 6 + 12 * count, which must not pass the start of the strings:
    // with 2 records 2 * 12 + 5 = 29, so stringOffset must be at least 30. Since stringOffset is
    // also below size, the record reads in the loop stay inside the table.
    if (format != 0 || stringOffset >= size || uint32_t(count) * 12 + 5 >= stringOffset || count == 0)
        return QString();

    int windows = -1, mac = -1, unicode = -1;
    for (int i = 0; i < count; ++i) {
        const uint8_t *record = table + 6 + 12 * i;
        const uint16_t platform = readUInt16BE(record);
        const uint16_t encoding = readUInt16BE(record + 2);
        const uint16_t language = readUInt16BE(record + 4);
        const uint16_t nameId = readUInt16BE(record + 6);
        const uint16_t length = readUInt16BE(record + 8);
        const uint16_t offset = readUInt16BE(record + 10);
        // Name ID 1 is the font family. The sum is taken in 64 bits and keeps recordText, which
        // has no bounds check of its own, inside the table.
        if (nameId != 1 || uint64_t(stringOffset) + offset + length >= size)
            continue;
        // The low ten bits of a Windows language ID are the primary language, 9 for English, so
        // 0x0409 and 0x0809 both match.
        if (platform == 3 && encoding <= 1) {
            if ((language & 0x3FF) == 9 && windows < 0)
                windows = i;
        } else if (platform == 1 && encoding == 0 && language == 0) {
            mac = i;
        } else if (platform == 0 && encoding <= 3 && unicode < 0) {
            unicode = i;
        }
    }
    const int chosen = windows >= 0 ? windows : mac >= 0 ? mac : unicode;
    if (chosen < 0)
        return QString();
    const uint8_t *record = table + 6 + 12 * chosen;
    const uint16_t length = readUInt16BE(record + 8);
    const uint16_t offset = readUInt16BE(record + 10);
    // chosen is not negative here, so it equals mac only when the Macintosh record was picked.
    // That one is single-byte text; the other two platforms store UTF-16.
    return recordText(table + stringOffset + offset, length, chosen != mac);
}

uint16_t GetFontEnglishName::readUInt16BE(const uint8_t *bytes)
{
    return uint16_t((bytes[0] << 8) | bytes[1]);
}
