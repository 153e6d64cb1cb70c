/*
 * Shows a clock element as a label in the editor, stores it in the theme document and turns it
 * into display source. The format is the value that counts: setDateTimeFormat keeps it and derives
 * the label text through sampleText. Loading fills the plain fields first and then runs the
 * setters, so that the label's palette, text and alignment follow from the fields. Code generation
 * fills the same fields from an XML element without those setters and builds its calls from them.
 */
#include "kvdatetime.h"

#include "build/sourceformat.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "themedocument.h"
#include "widgetxml.h"

#include <QDomDocument>

kvDateTime::kvDateTime(QWidget* parent)
    : QLabel(parent)
{
    widgetType = 6;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    // Both colours come from the palette before setIsTransparent below puts the transparency
    // marker into the background role; read later, backgroundColor would hold the marker.
    fontColor = palette().color(QPalette::Current, QPalette::WindowText);
    backgroundColor = palette().color(QPalette::Current, backgroundRole());
    dateTimeFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    // drawn as the display draws it: markup is text, never acted on
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    // Code 1 is the centre in both directions, see enumAlignVType and enumAlignHType.
    setVAlign(1);
    setHAlign(1);
    setIsTransparent(true);
}

// Replaces the tokens one after another, matching case: "yyyy-mm-dd hh:nn:ss" gives "2022-01-01
// 12:00:00". The replacements are digits only, so no later token can match inside an earlier
// result. Other characters stay as typed.
QString kvDateTime::sampleText(const QString& format)
{
    static const QList<QPair<QString, QString>> tokens {
        { QStringLiteral("yyyy"), QStringLiteral("2022") }, { QStringLiteral("mm"), QStringLiteral("01") },
        { QStringLiteral("dd"), QStringLiteral("01") },     { QStringLiteral("hh"), QStringLiteral("12") },
        { QStringLiteral("nn"), QStringLiteral("00") },     { QStringLiteral("ss"), QStringLiteral("00") },
    };
    QString sample = format;
    for (const auto& token : tokens)
        sample.replace(token.first, token.second);
    return unescapeLineBreaks(sample);
}

// The property reads with its line breaks escaped, while the field and the saved XML keep the text
// as it was set.
QString kvDateTime::getDateTimeFormat() const
{
    return escapeLineBreaks(dateTimeFormat);
}

void kvDateTime::setDateTimeFormat(const QString& format)
{
    dateTimeFormat = format;
    setText(sampleText(format));
}

// backgroundColor is left alone while the marker is shown, so turning transparency off can bring
// the old colour back through setBackgroundColor.
void kvDateTime::setIsTransparent(bool on)
{
    isTransparent = on;
    if (on) {
        setStyleSheet(QString());
        setRoleColor(this, backgroundRole(), transparencyMarker());
        update();
    } else {
        setBackgroundColor(backgroundColor);
    }
}

void kvDateTime::setFontColor(const QColor& color)
{
    fontColor = color;
    setRoleColor(this, QPalette::WindowText, color);
    update();
}

// Paints the colour without looking at isTransparent, so a caller that wants a transparent label
// must call setIsTransparent afterwards. The style sheet is emptied first because it would take
// precedence over the palette.
void kvDateTime::setBackgroundColor(const QColor& color)
{
    backgroundColor = color;
    setStyleSheet(QString());
    setRoleColor(this, backgroundRole(), color);
    update();
}

// The label holds both directions in one value, so the new alignment is worked out from the
// current one.
void kvDateTime::setHAlign(int code)
{
    hAlign = code;
    setAlignment(withHAlign(alignment(), code));
}

void kvDateTime::setVAlign(int code)
{
    vAlign = code;
    setAlignment(withVAlign(alignment(), code));
}

// Prepares a newly created element. The constructor sets only the format field, so the sample text
// first appears here; the centred alignment matches the default codes 1 and 1, which this method
// does not write.
void kvDateTime::initWidget(int sameTypeID, QPoint pos)
{
    resize(200, 30);
    setDateTimeFormat(dateTimeFormat);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setIsTransparent(isTransparent);
    setObjectName(QStringLiteral("DateTime ") + QString::number(sameTypeID));
    move(pos);
    show();
}

