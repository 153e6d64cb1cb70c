#ifndef QTBROWSERITEM_H
#define QTBROWSERITEM_H

#include <QList>

class QtProperty;
class QtAbstractPropertyBrowser;
class QtBrowserItemPrivate;

// One place where a property is shown in one browser. Only the browser
// creates and deletes items.
class QtBrowserItem
{
public:
    QtProperty* property() const;
    QtBrowserItem* parent() const;
    QList<QtBrowserItem*> children() const;
    QtAbstractPropertyBrowser* browser() const;

private:
    Q_DISABLE_COPY(QtBrowserItem)
    explicit QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent);
    ~QtBrowserItem();
    QtBrowserItemPrivate* d_ptr;
    friend class QtAbstractPropertyBrowserPrivate;
};

#endif // QTBROWSERITEM_H
