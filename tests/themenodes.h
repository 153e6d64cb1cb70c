#ifndef TESTS_THEMENODES_H
#define TESTS_THEMENODES_H

#include <QByteArray>
#include <QDomDocument>
#include <QDomNamedNodeMap>

// Nodes of the tree at node: elements, attributes, texts, comments and
// processing instructions, counted from the DOM.
inline int domNodeCount(const QDomNode &node)
{
    int count = 1 + (node.isElement() ? node.attributes().count() : 0);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        count += domNodeCount(child);
    return count;
}

// The theme text with empty elements added at the end of its root, so that
// the root's tree holds nodes nodes. With attributes all but at most the
// first of them carry one attribute, so the last node is an attribute.
inline QByteArray paddedToNodes(const QByteArray &text, int nodes, bool attributes)
{
    QDomDocument doc;
    doc.setContent(text);
    const int missing = nodes - domNodeCount(doc.documentElement());
    const QByteArray filler = attributes
        ? QByteArray(missing % 2 ? "<a/>" : "") + QByteArray("<b c=\"1\"/>").repeated(missing / 2)
        : QByteArray("<a/>").repeated(missing);
    const int end = text.lastIndexOf("</");
    return text.left(end) + filler + text.mid(end);
}

#endif // TESTS_THEMENODES_H
