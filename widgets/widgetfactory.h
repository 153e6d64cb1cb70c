#ifndef WIDGETFACTORY_H
#define WIDGETFACTORY_H

#include <QPoint>
#include <QString>

class Canvas;
class QDomDocument;
class QDomElement;
class QDomNode;
class QObject;
class QWidget;

// A new display widget of a palette kind ("StaticText", "Number", "Image",
// "ProgressBar", "DateTime") with fresh numbers from the canvas, placed at
// pos; null for any other kind (out untouched) or without a parent.
QWidget* createWidgetByTypeName(const QString& kindName, Canvas* canvas, QPoint pos, QWidget* parent,
                                bool* out);

// A display widget of type code 2..6 rebuilt from a "widget" element; null
// for any other code or without a parent. With translucent, a transparent
// text, number or date-time lets what lies behind it show.
QWidget* createWidgetFromXml(int type, QWidget* parent, const QDomNode& element, bool newIds,
                             bool translucent);

// Appends the object's "widget" element; returns its type code, or 0 when
// the object is no display widget and nothing was written.
int writeWidgetXml(QObject* object, QDomDocument* doc, QDomNode* parent);

// The parent a "widget" element names: the canvas or one of its direct
// children; the canvas itself when the name is unknown.
QWidget* widgetParentFor(QWidget* canvas, const QDomElement& element);

#endif // WIDGETFACTORY_H
