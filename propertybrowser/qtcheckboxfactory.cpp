/*
 * Ties QtBoolEdit editors to bool properties. createEditor registers an editor, loads it and then
 * connects it; later toggles go through slotSetValue to the helper, and manager changes go through
 * slotPropertyChanged to the registered editors with their signals held back.
 */
#include "qtcheckboxfactory.h"

#include "qteditorfactory_p.h"
#include "qtbooledit.h"

class QtCheckBoxFactoryPrivate : public QtEditorFactoryPrivate<QtBoolEdit, QtCheckBoxFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtCheckBoxFactory::QtCheckBoxFactory(QObject* parent)
    : QtAbstractEditorFactory<QtBoolPropertyManager>(parent), d_ptr(new QtCheckBoxFactoryPrivate(this))
{
}

QtCheckBoxFactory::~QtCheckBoxFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtCheckBoxFactory::connectPropertyManager(QtBoolPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,bool)), this, SLOT(slotPropertyChanged(QtProperty*,bool)));
}

QWidget* QtCheckBoxFactory::createEditor(QtBoolPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtBoolEdit(parent);
    d_ptr->registerEditor(property, editor);
    // Set before connecting, so the starting state isn't taken for a user toggle.
    editor->setChecked(manager->value(property));
    d_ptr->connectEditor(editor, SIGNAL(toggled(bool)), SLOT(slotSetValue(bool)));
    return editor;
}

void QtCheckBoxFactory::disconnectPropertyManager(QtBoolPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,bool)), this, SLOT(slotPropertyChanged(QtProperty*,bool)));
}

void QtCheckBoxFactory::slotPropertyChanged(QtProperty* property, bool value)
{
    d_ptr->updateEditors(
        property,
        [value](QtBoolEdit* editor) {
            // Without the block, a value pushed from the manager would raise toggled and come back
            // through slotSetValue.
            const bool wasBlocked = editor->blockCheckBoxSignals(true);
            editor->setChecked(value);
            // Restores the earlier state instead of plain false, so a block set by a caller stays
            // in force.
            editor->blockCheckBoxSignals(wasBlocked);
        },
        false);
}

void QtCheckBoxFactory::slotSetValue(bool value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtCheckBoxFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
