/*
 * Connects integer properties to QSlider editors. The work is done by the shared template
 * QtIntEditorFactoryPrivate, and each factory method or slot passes its call on to it.
 */
#include "qtsliderfactory.h"

#include "qtinteditorfactory_p.h"

#include <QSlider>

class QtSliderFactoryPrivate : public QtIntEditorFactoryPrivate<QSlider, QtSliderFactory>
{
public:
    using QtIntEditorFactoryPrivate<QSlider, QtSliderFactory>::QtIntEditorFactoryPrivate;
};

QtSliderFactory::QtSliderFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSliderFactoryPrivate(this))
{
}

QtSliderFactory::~QtSliderFactory()
{
    // Runs through d_ptr, so it must come before the delete.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtSliderFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    // The flag selects the direction: true here, false in disconnectPropertyManager.
    d_ptr->connectManager(manager, true);
}

QWidget* QtSliderFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    return d_ptr->createEditor(manager, property, parent);
}

void QtSliderFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    d_ptr->connectManager(manager, false);
}

void QtSliderFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->propertyChanged(property, value);
}

void QtSliderFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    d_ptr->rangeChanged(property, min, max);
}

void QtSliderFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->singleStepChanged(property, step);
}

void QtSliderFactory::slotSetValue(int value)
{
    // sender() names the slider that emitted the signal, so this slot relies on being called
    // through a connection; in a plain direct call it would be null.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtSliderFactory::slotEditorDestroyed(QObject* object)
{
    // Passed on as a plain QObject, because an object already in its QObject destructor is no
    // longer a QSlider.
    d_ptr->slotEditorDestroyed(object);
}
