/*
 * Gives read access to an item's place in the tree by forwarding to its private data, which the
 * item creates and deletes with itself.
 */
#include "qtbrowseritem.h"

#include "qtbrowseritem_p.h"

QtBrowserItem::QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent)
    : d_ptr(new QtBrowserItemPrivate(browser, property, parent, this))
{
}

QtBrowserItem::~QtBrowserItem()
{
    delete d_ptr;
}

QtProperty* QtBrowserItem::property() const { return d_ptr->property; }
QtBrowserItem* QtBrowserItem::parent() const { return d_ptr->parent; }
// Returns a list by value, so changing it leaves the tree untouched.
QList<QtBrowserItem*> QtBrowserItem::children() const { return d_ptr->children; }
QtAbstractPropertyBrowser* QtBrowserItem::browser() const { return d_ptr->browser; }
