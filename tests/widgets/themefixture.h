#ifndef WIDGETS_THEMEFIXTURE_H
#define WIDGETS_THEMEFIXTURE_H

#include <QDomDocument>
#include <QMap>
#include <QStringList>

#include "editor/canvas.h"
#include "widgets/widgetfactory.h"

// Fills the canvas from a theme document the way the editor's open does.
inline void loadTheme(Canvas* canvas, const QDomDocument& doc, bool newIds = false)
{
    const QDomElement root = doc.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("widgetParent") && e.attribute(QStringLiteral("type")).toInt() == 1)
            canvas->loadXml(e);
        else if (e.tagName() == QLatin1String("widget"))
            createWidgetFromXml(e.attribute(QStringLiteral("type")).toInt(), widgetParentFor(canvas, e), e,
                                newIds, false);
    }
}

// The canvas written as a theme document the way the editor's save does.
inline QDomDocument saveTheme(Canvas* canvas)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    canvas->saveXml(&doc, &root);
    for (QObject* child : canvas->children())
        writeWidgetXml(child, &doc, &root);
    return doc;
}

// An element tree as text with the attributes sorted, so that two trees
// compare equal whatever order their attributes were written in.
inline QString canonical(const QDomElement& e, int depth = 0)
{
    QString out = QString(depth * 2, QLatin1Char(' ')) + e.tagName();
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.insert(map.item(i).nodeName(), map.item(i).nodeValue());
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        out += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value());
    if (e.firstChildElement().isNull()) {
        out += QStringLiteral(" [") + e.text() + QStringLiteral("]\n");
        return out;
    }
    out += QLatin1Char('\n');
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out += canonical(c, depth + 1);
    return out;
}

inline QDomDocument parseXml(const QString& text)
{
    QDomDocument doc;
    doc.setContent(text);
    return doc;
}

#endif // WIDGETS_THEMEFIXTURE_H
