/*
 * Keeps a text and a regular expression for each property, with the change logic taken from
 * QtStringValues. An entry lives from initializeProperty to uninitializeProperty; outside that
 * time the getters return a default string or expression.
 */
#include "qtpathpropertymanager.h"

#include "qtstringvalues_p.h"

class QtPathPropertyManagerPrivate : public QtStringValues<QtPathPropertyManager>
{
public:
    using QtStringValues::QtStringValues;
};

QtPathPropertyManager::QtPathPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtPathPropertyManagerPrivate(this))
{
}

QtPathPropertyManager::~QtPathPropertyManager()
{
    // Must run here: once the base destructor is reached, uninitializeProperty no longer resolves
    // to this class, and d_ptr would be gone.
    clear();
    delete d_ptr;
}

QString QtPathPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->values.value(property).val;
}

QRegExp QtPathPropertyManager::regExp(const QtProperty* property) const
{
    const auto it = d_ptr->values.constFind(property);
    return it == d_ptr->values.cend() ? QRegExp() : it.value().regExp;
}

void QtPathPropertyManager::setValue(QtProperty* property, const QString& val) { d_ptr->setValue(property, val); }
void QtPathPropertyManager::setRegExp(QtProperty* property, const QRegExp& regExp) { d_ptr->setRegExp(property, regExp); }

// The path is shown as it is stored, without formatting.
QString QtPathPropertyManager::valueText(const QtProperty* property) const { return value(property); }
void QtPathPropertyManager::initializeProperty(QtProperty* property) { d_ptr->values[property] = QtPathPropertyManagerPrivate::Data(); }
void QtPathPropertyManager::uninitializeProperty(QtProperty* property) { d_ptr->values.remove(property); }
