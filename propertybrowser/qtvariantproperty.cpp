/*
 * Forwards each read and write of a variant property to the manager given at construction, naming
 * itself as the property. The object stores only that manager's pointer: values, types and
 * attributes live in the manager, so these calls need it to be alive.
 */
#include "qtvariantproperty.h"

#include "qtvariantpropertymanager.h"

class QtVariantProperty::Private
{
public:
    QtVariantPropertyManager *manager = nullptr;
};

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager *manager)
    : QtProperty(manager), d(new Private)
{
    d->manager = manager;
}

QtVariantProperty::~QtVariantProperty()
{
    delete d;
}

QVariant QtVariantProperty::variantValue() const
{
    return d->manager->variantValue(this);
}

QVariant QtVariantProperty::variantAttributeValue(const QString &attribute) const
{
    return d->manager->variantAttributeValue(this, attribute);
}

int QtVariantProperty::valueType() const
{
    return d->manager->valueType(this);
}

int QtVariantProperty::propertyType() const
{
    return d->manager->propertyType(this);
}

void QtVariantProperty::setValue(const QVariant &value)
{
    d->manager->setValue(this, value);
}

void QtVariantProperty::setAttribute(const QString &attribute, const QVariant &value)
{
    d->manager->setAttribute(this, attribute, value);
}
