#include "sourcenames.h"

#include "getfontenglishname.h"

QString toIdentifier(QString text, bool upper)
{
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    text.replace(QLatin1Char('-'), QLatin1Char('_'));
    return upper ? text.toUpper() : text;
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
    const QString suffix = fontStyleSuffix(font);
    if (!suffix.isEmpty())
        name += QLatin1Char('_') + suffix;
    return name + QLatin1Char('_') + QString::number(font.pointSize());
}
