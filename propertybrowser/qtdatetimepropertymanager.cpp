/*
 * Holds one QDateTime per property and formats it with a pattern read once at construction. There
 * are no bounds, so setValue stores a differing value as given.
 */
#include "qtdatetimepropertymanager.h"

#include "qtproperty.h"
#include "qtpropertybrowserutils.h"

#include <QMap>

class QtDateTimePropertyManager::Private
{
public:
    QString format;
    QMap<const QtProperty *, QDateTime> values;
};

QtDateTimePropertyManager::QtDateTimePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->format = QtPropertyBrowserUtils::localeDateTimeFormat();
}

QtDateTimePropertyManager::~QtDateTimePropertyManager()
{
    // Must come before the delete, because uninitializeProperty still uses d.
    clear();
    delete d;
}

QDateTime QtDateTimePropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QDateTime());
}

QString QtDateTimePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return it->toString(d->format);
}

void QtDateTimePropertyManager::setValue(QtProperty *property, const QDateTime &val)
{
    const auto it = d->values.find(property);
    // QDateTime compares moments, so the same instant given in another time zone counts as
    // unchanged and isn't stored.
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    // The new value is in the map before either signal, so a slot that calls value() gets it.
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtDateTimePropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QDateTime::currentDateTime();
}

void QtDateTimePropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
