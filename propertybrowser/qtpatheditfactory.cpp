/*
 * Produces path editors by handing each call to a private object, which is the shared text editor
 * template filled in with QtPathEditWidget. Changes in the manager arrive at slotPropertyChanged
 * and slotRegExpChanged, and edits by the user travel the other way through slotSetValue.
 */
#include "qtpatheditfactory.h"

#include "qttexteditorfactory_p.h"
#include "qtpatheditwidget.h"

class QtPathEditFactoryPrivate : public QtTextEditorFactoryPrivate<QtPathEditWidget, QtPathEditFactory, QtPathPropertyManager>
{
public:
    using QtTextEditorFactoryPrivate<QtPathEditWidget, QtPathEditFactory, QtPathPropertyManager>::QtTextEditorFactoryPrivate;
};

QtPathEditFactory::QtPathEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtPathPropertyManager>(parent), d_ptr(new QtPathEditFactoryPrivate(this))
{
}

QtPathEditFactory::~QtPathEditFactory()
{
    // Editors go first, while d_ptr is still there for slotEditorDestroyed to use.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtPathEditFactory::connectPropertyManager(QtPathPropertyManager* manager)
{
    d_ptr->connectManager(manager, true);
}

QWidget* QtPathEditFactory::createEditor(QtPathPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    return d_ptr->createEditor(manager, property, parent);
}

void QtPathEditFactory::disconnectPropertyManager(QtPathPropertyManager* manager)
{
    d_ptr->connectManager(manager, false);
}

void QtPathEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    d_ptr->propertyChanged(property, value);
}

void QtPathEditFactory::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    d_ptr->regExpChanged(property, regExp);
}

void QtPathEditFactory::slotSetValue(const QString& value)
{
    // The editor is known only through sender(), so this slot must be run by a signal and not
    // called directly.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtPathEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
