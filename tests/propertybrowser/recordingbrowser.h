/*
 * Turns the item callbacks of the browser base class into lines of text in entries, in the order
 * they come, so that a test can compare them as a list.
 */
#ifndef RECORDINGBROWSER_H
#define RECORDINGBROWSER_H

#include "qtabstractpropertybrowser.h"
#include "qtproperty.h"

#include <QStringList>

// A browser that only records what the base tells it.
class RecordingBrowser : public QtAbstractPropertyBrowser
{
public:
    using QtAbstractPropertyBrowser::QtAbstractPropertyBrowser;

    QStringList entries;

    QWidget* editorFor(QtProperty* property, QWidget* parent = nullptr) { return createEditor(property, parent); }

    // Climbs from the item to the top level, putting each parent's name in front, so x inside
    // General gives "General/x". Null gives an empty text.
    static QString path(QtBrowserItem* item)
    {
        QString text;
        for (; item; item = item->parent())
            text = item->property()->propertyName() + (text.isEmpty() ? QString() : QLatin1Char('/') + text);
        return text;
    }

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override
    {
        // A dash stands for no preceding item, as in "+General after -".
        entries << QStringLiteral("+%1 after %2").arg(path(item), afterItem ? path(afterItem) : QStringLiteral("-"));
    }
    void itemRemoved(QtBrowserItem* item) override { entries << QStringLiteral("-%1").arg(path(item)); }
    void itemChanged(QtBrowserItem* item) override { entries << QStringLiteral("*%1").arg(path(item)); }
};

#endif // RECORDINGBROWSER_H
