/*
 * Implements the nodes of the property tree. Every link is stored on both sides, in the parent's
 * ordered list and in the child's set of parents, and insertion, removal and destruction have to
 * update both. Questions about the value go to the manager, which also emits the signals for
 * changed texts, flags and links.
 */
#include "qtproperty.h"

#include "qtabstractpropertymanager.h"
#include "qtpropertyguard.h"

#include <QSet>

class QtPropertyPrivate
{
public:
    explicit QtPropertyPrivate(QtProperty* owner, QtAbstractPropertyManager* manager)
        : q_ptr(owner), manager(manager)
    {
    }

    QtProperty* q_ptr;
    // A set, because one property may hang below several parents.
    QSet<QtProperty*> parentProperties;
    // In display order and free of duplicates, which insertSubProperty refuses.
    QList<QtProperty*> subPropertyList;
    QString valueToolTip;
    QString descriptionToolTip;
    QString statusTip;
    QString whatsThis;
    QString name;
    bool enabled = true;
    bool modified = false;
    QtAbstractPropertyManager* const manager;
};

QtProperty::QtProperty(QtAbstractPropertyManager* manager)
    : d_ptr(new QtPropertyPrivate(this, manager))
{
}

QtProperty::~QtProperty()
{
    // Comes first, so that guards held further up the call stack report the property as dead when
    // control returns to them.
    QtPropertyGuard::propertyDeleted(this);
    // A copy, since a parent deleted by a receiver takes itself out of the original set during the
    // loop.
    const QSet<QtProperty*> parents = d_ptr->parentProperties;
    for (QtProperty* parent : parents) {
        // A receiver may have deleted a parent meanwhile; it unlinked itself.
        if (d_ptr->parentProperties.contains(parent))
            emit parent->d_ptr->manager->propertyRemoved(this, parent);
    }

    // The remaining links are still in place during this call and are cut only below.
    d_ptr->manager->propertyBeingDeleted(this);

    // Sub-properties are unlinked but not deleted, as they belong to their own managers.
    for (QtProperty* sub : qAsConst(d_ptr->subPropertyList))
        sub->d_ptr->parentProperties.remove(this);
    for (QtProperty* parent : qAsConst(d_ptr->parentProperties))
        parent->d_ptr->subPropertyList.removeAll(this);

    delete d_ptr;
}

QList<QtProperty*> QtProperty::subProperties() const { return d_ptr->subPropertyList; }
QtAbstractPropertyManager* QtProperty::propertyManager() const { return d_ptr->manager; }
QString QtProperty::valueToolTip() const { return d_ptr->valueToolTip; }
QString QtProperty::descriptionToolTip() const { return d_ptr->descriptionToolTip; }
QString QtProperty::statusTip() const { return d_ptr->statusTip; }
QString QtProperty::whatsThis() const { return d_ptr->whatsThis; }
QString QtProperty::propertyName() const { return d_ptr->name; }
bool QtProperty::isEnabled() const { return d_ptr->enabled; }
bool QtProperty::isModified() const { return d_ptr->modified; }
bool QtProperty::hasValue() const { return d_ptr->manager->hasValue(this); }
QIcon QtProperty::valueIcon() const { return d_ptr->manager->valueIcon(this); }
QString QtProperty::valueText() const { return d_ptr->manager->valueText(this); }

namespace {
// Returns true only for a real change, so setting the same text twice emits one signal.
template <class T>
bool storeIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void QtProperty::setValueToolTip(const QString& text)
{
    if (storeIfChanged(d_ptr->valueToolTip, text))
        propertyChanged();
}

void QtProperty::setDescriptionToolTip(const QString& text)
{
    if (storeIfChanged(d_ptr->descriptionToolTip, text))
        propertyChanged();
}

void QtProperty::setStatusTip(const QString& text)
{
    if (storeIfChanged(d_ptr->statusTip, text))
        propertyChanged();
}

void QtProperty::setWhatsThis(const QString& text)
{
    if (storeIfChanged(d_ptr->whatsThis, text))
        propertyChanged();
}

void QtProperty::setPropertyName(const QString& text)
{
    if (storeIfChanged(d_ptr->name, text))
        propertyChanged();
}

void QtProperty::setEnabled(bool enable)
{
    if (storeIfChanged(d_ptr->enabled, enable))
        propertyChanged();
}

void QtProperty::setModified(bool modified)
{
    if (storeIfChanged(d_ptr->modified, modified))
        propertyChanged();
}

void QtProperty::addSubProperty(QtProperty* property)
{
    // An empty list gives null, which insertSubProperty takes as the front, the same place as the
    // end here.
    QtProperty* after = d_ptr->subPropertyList.isEmpty() ? nullptr : d_ptr->subPropertyList.last();
    insertSubProperty(property, after);
}

void QtProperty::insertSubProperty(QtProperty* property, QtProperty* afterProperty)
{
    if (!property || property == this)
        return;

    // Refuse a cycle: this property must not occur anywhere below the new one.
    QList<QtProperty*> pending = property->d_ptr->subPropertyList;
    QSet<QtProperty*> visited;
    while (!pending.isEmpty()) {
        QtProperty* next = pending.takeFirst();
        if (next == this)
            return;
        // A property shared by several parents can be reached along several paths; its subtree is
        // searched once.
        if (visited.contains(next))
            continue;
        visited.insert(next);
        pending += next->d_ptr->subPropertyList;
    }

    QList<QtProperty*>& list = d_ptr->subPropertyList;
    if (list.contains(property))
        return;
    // In the list a, b an anchor a has index 0, so the new property lands at 1, between them. A
    // null or unknown anchor gives -1 and therefore the front.
    const int afterIndex = afterProperty ? list.indexOf(afterProperty) : -1;
    // Reports the place really used, so an anchor that is not in the list is passed on as null.
    QtProperty* reportedAfter = afterIndex >= 0 ? afterProperty : nullptr;
    list.insert(afterIndex + 1, property);
    property->d_ptr->parentProperties.insert(this);

    emit d_ptr->manager->propertyInserted(property, this, reportedAfter);
}

void QtProperty::removeSubProperty(QtProperty* property)
{
    if (!property)
        return;
    QtPropertyGuard self(this);
    QtPropertyGuard removed(property);
    // Emitted before the link is cut, so receivers can still find the property below its parent.
    emit d_ptr->manager->propertyRemoved(property, this);
    // A receiver may have deleted either side; their destructors unlinked them.
    if (!self.isAlive() || !removed.isAlive())
        return;
    const int index = d_ptr->subPropertyList.indexOf(property);
    // The link may already have been removed during the signal.
    if (index < 0)
        return;
    d_ptr->subPropertyList.removeAt(index);
    property->d_ptr->parentProperties.remove(this);
}

void QtProperty::propertyChanged()
{
    emit d_ptr->manager->propertyChanged(this);
}
