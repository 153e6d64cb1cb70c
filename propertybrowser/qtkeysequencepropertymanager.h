/*
 * Declares the manager that stores a key sequence for each property and reports changes through
 * valueChanged.
 */
#ifndef QTKEYSEQUENCEPROPERTYMANAGER_H
#define QTKEYSEQUENCEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QKeySequence>

// A key sequence, shown with the platform's key names.
class QtKeySequencePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtKeySequencePropertyManager(QObject *parent = nullptr);
    ~QtKeySequencePropertyManager() override;

    // Returns an empty sequence for a property this manager does not hold.
    QKeySequence value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QKeySequence &val);

Q_SIGNALS:
    // Emitted only on a real change, after the base class's propertyChanged.
    void valueChanged(QtProperty *property, const QKeySequence &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    // Owned by the manager and deleted in its destructor.
    Private *d;
};

#endif
