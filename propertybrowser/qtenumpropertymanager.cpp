/*
 * Keeps for each property a list of names, the index of the chosen name and optional icons by
 * index, and turns the index into a text or an icon. initializeProperty opens the record of a
 * property and uninitializeProperty drops it; the setters ignore a property without one. Names
 * come first: setValue can only choose among names already set, and setEnumNames restarts the
 * index. The setters store before they emit, so receivers read the new state.
 */
#include "qtenumpropertymanager.h"

#include "qtproperty.h"

#include <QMap>

class QtEnumPropertyManager::Private
{
public:
    struct Data
    {
        // -1 stands for no choice; once there are names, the index stays between 0 and count - 1.
        int val = -1;
        QStringList enumNames;
        QMap<int, QIcon> enumIcons;
    };
    QMap<const QtProperty *, Data> values;
};

QtEnumPropertyManager::QtEnumPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
}

QtEnumPropertyManager::~QtEnumPropertyManager()
{
    // Runs while d still exists and while the virtual uninitializeProperty still reaches this
    // class; from the base destructor it no longer would.
    clear();
    delete d;
}

int QtEnumPropertyManager::value(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    return it == d->values.constEnd() ? -1 : it->val;
}

QStringList QtEnumPropertyManager::enumNames(const QtProperty *property) const
{
    return d->values.value(property).enumNames;
}

QMap<int, QIcon> QtEnumPropertyManager::enumIcons(const QtProperty *property) const
{
    return d->values.value(property).enumIcons;
}

QString QtEnumPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    if (it->val >= 0 && it->val < it->enumNames.count())
        return it->enumNames.at(it->val);
    return QString();
}

QIcon QtEnumPropertyManager::valueIcon(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QIcon();
    // An index missing from the icon map gives a null icon.
    return it->enumIcons.value(it->val);
}

void QtEnumPropertyManager::setValue(QtProperty *property, int val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // With two names, 2 and -1 are both refused. With no names, 0 is refused and any negative
    // value is taken as -1.
    const int n = it->enumNames.count();
    if (val >= n)
        return;
    if (val < 0) {
        if (n > 0)
            return;
        val = -1;
    }
    if (it->val == val)
        return;
    it->val = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtEnumPropertyManager::setEnumNames(QtProperty *property, const QStringList &names)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || it->enumNames == names)
        return;
    it->enumNames = names;
    it->val = names.isEmpty() ? -1 : 0;
    // Held in a local because a receiver of the first signals may drop the record, which would
    // invalidate the iterator.
    const int val = it->val;
    emit enumNamesChanged(property, names);
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtEnumPropertyManager::setEnumIcons(QtProperty *property, const QMap<int, QIcon> &icons)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    it->enumIcons = icons;
    emit enumIconsChanged(property, icons);
    emit propertyChanged(property);
}

void QtEnumPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = Private::Data();
}

void QtEnumPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
