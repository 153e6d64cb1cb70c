/*
 * Keeps character editors and char properties in step in both directions. A change in the manager
 * arrives at slotPropertyChanged, which hands the value to the editors registered for that
 * property; a typed character arrives at slotSetValue, which passes on the sending editor so the
 * helper can find its property. Registration in createEditor is what links the two.
 */
#include "qtchareditorfactory.h"

#include "qteditorfactory_p.h"

#include "qtcharedit.h"

class QtCharEditorFactoryPrivate : public QtEditorFactoryPrivate<QtCharEdit, QtCharEditorFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtCharEditorFactory::QtCharEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtCharPropertyManager>(parent), d_ptr(new QtCharEditorFactoryPrivate(this))
{
}

QtCharEditorFactory::~QtCharEditorFactory()
{
    // Runs first because destroyed signals lead to slotEditorDestroyed, which still needs d_ptr.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtCharEditorFactory::connectPropertyManager(QtCharPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QChar)), this, SLOT(slotPropertyChanged(QtProperty*,QChar)));
}

QWidget *QtCharEditorFactory::createEditor(QtCharPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QtCharEdit(parent);
    d_ptr->registerEditor(property, editor);
    // Loaded before the connect, so the starting value does not return through slotSetValue as an
    // edit.
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(QChar)), this, SLOT(slotSetValue(QChar)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtCharEditorFactory::disconnectPropertyManager(QtCharPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QChar)), this, SLOT(slotPropertyChanged(QtProperty*,QChar)));
}

void QtCharEditorFactory::slotPropertyChanged(QtProperty *property, const QChar &value)
{
    d_ptr->updateEditors(property, [&value](QtCharEdit *editor) { editor->setValue(value); });
}

void QtCharEditorFactory::slotSetValue(const QChar &value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtCharEditorFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
