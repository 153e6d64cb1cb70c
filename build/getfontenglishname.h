#ifndef GETFONTENGLISHNAME_H
#define GETFONTENGLISHNAME_H

#include <QObject>
#include <QString>
#include <cstdint>

// English family names of fonts, for the names of generated source.
class GetFontEnglishName : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The family's English name in identifier form: the family itself when
    // it is plain ASCII, else the name from the font's naming table (empty
    // when there is none). Only ASCII letters, digits and "_" remain.
    static QString englishFontName(const QString &family);

    // True when the family's Latin-1 bytes are only ASCII letters, blanks
    // and hyphens (an empty family too).
    static bool isPlainAsciiName(const QString &family);

    // The raw English family name from the naming table of the font drawn
    // for the family (its first 31 UTF-16 units); empty when there is none.
    static QString englishFamilyFromFont(const QString &family);

    // The family name of an OpenType "name" table: Windows English first,
    // then the last Macintosh English record, then the first Unicode one.
    static QString parseNameTable(const uint8_t *table, uint32_t size);

    static uint16_t readUInt16BE(const uint8_t *bytes);
};

#endif // GETFONTENGLISHNAME_H
