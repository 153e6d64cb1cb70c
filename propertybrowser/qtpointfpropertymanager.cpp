/*
 * Keeps a floating-point point in step with two double sub-properties. Setting the point writes
 * both coordinates to the double manager, and an edited coordinate comes back through
 * slotDoubleChanged, which builds the whole point and calls setValue. The comparison at the top of
 * setValue ends that circle. The table in subs links each owner with its sub-properties in both
 * directions.
 */
#include "qtpointfpropertymanager.h"

#include "qtdoublepropertymanager.h"
#include "qtproperty.h"
#include "qtsubpropertytable.h"

namespace {
// KindCount must stay last, as it sizes the table and the name array.
enum Kind { X, Y, KindCount };
}

class QtPointFPropertyManager::Private
{
public:
    struct Data
    {
        QPointF val;
        // Equals the number that QtNumberValues::initialize gives.
        int decimals = 2;
    };
    QMap<const QtProperty *, Data> values;
    QtDoublePropertyManager *doubleManager = nullptr;
    QtSubPropertyTable subs{KindCount};
};

QtPointFPropertyManager::QtPointFPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    // As a child object it outlives the destructor's body, so clear() can still work with the
    // sub-properties.
    d->doubleManager = new QtDoublePropertyManager(this);
    connect(d->doubleManager, SIGNAL(valueChanged(QtProperty*,double)),
            this, SLOT(slotDoubleChanged(QtProperty*,double)));
    connect(d->doubleManager, SIGNAL(propertyDestroyed(QtProperty*)),
            this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtPointFPropertyManager::~QtPointFPropertyManager()
{
    clear();
    delete d;
}

QtDoublePropertyManager *QtPointFPropertyManager::subDoublePropertyManager() const
{
    return d->doubleManager;
}

QPointF QtPointFPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property).val;
}

int QtPointFPropertyManager::decimals(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? 0 : it->decimals;
}

QString QtPointFPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    // With 2 decimals the point 1.5, 2 reads "(1.50, 2.00)".
    return tr("(%1, %2)")
        .arg(QString::number(it->val.x(), 'f', it->decimals))
        .arg(QString::number(it->val.y(), 'f', it->decimals));
}

void QtPointFPropertyManager::setValue(QtProperty *property, const QPointF &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->val == val)
        return;
    // Stored before the sub-properties are set, because their signals return to slotDoubleChanged.
    // Were the old point still there, going from (0, 0) to (3, 4) would first store and announce
    // (3, 0).
    it->val = val;
    d->doubleManager->setValue(d->subs.sub(property, X), val.x());
    d->doubleManager->setValue(d->subs.sub(property, Y), val.y());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtPointFPropertyManager::setDecimals(QtProperty *property, int prec)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // A request for 20 becomes 13, and -1 becomes 0.
    prec = qBound(0, prec, 13);
    if (it->decimals == prec)
        return;
    d->doubleManager->setDecimals(d->subs.sub(property, X), prec);
    d->doubleManager->setDecimals(d->subs.sub(property, Y), prec);
    it->decimals = prec;
    emit decimalsChanged(property, prec);
    // The text shows the decimals: let the browsers redraw it.
    emit propertyChanged(property);
}

void QtPointFPropertyManager::slotDoubleChanged(QtProperty *property, double value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    // Starting from the stored point keeps the other coordinate: (1, 2) with X edited to 5 gives
    // (5, 2).
    QPointF p = d->values.value(owner).val;
    if (kind == X)
        p.setX(value);
    else
        p.setY(value);
    setValue(owner, p);
}

void QtPointFPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtPointFPropertyManager::initializeProperty(QtProperty *property)
{
    // The entry has to exist before addSubProperty, whose signal may lead a listener to ask for
    // this property's value.
    d->values[property] = Private::Data();
    // QT_TR_NOOP only marks the names for translation; tr() in the loop looks them up.
    const char *names[KindCount] = {QT_TR_NOOP("X"), QT_TR_NOOP("Y")};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->doubleManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtPointFPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
