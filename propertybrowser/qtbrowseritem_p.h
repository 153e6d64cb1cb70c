/*
 * Holds the data behind one browser item. Browser, property and parent are fixed at construction,
 * so an item cannot be moved; only the child list changes later.
 */
#ifndef QTBROWSERITEM_P_H
#define QTBROWSERITEM_P_H

#include "qtbrowseritem.h"

class QtBrowserItemPrivate
{
public:
    QtBrowserItemPrivate(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent,
                         QtBrowserItem* owner)
        : browser(browser), property(property), parent(parent), q_ptr(owner)
    {
    }

    QtAbstractPropertyBrowser* const browser;
    QtProperty* const property;
    QtBrowserItem* const parent;
    QtBrowserItem* const q_ptr;
    QList<QtBrowserItem*> children;
};

#endif // QTBROWSERITEM_P_H
