/*
 * Owns a set of properties and runs each one through creation, setup, teardown and removal.
 * addPropertyToManager builds a property and lets the subclass attach its data, while
 * propertyBeingDeleted undoes this when the property dies. The set decides whether a property
 * still belongs here.
 */
#include "qtabstractpropertymanager.h"

#include "qtproperty.h"

class QtAbstractPropertyManagerPrivate
{
public:
    explicit QtAbstractPropertyManagerPrivate(QtAbstractPropertyManager* owner) : q_ptr(owner) {}

    QtAbstractPropertyManager* q_ptr;
    QSet<QtProperty*> managerPropertySet;
};

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject* parent)
    : QObject(parent), d_ptr(new QtAbstractPropertyManagerPrivate(this))
{
}

QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    // Virtual calls no longer reach a subclass at this point, so a subclass that keeps data per
    // property has to call clear() in its own destructor.
    clear();
    delete d_ptr;
}

QSet<QtProperty*> QtAbstractPropertyManager::properties() const
{
    return d_ptr->managerPropertySet;
}

void QtAbstractPropertyManager::clear()
{
    // The first element is fetched anew each time, because deleting a property shrinks the set
    // through propertyBeingDeleted.
    while (!d_ptr->managerPropertySet.isEmpty())
        delete *d_ptr->managerPropertySet.cbegin();
}

QtProperty* QtAbstractPropertyManager::addPropertyToManager(const QString& name)
{
    QtProperty* property = createProperty();
    if (!property)
        return nullptr;
    property->setPropertyName(name);
    // Joining the set first lets initializeProperty already find the property in properties().
    d_ptr->managerPropertySet.insert(property);
    initializeProperty(property);
    return property;
}

bool QtAbstractPropertyManager::hasValue(const QtProperty*) const
{
    return true;
}

QIcon QtAbstractPropertyManager::valueIcon(const QtProperty*) const
{
    return QIcon();
}

QString QtAbstractPropertyManager::valueText(const QtProperty*) const
{
    return QString();
}

void QtAbstractPropertyManager::uninitializeProperty(QtProperty*)
{
}

QtProperty* QtAbstractPropertyManager::createProperty()
{
    return new QtProperty(this);
}

void QtAbstractPropertyManager::propertyBeingDeleted(QtProperty* property)
{
    if (!d_ptr->managerPropertySet.contains(property))
        return;
    // Listeners hear of the destruction while the subclass still holds the value; only then are
    // the data and the set entry dropped.
    emit propertyDestroyed(property);
    uninitializeProperty(property);
    d_ptr->managerPropertySet.remove(property);
}
