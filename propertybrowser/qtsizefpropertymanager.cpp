#include "qtsizefpropertymanager.h"

#include "qtdoublepropertymanager.h"
#include "qtproperty.h"
#include "qtsizerange.h"
#include "qtsubpropertytable.h"

#include <cfloat>

namespace {
enum Kind { Width, Height, KindCount };
}

class QtSizeFPropertyManager::Private
{
public:
    using Data = QtSizeRange<QSizeF>;
    QMap<const QtProperty *, Data> values;
    QMap<const QtProperty *, int> decimals;
    QtDoublePropertyManager *doubleManager = nullptr;
    QtSubPropertyTable subs{KindCount};

    void pushRange(QtProperty *property, const Data &data)
    {
        doubleManager->setRange(subs.sub(property, Width), data.minVal.width(), data.maxVal.width());
        doubleManager->setValue(subs.sub(property, Width), data.val.width());
        doubleManager->setRange(subs.sub(property, Height), data.minVal.height(), data.maxVal.height());
        doubleManager->setValue(subs.sub(property, Height), data.val.height());
    }
};

QtSizeFPropertyManager::QtSizeFPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->doubleManager = new QtDoublePropertyManager(this);
    connect(d->doubleManager, SIGNAL(valueChanged(QtProperty*,double)), this, SLOT(slotDoubleChanged(QtProperty*,double)));
    connect(d->doubleManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizeFPropertyManager::~QtSizeFPropertyManager()
{
    clear();
    delete d;
}

QtDoublePropertyManager *QtSizeFPropertyManager::subDoublePropertyManager() const
{
    return d->doubleManager;
}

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
    prec = qBound(0, prec, 13);
    if (*it == prec)
        return;
    d->doubleManager->setDecimals(d->subs.sub(property, Width), prec);
    d->doubleManager->setDecimals(d->subs.sub(property, Height), prec);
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
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->val == val)
        return;
    const QSizeF v = Private::Data::bound(val, it->minVal, it->maxVal);
    if (it->val == v)
        return;
    it->val = v;
    d->doubleManager->setValue(d->subs.sub(property, Width), v.width());
    d->doubleManager->setValue(d->subs.sub(property, Height), v.height());
    emit propertyChanged(property);
    emit valueChanged(property, v);
}

void QtSizeFPropertyManager::setMinimum(QtProperty *property, const QSizeF &minVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->minVal == minVal)
        return;
    const QSizeF oldVal = it->val;
    it->applyMinimum(minVal);
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    d->pushRange(property, data);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtSizeFPropertyManager::setMaximum(QtProperty *property, const QSizeF &maxVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->maxVal == maxVal)
        return;
    const QSizeF oldVal = it->val;
    it->applyMaximum(maxVal);
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    d->pushRange(property, data);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtSizeFPropertyManager::setRange(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    QSizeF lo = minVal;
    QSizeF hi = maxVal;
    Private::Data::order(lo, hi);
    if (it->minVal == lo && it->maxVal == hi)
        return;
    const QSizeF oldVal = it->val;
    it->applyMinimum(lo);
    it->applyMaximum(hi);
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    d->pushRange(property, data);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtSizeFPropertyManager::slotDoubleChanged(QtProperty *property, double value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QSizeF s = d->values.value(owner).val;
    if (kind == Width)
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
    const char *names[KindCount] = {QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->doubleManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->doubleManager->setDecimals(sub, 2);
        d->doubleManager->setValue(sub, 0);
        d->doubleManager->setMinimum(sub, 0);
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
