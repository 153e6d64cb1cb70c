/*
 * Shared steps by which display widgets read and write their theme elements. On loading,
 * loadIdentity comes first because it finds the canvas and settles name and numbers; the readers
 * then turn child elements into font, look and geometry values, and finishLoad takes the canvas
 * that loadIdentity returned. On saving, appendWidgetElement creates the element and the value
 * helpers build its children. Values from a file are bounded on the way in: coordinates by
 * Canvas::maxSide, texts by maxThemeTextLength.
 */
#include "widgetxml.h"

#include "editor/canvas.h"
#include "themedocument.h"

#include <QDomDocument>
#include <QWidget>

QColor transparencyMarker()
{
    // The fourth value is alpha: 76 of 255 leaves the colour about 30 percent opaque.
    return QColor(85, 170, 255, 76);
}

void setRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    // The change is made on a copy and handed back through setPalette, so the other roles keep
    // their brushes.
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::All, role, QBrush(color));
    widget->setPalette(pal);
}

Qt::Alignment withHAlign(Qt::Alignment current, int code)
{
    const Qt::Alignment h = code == 0 ? Qt::AlignLeft : code == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    // Clearing the horizontal bits first keeps two horizontal flags from being set together. With
    // AlignRight | AlignVCenter and code 0 the result is AlignLeft | AlignVCenter.
    return (current & ~Qt::AlignHorizontal_Mask) | h;
}

Qt::Alignment withVAlign(Qt::Alignment current, int code)
{
    const Qt::Alignment v = code == 0 ? Qt::AlignTop : code == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    return (current & ~Qt::AlignVertical_Mask) | v;
}

