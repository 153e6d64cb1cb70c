/*
 * Presents a QSizeF property as two child properties, one per dimension, and keeps the three in
 * step. Values and bounds live in the shared QtSizeRange state, which clamps and stores a size,
 * updates the children and emits this manager's signals; the decimals are handled here. An edit of
 * a child comes back through slotDoubleChanged, which rebuilds the whole size and stores it by the
 * same path. Setters ignore a property that has no entry.
 */
#include "qtsizefpropertymanager.h"

#include "qtdoublepropertymanager.h"
#include "qtproperty.h"
#include "qtsizerange.h"

#include <cfloat>

class QtSizeFPropertyManager::Private : public QtSizeRange<QSizeF, QtDoublePropertyManager>
{
public:
    QMap<const QtProperty *, int> decimals;
};

QtSizeFPropertyManager::QtSizeFPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    // Being a child of this object, the sub-manager is still alive while the destructor clears the
    // properties.
    d->subManager = new QtDoublePropertyManager(this);
    connect(d->subManager, SIGNAL(valueChanged(QtProperty*,double)), this, SLOT(slotDoubleChanged(QtProperty*,double)));
    connect(d->subManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizeFPropertyManager::~QtSizeFPropertyManager()
{
    // uninitializeProperty works on d, so the properties must go while d still exists.
    clear();
    delete d;
}

QtDoublePropertyManager *QtSizeFPropertyManager::subDoublePropertyManager() const
{
    return d->subManager;
}

// A property without an entry gives QSizeF(), the invalid size -1 x -1, not the initial 0 x 0.
QSizeF QtSizeFPropertyManager::value(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSizeF() : it->val;
}

QSizeF QtSizeFPropertyManager::minimum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSizeF() : it->minVal;
}

QSizeF QtSizeFPropertyManager::maximum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QSizeF() : it->maxVal;
}

int QtSizeFPropertyManager::decimals(const QtProperty *property) const
{
    return d->decimals.value(property, 0);
}

void QtSizeFPropertyManager::setDecimals(QtProperty *property, int prec)
{
    const auto it = d->decimals.find(property);
    if (it == d->decimals.end())
        return;
    // Clamping comes before the comparison: a request for 20 becomes 13, and repeating it emits
    // nothing.
    prec = qBound(0, prec, 13);
    if (*it == prec)
        return;
    d->subManager->setDecimals(d->subs.sub(property, Private::Width), prec);
    d->subManager->setDecimals(d->subs.sub(property, Private::Height), prec);
    *it = prec;
    emit decimalsChanged(property, prec);
    // The text shows the decimals: let the browsers redraw it.
    emit propertyChanged(property);
}

QString QtSizeFPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    const int prec = d->decimals.value(property);
    return tr("%1 x %2")
        .arg(QString::number(it->val.width(), 'f', prec))
        .arg(QString::number(it->val.height(), 'f', prec));
}

void QtSizeFPropertyManager::setValue(QtProperty *property, const QSizeF &val)
{
    d->setValue(this, property, val);
}

void QtSizeFPropertyManager::setMinimum(QtProperty *property, const QSizeF &minVal)
{
    d->setMinimum(this, property, minVal);
}

// Lowers the minimum and the value where they exceed the new bound: with minimum 4 x 4 and value 8
// x 5, a maximum of 6 x 3 leaves minimum 4 x 3 and value 6 x 3.
void QtSizeFPropertyManager::setMaximum(QtProperty *property, const QSizeF &maxVal)
{
    d->setMaximum(this, property, maxVal);
}

void QtSizeFPropertyManager::setRange(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal)
{
    d->setRange(this, property, minVal, maxVal);
}

// Echoes end here because the size is stored before the children are set: going from 1 x 2 to 3 x
// 4 sets the Width child to 3, this slot rebuilds 3 x 4, and setValue finds it already stored.
void QtSizeFPropertyManager::slotDoubleChanged(QtProperty *property, double value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QSizeF s = d->values.value(owner).val;
    if (kind == Private::Width)
        s.setWidth(value);
    else
        s.setHeight(value);
    setValue(owner, s);
}

void QtSizeFPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtSizeFPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = Private::Data{QSizeF(0, 0), QSizeF(0, 0), QSizeF(DBL_MAX, DBL_MAX)};
    d->decimals[property] = 2;
    const char *names[Private::KindCount] = {QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < Private::KindCount; ++kind) {
        QtProperty *sub = d->subManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->subManager->setMinimum(sub, 0);
        // Until the child is recorded, slotDoubleChanged finds no owner for it, so signals from
        // its setup are ignored.
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtSizeFPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
    d->decimals.remove(property);
}
