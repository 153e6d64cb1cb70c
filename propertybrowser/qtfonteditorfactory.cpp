/*
 * Creates font editors and carries values between them and the manager. A change in the manager
 * reaches the open editors through slotPropertyChanged, and an edit goes back through
 * slotSetValue, which finds the property by the sending editor. That is why createEditor registers
 * an editor before it connects it.
 */
#include "qtfonteditorfactory.h"

#include "qteditorfactory_p.h"

#include "qtfonteditwidget.h"

class QtFontEditorFactoryPrivate : public QtEditorFactoryPrivate<QtFontEditWidget, QtFontEditorFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtFontEditorFactory::QtFontEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtFontPropertyManager>(parent), d_ptr(new QtFontEditorFactoryPrivate(this))
{
}

QtFontEditorFactory::~QtFontEditorFactory()
{
    // Goes before the delete of d_ptr, since an editor's destroyed signal leads to
    // slotEditorDestroyed, which uses d_ptr.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtFontEditorFactory::connectPropertyManager(QtFontPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QFont)), this, SLOT(slotPropertyChanged(QtProperty*,QFont)));
}

QWidget *QtFontEditorFactory::createEditor(QtFontPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QtFontEditWidget(parent);
    d_ptr->registerEditor(property, editor);
    // Filled before the connection below, so the starting value is not sent back as an edit.
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(QFont)), this, SLOT(slotSetValue(QFont)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtFontEditorFactory::disconnectPropertyManager(QtFontPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QFont)), this, SLOT(slotPropertyChanged(QtProperty*,QFont)));
}

void QtFontEditorFactory::slotPropertyChanged(QtProperty *property, const QFont &value)
{
    d_ptr->updateEditors(property, [&value](QtFontEditWidget *editor) { editor->setValue(value); }, false);
}

void QtFontEditorFactory::slotSetValue(const QFont &value)
{
    // sender() is the editor only while its signal is being delivered, so this slot must not be
    // called directly.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtFontEditorFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
