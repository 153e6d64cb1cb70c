#ifndef QTVALUECHANGE_P_H
#define QTVALUECHANGE_P_H

#include "qtabstractpropertymanager.h"
#include "qtpropertyguard.h"

// Announces a stored value: propertyChanged, then the typed valueChanged
// with the stored value. A receiver of the first signal may delete the
// property; the second is then not sent.
template <class Manager, class Value>
void qtAnnounceValue(Manager* manager, QtProperty* property, const Value& stored)
{
    QtPropertyGuard guard(property);
    const Value value = stored;
    emit manager->propertyChanged(property);
    if (guard.isAlive())
        emit manager->valueChanged(property, value);
}

#endif // QTVALUECHANGE_P_H
