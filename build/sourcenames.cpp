/*
 * Builds names for generated source from free text and from fonts. fontFileName joins the English
 * family, the suffix from fontStyleSuffix and a size; GetFontEnglishName in turn cleans the family
 * with toIdentifier and asciiNameCharacters from here. A change to either replacement rule
 * therefore alters font library names as well as object and picture identifiers.
 */
#include "sourcenames.h"

#include "getfontenglishname.h"

#include <cstring>

QString toIdentifier(QString text, bool upper)
{
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    text.replace(QLatin1Char('-'), QLatin1Char('_'));
    return upper ? text.toUpper() : text;
}

QString asciiNameCharacters(QString text, const char *kept)
{
    for (QChar &c : text) {
        const ushort u = c.unicode();
        // strchr also finds the terminator of kept, so u > 0 keeps a NUL from passing; u < 0x80
        // stops the cast from cutting U+0120 down to a blank.
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || (u > 0 && u < 0x80 && std::strchr(kept, char(u)));
        if (!keep)
            c = QLatin1Char('_');
    }
    return text;
}

QString fontStyleSuffix(const QFont &font)
{
    QString suffix;
    if (font.weight() > 57)
        suffix += QLatin1String("Bold_");
    if (font.style() != QFont::StyleNormal)
        suffix += QLatin1String("Italic_");
    if (font.underline())
        suffix += QLatin1String("Underline_");
    if (font.strikeOut())
        suffix += QLatin1String("StrikeOut_");
    // At normal weight the last word's "_" is dropped; at another weight it joins the number, as
    // in "Italic_Weight25".
    if (font.weight() == QFont::Normal) {
        if (suffix.endsWith(QLatin1Char('_')))
            suffix.chop(1);
    } else {
        suffix += QLatin1String("Weight") + QString::number(font.weight());
    }
    return suffix;
}

QString fontFileName(const QFont &font)
{
    QString name = GetFontEnglishName::englishFontName(font.family());
    // the name begins the library's C identifiers
    if (!name.isEmpty() && name.at(0) >= QLatin1Char('0') && name.at(0) <= QLatin1Char('9'))
        name.prepend(QLatin1Char('_'));
    const QString suffix = fontStyleSuffix(font);
    if (!suffix.isEmpty())
        name += QLatin1Char('_') + suffix;
    // a font sized in pixels has no point size (-1): its pixel size instead
    const QString size = font.pointSize() > 0 ? QString::number(font.pointSize())
                                              : QString::number(font.pixelSize()) + QLatin1String("px");
    return name + QLatin1Char('_') + size;
}
