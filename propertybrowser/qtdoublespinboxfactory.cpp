/*
 * Keeps QDoubleSpinBox editors and double properties in step. connectManager routes four change
 * signals of a manager to slots that update the property's open editors with their signals
 * blocked. An edit goes through slotSetValue to the manager and returns as valueChanged. The spin
 * box rounds to its decimals, so after a change of range or decimals the editor is filled again
 * from the manager's value rather than its own.
 */
#include "qtdoublespinboxfactory.h"

#include "qteditorfactory_p.h"

#include <QDoubleSpinBox>

class QtDoubleSpinBoxFactoryPrivate : public QtEditorFactoryPrivate<QDoubleSpinBox, QtDoubleSpinBoxFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;

    void connectManager(QtDoublePropertyManager* manager, bool on) const
    {
        // One table serves both directions, so connecting and disconnecting can't drift apart.
        connectSignals(
            manager,
            {{SIGNAL(valueChanged(QtProperty*,double)), SLOT(slotPropertyChanged(QtProperty*,double))},
             {SIGNAL(rangeChanged(QtProperty*,double,double)), SLOT(slotRangeChanged(QtProperty*,double,double))},
             {SIGNAL(singleStepChanged(QtProperty*,double)), SLOT(slotSingleStepChanged(QtProperty*,double))},
             {SIGNAL(decimalsChanged(QtProperty*,int)), SLOT(slotDecimalsChanged(QtProperty*,int))}},
            on);
    }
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
    d_ptr->connectManager(manager, true);
}

QWidget* QtDoubleSpinBoxFactory::createEditor(QtDoublePropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QDoubleSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // Decimals come before range and value, as QDoubleSpinBox rounds both to its current decimals:
    // at the default of 2, a value of 0.126 would turn into 0.13.
    editor->setDecimals(manager->decimals(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // With tracking off, valueChanged waits for Enter, loss of focus or a step instead of firing
    // at each key.
    editor->setKeyboardTracking(false);
    d_ptr->connectEditor(editor, SIGNAL(valueChanged(double)), SLOT(slotSetValue(double)));
    return editor;
}

void QtDoubleSpinBoxFactory::disconnectPropertyManager(QtDoublePropertyManager* manager)
{
    d_ptr->connectManager(manager, false);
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
    d_ptr->updateEditorsWithValue(property, [min, max](QDoubleSpinBox* editor, double value) {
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
    d_ptr->updateEditorsWithValue(property, [prec](QDoubleSpinBox* editor, double value) {
        // Raising 2 decimals to 4 with 1.23456 stored: the editor still holds 1.23 after
        // setDecimals, and setValue then makes it 1.2346.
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
