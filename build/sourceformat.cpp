/*
 * Spells values as toolkit source and reads those values from theme elements. A GeneratorElement
 * is filled once from an element's children; applyTo then copies what was found into a widget's
 * fields, and creationHead opens the creation call with the help of objectIdentifier and
 * sourceGeometry. The free functions each turn one value, such as a colour, a path or a text, into
 * its source form and keep no state. Optional members tell a child that was absent from one that
 * held 0 or false.
 */
#include "sourceformat.h"

#include "sourcenames.h"
#include "widgets/themedocument.h"
#include "widgets/themepaths.h"
#include "widgets/widgetxml.h"

#include <QDomElement>
#include <QFileInfo>
#include <QFont>
#include <QWidget>

QString objectIdentifier(const QString &name)
{
    // Upper-casing comes before the ASCII filter, so a letter whose capital form is ASCII
    // survives: "ß" becomes "SS" instead of "_". The name "my-label 1" gives ID_MY_LABEL_1, and so
    // does "my label-1".
    return QLatin1String("ID_") + asciiNameCharacters(toIdentifier(name, true), "_");
}

QString sourceColor(const QColor &color)
{
    // rgb() carries 0xFF in its top byte; without the mask the number would have eight digits
    // instead of six.
    return QStringLiteral("RGB888(0x%1)").arg(color.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString sourceFlag(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QString hAlignWord(int code)
{
    return code == 0 ? QStringLiteral("kvAlignHLeft") : code == 2 ? QStringLiteral("kvAlignHRight")
                                                                  : QStringLiteral("kvAlignHCenter");
}

QString vAlignWord(int code)
{
    return code == 0 ? QStringLiteral("kvAlignVTop") : code == 2 ? QStringLiteral("kvAlignVBottom")
                                                                 : QStringLiteral("kvAlignVCenter");
}

QString pictureName(const QString &path)
{
    // Only the last part of the path counts, so pictures of one name in different folders share a
    // macro. "my logo-2.png" gives IMAGE_MY_LOGO_2_PNG_ADDR.
    QString name = QFileInfo(toAbsolutePath(path)).fileName();
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name = QLatin1String("IMAGE_") + name.toUpper() + QLatin1String("_ADDR");
    return asciiNameCharacters(toIdentifier(name, true), "_");
}

QString fontLibraryMacro(const QFont &font)
{
    return QLatin1String("FONT_LIB_C_") + fontFileName(font).toUpper();
}

QString sourceStringLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    out += QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (u == '\\') {
            // the stored form of a line break passes as it is
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('n')) {
                out += QLatin1String("\\n");
                // Both characters of the pair are used up here; without this step the "n" would be
                // written a second time.
                ++i;
            } else {
                out += QLatin1String("\\\\");
            }
        } else if (u == '"') {
            out += QLatin1String("\\\"");
        } else if (u == '?' && i > 0 && text.at(i - 1) == QLatin1Char('?')) {
            // no trigraph can form
            out += QLatin1String("\\?");
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u < 0x20 || u == 0x7F) {
            // C reads at most three octal digits in an escape, so padding to three keeps a digit
            // that follows out of it: a tab before "7" is written \0117.
            out += QStringLiteral("\\%1").arg(u, 3, 8, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString sourceGeometry(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Only the direct children and the children of "font" are visited. A repeated child replaces the
// earlier value, except "characterSet", which adds to the list. A node that is not an element
// yields empty names and leaves the optional values unset.
GeneratorElement::GeneratorElement(const QDomNode &node, QFont *font)
{
    const QDomElement element = node.toElement();
    objectName = element.attribute(QStringLiteral("objectName"));
    parentName = element.attribute(QStringLiteral("parentName"));
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        if (name == QLatin1String("geometry")) {
            geometry = geometryFromElement(c);
        } else if (name == QLatin1String("font")) {
            for (QDomElement f = c.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
                // Colour and text sit under "font" in the XML but are kept in this object, so they
                // are read even when no font is passed.
                if (f.tagName() == QLatin1String("fontColor"))
                    fontColor = colorFromText(f.text());
                else if (f.tagName() == QLatin1String("text"))
                    text = f.text();
                else if (font)
                    applyFontChild(*font, f.tagName(), f.text());
            }
        } else if (name == QLatin1String("characterSet")) {
            characterSets.append(intFromText(c.text()));
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorFromText(c.text());
        } else if (name == QLatin1String("hAlign")) {
            hAlign = intFromText(c.text());
        } else if (name == QLatin1String("vAlign")) {
            vAlign = intFromText(c.text());
        } else if (name == QLatin1String("isTransparent")) {
            isTransparent = flagFromText(c.text());
        } else if (name == QLatin1String("isEnable")) {
            isEnable = flagFromText(c.text());
        } else if (name == QLatin1String("isHide")) {
            isHide = flagFromText(c.text());
        } else if (name == QLatin1String("isAutoLineBreak")) {
            isAutoLineBreak = flagFromText(c.text());
        } else if (name == QLatin1String("dateTimeFormat")) {
            dateTimeFormat = c.text();
        } else if (name == QLatin1String("defaultPercent")) {
            defaultPercent = intFromText(c.text());
        } else if (name == QLatin1String("showPercentText")) {
            showPercentText = flagFromText(c.text());
        } else if (name == QLatin1String("imagePath")) {
            imagePath = c.text();
        } else if (name == QLatin1String("backgroundType")) {
            backgroundType = intFromText(c.text());
        } else if (name == QLatin1String("backgroundImagePath")) {
            backgroundImagePath = c.text();
        }
    }
}

void GeneratorElement::applyTo(QWidget *widget, bool &widgetIsEnable, QColor *widgetFontColor,
                               QColor *widgetBackgroundColor, int *widgetHAlign, int *widgetVAlign) const
{
    if (geometry)
        widget->setGeometry(*geometry);
    // Without an "isEnable" child the caller's value stays as it was.
    widgetIsEnable = isEnable.value_or(widgetIsEnable);
    // A generic lambda, since the fields are colours and ints. The test on value asks whether the
    // optional holds something, not what it holds, so an alignment of 0 is still copied.
    const auto take = [](auto *field, const auto &value) {
        if (field && value)
            *field = *value;
    };
    take(widgetFontColor, fontColor);
    take(widgetBackgroundColor, backgroundColor);
    take(widgetHAlign, hAlign);
    take(widgetVAlign, vAlign);
}

QString GeneratorElement::creationHead(const QString &call) const
{
    // With the call "f(", object "a b", parent "p" and a geometry of 1,2,30,40 this gives
    // "f(ID_A_B,ID_P,1,2,30,40,"; the caller adds the remaining arguments.
    return call + objectIdentifier(objectName) + QLatin1Char(',') + objectIdentifier(parentName)
        + QLatin1Char(',') + sourceGeometry(geometry.value_or(QRect())) + QLatin1Char(',');
}
