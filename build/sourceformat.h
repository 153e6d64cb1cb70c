#ifndef SOURCEFORMAT_H
#define SOURCEFORMAT_H

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QDomNode;
class QFont;
class QWidget;

// Pieces of the toolkit source the widget and background generators write.

// "ID_" and the name upper-cased; blanks, hyphens and every other character
// that is not an ASCII letter, digit or "_" become "_".
QString objectIdentifier(const QString &name);

// "RGB888(0x0a1b2c)": the colour's RGB, alpha dropped.
QString sourceColor(const QColor &color);

QString sourceFlag(bool flag);

// Alignment words; a code outside 0..2 is written as the centre, the way a
// widget shows it.
QString hAlignWord(int code);
QString vAlignWord(int code);

// "IMAGE_" and the picture's file name, dots as "_", upper-cased, "_ADDR":
// ./images/logo.png gives IMAGE_LOGO_PNG_ADDR.
QString pictureName(const QString &path);

// "FONT_LIB_C_" and the upper-cased font library name: FONT_LIB_C_ARIAL_9.
QString fontLibraryMacro(const QFont &font);

// A C string literal, quotes included, holding text as the display reads
// it: a stored backslash-n stays a line break, every other backslash,
// quote, control character and the second "?" of a "??" are escaped.
QString sourceStringLiteral(const QString &text);

// "x,y,width,height" of the rectangle.
QString sourceGeometry(const QRect &rect);

// The values of a "widget" or "widgetParent" element the generators read,
// children walked in document order; absent children stay unset. The
// "font" child's name, size, weight and style are applied to font when one
// is given.
struct GeneratorElement
{
    GeneratorElement(const QDomNode &node, QFont *font);

    QString objectName;
    QString parentName;
    std::optional<QRect> geometry;
    QString text;
    QList<int> characterSets;
    std::optional<QColor> fontColor;
    std::optional<QColor> backgroundColor;
    std::optional<int> hAlign;
    std::optional<int> vAlign;
    std::optional<bool> isTransparent;
    std::optional<bool> isEnable;
    bool isHide = false;
    bool isAutoLineBreak = false;
    std::optional<QString> dateTimeFormat;
    std::optional<int> defaultPercent;
    std::optional<bool> showPercentText;
    QString imagePath;
    std::optional<int> backgroundType;
    std::optional<QString> backgroundImagePath;

    // Gives the widget the element's geometry and each field the element's
    // value where the element has one; fields left null are not the
    // widget's.
    void applyTo(QWidget *widget, bool &widgetIsEnable, QColor *widgetFontColor = nullptr,
                 QColor *widgetBackgroundColor = nullptr, int *widgetHAlign = nullptr,
                 int *widgetVAlign = nullptr) const;

    // The creation call's opening: call, object and parent identifiers and
    // the local geometry (0,0,0,0 without a "geometry" child), each piece
    // followed by ",".
    QString creationHead(const QString &call) const;
};

#endif // SOURCEFORMAT_H
