/*
 * Keeps one key sequence per property in a map. An entry exists from initializeProperty until
 * uninitializeProperty, and setValue changes entries but does not create them.
 */
#include "qtkeysequencepropertymanager.h"

#include "qtproperty.h"

#include <QMap>

class QtKeySequencePropertyManager::Private
{
public:
    QMap<const QtProperty *, QKeySequence> values;
};

QtKeySequencePropertyManager::QtKeySequencePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
}

QtKeySequencePropertyManager::~QtKeySequencePropertyManager()
{
    // Run while d still exists, because uninitializeProperty removes entries from it.
    clear();
    delete d;
}

QKeySequence QtKeySequencePropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QKeySequence());
}

QString QtKeySequencePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return it->toString(QKeySequence::NativeText);
}

void QtKeySequencePropertyManager::setValue(QtProperty *property, const QKeySequence &val)
{
    // An unknown property or an equal sequence ends here without a signal, which also stops echoes
    // between editor and manager.
    const auto it = d->values.find(property);
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    // The new sequence is already stored, so a slot that calls value() reads it.
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtKeySequencePropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QKeySequence();
}

void QtKeySequencePropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
