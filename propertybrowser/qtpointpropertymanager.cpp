/*
 * Ties an integer point to two int sub-properties, so that either side can be edited. A new point
 * is written to both sub-properties, and a change in one of them is merged into the stored point
 * by slotIntChanged, which then calls setValue. Calls that would store an equal point stop there,
 * which keeps the two directions from calling each other forever.
 */
#include "qtpointpropertymanager.h"

#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtsubpropertytable.h"

#include <QMap>

namespace {
// The values index the name array in initializeProperty, so their order must match it.
enum Kind { X, Y, KindCount };
}

class QtPointPropertyManager::Private
{
public:
    QMap<const QtProperty *, QPoint> values;
    QtIntPropertyManager *intManager = nullptr;
    QtSubPropertyTable subs{KindCount};
};

QtPointPropertyManager::QtPointPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->intManager = new QtIntPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtPointPropertyManager::~QtPointPropertyManager()
{
    // Properties are removed while d and the overrides still exist, since uninitializeProperty
    // uses both.
    clear();
    delete d;
}

QtIntPropertyManager *QtPointPropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

QPoint QtPointPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QPoint());
}

QString QtPointPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return tr("(%1, %2)").arg(it->x()).arg(it->y());
}

void QtPointPropertyManager::setValue(QtProperty *property, const QPoint &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    // The map already holds val, so the calls that come back through slotIntChanged find an equal
    // point and return; listeners hear of both coordinates at once.
    d->intManager->setValue(d->subs.sub(property, X), val.x());
    d->intManager->setValue(d->subs.sub(property, Y), val.y());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtPointPropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    // Only the edited coordinate is replaced: (7, 8) with Y set to 1 becomes (7, 1).
    QPoint p = d->values.value(owner);
    if (kind == X)
        p.setX(value);
    else
        p.setY(value);
    setValue(owner, p);
}

void QtPointPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    // The sub-property is going away, so the table must not hand out its pointer later.
    d->subs.forgetSub(property);
}

void QtPointPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QPoint(0, 0);
    const char *names[KindCount] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->intManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtPointPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
