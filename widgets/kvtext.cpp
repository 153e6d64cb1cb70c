/*
 * Implements the static text element over its whole life: creation, editing, storage as XML and
 * output as toolkit source. The fields hold the chosen values, and the setters for colour,
 * transparency and alignment also push them into the label's palette or alignment. Loading fills
 * the fields first and then runs those setters, so the label never depends on the order of the XML
 * children. Derived kinds vary the result through virtual names and three hooks for extra XML.
 */
#include "kvtext.h"

#include "build/sourceformat.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "themedocument.h"
#include "widgetxml.h"

#include <QApplication>
#include <QDomDocument>

kvText::kvText(QWidget* parent)
    : QLabel(parent)
{
    isEnable = true;
    widgetType = 2;
    // During construction the virtual metaObject() still resolves to kvText, so a derived kind
    // also gets "kvText" here unless its own constructor sets the name again.
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    signalList = QStringList { QStringLiteral("pressed"), QStringLiteral("released") };
    // Without this the label would not fill its own background, and changes to the background
    // role's colour would not show.
    setAutoFillBackground(true);
    fontColor = palette().color(QPalette::Current, QPalette::WindowText);
    backgroundColor = palette().color(QPalette::Current, backgroundRole());
    // drawn as the display draws it: markup is text, never acted on
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString kvText::kindName() const
{
    return QStringLiteral("StaticText");
}

QString kvText::sampleText() const
{
    return QStringLiteral("text");
}

// Leaves its bracket open: generateCode writes the arguments and the closing ");", so an override
// has to end the same way.
QString kvText::quickCreateCall() const
{
    return QStringLiteral("    kvTextQuickCreate(");
}

// The escaped form is what the property shows and saveXml writes; setShowText reverses it, so the
// label itself holds real line breaks.
QString kvText::showText() const
{
    return escapeLineBreaks(text());
}

void kvText::setFontColor(const QColor& color)
{
    fontColor = color;
    setRoleColor(this, QPalette::WindowText, color);
}

void kvText::setBackgroundColor(const QColor& color)
{
    backgroundColor = color;
    setRoleColor(this, backgroundRole(), color);
}

void kvText::setIsTransparent(bool on)
{
    isTransparent = on;
    applyTransparentLook(on);
    Canvas::reselect(this);
}

// Changes the palette only. backgroundColor keeps the chosen colour while the marker is shown, so
// switching transparency off brings it back and saveXml never stores the marker.
void kvText::applyTransparentLook(bool on)
{
    setRoleColor(this, backgroundRole(), on ? transparencyMarker() : backgroundColor);
}

// The current alignment goes in with the code because Qt keeps both directions in one value;
// setting the horizontal flag alone would drop the vertical one.
void kvText::setHAlign(int code)
{
    hAlign = code;
    setAlignment(withHAlign(alignment(), code));
}

void kvText::setVAlign(int code)
{
    vAlign = code;
    setAlignment(withVAlign(alignment(), code));
}

// Only records the choice for saveXml; the label's own wrapping is not changed.
void kvText::setIsAutoLineBreak(bool on)
{
    isAutoLineBreak = on;
}

void kvText::setCharacterSet(int set)
{
    characterSet = set;
}

void kvText::setShowText(const QString& text)
{
    setText(unescapeLineBreaks(text));
}

void kvText::initWidget(int sameTypeID, QPoint pos)
{
    resize(80, 30);
    // Starts from the application's palette, which drops colours set on this widget before.
    QPalette pal = QApplication::palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::white));
    setPalette(pal);
    setText(sampleText());
    setObjectName(kindName() + QLatin1Char(' ') + QString::number(sameTypeID));
    // Read from pal before the transparent look is applied. With isTransparent at its default of
    // true, a new text shows the marker while backgroundColor holds white.
    backgroundColor = pal.color(QPalette::Current, backgroundRole());
    fontColor = pal.color(QPalette::Current, QPalette::WindowText);
    move(pos);
    show();
    applyTransparentLook(isTransparent);
    Canvas::reselect(this);
    setHAlign(hAlign);
    setVAlign(vAlign);
}

void kvText::saveXml(QDomDocument* doc, QDomNode* parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(geometryElement(doc, geometry()));
    // isHidden() is not the opposite of isVisible(): a shown text whose parent is out of view is
    // not visible, yet is not saved as hidden.
    appendValue(doc, element, QStringLiteral("isHide"), flagToText(isHidden()));
    element.appendChild(fontBlockElement(*doc, showText(), font(), fontColor, true));
    appendValue(doc, element, QStringLiteral("characterSet"), QString::number(characterSet));
    appendValue(doc, element, QStringLiteral("isTransparent"), flagToText(isTransparent));
    element.appendChild(appendTextElement(doc, QStringLiteral("isAutoLineBreak"), flagToText(isAutoLineBreak)));
    appendValue(doc, element, QStringLiteral("backgroundColor"), colorToText(backgroundColor, false));
    appendValue(doc, element, QStringLiteral("hAlign"), QString::number(hAlign));
    appendValue(doc, element, QStringLiteral("vAlign"), QString::number(vAlign));
    appendValue(doc, element, QStringLiteral("isEnable"), flagToText(isEnable));
    saveExtraXml(doc, element);
}

