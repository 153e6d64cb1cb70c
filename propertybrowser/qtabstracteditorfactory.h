/*
 * Keeps a set of managers of one type and creates editors for their properties. Adding a manager
 * connects it through the subclass's connectPropertyManager and watches its destroyed signal;
 * removal undoes both. The browser's breakConnection ends in the same removal, while a manager
 * that dies is just dropped from the set.
 */
#ifndef QTABSTRACTEDITORFACTORY_H
#define QTABSTRACTEDITORFACTORY_H

#include "qtabstracteditorfactorybase.h"
#include "qtproperty.h"

#include <QSet>

// An editor factory bound to one manager type: keeps the managers it
// serves and routes editor requests to the typed createEditor.
template <class PropertyManager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject* parent) : QtAbstractEditorFactoryBase(parent) {}

    QWidget* createEditor(QtProperty* property, QWidget* parent) override
    {
        for (PropertyManager* manager : qAsConst(m_managers)) {
            // Finds the typed manager by comparing addresses, which needs no cast down from the
            // property's manager.
            if (manager == property->propertyManager())
                return createEditor(manager, property, parent);
        }
        return nullptr;
    }

    void addPropertyManager(PropertyManager* manager)
    {
        if (m_managers.contains(manager))
            return;
        m_managers.insert(manager);
        connectPropertyManager(manager);
        // Connected by name because a class template cannot have Q_OBJECT; the slot is declared in
        // the base class.
        connect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
    }

    void removePropertyManager(PropertyManager* manager)
    {
        if (!m_managers.contains(manager))
            return;
        disconnect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
        disconnectPropertyManager(manager);
        m_managers.remove(manager);
    }

    QSet<PropertyManager*> propertyManagers() const { return m_managers; }

    // Asks the served managers rather than the property: an editor may
    // outlive its property, and then nobody holds it any more.
    PropertyManager* managerForProperty(QtProperty* property) const
    {
        for (PropertyManager* served : m_managers) {
            // The property is compared as an address and not read, so a pointer to a deleted one
            // may be passed.
            if (served->properties().contains(property))
                return served;
        }
        return nullptr;
    }

protected:
    virtual void connectPropertyManager(PropertyManager* manager) = 0;
    virtual QWidget* createEditor(PropertyManager* manager, QtProperty* property, QWidget* parent) = 0;
    virtual void disconnectPropertyManager(PropertyManager* manager) = 0;

    void breakConnection(QtAbstractPropertyManager* manager) override
    {
        for (PropertyManager* served : qAsConst(m_managers)) {
            if (served == manager) {
                // The removal changes the set being walked, so the loop must end here.
                removePropertyManager(served);
                return;
            }
        }
    }

    void managerDestroyed(QObject* manager) override
    {
        for (PropertyManager* served : qAsConst(m_managers)) {
            if (static_cast<QObject*>(served) == manager) {
                // By the time destroyed() arrives the manager is a bare QObject, so it is matched
                // by address and disconnectPropertyManager is not called on it.
                m_managers.remove(served);
                return;
            }
        }
    }

private:
    QSet<PropertyManager*> m_managers;
};

#endif // QTABSTRACTEDITORFACTORY_H
