#include "qtdoublespinboxfactory.h"

#include "qteditorfactory_p.h"

#include <QDoubleSpinBox>

class QtDoubleSpinBoxFactoryPrivate : public QtEditorFactoryPrivate<QDoubleSpinBox, QtDoubleSpinBoxFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtDoubleSpinBoxFactory::QtDoubleSpinBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtDoublePropertyManager>(parent), d_ptr(new QtDoubleSpinBoxFactoryPrivate(this))
{
}

QtDoubleSpinBoxFactory::~QtDoubleSpinBoxFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtDoubleSpinBoxFactory::connectPropertyManager(QtDoublePropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,double)), this, SLOT(slotPropertyChanged(QtProperty*,double)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*,double,double)), this, SLOT(slotRangeChanged(QtProperty*,double,double)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty*,double)), this, SLOT(slotSingleStepChanged(QtProperty*,double)));
    connect(manager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));
}

QWidget* QtDoubleSpinBoxFactory::createEditor(QtDoublePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QDoubleSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    editor->setDecimals(manager->decimals(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    editor->setKeyboardTracking(false);
    connect(editor, SIGNAL(valueChanged(double)), this, SLOT(slotSetValue(double)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtDoubleSpinBoxFactory::disconnectPropertyManager(QtDoublePropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,double)), this, SLOT(slotPropertyChanged(QtProperty*,double)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*,double,double)), this, SLOT(slotRangeChanged(QtProperty*,double,double)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty*,double)), this, SLOT(slotSingleStepChanged(QtProperty*,double)));
    disconnect(manager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));
}

void QtDoubleSpinBoxFactory::slotPropertyChanged(QtProperty* property, double value)
{
    d_ptr->updateEditors(property, [value](QDoubleSpinBox* editor) {
        // A NaN on either side compares unequal, so it is always set.
        if (!(editor->value() == value))
            editor->setValue(value);
    });
}

void QtDoubleSpinBoxFactory::slotRangeChanged(QtProperty* property, double min, double max)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    const QtDoublePropertyManager* manager = managerForProperty(property);
    if (!manager)
        return;
    const double value = manager->value(property);
    d_ptr->updateEditors(property, [min, max, value](QDoubleSpinBox* editor) {
        editor->setRange(min, max);
        editor->setValue(value);
    });
}

void QtDoubleSpinBoxFactory::slotSingleStepChanged(QtProperty* property, double step)
{
    d_ptr->updateEditors(property, [step](QDoubleSpinBox* editor) { editor->setSingleStep(step); });
}

void QtDoubleSpinBoxFactory::slotDecimalsChanged(QtProperty* property, int prec)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    const QtDoublePropertyManager* manager = managerForProperty(property);
    if (!manager)
        return;
    const double value = manager->value(property);
    d_ptr->updateEditors(property, [prec, value](QDoubleSpinBox* editor) {
        editor->setDecimals(prec);
        editor->setValue(value);
    });
}

void QtDoubleSpinBoxFactory::slotSetValue(double value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtDoubleSpinBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