void kvText::loadXml(const QDomNode& node, bool newIds)
{
    const QDomElement element = node.toElement();
    Canvas* canvas = loadIdentity(this, *this, element, newIds, kindName());
    // Collected here and set after the loop; an element without a font block therefore ends up
    // with empty text.
    QString workingText;
    bool hidden = false;
    const TextLookFields look{isTransparent, fontColor, backgroundColor, hAlign, vAlign, isEnable, hidden};
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        const QString value = c.text();
        if (name == QLatin1String("geometry")) {
            setGeometry(geometryFromElement(c));
        } else if (name == QLatin1String("font")) {
            readFontBlock(this, c, fontColor, workingText);
        } else if (name == QLatin1String("characterSet")) {
            characterSet = intFromText(value);
        } else if (name == QLatin1String("isAutoLineBreak")) {
            isAutoLineBreak = flagFromText(value);
        } else if (!readTextLookChild(c, look)) {
            // The result is ignored, so a child that no kind knows is skipped without stopping the
            // load.
            loadExtraChild(c);
        }
    }
    // The loop wrote to the fields directly, so the label still has its old look until these
    // calls.
    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    // Has to follow setBackgroundColor, which paints the plain colour whatever isTransparent says.
    applyTransparentLook(isTransparent);
    setHAlign(hAlign);
    setVAlign(vAlign);
    setShowText(workingText);
    finishLoad(this, canvas, hidden);
    finishExtraLoad();
}

// Sets the attribute but does not clear it, so call it once isTransparent has its final value.
void kvText::setTranslucentIfTransparent()
{
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground);
}

void kvText::saveExtraXml(QDomDocument*, QDomElement&)
{
}

bool kvText::loadExtraChild(const QDomElement&)
{
    return false;
}

void kvText::finishExtraLoad()
{
}

void kvText::addProperties(PropertyBrowser* browser, QObject* object)
{
    // The strings are the names of Qt properties, some from QWidget and some from kvText; renaming
    // a property means changing its string here too, as the compiler does not compare them.
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), tr("Geometry"), false);
    QtProperty* text = browser->addGroup(tr("Text"));
    QtBrowserItem* item = browser->addPlainProperty(text, object, QStringLiteral("showText"), tr("Show Text"), false);
    browser->addPlainProperty(text, object, QStringLiteral("font"), tr("Font"), false);
    browser->addPlainProperty(text, object, QStringLiteral("fontColor"), tr("Text Color"), false);
    browser->collapseAll(item);
}

QString kvText::generateCode(const QDomNode& element, QString& usedChars, QFont& font)
{
    const GeneratorElement e(element, &font);
    e.applyTo(this, isEnable, &fontColor, &backgroundColor, &hAlign, &vAlign);

    const QList<QStringList>& sets = characterSetTable();
    for (const int set : e.characterSets) {
        // Set numbers count from 1: set 3 reads entry 2 of the table. 0 and numbers past the table
        // add nothing, nor does an entry without a second string, which is the one holding the
        // characters.
        if (set >= 1 && set <= sets.size() && sets.at(set - 1).size() > 1)
            usedChars += sets.at(set - 1).at(1);
    }
    usedChars += e.text;

    QString code = QStringLiteral("    //文本\n");
    // The arguments are positional, so their order here is part of the call's format. A missing
    // isTransparent is written as false, although the widget's own field starts as true.
    code += e.creationHead(quickCreateCall()) + QLatin1String("(uint8_t *)") + sourceStringLiteral(e.text)
        + QLatin1Char(',') + fontLibraryMacro(font) + QLatin1Char(',') + sourceColor(fontColor)
        + QLatin1Char(',') + sourceColor(backgroundColor) + QLatin1Char(',') + hAlignWord(hAlign)
        + QLatin1Char(',') + vAlignWord(vAlign) + QLatin1String(",0,0,") + sourceFlag(e.isAutoLineBreak)
        + QLatin1Char(',') + sourceFlag(e.isTransparent.value_or(false)) + QLatin1Char(',')
        + sourceFlag(e.isHide) + QLatin1String(");\n");
    // Comes after the creation call, since it names the object which that call sets up.
    code += QLatin1String("    nTextSetEnabled(") + objectIdentifier(e.objectName) + QLatin1Char(',')
        + sourceFlag(isEnable) + QLatin1String(");\n\n");
    return code;
}
