/*
 * Manages text properties, each with a pattern that new text must match. Storage and checks are in
 * the QtStringValues template, which emits through this manager.
 */
#include "qtstringpropertymanager.h"

#include "qtstringvalues_p.h"

class QtStringPropertyManagerPrivate : public QtStringValues<QtStringPropertyManager>
{
public:
    using QtStringValues::QtStringValues;
};

QtStringPropertyManager::QtStringPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtStringPropertyManagerPrivate(this))
{
}

QtStringPropertyManager::~QtStringPropertyManager()
{
    // Must run before the delete, as uninitializeProperty removes entries through d_ptr.
    clear();
    delete d_ptr;
}

QString QtStringPropertyManager::value(const QtProperty* property) const
{
    return d_ptr->values.value(property).val;
}

QRegExp QtStringPropertyManager::regExp(const QtProperty* property) const
{
    const auto it = d_ptr->values.constFind(property);
    // An unknown property gives an empty QRegExp; the default entry would give the pattern *
    // instead.
    return it == d_ptr->values.cend() ? QRegExp() : it.value().regExp;
}

void QtStringPropertyManager::setValue(QtProperty* property, const QString& val) { d_ptr->setValue(property, val); }
void QtStringPropertyManager::setRegExp(QtProperty* property, const QRegExp& regExp) { d_ptr->setRegExp(property, regExp); }

QString QtStringPropertyManager::valueText(const QtProperty* property) const { return value(property); }
// Starts with empty text and a pattern that accepts everything.
void QtStringPropertyManager::initializeProperty(QtProperty* property) { d_ptr->values[property] = QtStringPropertyManagerPrivate::Data(); }
void QtStringPropertyManager::uninitializeProperty(QtProperty* property) { d_ptr->values.remove(property); }
