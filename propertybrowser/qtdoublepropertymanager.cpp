/*
 * Manages double properties with bounds, a step and a number of decimals. The getters and the
 * setters for value, bounds and step are handed to QtNumberValues, while setDecimals and valueText
 * work on its map directly. setDecimals changes only how the value is shown and leaves the stored
 * number alone.
 */
#include "qtdoublepropertymanager.h"
#include "qtpropertyguard.h"

#include "qtnumbervalues_p.h"

#include <cfloat>

class QtDoublePropertyManagerPrivate : public QtNumberValues<QtDoublePropertyManager, double>
{
public:
    // These are the widest finite bounds; DBL_MIN wouldn't serve as the lower one, because it's
    // the smallest positive normal double.
    explicit QtDoublePropertyManagerPrivate(QtDoublePropertyManager* owner) : QtNumberValues(owner, -DBL_MAX, DBL_MAX)
    {
    }
};

QtDoublePropertyManager::QtDoublePropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtDoublePropertyManagerPrivate(this))
{
}

QtDoublePropertyManager::~QtDoublePropertyManager()
{
    // Runs while d_ptr exists, because removing a property calls uninitializeProperty, which uses
    // its map.
    clear();
    delete d_ptr;
}

double QtDoublePropertyManager::value(const QtProperty* property) const { return d_ptr->data(property).val; }
double QtDoublePropertyManager::minimum(const QtProperty* property) const { return d_ptr->data(property).minVal; }
double QtDoublePropertyManager::maximum(const QtProperty* property) const { return d_ptr->data(property).maxVal; }

double QtDoublePropertyManager::singleStep(const QtProperty* property) const
{
    return d_ptr->data(property).singleStep;
}

int QtDoublePropertyManager::decimals(const QtProperty* property) const { return d_ptr->data(property).decimals; }

void QtDoublePropertyManager::setValue(QtProperty* property, double val) { d_ptr->setValue(property, val); }

void QtDoublePropertyManager::setMinimum(QtProperty* property, double minVal)
{
    d_ptr->setMinimum(property, minVal);
}

void QtDoublePropertyManager::setMaximum(QtProperty* property, double maxVal)
{
    d_ptr->setMaximum(property, maxVal);
}

void QtDoublePropertyManager::setRange(QtProperty* property, double minVal, double maxVal)
{
    d_ptr->setRange(property, minVal, maxVal);
}

void QtDoublePropertyManager::setSingleStep(QtProperty* property, double step)
{
    d_ptr->setSingleStep(property, step);
}

void QtDoublePropertyManager::setDecimals(QtProperty* property, int prec)
{
    const auto it = d_ptr->values.find(property);
    if (it == d_ptr->values.end())
        return;
    // Limits the count before comparing, so 20 on a property that already has 13 is no change.
    prec = qBound(0, prec, 13);
    if (it.value().decimals == prec)
        return;
    it.value().decimals = prec;
    // A slot of decimalsChanged may delete the property, so the guard is set up first and asked
    // before the second signal.
    QtPropertyGuard guard(property);
    emit decimalsChanged(property, prec);
    // The text shows the decimals: let the browsers redraw it.
    if (guard.isAlive())
        emit propertyChanged(property);
}

QString QtDoublePropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->values.constFind(property);
    if (it == d_ptr->values.cend())
        return QString();
    // Fixed notation pads with zeros: 1.5 with 2 decimals gives 1.50.
    return QString::number(it.value().val, 'f', it.value().decimals);
}

void QtDoublePropertyManager::initializeProperty(QtProperty* property) { d_ptr->initialize(property); }
void QtDoublePropertyManager::uninitializeProperty(QtProperty* property) { d_ptr->values.remove(property); }
