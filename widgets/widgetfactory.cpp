/*
 * Turns a kind name or a type code into a concrete display widget and writes such widgets back to
 * XML. Creation by name draws numbers from the canvas and then initialises the widget, while
 * creation from XML leaves the reading to the widget's own loadXml. For saving, the type code is
 * read from the object as a property and picks the class whose saveXml runs. The codes in both
 * switches match the keys of widgetKindMap(), so a new kind needs an entry there and a branch in
 * each dispatcher.
 */
#include "widgetfactory.h"

#include "editor/canvas.h"
#include "kvdatetime.h"
#include "kvimage.h"
#include "kvnumber.h"
#include "kvprogressbar.h"
#include "kvtext.h"

#include <QDomElement>

namespace {
template<typename W>
QWidget* makeByName(Canvas* canvas, const QString& kind, QPoint pos, QWidget* parent, bool* out)
{
    auto* w = new W(parent);
    // Both numbers are drawn before initWidget, which receives sameTypeID. The GLOBAL_ID key is
    // common to the kinds, while the kind name numbers widgets within one kind; without a canvas
    // both are 0.
    w->globalID = canvas ? canvas->allocNumber(QStringLiteral("GLOBAL_ID")) : 0;
    w->sameTypeID = canvas ? canvas->allocNumber(kind) : 0;
    w->initWidget(w->sameTypeID, pos);
    w->installEventFilter(parent);
    if (out)
        *out = false;
    return w;
}

template<typename W>
W* makeFromXml(QWidget* parent, const QDomNode& element, bool newIds)
{
    auto* w = new W(parent);
    // The qualified name calls W's own loadXml without virtual dispatch.
    w->W::loadXml(element, newIds);
    return w;
}

// The text-like kinds can also be drawn see-through where they are transparent.
template<typename W>
W* makeFromXml(QWidget* parent, const QDomNode& element, bool newIds, bool translucent)
{
    // Three arguments select the overload above, so this is not recursion.
    W* w = makeFromXml<W>(parent, element, newIds);
    if (translucent)
        w->setTranslucentIfTransparent();
    return w;
}

template<typename W>
int saveAs(QObject* object, int type, QDomDocument* doc, QDomNode* parent)
{
    // The code alone does not prove the class: an object reporting 5 that is no kvNumber fails the
    // cast, and 0 is returned with nothing written.
    auto* w = qobject_cast<W*>(object);
    if (!w)
        return 0;
    w->saveXml(doc, parent);
    return type;
}
} // namespace

QWidget* createWidgetByTypeName(const QString& kindName, Canvas* canvas, QPoint pos, QWidget* parent,
                                bool* out)
{
    if (!parent)
        return nullptr;
    if (kindName == QLatin1String("StaticText"))
        return makeByName<kvText>(canvas, kindName, pos, parent, out);
    if (kindName == QLatin1String("Number"))
        return makeByName<kvNumber>(canvas, kindName, pos, parent, out);
    if (kindName == QLatin1String("Image"))
        return makeByName<kvImage>(canvas, kindName, pos, parent, out);
    if (kindName == QLatin1String("ProgressBar"))
        return makeByName<kvProgressBar>(canvas, kindName, pos, parent, out);
    if (kindName == QLatin1String("DateTime"))
        return makeByName<kvDateTime>(canvas, kindName, pos, parent, out);
    return nullptr;
}

QWidget* createWidgetFromXml(int type, QWidget* parent, const QDomNode& element, bool newIds,
                             bool translucent)
{
    if (!parent)
        return nullptr;
    switch (type) {
    case 2:
        return makeFromXml<kvText>(parent, element, newIds, translucent);
    case 3:
        return makeFromXml<kvProgressBar>(parent, element, newIds);
    case 4:
        return makeFromXml<kvImage>(parent, element, newIds);
    case 5:
        return makeFromXml<kvNumber>(parent, element, newIds, translucent);
    case 6:
        return makeFromXml<kvDateTime>(parent, element, newIds, translucent);
    default:
        return nullptr;
    }
}

int writeWidgetXml(QObject* object, QDomDocument* doc, QDomNode* parent)
{
    // A null object or one without the property gives an invalid QVariant, which converts to 0 and
    // ends in the default branch.
    const int type = objectPropertyByName(object, QStringLiteral("widgetType")).toInt();
    switch (type) {
    case 2:
        return saveAs<kvText>(object, type, doc, parent);
    case 3:
        return saveAs<kvProgressBar>(object, type, doc, parent);
    case 4:
        return saveAs<kvImage>(object, type, doc, parent);
    case 5:
        return saveAs<kvNumber>(object, type, doc, parent);
    case 6:
        return saveAs<kvDateTime>(object, type, doc, parent);
    default:
        return 0;
    }
}

QWidget* widgetParentFor(QWidget* canvas, const QDomElement& element)
{
    // unnamed children of the canvas (the selection handles) are no parents
    const QString name = element.attribute(QStringLiteral("parentName"));
    // The search sees widgets that already exist, so a child read before its parent lands on the
    // canvas.
    QWidget* parent = name.isEmpty() ? nullptr : findWidgetByName(canvas, name);
    return parent ? parent : canvas;
}
