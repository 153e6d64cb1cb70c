/*
 * Stores an int value, its limits and its step for each property. The public methods are thin:
 * setters and getters pass to a private class built on QtNumberValues, which holds one record per
 * property. That record is made in initializeProperty and dropped in uninitializeProperty.
 */
#include "qtintpropertymanager.h"

#include "qtnumbervalues_p.h"

#include <limits>

class QtIntPropertyManagerPrivate : public QtNumberValues<QtIntPropertyManager, int>
{
public:
    // The default limits are symmetric, -2147483647 to 2147483647, so the lowest int is left out
    // and any value within them can be negated without overflow.
    explicit QtIntPropertyManagerPrivate(QtIntPropertyManager* owner)
        : QtNumberValues(owner, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max())
    {
    }
};

QtIntPropertyManager::QtIntPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtIntPropertyManagerPrivate(this))
{
}

QtIntPropertyManager::~QtIntPropertyManager()
{
    // Has to come before the delete, while uninitializeProperty can still use d_ptr; virtual calls
    // made from the base destructor would no longer reach this class.
    clear();
    delete d_ptr;
}

int QtIntPropertyManager::value(const QtProperty* property) const { return d_ptr->data(property).val; }
int QtIntPropertyManager::minimum(const QtProperty* property) const { return d_ptr->data(property).minVal; }
int QtIntPropertyManager::maximum(const QtProperty* property) const { return d_ptr->data(property).maxVal; }
int QtIntPropertyManager::singleStep(const QtProperty* property) const { return d_ptr->data(property).singleStep; }

void QtIntPropertyManager::setValue(QtProperty* property, int val) { d_ptr->setValue(property, val); }
void QtIntPropertyManager::setMinimum(QtProperty* property, int minVal) { d_ptr->setMinimum(property, minVal); }
void QtIntPropertyManager::setMaximum(QtProperty* property, int maxVal) { d_ptr->setMaximum(property, maxVal); }

void QtIntPropertyManager::setRange(QtProperty* property, int minVal, int maxVal)
{
    d_ptr->setRange(property, minVal, maxVal);
}

void QtIntPropertyManager::setSingleStep(QtProperty* property, int step) { d_ptr->setSingleStep(property, step); }

QString QtIntPropertyManager::valueText(const QtProperty* property) const
{
    // Looks the property up directly, so that one without a record gives a null string instead of
    // a number.
    const auto it = d_ptr->values.constFind(property);
    if (it == d_ptr->values.cend())
        return QString();
    return QString::number(it.value().val);
}

void QtIntPropertyManager::initializeProperty(QtProperty* property) { d_ptr->initialize(property); }
void QtIntPropertyManager::uninitializeProperty(QtProperty* property) { d_ptr->values.remove(property); }
