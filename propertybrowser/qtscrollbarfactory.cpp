#include "qtscrollbarfactory.h"

#include "qteditorfactory_p.h"

#include <QScrollBar>

class QtScrollBarFactoryPrivate : public QtEditorFactoryPrivate<QScrollBar, QtScrollBarFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtScrollBarFactory::QtScrollBarFactory(QObject* parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new QtScrollBarFactoryPrivate(this))
{
}

QtScrollBarFactory::~QtScrollBarFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtScrollBarFactory::connectPropertyManager(QtIntPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

QWidget* QtScrollBarFactory::createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QScrollBar(Qt::Horizontal, parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtScrollBarFactory::disconnectPropertyManager(QtIntPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));
}

void QtScrollBarFactory::slotPropertyChanged(QtProperty* property, int value)
{
    d_ptr->updateEditors(property, [value](QScrollBar* editor) {
        editor->setValue(value);
    });
}

void QtScrollBarFactory::slotRangeChanged(QtProperty* property, int min, int max)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    const QtIntPropertyManager* manager = managerForProperty(property);
    if (!manager)
        return;
    const int value = manager->value(property);
    d_ptr->updateEditors(property, [min, max, value](QScrollBar* editor) {
        editor->setRange(min, max);
        editor->setValue(value);
    });
}

void QtScrollBarFactory::slotSingleStepChanged(QtProperty* property, int step)
{
    d_ptr->updateEditors(property, [step](QScrollBar* editor) { editor->setSingleStep(step); });
}

void QtScrollBarFactory::slotSetValue(int value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtScrollBarFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
