/*
 * Keeps the live guards in one singly linked list headed by s_first, so that a property's
 * destruction can reach the guards watching it without knowing who created them.
 */
#include "qtpropertyguard.h"

QtPropertyGuard* QtPropertyGuard::s_first = nullptr;

QtPropertyGuard::QtPropertyGuard(QtProperty* property)
    : m_property(property), m_next(s_first)
{
    s_first = this;
}

QtPropertyGuard::~QtPropertyGuard()
{
    // Guards are nested on the stack, so this one is normally first.
    QtPropertyGuard** link = &s_first;
    // Walking by link address unlinks the head and a middle guard in the same way.
    while (*link && *link != this)
        link = &(*link)->m_next;
    if (*link)
        *link = m_next;
}

void QtPropertyGuard::propertyDeleted(const QtProperty* property)
{
    for (QtPropertyGuard* guard = s_first; guard; guard = guard->m_next) {
        if (guard->m_property == property)
            guard->m_property = nullptr;
    }
}
