/*
 * Declares a manager that shows a QPointF as one property with two double properties below it. A
 * change can enter through setValue or through a single coordinate, and in both cases valueChanged
 * reports the whole point.
 */
#ifndef QTPOINTFPROPERTYMANAGER_H
#define QTPOINTFPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QPointF>

class QtDoublePropertyManager;

// A floating-point point with X and Y sub-properties and a number of decimals.
class QtPointFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtPointFPropertyManager(QObject *parent = nullptr);
    ~QtPointFPropertyManager() override;

    // Gives access to the manager of the coordinates, for instance to attach an editor factory; it
    // stays owned by this object.
    QtDoublePropertyManager *subDoublePropertyManager() const;
    QPointF value(const QtProperty *property) const;
    // Returns 0 for an unknown property.
    int decimals(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QPointF &val);
    // Limits prec to 0 through 13.
    void setDecimals(QtProperty *property, int prec);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QPointF &val);
    void decimalsChanged(QtProperty *property, int prec);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotDoubleChanged(QtProperty *property, double value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    class Private;
    Private *d;
};

#endif
