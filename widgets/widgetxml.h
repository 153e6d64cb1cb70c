#ifndef WIDGETXML_H
#define WIDGETXML_H

#include <QColor>
#include <QDomElement>
#include <QPalette>
#include <QRect>
#include <QString>

#include "widgetbase.h"

class Canvas;
class QDomDocument;
class QWidget;

// Shared pieces of the display widgets' theme elements and looks.

// The editor's colour for a widget without background or picture.
QColor transparencyMarker();

// Sets the brush of a palette role, in every colour group, to a solid colour.
void setRoleColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// Label alignment flags for the horizontal and vertical codes (0 left/top,
// 2 right/bottom, anything else centred), keeping the other direction.
Qt::Alignment withHAlign(Qt::Alignment current, int code);
Qt::Alignment withVAlign(Qt::Alignment current, int code);

// A new "widget" element with the identity attributes, appended to parent.
QDomElement appendWidgetElement(QDomDocument* doc, QDomNode* parent, const QWidget* widget,
                                const widgetBase& identity);

// Appends a child holding a text.
void appendValue(QDomDocument* doc, QDomElement& parent, const QString& tag, const QString& text);

// A "geometry" element of the rectangle.
QDomElement geometryElement(QDomDocument* doc, const QRect& rect);
// The rectangle of a "geometry" element: x, y, width, height, 0 when absent;
// positions within +-Canvas::maxSide, sizes within 0..Canvas::maxSide.
QRect geometryFromElement(const QDomElement& geometry);

// Applies the font children of a "font" block to the widget's font one by
// one; its "fontColor" and "text" go to color and text when present.
void readFontBlock(QWidget* widget, const QDomElement& block, QColor& color, QString& text);

// The look values the text widgets keep in their elements.
struct TextLookFields
{
    bool& isTransparent;
    QColor& fontColor;
    QColor& backgroundColor;
    int& hAlign;
    int& vAlign;
    bool& isEnable;
    bool& hidden;
};

// Reads an element child into the look value its tag names; false when it
// names none of them.
bool readTextLookChild(const QDomElement& child, const TextLookFields& look);

// The text cut to maxThemeTextLength characters; a cut is noted on the
// canvas the widget lies on, to be said after the load.
QString boundedText(QWidget* widget, const QString& text);

// Identity step of every loadXml: finds the canvas above the widget, then
// either takes fresh numbers from it or takes the element's name and numbers
// and marks them used; a missing name (or the canvas's) becomes kind name,
// blank, sameTypeID.
// Returns the canvas, null when the widget lies on none.
Canvas* loadIdentity(QWidget* widget, widgetBase& identity, const QDomElement& element,
                     bool newIds, const QString& kindName);

// Last step of every loadXml: canvas as event filter, repaint, show, and
// hidden again when the element said so.
void finishLoad(QWidget* widget, Canvas* canvas, bool hidden);

#endif // WIDGETXML_H
