/*
 * Stores a QRect and an optional constraint for each property and mirrors the rectangle in four
 * int sub-properties. setValue clips and stores a rectangle, then pushes its parts to the
 * sub-properties; a user's edit of one part travels the other way, through slotIntChanged back
 * into setValue. Storing before pushing matters, since the pushed values echo back and must find
 * the rectangle already up to date for setValue to stop there.
 */
#include "qtrectpropertymanager.h"

#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtrectconstraint_p.h"
#include "qtsubpropertytable.h"

#include <climits>

namespace {
enum Kind { X, Y, Width, Height, KindCount };
}

class QtRectPropertyManager::Private
{
public:
    struct Data
    {
        QRect val;
        // The default null rectangle stands for no limit.
        QRect constraint;
    };
    QMap<const QtProperty *, Data> values;
    QtIntPropertyManager *intManager = nullptr;
    QtSubPropertyTable subs{KindCount};

    // Shows the value in the four sub-properties.
    void showValue(const QtProperty *property, const QRect &r)
    {
        intManager->setValue(subs.sub(property, X), r.x());
        intManager->setValue(subs.sub(property, Y), r.y());
        intManager->setValue(subs.sub(property, Width), r.width());
        intManager->setValue(subs.sub(property, Height), r.height());
    }
};

QtRectPropertyManager::QtRectPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->intManager = new QtIntPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtRectPropertyManager::~QtRectPropertyManager()
{
    // Removing the properties calls uninitializeProperty, which needs d, so d is deleted
    // afterwards.
    clear();
    delete d;
}

QtIntPropertyManager *QtRectPropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

QRect QtRectPropertyManager::value(const QtProperty *property) const
{
    // An unknown property gives a default Data, and so a null rectangle; nothing is added to the
    // map.
    return d->values.value(property).val;
}

QRect QtRectPropertyManager::constraint(const QtProperty *property) const
{
    return d->values.value(property).constraint;
}

QString QtRectPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    const QRect r = it->val;
    return tr("[(%1, %2), %3 x %4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Keeps the part of the rectangle inside the constraint. QRect's right edge is left + width - 1,
// so constraint (0, 0, 10, 10) spans 0 to 9, and (7, 0, 5, 5), spanning 7 to 11, becomes (7, 0, 3,
// 5).
void QtRectPropertyManager::setValue(QtProperty *property, const QRect &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    QRect r = val.normalized();
    const QRect c = it->constraint;
    if (!c.isNull() && !c.contains(r)) {
        const int left = qMax(c.left(), r.left());
        const int right = qMin(c.right(), r.right());
        const int top = qMax(c.top(), r.top());
        const int bottom = qMin(c.bottom(), r.bottom());
        // A right edge of left - 1 is a valid zero width. Within 0 to 9, a left edge of 10
        // collapses to width 0, while 11 lies fully outside and leaves the old value in place.
        if (right < left - 1 || bottom < top - 1)
            return;
        r = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    if (it->val == r)
        return;
    it->val = r;
    d->showValue(property, r);
    emit propertyChanged(property);
    emit valueChanged(property, r);
}

void QtRectPropertyManager::setConstraint(QtProperty *property, const QRect &constraint)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // Normalized before the comparison, so that a constraint given with swapped corners matches
    // its stored form.
    const QRect c = constraint.normalized();
    if (it->constraint == c)
        return;
    const QRect oldVal = it->val;
    it->constraint = c;
    // The size is reduced before the position is corrected: old value (4, 4, 20, 3) under
    // constraint (0, 0, 10, 10) becomes (0, 4, 10, 3).
    if (!c.isNull() && !c.contains(oldVal))
        it->val = qtFitRectInto(oldVal, c);
    // Copied because the map entry may change while the signals below are handled.
    const QRect val = it->val;
    emit constraintChanged(property, c);
    applyConstraint(property, c, val);
    if (val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, val);
    }
}

// The ranges have to be in place before showValue, or the int manager would cut the new parts to
// the old limits.
void QtRectPropertyManager::applyConstraint(QtProperty *property, const QRect &c, const QRect &val)
{
    QtProperty *x = d->subs.sub(property, X);
    QtProperty *y = d->subs.sub(property, Y);
    QtProperty *w = d->subs.sub(property, Width);
    QtProperty *h = d->subs.sub(property, Height);
    if (c.isNull()) {
        d->intManager->setRange(x, INT_MIN, INT_MAX);
        d->intManager->setRange(y, INT_MIN, INT_MAX);
        d->intManager->setRange(w, 0, INT_MAX);
        d->intManager->setRange(h, 0, INT_MAX);
    } else {
        // The maximum is one past the last column inside: left 2 and width 10 allow x up to 12,
        // where the width has shrunk to 0.
        d->intManager->setRange(x, c.left(), c.left() + c.width());
        d->intManager->setRange(y, c.top(), c.top() + c.height());
        d->intManager->setRange(w, 0, c.width());
        d->intManager->setRange(h, 0, c.height());
    }
    d->showValue(property, val);
}

// Rebuilds the owner's rectangle from the stored one and the single edited part. A sub-property
// without an owner in the table is ignored.
void QtRectPropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    const Private::Data data = d->values.value(owner);
    QRect r = data.val;
    const QRect c = data.constraint;
    switch (kind) {
    case X:
        r.moveLeft(value);
        break;
    case Y:
        r.moveTop(value);
        break;
    case Width:
        if (c.isNull() || c.left() + c.width() >= r.left() + value) {
            r.setWidth(value);
        } else {
            // The width no longer fits to the right, so the left edge gives way: with constraint
            // (0, 0, 10, 10), left 6 and a new width of 7, the left edge becomes 3 and the right
            // edge 9.
            r.setLeft(c.left() + c.width() - value);
            r.setRight(c.right());
        }
        break;
    case Height:
        if (c.isNull() || c.top() + c.height() >= r.top() + value) {
            r.setHeight(value);
        } else {
            r.setTop(c.top() + c.height() - value);
            r.setBottom(c.bottom());
        }
        break;
    default:
        break;
    }
    // setValue also brings the other parts in line, as moving X towards the constraint's edge can
    // reduce the width.
    setValue(owner, r);
}

// A destroyed sub-property must leave the table, or later updates would reach a dangling pointer.
void QtRectPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtRectPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = Private::Data();
    const char *names[KindCount] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y"), QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->intManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        // Position may be negative, but a size may not, even while there is no constraint.
        if (kind == Width || kind == Height)
            d->intManager->setMinimum(sub, 0);
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtRectPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
