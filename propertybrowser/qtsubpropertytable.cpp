/*
 * Maps each property to its children by kind, and each child back to its property and kind. The
 * two maps must change together: record fills both, while removeProperty and forgetSub clear them.
 */
#include "qtsubpropertytable.h"

#include "qtproperty.h"

QtSubPropertyTable::QtSubPropertyTable(int kinds)
    : m_kinds(kinds)
{
}

// The kind must lie in 0..m_kinds-1, as it is not checked. With two kinds, recording kind 1 first
// gives the slots null, child.
void QtSubPropertyTable::record(QtProperty *property, int kind, QtProperty *sub)
{
    auto it = m_subs.find(property);
    if (it == m_subs.end())
        it = m_subs.insert(property, QVector<QtProperty *>(m_kinds, nullptr));
    (*it)[kind] = sub;
    m_owners[sub] = qMakePair(property, kind);
}

QtProperty *QtSubPropertyTable::sub(const QtProperty *property, int kind) const
{
    const auto it = m_subs.constFind(property);
    return it == m_subs.constEnd() ? nullptr : it->at(kind);
}

// Leaves *kind untouched when the child is unknown.
QtProperty *QtSubPropertyTable::owner(const QtProperty *sub, int *kind) const
{
    const auto it = m_owners.constFind(sub);
    if (it == m_owners.constEnd())
        return nullptr;
    if (kind)
        *kind = it->second;
    return it->first;
}

QList<QtProperty *> QtSubPropertyTable::properties() const
{
    QList<QtProperty *> result;
    for (auto it = m_subs.constBegin(); it != m_subs.constEnd(); ++it)
        result.append(const_cast<QtProperty *>(it.key()));
    return result;
}

void QtSubPropertyTable::removeProperty(const QtProperty *property)
{
    const QVector<QtProperty *> subs = m_subs.take(property);
    for (QtProperty *sub : subs) {
        if (!sub)
            continue;
        // Both maps drop the child before it is deleted, so a forgetSub call during the deletion
        // finds nothing to do.
        m_owners.remove(sub);
        delete sub;
    }
}

void QtSubPropertyTable::forgetSub(const QtProperty *sub)
{
    const auto it = m_owners.find(sub);
    if (it == m_owners.end())
        return;
    auto subs = m_subs.find(it->first);
    if (subs != m_subs.end())
        (*subs)[it->second] = nullptr;
    // Comes last, because the lines above still read the entry through it.
    m_owners.erase(it);
}
