/*
 * Declares a manager that presents a QPoint as a property with two int properties below it. Edits
 * of a coordinate arrive at slotIntChanged and leave as valueChanged for the whole point.
 */
#ifndef QTPOINTPROPERTYMANAGER_H
#define QTPOINTPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QPoint>

class QtIntPropertyManager;

// A point with X and Y sub-properties.
class QtPointPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtPointPropertyManager(QObject *parent = nullptr);
    ~QtPointPropertyManager() override;

    QtIntPropertyManager *subIntPropertyManager() const;
    // An unknown property gives the point (0, 0).
    QPoint value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QPoint &val);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QPoint &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotIntChanged(QtProperty *property, int value);
    // Keeps the table of sub-properties free of dead pointers.
    void slotPropertyDestroyed(QtProperty *property);

private:
    class Private;
    // Owned; released in the destructor after clear().
    Private *d;
};

#endif
