#include "qtsizepropertymanager.h"

#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtsizerange.h"
#include "qtsubpropertytable.h"

#include <climits>

namespace {
enum Kind { Width, Height, KindCount };
}

class QtSizePropertyManager::Private
{
public:
    using Data = QtSizeRange<QSize>;
    QMap<const QtProperty *, Data> values;
    QtIntPropertyManager *intManager = nullptr;
    QtSubPropertyTable subs{KindCount};

    void pushRange(QtProperty *property, const Data &data)
    {
        intManager->setRange(subs.sub(property, Width), data.minVal.width(), data.maxVal.width());
        intManager->setValue(subs.sub(property, Width), data.val.width());
        intManager->setRange(subs.sub(property, Height), data.minVal.height(), data.maxVal.height());
        intManager->setValue(subs.sub(property, Height), data.val.height());
    }
};

QtSizePropertyManager::QtSizePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->intManager = new QtIntPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizePropertyManager::~QtSizePropertyManager()
{
    clear();
    delete d;
}

QtIntPropertyManager *QtSizePropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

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

void QtSizePropertyManager::setValue(QtProperty *property, const QSize &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->val == val)
        return;
    const QSize v = Private::Data::bound(val, it->minVal, it->maxVal);
    if (it->val == v)
        return;
    it->val = v;
    d->intManager->setValue(d->subs.sub(property, Width), v.width());
    d->intManager->setValue(d->subs.sub(property, Height), v.height());
    emit propertyChanged(property);
    emit valueChanged(property, v);
}

void QtSizePropertyManager::setMinimum(QtProperty *property, const QSize &minVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->minVal == minVal)
        return;
    const QSize oldVal = it->val;
    it->applyMinimum(minVal);
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    d->pushRange(property, data);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtSizePropertyManager::setMaximum(QtProperty *property, const QSize &maxVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->maxVal == maxVal)
        return;
    const QSize oldVal = it->val;
    it->applyMaximum(maxVal);
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    d->pushRange(property, data);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtSizePropertyManager::setRange(QtProperty *property, const QSize &minVal, const QSize &maxVal)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    QSize lo = minVal;
    QSize hi = maxVal;
    Private::Data::order(lo, hi);
    if (it->minVal == lo && it->maxVal == hi)
        return;
    const QSize oldVal = it->val;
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

void QtSizePropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QSize s = d->values.value(owner).val;
    if (kind == Width)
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
    d->values[property] = Private::Data{QSize(0, 0), QSize(0, 0), QSize(INT_MAX, INT_MAX)};
    const char *names[KindCount] = {QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->intManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->intManager->setValue(sub, 0);
        d->intManager->setMinimum(sub, 0);
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtSizePropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
