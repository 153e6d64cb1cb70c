#include "qtsliderfactory.h"

#include "qteditorfactory_p.h"

#include <QSlider>

class QtSliderFactoryPrivate : public QtEditorFactoryPrivate<QSlider, QtSliderFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtSliderFactory::QtSliderFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtSliderFactoryPrivate(this))
{
}

QtSliderFactory::~QtSliderFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtSliderFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

QWidget* QtSliderFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QSlider(Qt::Horizontal, parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtSliderFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

void QtSliderFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->updateEditors(property, [value](QSlider* editor) {
        editor->setValue(value);
    });
}

void QtSliderFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    const QtIntPropertyManager* manager = managerForProperty(property);
    if (!manager)
        return;
    const int value = manager->value(property);
    d_ptr->updateEditors(property, [min, max, value](QSlider* editor) {
        editor->setRange(min, max);
        editor->setValue(value);
    });
}

void QtSliderFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->updateEditors(property, [step](QSlider* editor) { editor->setSingleStep(step); });
}

void QtSliderFactory::slotSetValue(int value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtSliderFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