void kvDateTime::saveXml(QDomDocument* doc, QDomNode* parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(geometryElement(doc, geometry()));
    appendValue(doc, element, QStringLiteral("isEnable"), flagToText(isEnable));
    // isHidden tells whether the element itself was hidden; unlike a test for visibility, it is
    // not true merely because a parent is not shown.
    appendValue(doc, element, QStringLiteral("isHide"), flagToText(isHidden()));
    element.appendChild(fontBlockElement(*doc, text(), font(), fontColor, false));
    appendValue(doc, element, QStringLiteral("fontColor"), colorToText(fontColor, false));
    appendValue(doc, element, QStringLiteral("backgroundColor"), colorToText(backgroundColor, false));
    appendValue(doc, element, QStringLiteral("isTransparent"), flagToText(isTransparent));
    // Saved unescaped, from the field and not from the getter.
    appendValue(doc, element, QStringLiteral("dateTimeFormat"), dateTimeFormat);
    appendValue(doc, element, QStringLiteral("hAlign"), QString::number(hAlign));
    appendValue(doc, element, QStringLiteral("vAlign"), QString::number(vAlign));
}

void kvDateTime::loadXml(const QDomNode& node, bool newIds)
{
    const QDomElement element = node.toElement();
    Canvas* canvas = loadIdentity(this, *this, element, newIds, QStringLiteral("DateTime"));
    bool hidden = false;
    // hidden is a local because finishLoad takes it at the end, once everything else is in place.
    const TextLookFields look{isTransparent, fontColor, backgroundColor, hAlign, vAlign, isEnable, hidden};
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        if (name == QLatin1String("geometry")) {
            setGeometry(geometryFromElement(c));
        } else if (name == QLatin1String("font")) {
            // The text of the font block shows only for a while: setDateTimeFormat below replaces
            // it with the sample of the loaded format.
            QString shown = text();
            readFontBlock(this, c, fontColor, shown);
            setText(shown);
        } else if (name == QLatin1String("dateTimeFormat")) {
            dateTimeFormat = boundedText(this, c.text());
        } else {
            readTextLookChild(c, look);
        }
    }
    // Setters run after the loop, so the order of the child elements does not matter to them.
    // setIsTransparent must follow setBackgroundColor, which would otherwise paint over the
    // marker.
    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    setIsTransparent(isTransparent);
    setDateTimeFormat(dateTimeFormat);
    setHAlign(hAlign);
    setVAlign(vAlign);
    finishLoad(this, canvas, hidden);
}

// Sets the attribute but never clears it, so the result depends on isTransparent at the time of
// the call.
void kvDateTime::setTranslucentIfTransparent()
{
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground);
}

void kvDateTime::addProperties(PropertyBrowser* browser, QObject* object)
{
    // this sheet's texts are fixed, whatever the language
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), QStringLiteral("Geometry"), false);
    QtProperty* group = browser->addGroup(QStringLiteral("Date Time"));
    QtBrowserItem* item =
        browser->addPlainProperty(group, object, QStringLiteral("dateTimeFormat"), QStringLiteral("Format"), false);
    browser->addPlainProperty(group, object, QStringLiteral("font"), QStringLiteral("Font"), false);
    browser->addPlainProperty(group, object, QStringLiteral("fontColor"), QStringLiteral("Text Color"), false);
    // The position of a label is the stored code: Left 0, Center 1, Right 2, as in enumAlignHType.
    browser->addEnumProperty(group, object, QStringLiteral("hAlign"), QStringLiteral("水平对齐"),
                             { QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right") }, false);
    browser->collapseAll(item);
}

QString kvDateTime::generateCode(const QDomNode& element, QString& usedChars, QFont& font)
{
    const GeneratorElement e(element, &font);
    e.applyTo(this, isEnable, &fontColor, &backgroundColor, &hAlign, &vAlign);
    // A value the element lacks keeps what this object already holds.
    isTransparent = e.isTransparent.value_or(isTransparent);
    dateTimeFormat = e.dateTimeFormat.value_or(dateTimeFormat);

    // The display puts the current time in place of the tokens, so all ten digits are needed; the
    // sample "2022-01-01 12:00:00" has only 0, 1 and 2.
    usedChars += e.text + QLatin1String("0123456789");

    QString code = QStringLiteral("    //日期时间\n");
    code += e.creationHead(QStringLiteral("    kvDateTimeQuickCreate(")) + QLatin1String("(uint8_t *)")
        + sourceStringLiteral(dateTimeFormat) + QLatin1Char(',') + fontLibraryMacro(font) + QLatin1Char(',')
        + sourceColor(fontColor) + QLatin1Char(',') + sourceColor(backgroundColor) + QLatin1Char(',')
        + hAlignWord(hAlign) + QLatin1Char(',') + vAlignWord(vAlign) + QLatin1Char(',')
        + sourceFlag(isTransparent) + QLatin1Char(',') + sourceFlag(e.isHide) + QLatin1String(");\n");
    code += QLatin1String("    nDateTimeSetEnabled(") + objectIdentifier(e.objectName) + QLatin1Char(',')
        + sourceFlag(isEnable) + QLatin1String(");\n\n");
    return code;
}
