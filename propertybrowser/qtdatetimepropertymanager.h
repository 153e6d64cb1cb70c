/*
 * Gives each property a date and time without limits, starting at the current moment, and reports
 * changes through valueChanged.
 */
#ifndef QTDATETIMEPROPERTYMANAGER_H
#define QTDATETIMEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QDateTime>

// A date and time, shown in the locale's formats.
class QtDateTimePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtDateTimePropertyManager(QObject *parent = nullptr);
    ~QtDateTimePropertyManager() override;

    // Returns an invalid QDateTime for a property without an entry.
    QDateTime value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QDateTime &val);

Q_SIGNALS:
    // Emitted only when the new value differs from the stored one.
    void valueChanged(QtProperty *property, const QDateTime &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    Private *d;
};

#endif
