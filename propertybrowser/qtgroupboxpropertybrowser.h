#ifndef QTGROUPBOXPROPERTYBROWSER_H
#define QTGROUPBOXPROPERTYBROWSER_H

#include "qtabstractpropertybrowser.h"

class QtGroupBoxPropertyBrowserPrivate;

// Lays properties out in grids: a name and an always open editor per row;
// a property with sub-properties becomes a titled group box.
class QtGroupBoxPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtGroupBoxPropertyBrowser(QWidget* parent = nullptr);
    ~QtGroupBoxPropertyBrowser() override;

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private Q_SLOTS:
    void slotUpdate();
    void slotEditorDestroyed();

private:
    QtGroupBoxPropertyBrowserPrivate* d_ptr;
};

#endif // QTGROUPBOXPROPERTYBROWSER_H
