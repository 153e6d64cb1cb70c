/*
 * Presents a QSizePolicy property as four child properties: two enum choices for the policies and
 * two integers for the stretches. The children belong to two sub-managers but share one table, in
 * which the kind tells them apart. A child edit arrives in slotIntChanged or slotEnumChanged,
 * which copies the stored policy, changes one part and passes the result to setValue. That method
 * stores first, then updates the children and emits the signals.
 */
#include "qtsizepolicypropertymanager.h"

#include "qtenumpropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtmetaenumprovider.h"
#include "qtproperty.h"
#include "qtsubpropertytable.h"

#include <QMap>

namespace {
// The order matters: each pair must stay adjacent, policies first, because initializeProperty
// loops over a pair and subtracts its first kind to index the names. VerticalStretch, for example,
// is 3 - 2 = 1, the second stretch name. KindCount must stay last, as it sizes the table.
enum Kind { HorizontalPolicy, VerticalPolicy, HorizontalStretch, VerticalStretch, KindCount };
}

class QtSizePolicyPropertyManager::Private
{
public:
    QMap<const QtProperty *, QSizePolicy> values;
    QtIntPropertyManager *intManager = nullptr;
    QtEnumPropertyManager *enumManager = nullptr;
    QtSubPropertyTable subs{KindCount};
};

QtSizePolicyPropertyManager::QtSizePolicyPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    // Both sub-managers are children of this object, so they outlive the clear() in the
    // destructor, where their properties are deleted.
    d->intManager = new QtIntPropertyManager(this);
    d->enumManager = new QtEnumPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->enumManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotEnumChanged(QtProperty*,int)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
    connect(d->enumManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtSizePolicyPropertyManager::~QtSizePolicyPropertyManager()
{
    // Clearing reaches uninitializeProperty, which needs d; once the base destructor runs, this
    // class's override would no longer be called.
    clear();
    delete d;
}

QtIntPropertyManager *QtSizePolicyPropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

QtEnumPropertyManager *QtSizePolicyPropertyManager::subEnumPropertyManager() const
{
    return d->enumManager;
}

// A property without an entry gives a default QSizePolicy, which equals the initial value, so the
// result does not show whether the property is known.
QSizePolicy QtSizePolicyPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QSizePolicy());
}

QString QtSizePolicyPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    const QtMetaEnumProvider *provider = metaEnumProvider();
    const QStringList names = provider->policyEnumNames();
    const int h = provider->sizePolicyToIndex(it->horizontalPolicy());
    const int v = provider->sizePolicyToIndex(it->verticalPolicy());
    // A negative index means the provider has no entry for the policy, and names.at() must not be
    // called with it.
    const QString hText = h >= 0 ? names.at(h) : tr("<Invalid>");
    const QString vText = v >= 0 ? names.at(v) : tr("<Invalid>");
    return tr("[%1, %2, %3, %4]").arg(hText, vText).arg(it->horizontalStretch()).arg(it->verticalStretch());
}

void QtSizePolicyPropertyManager::setValue(QtProperty *property, const QSizePolicy &val)
{
    const auto it = d->values.find(property);
    // This comparison also stops the echo from the children. Storing a new policy and then setting
    // a child brings the child's signal back here with a policy equal to the stored one, so the
    // signals below go out once per change.
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    const QtMetaEnumProvider *provider = metaEnumProvider();
    d->enumManager->setValue(d->subs.sub(property, HorizontalPolicy),
                             provider->sizePolicyToIndex(val.horizontalPolicy()));
    d->enumManager->setValue(d->subs.sub(property, VerticalPolicy),
                             provider->sizePolicyToIndex(val.verticalPolicy()));
    d->intManager->setValue(d->subs.sub(property, HorizontalStretch), val.horizontalStretch());
    d->intManager->setValue(d->subs.sub(property, VerticalStretch), val.verticalStretch());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

// Replaces one stretch and keeps the other three parts, since it starts from a copy of the stored
// policy.
void QtSizePolicyPropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QSizePolicy sp = d->values.value(owner);
    if (kind == HorizontalStretch)
        sp.setHorizontalStretch(qBound(0, value, 255));
    else if (kind == VerticalStretch)
        sp.setVerticalStretch(qBound(0, value, 255));
    else
        return;
    setValue(owner, sp);
}

void QtSizePolicyPropertyManager::slotEnumChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QSizePolicy sp = d->values.value(owner);
    // The child holds an index into the provider's name list, not a policy value, so it has to be
    // mapped back.
    const QSizePolicy::Policy policy = metaEnumProvider()->indexToSizePolicy(value);
    if (kind == HorizontalPolicy)
        sp.setHorizontalPolicy(policy);
    else if (kind == VerticalPolicy)
        sp.setVerticalPolicy(policy);
    else
        return;
    setValue(owner, sp);
}

void QtSizePolicyPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    // Clears the child's slot in the table, so that removeProperty does not delete it a second
    // time.
    d->subs.forgetSub(property);
}

void QtSizePolicyPropertyManager::initializeProperty(QtProperty *property)
{
    const QSizePolicy val;
    d->values[property] = val;
    const QtMetaEnumProvider *provider = metaEnumProvider();
    const char *policyNames[] = {QT_TR_NOOP("Horizontal Policy"), QT_TR_NOOP("Vertical Policy")};
    for (int kind = HorizontalPolicy; kind <= VerticalPolicy; ++kind) {
        QtProperty *sub = d->enumManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(policyNames[kind - HorizontalPolicy]));
        // Names go in before the index, so that the index refers to an entry that exists.
        d->enumManager->setEnumNames(sub, provider->policyEnumNames());
        // Matches the default QSizePolicy stored above, whose policies are both Fixed.
        d->enumManager->setValue(sub, provider->sizePolicyToIndex(QSizePolicy::Fixed));
        // Recording comes after the names and the index are set; before that, slotEnumChanged
        // finds no owner and leaves the stored policy alone.
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
    const char *stretchNames[] = {QT_TR_NOOP("Horizontal Stretch"), QT_TR_NOOP("Vertical Stretch")};
    for (int kind = HorizontalStretch; kind <= VerticalStretch; ++kind) {
        QtProperty *sub = d->intManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(stretchNames[kind - HorizontalStretch]));
        // The same limits as in slotIntChanged, so the child's editor offers only storable
        // stretches.
        d->intManager->setRange(sub, 0, 255);
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtSizePolicyPropertyManager::uninitializeProperty(QtProperty *property)
{
    // Deletes the children too. They leave the owner table before they are deleted, so a late
    // signal from one finds no owner.
    d->subs.removeProperty(property);
    d->values.remove(property);
}
