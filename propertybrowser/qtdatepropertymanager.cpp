/*
 * Stores a date with its bounds for each property and announces changes by signal. The three range
 * setters put the bounds in order and pass them to changeRange, which also clamps the stored date;
 * setValue clamps a new date on its own. Look-ups of a property that has no entry return an
 * invalid date or an empty text.
 */
#include "qtdatepropertymanager.h"

#include "qtproperty.h"
#include "qtpropertybrowserutils.h"

#include <QMap>

class QtDatePropertyManager::Private
{
public:
    struct Data
    {
        QDate val;
        QDate minVal{1752, 9, 14};
        QDate maxVal{9999, 12, 31};
    };
    QString format;
    QMap<const QtProperty *, Data> values;
};

QtDatePropertyManager::QtDatePropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->format = QtPropertyBrowserUtils::localeDateFormat();
}

QtDatePropertyManager::~QtDatePropertyManager()
{
    // Has to run here: it removes the properties through uninitializeProperty, which uses d and is
    // out of reach once the base destructor runs.
    clear();
    delete d;
}

QDate QtDatePropertyManager::value(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QDate() : it->val;
}

QDate QtDatePropertyManager::minimum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QDate() : it->minVal;
}

QDate QtDatePropertyManager::maximum(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? QDate() : it->maxVal;
}

QString QtDatePropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return it->val.toString(d->format);
}

void QtDatePropertyManager::setValue(QtProperty *property, const QDate &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->val == val)
        return;
    // A date beyond a bound becomes that bound: with a maximum of 2020-12-31, 2021-05-05 turns
    // into 2020-12-31, and if that was already the value no signal follows.
    const QDate v = qBound(it->minVal, val, it->maxVal);
    if (it->val == v)
        return;
    it->val = v;
    emit propertyChanged(property);
    emit valueChanged(property, v);
}

// Expects a stored property and a minVal no later than maxVal; the three callers ensure both.
void QtDatePropertyManager::changeRange(QtProperty *property, const QDate &minVal, const QDate &maxVal)
{
    const auto it = d->values.find(property);
    const QDate oldVal = it->val;
    it->minVal = minVal;
    it->maxVal = maxVal;
    it->val = qBound(minVal, it->val, maxVal);
    // The copy is taken before the signals, since a slot may change or remove the entry behind the
    // iterator.
    const Private::Data data = *it;
    emit rangeChanged(property, data.minVal, data.maxVal);
    if (data.val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, data.val);
    }
}

void QtDatePropertyManager::setMinimum(QtProperty *property, const QDate &minVal)
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd() || it->minVal == minVal)
        return;
    // A minimum past the maximum pulls the maximum along: for 2020-01-01 to 2020-12-31, a minimum
    // of 2021-03-01 makes both 2021-03-01.
    changeRange(property, minVal, qMax(it->maxVal, minVal));
}

void QtDatePropertyManager::setMaximum(QtProperty *property, const QDate &maxVal)
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd() || it->maxVal == maxVal)
        return;
    changeRange(property, qMin(it->minVal, maxVal), maxVal);
}

void QtDatePropertyManager::setRange(QtProperty *property, const QDate &minVal, const QDate &maxVal)
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return;
    const QDate lo = qMin(minVal, maxVal);
    const QDate hi = qMax(minVal, maxVal);
    if (it->minVal == lo && it->maxVal == hi)
        return;
    changeRange(property, lo, hi);
}

void QtDatePropertyManager::initializeProperty(QtProperty *property)
{
    Private::Data data;
    data.val = QDate::currentDate();
    d->values[property] = data;
}

void QtDatePropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
