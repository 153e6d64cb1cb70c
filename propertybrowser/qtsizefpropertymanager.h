/*
 * Declares a property manager whose QSizeF value can be set whole or through its child properties.
 * Setters act only on properties the manager has an entry for, and signals follow only when
 * something stored has changed.
 */
#ifndef QTSIZEFPROPERTYMANAGER_H
#define QTSIZEFPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QSizeF>

class QtDoublePropertyManager;

// A floating-point size with Width and Height sub-properties, bounded by a range, with a number of decimals.
class QtSizeFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizeFPropertyManager(QObject *parent = nullptr);
    ~QtSizeFPropertyManager() override;

    // The returned manager belongs to this object and holds the Width and Height children.
    QtDoublePropertyManager *subDoublePropertyManager() const;
    QSizeF value(const QtProperty *property) const;
    QSizeF minimum(const QtProperty *property) const;
    QSizeF maximum(const QtProperty *property) const;
    int decimals(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QSizeF &val);
    void setMinimum(QtProperty *property, const QSizeF &minVal);
    void setMaximum(QtProperty *property, const QSizeF &maxVal);
    // The two sizes may come in either order, even mixed: each dimension is sorted on its own.
    void setRange(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal);
    void setDecimals(QtProperty *property, int prec);

Q_SIGNALS:
    // Carries the stored size after clamping, which can differ from the one passed to setValue.
    void valueChanged(QtProperty *property, const QSizeF &val);
    // Comes before valueChanged when a new bound also moves the value.
    void rangeChanged(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal);
    // Carries the precision after it is limited to 0..13.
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
