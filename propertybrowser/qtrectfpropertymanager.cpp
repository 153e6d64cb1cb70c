/*
 * Stores a QRectF, an optional constraint and a decimal count for each property, and mirrors the
 * rectangle in four double sub-properties. Changes run both ways: setValue stores the rectangle
 * and pushes it to the sub-properties, while an edit of a sub-property comes back through
 * slotDoubleChanged, which rebuilds the whole rectangle and calls setValue. The echo of a push
 * ends there, because setValue returns when the rectangle is unchanged. A new constraint also
 * refits the value and resets the sub-properties' ranges.
 */
#include "qtrectfpropertymanager.h"

#include "qtdoublepropertymanager.h"
#include "qtproperty.h"
#include "qtrectconstraint_p.h"
#include "qtsubpropertytable.h"

#include <cfloat>

namespace {
// KindCount sizes the name list and the sub-property table and bounds the loops, so it has to stay
// last.
enum Kind { X, Y, Width, Height, KindCount };

// Zero width and height together mean no limit, wherever the rectangle lies; a constraint with
// just one zero side still limits.
bool isNullConstraint(const QRectF &c)
{
    return c.width() == 0 && c.height() == 0;
}

double toFloat(double v)
{
    return double(float(v));
}
}

class QtRectFPropertyManager::Private
{
public:
    struct Data
    {
        QRectF val{0, 0, 0, 0};
        QRectF constraint{0, 0, 0, 0};
        int decimals = 2;
    };
    QMap<const QtProperty *, Data> values;
    QtDoublePropertyManager *doubleManager = nullptr;
    QtSubPropertyTable subs{KindCount};

    // Shows the value in the four sub-properties.
    void showValue(const QtProperty *property, const QRectF &r)
    {
        doubleManager->setValue(subs.sub(property, X), r.x());
        doubleManager->setValue(subs.sub(property, Y), r.y());
        doubleManager->setValue(subs.sub(property, Width), r.width());
        doubleManager->setValue(subs.sub(property, Height), r.height());
    }
};

QtRectFPropertyManager::QtRectFPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->doubleManager = new QtDoublePropertyManager(this);
    connect(d->doubleManager, SIGNAL(valueChanged(QtProperty*,double)),
            this, SLOT(slotDoubleChanged(QtProperty*,double)));
    connect(d->doubleManager, SIGNAL(propertyDestroyed(QtProperty*)),
            this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtRectFPropertyManager::~QtRectFPropertyManager()
{
    // clear() has to run while d and this class's uninitializeProperty override still exist; in
    // the base destructor it would be too late for both.
    clear();
    delete d;
}

QtDoublePropertyManager *QtRectFPropertyManager::subDoublePropertyManager() const
{
    return d->doubleManager;
}

QRectF QtRectFPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property).val;
}

QRectF QtRectFPropertyManager::constraint(const QtProperty *property) const
{
    return d->values.value(property).constraint;
}

int QtRectFPropertyManager::decimals(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    // An unknown property yields 0, not the 2 that a default-built Data would give.
    return it == d->values.constEnd() ? 0 : it->decimals;
}

QString QtRectFPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    const QRectF r = it->val;
    const int prec = it->decimals;
    // With two decimals, a rectangle at (1, 2) sized 3.5 by 4 reads [(1.00, 2.00), 3.50 x 4.00].
    return tr("[(%1, %2), %3 x %4]")
        .arg(QString::number(r.x(), 'f', prec))
        .arg(QString::number(r.y(), 'f', prec))
        .arg(QString::number(r.width(), 'f', prec))
        .arg(QString::number(r.height(), 'f', prec));
}

// Cuts the rectangle to the constraint rather than moving it: with constraint (0, 0, 10, 10), the
// value (7, 0, 5, 5) becomes (7, 0, 3, 5). Unknown properties and unchanged values cause no
// signal.
void QtRectFPropertyManager::setValue(QtProperty *property, const QRectF &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    QRectF r = val.normalized();
    const QRectF c = it->constraint;
    if (!isNullConstraint(c) && !c.contains(r)) {
        const double left = qMax(c.left(), r.left());
        const double top = qMax(c.top(), r.top());
        const double width = qMin(c.x() + c.width(), r.x() + r.width()) - left;
        const double height = qMin(c.y() + c.height(), r.y() + r.height()) - top;
        // Without a common part the old value stays. Inside a constraint from 0 to 10, a rectangle
        // starting at 11 gets width -1 and is dropped, while one starting at 10 is kept with width
        // 0.
        if (width < 0 || height < 0)
            return;
        r = QRectF(left, top, width, height);
    }
    if (it->val == r)
        return;
    // Stored before the sub-properties change, since their signals re-enter slotDoubleChanged,
    // which reads this entry.
    it->val = r;
    d->showValue(property, r);
    emit propertyChanged(property);
    emit valueChanged(property, r);
}

