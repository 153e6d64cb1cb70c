/*
 * Declares the manager for locale properties, which are edited through two enum sub-properties.
 * The private slots listen to the internal enum manager, one for edits and one for sub-properties
 * being destroyed.
 */
#ifndef QTLOCALEPROPERTYMANAGER_H
#define QTLOCALEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QLocale>

class QtEnumPropertyManager;

// A locale with Language and Country choice sub-properties.
class QtLocalePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtLocalePropertyManager(QObject *parent = nullptr);
    ~QtLocalePropertyManager() override;

    // The enum manager stays owned by this object; callers can attach an editor factory to it but
    // must not delete it.
    QtEnumPropertyManager *subEnumPropertyManager() const;
    QLocale value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QLocale &val);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QLocale &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    // Receives sub-property changes, including those setValue makes itself, which it skips.
    void slotEnumChanged(QtProperty *property, int value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    class Private;
    Private *d;
};

#endif
