/*
 * Declares a manager that stores a QTime per property, reports changes by signal and supplies the
 * text to show for it.
 */
#ifndef QTTIMEPROPERTYMANAGER_H
#define QTTIMEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QTime>

// A time of day, shown in the locale's long time format.
class QtTimePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtTimePropertyManager(QObject *parent = nullptr);
    ~QtTimePropertyManager() override;

    // Gives a null QTime for a property this manager does not hold.
    QTime value(const QtProperty *property) const;

public Q_SLOTS:
    // Ignores unknown properties and unchanged values.
    void setValue(QtProperty *property, const QTime &val);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QTime &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    Private *d;
};

#endif