// Unlike setValue, this shrinks and moves the old value to fit: (7, 0, 5, 5) under the constraint
// (0, 0, 10, 10) becomes (5, 0, 5, 5). constraintChanged goes out first, then the sub-properties
// are updated, and the value signals follow only if the value differs.
void QtRectFPropertyManager::setConstraint(QtProperty *property, const QRectF &constraint)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    const QRectF c = constraint.normalized();
    if (it->constraint == c)
        return;
    const QRectF oldVal = it->val;
    it->constraint = c;
    if (!isNullConstraint(c) && !c.contains(oldVal))
        it->val = qtFitRectInto(oldVal, c);
    // A copy, as receivers of the signals below may change the stored entry.
    const QRectF val = it->val;
    emit constraintChanged(property, c);
    applyConstraint(property, c, val);
    if (val != oldVal) {
        emit propertyChanged(property);
        emit valueChanged(property, val);
    }
}

// Sets ranges before values, because the double manager would cut a new value to the old range. x
// may reach the constraint's right edge, where the width is 0: constraint (2, 0, 10, 5) gives x a
// range of 2 to 12 and the width 0 to 10.
void QtRectFPropertyManager::applyConstraint(QtProperty *property, const QRectF &c, const QRectF &val)
{
    QtProperty *x = d->subs.sub(property, X);
    QtProperty *y = d->subs.sub(property, Y);
    QtProperty *w = d->subs.sub(property, Width);
    QtProperty *h = d->subs.sub(property, Height);
    if (isNullConstraint(c)) {
        const double big = toFloat(FLT_MAX);
        d->doubleManager->setRange(x, -big, big);
        d->doubleManager->setRange(y, -big, big);
        d->doubleManager->setRange(w, 0, big);
        d->doubleManager->setRange(h, 0, big);
    } else {
        d->doubleManager->setRange(x, toFloat(c.x()), toFloat(c.x() + c.width()));
        d->doubleManager->setRange(y, toFloat(c.y()), toFloat(c.y() + c.height()));
        d->doubleManager->setRange(w, 0, toFloat(c.width()));
        d->doubleManager->setRange(h, 0, toFloat(c.height()));
    }
    d->showValue(property, val);
}

void QtRectFPropertyManager::setDecimals(QtProperty *property, int prec)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // Clamping comes before the comparison, so asking for 20 when 13 is already set changes
    // nothing.
    prec = qBound(0, prec, 13);
    if (it->decimals == prec)
        return;
    for (int kind = 0; kind < KindCount; ++kind)
        d->doubleManager->setDecimals(d->subs.sub(property, kind), prec);
    it->decimals = prec;
    emit decimalsChanged(property, prec);
    // The text shows the decimals: let the browsers redraw it.
    emit propertyChanged(property);
}

// Carries an edit of one sub-property into its owner's rectangle. Moving X or Y keeps the size
// until setValue clips it, whereas growing Width or Height past the constraint's far edge moves
// the rectangle back.
void QtRectFPropertyManager::slotDoubleChanged(QtProperty *property, double value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    const Private::Data data = d->values.value(owner);
    QRectF r = data.val;
    const QRectF c = data.constraint;
    switch (kind) {
    case X:
        r.moveLeft(value);
        break;
    case Y:
        r.moveTop(value);
        break;
    case Width:
        r.setWidth(value);
        // With constraint (0, 0, 10, 10) and x at 6, a width of 7 would end at 13, so x moves to
        // 3.
        if (!isNullConstraint(c) && r.x() + value > c.x() + c.width())
            r.moveLeft(c.x() + c.width() - value);
        break;
    case Height:
        r.setHeight(value);
        if (!isNullConstraint(c) && r.y() + value > c.y() + c.height())
            r.moveTop(c.y() + c.height() - value);
        break;
    default:
        break;
    }
    setValue(owner, r);
}

void QtRectFPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtRectFPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = Private::Data();
    // QT_TR_NOOP only marks the literals for translation; tr() looks them up when the sub-property
    // is named.
    const char *names[KindCount] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y"), QT_TR_NOOP("Width"), QT_TR_NOOP("Height")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->doubleManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        // Keeps sizes from going negative before any constraint has set a range.
        if (kind == Width || kind == Height)
            d->doubleManager->setMinimum(sub, 0);
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtRectFPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
