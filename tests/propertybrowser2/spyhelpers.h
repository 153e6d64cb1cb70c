#ifndef SPYHELPERS_H
#define SPYHELPERS_H

#include "qtproperty.h"

#include <QMetaType>
#include <QVariant>

// Lets QSignalSpy record the framework's property pointers.
inline void registerPropertyPointer()
{
    qRegisterMetaType<QtProperty *>("QtProperty*");
}

inline QtProperty *spyProperty(const QVariant &v)
{
    return *static_cast<QtProperty *const *>(v.constData());
}

#endif
