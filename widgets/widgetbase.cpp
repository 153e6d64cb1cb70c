/*
 * Lookup tables and small QObject and DOM helpers for creating, loading and saving display
 * widgets. The kind tables are built on first use and returned as const references; the character
 * set and image tables are returned as mutable references, so a change made by one caller is seen
 * by the next. Failed lookups give an invalid QVariant or a null pointer.
 */
#include "widgetbase.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QWidget>

const QMap<int, QString>& widgetKindMap()
{
    static const QMap<int, QString> map {
        { 2, QStringLiteral("StaticText") },
        { 3, QStringLiteral("ProgressBar") },
        { 4, QStringLiteral("Image") },
        { 5, QStringLiteral("Number") },
        { 6, QStringLiteral("DateTime") },
    };
    return map;
}

bool isKnownWidgetElement(const QDomElement& element)
{
    // A missing or non-numeric type converts to 0, which is no key of the map, so the element is
    // rejected.
    return element.tagName() == QLatin1String("widget")
        && widgetKindMap().contains(element.attribute(QStringLiteral("type")).toInt());
}

const QList<QStringList>& widgetKindTable()
{
    static const QList<QStringList> table = [] {
        const QList<QPair<QString, QString>> rows {
            { QStringLiteral("StaticText"), QStringLiteral("://images/designer/plaintextedit.png") },
            { QStringLiteral("Number"), QStringLiteral("://images/designer/lcdnumber.png") },
            { QStringLiteral("Image"), QStringLiteral("://images/designer/insertimage.png") },
            { QStringLiteral("ProgressBar"), QStringLiteral("://images/designer/progress.png") },
            { QStringLiteral("DateTime"), QStringLiteral("://images/designer/datetimeedit.png") },
        };
        QList<QStringList> t;
        for (const auto& row : rows)
            t.append({ row.first, row.second, row.second });
        return t;
    }();
    return table;
}

QList<QStringList>& characterSetTable()
{
    static const QStringList empty { QString(), QString(), QString() };
    static QList<QStringList> table { empty, empty, empty, empty, empty };
    return table;
}

QList<ImageAddress>& imageAddressList()
{
    static QList<ImageAddress> list;
    return list;
}

QVariant objectPropertyByName(QObject* object, const QString& name)
{
    if (!object)
        return QVariant();
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0)
        return QVariant();
    return meta->property(index).read(object);
}

QWidget* findCanvas(QWidget* widget)
{
    // This test comes before the walk, so an unnamed widget is returned even when a "background"
    // lies above it. To find the canvas of a widget that may still be unnamed, start from its
    // parent.
    if (widget && widget->objectName().isEmpty())
        return widget;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("background"))
            return w;
    }
    return nullptr;
}

QWidget* findWidgetByName(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QObject* child : root->children()) {
        // The first child with the name settles the search: if it is no QWidget, the cast gives
        // null and later children are not tried.
        if (child->objectName() == name)
            return qobject_cast<QWidget*>(child);
    }
    return nullptr;
}

QDomElement appendTextElement(QDomDocument* doc, const QString& tag, const QString& text)
{
    QDomElement element = doc->createElement(tag);
    // Null and empty differ here: an empty, non-null text still gets a text node.
    if (!text.isNull())
        element.appendChild(doc->createTextNode(text));
    return element;
}
