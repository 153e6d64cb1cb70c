#ifndef QTVARIANTPROPERTY_H
#define QTVARIANTPROPERTY_H

#include "qtproperty.h"

#include <QVariant>

class QtVariantPropertyManager;

// A property of the variant manager: its value and attributes are read and
// written as QVariant.
class QtVariantProperty : public QtProperty
{
public:
    ~QtVariantProperty() override;

    QVariant variantValue() const;
    QVariant variantAttributeValue(const QString &attribute) const;
    int valueType() const;
    int propertyType() const;

    void setValue(const QVariant &value);
    void setAttribute(const QString &attribute, const QVariant &value);

protected:
    explicit QtVariantProperty(QtVariantPropertyManager *manager);

private:
    friend class QtVariantPropertyManager;
    class Private;
    Private *d;
};

#endif
