#ifndef FONTCHARSETS_H
#define FONTCHARSETS_H

#include <QFont>
#include <QList>
#include <QString>

// Character sets for font libraries.

// U+0020 to U+007E.
const QString &fontCharsetAscii();
// The 6,763 hanzi of GB 2312 in code order (0xB0A1 to 0xF7FE).
const QString &fontCharsetGb2312();
// 3,508 frequently used hanzi.
const QString &fontCharsetCommon();
// 27 full-width and CJK punctuation marks.
const QString &fontCharsetPunctuation();

// The characters drawn in one font: distinct UTF-16 units in order of
// first appearance.
struct FontChars
{
    QString chars;
    QFont font;
};

// Adds the units of text to the entry of font (a new entry when there is
// none), keeping each unit once.
void collectFontChars(QList<FontChars> &fontChars, const QString &text, const QFont &font);

// text with every UTF-16 unit after its first occurrence removed.
QString distinctUnits(const QString &text);

#endif // FONTCHARSETS_H
