/*
 * Keeps a date property's value and limits behind getters, slots and change signals. Setting a
 * limit can move the value as well, in which case rangeChanged is emitted before valueChanged.
 */
#ifndef QTDATEPROPERTYMANAGER_H
#define QTDATEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QDate>

// A date bounded by a minimum and a maximum, shown in the locale's short
// date format.
class QtDatePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDatePropertyManager(QObject *parent = nullptr);
    ~QtDatePropertyManager() override;

    // Returns an invalid QDate for a property this manager doesn't hold; the two getters below do
    // the same.
    QDate value(const QtProperty *property) const;
    QDate minimum(const QtProperty *property) const;
    QDate maximum(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QDate &val);
    void setMinimum(QtProperty *property, const QDate &minVal);
    void setMaximum(QtProperty *property, const QDate &maxVal);
    void setRange(QtProperty *property, const QDate &minVal, const QDate &maxVal);

Q_SIGNALS:
    // Carries the date as stored, after clamping, which can differ from the one passed to
    // setValue.
    void valueChanged(QtProperty *property, const QDate &val);
    void rangeChanged(QtProperty *property, const QDate &minVal, const QDate &maxVal);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    void changeRange(QtProperty *property, const QDate &minVal, const QDate &maxVal);

    class Private;
    Private *d;
};

#endif
