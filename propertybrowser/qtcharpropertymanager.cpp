/*
 * Stores one QChar per property in a map, with an entry made by initializeProperty and dropped by
 * uninitializeProperty; setValue acts on properties that have an entry.
 */
#include "qtcharpropertymanager.h"

#include "qtproperty.h"

#include <QMap>

class QtCharPropertyManager::Private
{
public:
    QMap<const QtProperty *, QChar> values;
};

QtCharPropertyManager::QtCharPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
}

QtCharPropertyManager::~QtCharPropertyManager()
{
    // Done here, before delete d, because virtual calls from the base destructor no longer reach
    // uninitializeProperty.
    clear();
    delete d;
}

QChar QtCharPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QChar());
}

QString QtCharPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    // A null QChar gives empty text instead of a string holding U+0000.
    return (it->isNull() ? QString() : QString(*it));
}

void QtCharPropertyManager::setValue(QtProperty *property, const QChar &val)
{
    const auto it = d->values.find(property);
    // Stopping on an equal value keeps an editor and the manager from echoing one change back and
    // forth.
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtCharPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QChar();
}

void QtCharPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
