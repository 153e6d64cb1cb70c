/*
 * Keeps a time for each property of the manager and turns it into text with a format read from the
 * locale once, in the constructor. An entry is made by initializeProperty() and dropped by
 * uninitializeProperty(); setValue() changes existing entries and adds none. A property without an
 * entry reads as a null time and an empty text.
 */
#include "qttimepropertymanager.h"

#include "qtproperty.h"
#include "qtpropertybrowserutils.h"

#include <QMap>

class QtTimePropertyManager::Private
{
public:
    QString format;
    QMap<const QtProperty *, QTime> values;
};

QtTimePropertyManager::QtTimePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->format = QtPropertyBrowserUtils::localeTimeFormat();
}

QtTimePropertyManager::~QtTimePropertyManager()
{
    // clear() needs d and this class's uninitializeProperty(), and neither is there any more in
    // the base destructor.
    clear();
    delete d;
}

QTime QtTimePropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QTime());
}

QString QtTimePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return it->toString(d->format);
}

void QtTimePropertyManager::setValue(QtProperty *property, const QTime &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    // The new time is stored before the signals, so a receiver that calls value() reads it.
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtTimePropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QTime::currentTime();
}

void QtTimePropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
