/*
 * Lets string properties be edited in a QLineEdit. Each method forwards to the private class,
 * which takes its behaviour from the text editor template; the factory itself supplies the slots
 * and the sender.
 */
#include "qtlineeditfactory.h"

#include "qttexteditorfactory_p.h"

class QtLineEditFactoryPrivate : public QtTextEditorFactoryPrivate<QLineEdit, QtLineEditFactory, QtStringPropertyManager>
{
public:
    using QtTextEditorFactoryPrivate<QLineEdit, QtLineEditFactory, QtStringPropertyManager>::QtTextEditorFactoryPrivate;
};

QtLineEditFactory::QtLineEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtStringPropertyManager>(parent), d_ptr(new QtLineEditFactoryPrivate(this))
{
}

QtLineEditFactory::~QtLineEditFactory()
{
    // Editors are deleted while d_ptr is still there, since slotEditorDestroyed uses it.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtLineEditFactory::connectPropertyManager(QtStringPropertyManager* manager)
{
    d_ptr->connectManager(manager, true);
}

QWidget* QtLineEditFactory::createEditor(QtStringPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    return d_ptr->createEditor(manager, property, parent);
}

void QtLineEditFactory::disconnectPropertyManager(QtStringPropertyManager* manager)
{
    // Takes the same path as connectPropertyManager with the flag reversed, so both work on one
    // set of connections.
    d_ptr->connectManager(manager, false);
}

void QtLineEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    d_ptr->propertyChanged(property, value);
}

void QtLineEditFactory::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    d_ptr->regExpChanged(property, regExp);
}

void QtLineEditFactory::slotSetValue(const QString& value)
{
    // The editor is found from sender(), so a direct call would have no editor to work from.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtLineEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
