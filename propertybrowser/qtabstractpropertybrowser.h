/*
 * Mirrors the property trees of several managers in one widget and leaves the drawing to a
 * subclass. The private slots take the same arguments as the manager signals for insertion,
 * removal, destruction and change, and the pure virtual hooks pass the result on as items. Editors
 * come from factories that are registered one manager at a time.
 */
#ifndef QTABSTRACTPROPERTYBROWSER_H
#define QTABSTRACTPROPERTYBROWSER_H

#include "qtabstracteditorfactory.h"
#include "qtbrowseritem.h"

#include <QWidget>

class QtProperty;
class QtAbstractPropertyManager;
class QtAbstractPropertyBrowserPrivate;

// Base of the property browsers: keeps one item per shown place of every
// property in step with the managers, and makes in-place editors through
// the editor factory registered for a property's manager.
class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyBrowser(QWidget* parent = nullptr);
    ~QtAbstractPropertyBrowser() override;

    QList<QtProperty*> properties() const;
    QList<QtBrowserItem*> items(QtProperty* property) const;
    QtBrowserItem* topLevelItem(QtProperty* property) const;
    QList<QtBrowserItem*> topLevelItems() const;
    void clear();

    // Both arguments share one PropertyManager type, so a factory made for another kind of manager
    // is rejected at compile time. The upcasts then let addFactory work without knowing that type.
    template <class PropertyManager>
    void setFactoryForManager(PropertyManager* manager, QtAbstractEditorFactory<PropertyManager>* factory)
    {
        QtAbstractPropertyManager* abstractManager = manager;
        QtAbstractEditorFactoryBase* abstractFactory = factory;
        // The factory is told of the manager only if addFactory returns true; otherwise it stays
        // unconnected to it.
        if (addFactory(abstractManager, abstractFactory))
            factory->addPropertyManager(manager);
    }

    void unsetFactoryForManager(QtAbstractPropertyManager* manager);

    QtBrowserItem* currentItem() const;
    void setCurrentItem(QtBrowserItem* item);

Q_SIGNALS:
    void currentItemChanged(QtBrowserItem* current);

public Q_SLOTS:
    QtBrowserItem* addProperty(QtProperty* property);
    QtBrowserItem* insertProperty(QtProperty* property, QtProperty* afterProperty);
    void removeProperty(QtProperty* property);

protected:
    // A concrete view must implement these three hooks, as they are its only notice of item
    // changes.
    virtual void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) = 0;
    virtual void itemRemoved(QtBrowserItem* item) = 0;
    virtual void itemChanged(QtBrowserItem* item) = 0;
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent);

private Q_SLOTS:
    void slotPropertyInserted(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    void slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty);
    void slotPropertyDestroyed(QtProperty* property);
    void slotPropertyDataChanged(QtProperty* property);

private:
    bool addFactory(QtAbstractPropertyManager* manager, QtAbstractEditorFactoryBase* factory);

    // The private class also has friend access to QtBrowserItem, whose constructor and destructor
    // are private.
    friend class QtAbstractPropertyBrowserPrivate;
    QtAbstractPropertyBrowserPrivate* d_ptr;
};

#endif // QTABSTRACTPROPERTYBROWSER_H
