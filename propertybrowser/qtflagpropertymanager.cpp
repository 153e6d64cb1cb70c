/*
 * Stores an int mask per property and mirrors each of its bits in a bool row below that property.
 * Changes run both ways: setValue pushes the mask into the rows, and a row changed by the user
 * comes back through slotBoolChanged, which computes a new mask and calls setValue. The two maps
 * between properties and rows must stay in step, so the rows are made in setFlagNames and taken
 * down in deleteFlags, which update both.
 */
#include "qtflagpropertymanager.h"

#include "qtboolpropertymanager.h"
#include "qtproperty.h"

#include <QMap>

class QtFlagPropertyManager::Private
{
public:
    struct Data
    {
        // Stays -1 until a mask or a list of names is set; setValue itself takes no negative mask.
        int val = -1;
        QStringList flagNames;
    };
    QMap<const QtProperty *, Data> values;
    QtBoolPropertyManager *boolManager = nullptr;
    // A row's place in the list is its bit number. A row destroyed from elsewhere leaves a null in
    // its place, so the rows after it keep their bits.
    QMap<const QtProperty *, QList<QtProperty *>> flags;
    QMap<const QtProperty *, QtProperty *> flagToProperty;
};

QtFlagPropertyManager::QtFlagPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->boolManager = new QtBoolPropertyManager(this);
    connect(d->boolManager, SIGNAL(valueChanged(QtProperty*,bool)),
            this, SLOT(slotBoolChanged(QtProperty*,bool)));
    connect(d->boolManager, SIGNAL(propertyDestroyed(QtProperty*)),
            this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtFlagPropertyManager::~QtFlagPropertyManager()
{
    // The rows are deleted in here through uninitializeProperty, which needs d and the bool
    // manager.
    clear();
    delete d;
}

QtBoolPropertyManager *QtFlagPropertyManager::subBoolPropertyManager() const
{
    return d->boolManager;
}

int QtFlagPropertyManager::value(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? 0 : it->val;
}

QStringList QtFlagPropertyManager::flagNames(const QtProperty *property) const
{
    return d->values.value(property).flagNames;
}

QString QtFlagPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    QStringList set;
    for (int i = 0; i < it->flagNames.count(); ++i) {
        // Mask 5 over the names A, B and C gives "A|C".
        if (it->val & (1u << (i % 32)))
            set.append(it->flagNames.at(i));
    }
    return set.join(QLatin1Char('|'));
}

void QtFlagPropertyManager::setValue(QtProperty *property, int val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->val == val)
        return;
    const int n = it->flagNames.count();
    // Names past bit 30 would overflow the bound; all such masks are taken.
    const qint64 bound = n >= 31 ? (qint64(1) << 31) : (qint64(1) << n);
    // With three names the bound is 8, so 0 to 7 are taken; with none it is 1 and only 0 is.
    if (val < 0 || qint64(val) >= bound)
        return;
    // The mask must be stored before the rows are set, because each changed row calls back into
    // slotBoolChanged. Going from 0 to 5, row 0 turns on, the slot computes 5 | 1 = 5 and the
    // nested setValue returns as unchanged. With the old mask still stored it would set and
    // announce 1.
    it->val = val;
    const QList<QtProperty *> subs = d->flags.value(property);
    for (int i = 0; i < subs.count(); ++i) {
        if (QtProperty *sub = subs.at(i))
            d->boolManager->setValue(sub, (val & (1u << (i % 32))) != 0);
    }
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtFlagPropertyManager::deleteFlags(QtProperty *property)
{
    const QList<QtProperty *> subs = d->flags.take(property);
    for (QtProperty *sub : subs) {
        if (sub) {
            // Unmapped before the delete, so that slotPropertyDestroyed finds no owner and does
            // not bring the list just taken back into the map.
            d->flagToProperty.remove(sub);
            delete sub;
        }
    }
}

void QtFlagPropertyManager::setFlagNames(QtProperty *property, const QStringList &names)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->flagNames == names)
        return;
    it->flagNames = names;
    // Old bits have no meaning under new names, so the mask starts again at 0.
    it->val = 0;
    deleteFlags(property);
    d->flags[property] = QList<QtProperty *>();
    for (const QString &name : names) {
        QtProperty *sub = d->boolManager->addPropertyToManager(QString());
        sub->setPropertyName(name);
        property->addSubProperty(sub);
        d->flags[property].append(sub);
        d->flagToProperty[sub] = property;
    }
    emit flagNamesChanged(property, names);
    emit propertyChanged(property);
    emit valueChanged(property, 0);
}

void QtFlagPropertyManager::slotBoolChanged(QtProperty *property, bool value)
{
    QtProperty *owner = d->flagToProperty.value(property, nullptr);
    if (!owner)
        return;
    const int i = d->flags.value(owner).indexOf(property);
    if (i < 0)
        return;
    // The parameter hides the method of the same name, hence this->. From mask 5, checking row 1
    // gives 5 | 2 = 7 and unchecking row 0 gives 5 & ~1 = 4.
    const int mask = this->value(owner);
    const int bit = int(1u << (i % 32));
    setValue(owner, value ? (mask | bit) : (mask & ~bit));
}

void QtFlagPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    QtProperty *owner = d->flagToProperty.value(property, nullptr);
    if (!owner)
        return;
    QList<QtProperty *> &subs = d->flags[owner];
    const int i = subs.indexOf(property);
    if (i >= 0)
        subs[i] = nullptr;
    d->flagToProperty.remove(property);
}

void QtFlagPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = Private::Data();
    d->flags[property] = QList<QtProperty *>();
}

void QtFlagPropertyManager::uninitializeProperty(QtProperty *property)
{
    deleteFlags(property);
    d->values.remove(property);
}
