/*
 * Declares a property manager that adds no fields, signals or setters to its base class and
 * overrides just the value query and the two per-property hooks.
 */
#ifndef QTGROUPPROPERTYMANAGER_H
#define QTGROUPPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

// Properties without a value that only hold sub-properties.
class QtGroupPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtGroupPropertyManager(QObject* parent = nullptr);
    ~QtGroupPropertyManager() override;

protected:
    bool hasValue(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;
};

#endif // QTGROUPPROPERTYMANAGER_H
