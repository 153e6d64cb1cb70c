/*
 * Keeps a double with its bounds, step and decimals for each property. The getters read the entry,
 * the slots change it, and a signal for each kind of change lets editors follow.
 */
#ifndef QTDOUBLEPROPERTYMANAGER_H
#define QTDOUBLEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

class QtDoublePropertyManagerPrivate;

class QtDoublePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDoublePropertyManager(QObject* parent = nullptr);
    ~QtDoublePropertyManager() override;

    double value(const QtProperty* property) const;
    double minimum(const QtProperty* property) const;
    double maximum(const QtProperty* property) const;
    double singleStep(const QtProperty* property) const;
    int decimals(const QtProperty* property) const;

public Q_SLOTS:
    void setValue(QtProperty* property, double val);
    void setMinimum(QtProperty* property, double minVal);
    void setMaximum(QtProperty* property, double maxVal);
    void setRange(QtProperty* property, double minVal, double maxVal);
    void setSingleStep(QtProperty* property, double step);
    // Takes 0 to 13 decimals and moves other numbers to the nearer end; an unknown property is
    // ignored.
    void setDecimals(QtProperty* property, int prec);

Q_SIGNALS:
    void valueChanged(QtProperty* property, double val);
    void rangeChanged(QtProperty* property, double minVal, double maxVal);
    void singleStepChanged(QtProperty* property, double step);
    // Carries the limited count and is emitted before propertyChanged, so open editors are updated
    // before the browsers redraw.
    void decimalsChanged(QtProperty* property, int prec);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    QtDoublePropertyManagerPrivate* d_ptr;
};

#endif // QTDOUBLEPROPERTYMANAGER_H
