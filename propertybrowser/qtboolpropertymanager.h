/*
 * Declares a manager for true or false properties, built on the base class's hooks. Values are
 * read and set through the public methods, while text and icon are derived from them on request.
 */
#ifndef QTBOOLPROPERTYMANAGER_H
#define QTBOOLPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

class QtBoolPropertyManagerPrivate;

class QtBoolPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtBoolPropertyManager(QObject* parent = nullptr);
    ~QtBoolPropertyManager() override;

    bool value(const QtProperty* property) const;

public Q_SLOTS:
    void setValue(QtProperty* property, bool val);

Q_SIGNALS:
    // Carries the new value, so a receiver need not ask the manager for it.
    void valueChanged(QtProperty* property, bool val);

protected:
    QString valueText(const QtProperty* property) const override;
    QIcon valueIcon(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtBoolPropertyManagerPrivate* d_ptr;
};

#endif // QTBOOLPROPERTYMANAGER_H
