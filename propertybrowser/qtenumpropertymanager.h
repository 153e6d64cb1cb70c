/*
 * Interface of a manager whose value is an int index into a string list held per property. Reads
 * for an unmanaged property give -1 or an empty container, and writes to one do nothing. Connect
 * to valueChanged to follow the index.
 */
#ifndef QTENUMPROPERTYMANAGER_H
#define QTENUMPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QIcon>
#include <QMap>
#include <QStringList>

// An index into a list of names, with an optional icon per index.
class QtEnumPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtEnumPropertyManager(QObject *parent = nullptr);
    ~QtEnumPropertyManager() override;

    int value(const QtProperty *property) const;
    QStringList enumNames(const QtProperty *property) const;
    QMap<int, QIcon> enumIcons(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, int val);
    void setEnumNames(QtProperty *property, const QStringList &names);
    // Does not compare with the icons already held, so each call on a managed property emits.
    void setEnumIcons(QtProperty *property, const QMap<int, QIcon> &icons);

Q_SIGNALS:
    // Also sent by setEnumNames, with 0 or, for an empty list, -1, even when the index was the
    // same before.
    void valueChanged(QtProperty *property, int val);
    void enumNamesChanged(QtProperty *property, const QStringList &names);
    void enumIconsChanged(QtProperty *property, const QMap<int, QIcon> &icons);

protected:
    QString valueText(const QtProperty *property) const override;
    QIcon valueIcon(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    Private *d;
};

#endif
