#include "qtspinboxfactory.h"

#include "qteditorfactory_p.h"

#include <QSpinBox>

class QtSpinBoxFactoryPrivate : public QtEditorFactoryPrivate<QSpinBox, QtSpinBoxFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtSpinBoxFactory::QtSpinBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSpinBoxFactoryPrivate(this))
{
}

QtSpinBoxFactory::~QtSpinBoxFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtSpinBoxFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

QWidget* QtSpinBoxFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    editor->setKeyboardTracking(false);
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtSpinBoxFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

void QtSpinBoxFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->updateEditors(property, [value](QSpinBox* editor) {
        if (editor->value() != value)
            editor->setValue(value);
    });
}

void QtSpinBoxFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    const QtIntPropertyManager* manager = managerForProperty(property);
    if (!manager)
        return;
    const int value = manager->value(property);
    d_ptr->updateEditors(property, [min, max, value](QSpinBox* editor) {
        editor->setRange(min, max);
        editor->setValue(value);
    });
}

void QtSpinBoxFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->updateEditors(property, [step](QSpinBox* editor) { editor->setSingleStep(step); });
}

void QtSpinBoxFactory::slotSetValue(int value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtSpinBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