QDomElement appendWidgetElement(QDomDocument* doc, QDomNode* parent, const QWidget* widget,
                                const widgetBase& identity)
{
    QDomElement element = doc->createElement(QStringLiteral("widget"));
    element.setAttribute(QStringLiteral("objectName"), widget->objectName());
    // widgetParentFor() reads this name back to find the parent on loading; a widget without a
    // parent stores an empty string.
    element.setAttribute(QStringLiteral("parentName"),
                         widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
    element.setAttribute(QStringLiteral("type"), identity.widgetType);
    element.setAttribute(QStringLiteral("globalID"), identity.globalID);
    element.setAttribute(QStringLiteral("sameTypeID"), identity.sameTypeID);
    parent->appendChild(element);
    // QDomElement is a shared handle, so children the caller adds to the returned element still
    // end up in the document.
    return element;
}

void appendValue(QDomDocument* doc, QDomElement& parent, const QString& tag, const QString& text)
{
    QDomElement element = doc->createElement(tag);
    // Unlike appendTextElement(), this adds the text node even for a null text.
    element.appendChild(doc->createTextNode(text));
    parent.appendChild(element);
}

QDomElement geometryElement(QDomDocument* doc, const QRect& rect)
{
    QDomElement geometry = doc->createElement(QStringLiteral("geometry"));
    appendValue(doc, geometry, QStringLiteral("x"), QString::number(rect.x()));
    appendValue(doc, geometry, QStringLiteral("y"), QString::number(rect.y()));
    appendValue(doc, geometry, QStringLiteral("width"), QString::number(rect.width()));
    appendValue(doc, geometry, QStringLiteral("height"), QString::number(rect.height()));
    return geometry;
}

QRect geometryFromElement(const QDomElement& geometry)
{
    // a file's numbers are kept within what a canvas can be, so that no
    // corner of the rectangle lies beyond an int
    const int side = Canvas::maxSide;
    int x = 0, y = 0, width = 0, height = 0;
    // Children may come in any order, unknown tags are skipped, and of a repeated tag the last one
    // counts. A width of -5 becomes 0, while an x of -5 stays as it is unless maxSide is smaller.
    for (QDomElement c = geometry.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        const int value = intFromText(c.text());
        if (name == QLatin1String("x"))
            x = qBound(-side, value, side);
        else if (name == QLatin1String("y"))
            y = qBound(-side, value, side);
        else if (name == QLatin1String("width"))
            width = qBound(0, value, side);
        else if (name == QLatin1String("height"))
            height = qBound(0, value, side);
    }
    return QRect(x, y, width, height);
}

void readFontBlock(QWidget* widget, const QDomElement& block, QColor& color, QString& text)
{
    for (QDomElement f = block.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        // The font is fetched anew for each child, so changes add up: a later child starts from
        // the font that earlier ones have already altered. Only a child that applyFontChild()
        // refuses is tried as colour or text.
        QFont changed = widget->font();
        if (applyFontChild(changed, f.tagName(), f.text()))
            widget->setFont(changed);
        else if (f.tagName() == QLatin1String("fontColor"))
            color = colorFromText(f.text());
        else if (f.tagName() == QLatin1String("text"))
            text = boundedText(widget, f.text());
    }
}

bool readTextLookChild(const QDomElement& child, const TextLookFields& look)
{
    const QString name = child.tagName();
    const QString value = child.text();
    // The members of look are references, so assigning through the const struct writes straight
    // into the variables the caller bound to it.
    if (name == QLatin1String("isTransparent"))
        look.isTransparent = flagFromText(value);
    else if (name == QLatin1String("fontColor"))
        look.fontColor = colorFromText(value);
    else if (name == QLatin1String("backgroundColor"))
        look.backgroundColor = colorFromText(value);
    else if (name == QLatin1String("hAlign"))
        look.hAlign = intFromText(value);
    else if (name == QLatin1String("vAlign"))
        look.vAlign = intFromText(value);
    else if (name == QLatin1String("isEnable"))
        look.isEnable = flagFromText(value);
    else if (name == QLatin1String("isHide"))
        look.hidden = flagFromText(value);
    else
        return false;
    return true;
}

QString boundedText(QWidget* widget, const QString& text)
{
    if (text.size() <= maxThemeTextLength)
        return text;
    // The search starts at the parent because findCanvas() would return the widget itself while it
    // has no name. Without a canvas the text is still cut, but the cut is not noted.
    if (auto* canvas = qobject_cast<Canvas*>(findCanvas(widget->parentWidget())))
        canvas->noteTextShortened();
    return text.left(maxThemeTextLength);
}

Canvas* loadIdentity(QWidget* widget, widgetBase& identity, const QDomElement& element,
                     bool newIds, const QString& kindName)
{
    // The widget has usually no name yet at this point, so the search has to begin at its parent.
    // The cast also gives null when the widget found is not a Canvas.
    Canvas* canvas = qobject_cast<Canvas*>(findCanvas(widget->parentWidget()));
    // With new numbers the element's name and numbers are ignored, as for a copy that must not
    // share them with its source. A kind "Number" that draws 3 is named "Number 3".
    if (newIds) {
        identity.globalID = canvas ? canvas->allocNumber(QStringLiteral("GLOBAL_ID")) : 0;
        identity.sameTypeID = canvas ? canvas->allocNumber(kindName) : 0;
        widget->setObjectName(kindName + QLatin1Char(' ') + QString::number(identity.sameTypeID));
        return canvas;
    }
    identity.globalID = intFromText(element.attribute(QStringLiteral("globalID")));
    identity.sameTypeID = intFromText(element.attribute(QStringLiteral("sameTypeID")));
    // an unnamed widget could be neither selected nor deleted nor cleared
    // away with its theme, and one named like the canvas would pass for it:
    // either gets the name the editor would have given it
    QString name = element.attribute(QStringLiteral("objectName"));
    if (name.isEmpty() || name == QLatin1String("background"))
        name = kindName + QLatin1Char(' ') + QString::number(identity.sameTypeID);
    widget->setObjectName(name);
    // Numbers taken from the file are reported under the same two keys that allocNumber() uses
    // above, which keeps the canvas's numbering in step with loaded widgets.
    if (canvas) {
        canvas->markNumberUsed(QStringLiteral("GLOBAL_ID"), identity.globalID);
        canvas->markNumberUsed(kindName, identity.sameTypeID);
    }
    return canvas;
}

void finishLoad(QWidget* widget, Canvas* canvas, bool hidden)
{
    if (canvas)
        widget->installEventFilter(canvas);
    widget->update();
    widget->show();
    // This must follow show(), which would otherwise make a hidden widget visible again.
    widget->setHidden(hidden);
}
