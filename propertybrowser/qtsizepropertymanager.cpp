/*
 * Presents a QSize property as two integer child properties. The entries, the clamping and the
 * notifications come from QtSizeRange, and this class supplies the sub-manager, the signals and
 * the text. Changes run both ways: a new size is stored and pushed to the children, and a child
 * edit is merged into the stored size by slotIntChanged.
 */
#include "qtsizepropertymanager.h"

#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtsizerange.h"

#include <climits>

class QtSizePropertyManager::Private : public QtSizeRange<QSize, QtIntPropertyManager>
{
};

QtSizePropertyManager::QtSizePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->subManager = new QtIntPropertyManager(this);
    connect(d->subManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->subManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizePropertyManager::~QtSizePropertyManager()
{
    // Must precede the delete, because uninitializeProperty still uses d.
    clear();
    delete d;
}

QtIntPropertyManager *QtSizePropertyManager::subIntPropertyManager() const
{
    return d->subManager;
}

// Returns QSize(), the invalid size -1 x -1, for a property without an entry.
QSize QtSizePropertyManager::value(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSize() : it->val;
}

QSize QtSizePropertyManager::minimum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSize() : it->minVal;
}

QSize QtSizePropertyManager::maximum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSize() : it->maxVal;
}

QString QtSizePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return tr("%1 x %2").arg(it->val.width()).arg(it->val.height());
}

// Clamps each dimension on its own: with bounds 0 x 0 and 10 x 10, a request for -5 x 12 stores 0
// x 10. If the clamped size equals the stored one, nothing is set or emitted.
void QtSizePropertyManager::setValue(QtProperty *property, const QSize &val)
{
    d->setValue(this, property, val);
}

// Raises the maximum and the value where they fall below the new bound: a value of 5 x 5 with a
// minimum of 7 x 3 becomes 7 x 5.
void QtSizePropertyManager::setMinimum(QtProperty *property, const QSize &minVal)
{
    d->setMinimum(this, property, minVal);
}

void QtSizePropertyManager::setMaximum(QtProperty *property, const QSize &maxVal)
{
    d->setMaximum(this, property, maxVal);
}

// Sorts each dimension separately, so 10 x 1 and 5 x 8 give the range 5 x 1 to 10 x 8; a value of
// 20 x 0 then moves to 10 x 1.
void QtSizePropertyManager::setRange(QtProperty *property, const QSize &minVal, const QSize &maxVal)
{
    d->setRange(this, property, minVal, maxVal);
}

void QtSizePropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    // Starting from the stored size keeps the other dimension as it was.
    QSize s = d->values.value(owner).val;
    if (kind == Private::Width)
        s.setWidth(value);
    else
        s.setHeight(value);
    setValue(owner, s);
}

void QtSizePropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtSizePropertyManager::initializeProperty(QtProperty *property)
{
    // The entry must exist before the children report changes, because setValue ignores a property
    // without one.
    d->values[property] = Private::Data{QSize(0, 0), QSize(0, 0), QSize(INT_MAX, INT_MAX)};
    // Indexed by kind, so the names must follow the order Width, Height.
    const char *names[Private::KindCount] = {QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < Private::KindCount; ++kind) {
        QtProperty *sub = d->subManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->subManager->setMinimum(sub, 0);
        // Makes the child known to slotIntChanged, once its minimum has been set.
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtSizePropertyManager::uninitializeProperty(QtProperty *property)
{
    // Also deletes the Width and Height children that are still alive.
    d->subs.removeProperty(property);
    d->values.remove(property);
}
