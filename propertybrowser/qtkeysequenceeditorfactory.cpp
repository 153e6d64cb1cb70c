/*
 * Connects key-sequence properties with their QKeySequenceEdit widgets in both directions. A
 * manager change goes through slotPropertyChanged to the property's editors, and a sequence
 * entered in an editor goes through slotSetValue back to the property. The private class keeps the
 * register of which editor belongs to which property.
 */
#include "qtkeysequenceeditorfactory.h"

#include "qteditorfactory_p.h"

#include <QKeySequenceEdit>

class QtKeySequenceEditorFactoryPrivate : public QtEditorFactoryPrivate<QKeySequenceEdit, QtKeySequenceEditorFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtKeySequenceEditorFactory::QtKeySequenceEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtKeySequencePropertyManager>(parent), d_ptr(new QtKeySequenceEditorFactoryPrivate(this))
{
}

QtKeySequenceEditorFactory::~QtKeySequenceEditorFactory()
{
    // Editors go first: their destroyed signal is connected to slotEditorDestroyed, which still
    // needs d_ptr.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtKeySequenceEditorFactory::connectPropertyManager(QtKeySequencePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QKeySequence)), this, SLOT(slotPropertyChanged(QtProperty*,QKeySequence)));
}

QWidget *QtKeySequenceEditorFactory::createEditor(QtKeySequencePropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QKeySequenceEdit(parent);
    d_ptr->registerEditor(property, editor);
    // Loaded before keySequenceChanged is connected, so the initial value is not sent back as an
    // edit.
    editor->setKeySequence(manager->value(property));
    connect(editor, SIGNAL(keySequenceChanged(QKeySequence)), this, SLOT(slotSetValue(QKeySequence)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtKeySequenceEditorFactory::disconnectPropertyManager(QtKeySequencePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QKeySequence)), this, SLOT(slotPropertyChanged(QtProperty*,QKeySequence)));
}

void QtKeySequenceEditorFactory::slotPropertyChanged(QtProperty *property, const QKeySequence &value)
{
    // Should an editor report this sequence back, it equals the stored one, and the manager's
    // setValue returns without a new signal.
    d_ptr->updateEditors(property, [&value](QKeySequenceEdit *editor) { editor->setKeySequence(value); });
}

void QtKeySequenceEditorFactory::slotSetValue(const QKeySequence &value)
{
    // sender() names the editor that was changed, so this slot works only when called through a
    // signal.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtKeySequenceEditorFactory::slotEditorDestroyed(QObject *object)
{
    // QObject emits destroyed from its own destructor, so the pointer can serve as a key but no
    // longer as a QKeySequenceEdit.
    d_ptr->slotEditorDestroyed(object);
}
