/*
 * Connects integer properties to QSpinBox editors. The factory is a thin QObject shell: its
 * overrides and slots pass their calls to the shared template QtIntEditorFactoryPrivate.
 */
#include "qtspinboxfactory.h"

#include "qtinteditorfactory_p.h"

class QtSpinBoxFactoryPrivate : public QtIntEditorFactoryPrivate<QSpinBox, QtSpinBoxFactory>
{
public:
    using QtIntEditorFactoryPrivate<QSpinBox, QtSpinBoxFactory>::QtIntEditorFactoryPrivate;
};

QtSpinBoxFactory::QtSpinBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSpinBoxFactoryPrivate(this))
{
}

QtSpinBoxFactory::~QtSpinBoxFactory()
{
    // Editors are deleted while the private object that performs the deletion still exists.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtSpinBoxFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    d_ptr->connectManager(manager, true);
}

QWidget* QtSpinBoxFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    return d_ptr->createEditor(manager, property, parent);
}

void QtSpinBoxFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    // The same call as in connectPropertyManager with the flag reversed, so both directions stay
    // in one routine.
    d_ptr->connectManager(manager, false);
}

void QtSpinBoxFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->propertyChanged(property, value);
}

void QtSpinBoxFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    d_ptr->rangeChanged(property, min, max);
}

void QtSpinBoxFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->singleStepChanged(property, step);
}

void QtSpinBoxFactory::slotSetValue(int value)
{
    // The slot receives only the number; sender() adds which spin box it came from, and is
    // meaningful only during a signal's delivery.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtSpinBoxFactory::slotEditorDestroyed(QObject* object)
{
    // Takes a QObject, since the QSpinBox part is gone once the base destructor runs.
    d_ptr->slotEditorDestroyed(object);
}
