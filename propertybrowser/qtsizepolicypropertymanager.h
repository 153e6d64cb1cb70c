/*
 * Declares a manager that spreads each QSizePolicy over children held by an enum and an integer
 * sub-manager. Writes to the whole value and edits of a child both end in setValue.
 */
#ifndef QTSIZEPOLICYPROPERTYMANAGER_H
#define QTSIZEPOLICYPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QSizePolicy>

class QtEnumPropertyManager;
class QtIntPropertyManager;

// A size policy with two policy choices and two stretch sub-properties.
class QtSizePolicyPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizePolicyPropertyManager(QObject *parent = nullptr);
    ~QtSizePolicyPropertyManager() override;

    // Both sub-managers are owned by this object.
    QtIntPropertyManager *subIntPropertyManager() const;
    QtEnumPropertyManager *subEnumPropertyManager() const;
    QSizePolicy value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QSizePolicy &val);

Q_SIGNALS:
    // Emitted after the children have been updated and after propertyChanged.
    void valueChanged(QtProperty *property, const QSizePolicy &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotIntChanged(QtProperty *property, int value);
    void slotEnumChanged(QtProperty *property, int value);
    // Serves both sub-managers, since one table records the children of each.
    void slotPropertyDestroyed(QtProperty *property);

private:
    class Private;
    Private *d;
};

#endif
