/*
 * Interface of a manager for int masks whose bits follow the order of the flag names: the first
 * name is bit 0, the second bit 1. Set the names before the mask, since setValue refuses bits that
 * have no name. A property that is not managed reads as 0 with no names.
 */
#ifndef QTFLAGPROPERTYMANAGER_H
#define QTFLAGPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QStringList>

class QtBoolPropertyManager;

// A bit mask over named flags, each flag shown as a bool sub-property.
class QtFlagPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtFlagPropertyManager(QObject *parent = nullptr);
    ~QtFlagPropertyManager() override;

    // The returned manager is a child of this one and is deleted with it.
    QtBoolPropertyManager *subBoolPropertyManager() const;
    int value(const QtProperty *property) const;
    QStringList flagNames(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, int val);
    void setFlagNames(QtProperty *property, const QStringList &names);

Q_SIGNALS:
    // setFlagNames sends this too, with 0, after the new rows are in place.
    void valueChanged(QtProperty *property, int val);
    void flagNamesChanged(QtProperty *property, const QStringList &names);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotBoolChanged(QtProperty *property, bool value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    void deleteFlags(QtProperty *property);

    class Private;
    Private *d;
};

#endif
