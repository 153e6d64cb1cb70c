/*
 * Provides scroll bars as editors for int properties by forwarding to a private object built on a
 * shared template. Connecting a manager and disconnecting it use the same helper with a flag.
 * Manager signals and editor signals arrive at slots of the factory, which pass them on.
 */
#include "qtscrollbarfactory.h"

#include "qtinteditorfactory_p.h"

#include <QScrollBar>

// A class of its own rather than an alias, because the header forward-declares this name.
class QtScrollBarFactoryPrivate : public QtIntEditorFactoryPrivate<QScrollBar, QtScrollBarFactory>
{
public:
    using QtIntEditorFactoryPrivate<QScrollBar, QtScrollBarFactory>::QtIntEditorFactoryPrivate;
};

QtScrollBarFactory::QtScrollBarFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtScrollBarFactoryPrivate(this))
{
}

QtScrollBarFactory::~QtScrollBarFactory()
{
    // Editors go first: their destruction may still reach slotEditorDestroyed, which uses d_ptr.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtScrollBarFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    d_ptr->connectManager(manager, true);
}

QWidget* QtScrollBarFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    return d_ptr->createEditor(manager, property, parent);
}

void QtScrollBarFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    d_ptr->connectManager(manager, false);
}

void QtScrollBarFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->propertyChanged(property, value);
}

void QtScrollBarFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    d_ptr->rangeChanged(property, min, max);
}

void QtScrollBarFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->singleStepChanged(property, step);
}

void QtScrollBarFactory::slotSetValue(int value)
{
    // sender() identifies the scroll bar that moved, so this works only when called through a
    // signal.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtScrollBarFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
