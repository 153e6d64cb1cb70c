/*
 * Edits times in a QTimeEdit: createEditor() fills and registers the widget, the widget's changes
 * go to the property and the manager's changes go to the registered widgets. The slots hand their
 * work to the shared private class. Connecting and disconnecting a manager name the same signal
 * and slot, so they must be changed together.
 */
#include "qttimeeditfactory.h"

#include "qteditorfactory_p.h"
#include "qtpropertybrowserutils.h"

#include <QTimeEdit>

class QtTimeEditFactoryPrivate : public QtEditorFactoryPrivate<QTimeEdit, QtTimeEditFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtTimeEditFactory::QtTimeEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtTimePropertyManager>(parent), d_ptr(new QtTimeEditFactoryPrivate(this))
{
}

QtTimeEditFactory::~QtTimeEditFactory()
{
    // Deleting an editor emits destroyed(), whose slot uses d_ptr, so the editors go before it.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtTimeEditFactory::connectPropertyManager(QtTimePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QTime)), this, SLOT(slotPropertyChanged(QtProperty*,QTime)));
}

QWidget *QtTimeEditFactory::createEditor(QtTimePropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QTimeEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setDisplayFormat(QtPropertyBrowserUtils::localeTimeFormat());
    // The time is set before timeChanged() is connected, so opening an editor writes nothing back
    // to the property.
    editor->setTime(manager->value(property));
    connect(editor, SIGNAL(timeChanged(QTime)), this, SLOT(slotSetValue(QTime)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtTimeEditFactory::disconnectPropertyManager(QtTimePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QTime)), this, SLOT(slotPropertyChanged(QtProperty*,QTime)));
}

void QtTimeEditFactory::slotPropertyChanged(QtProperty *property, const QTime &value)
{
    d_ptr->updateEditors(property, [&value](QTimeEdit *editor) { editor->setTime(value); });
}

void QtTimeEditFactory::slotSetValue(const QTime &value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtTimeEditFactory::slotEditorDestroyed(QObject *object)
{
    // destroyed() comes from the QObject destructor: the pointer serves to identify the editor, no
    // longer as a QTimeEdit.
    d_ptr->slotEditorDestroyed(object);
}
