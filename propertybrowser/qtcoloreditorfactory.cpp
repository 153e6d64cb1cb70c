/*
 * Connects colour edit widgets with the colour manager. A colour picked in a widget reaches
 * slotSetValue, which identifies the widget by sender(); a change in the manager reaches
 * slotPropertyChanged, which updates the widgets registered for that property.
 */
#include "qtcoloreditorfactory.h"

#include "qteditorfactory_p.h"

#include "qtcoloreditwidget.h"

class QtColorEditorFactoryPrivate : public QtEditorFactoryPrivate<QtColorEditWidget, QtColorEditorFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtColorEditorFactory::QtColorEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtColorPropertyManager>(parent), d_ptr(new QtColorEditorFactoryPrivate(this))
{
}

QtColorEditorFactory::~QtColorEditorFactory()
{
    // Comes before delete d_ptr because dying editors report to slotEditorDestroyed, which uses
    // it.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtColorEditorFactory::connectPropertyManager(QtColorPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QColor)), this, SLOT(slotPropertyChanged(QtProperty*,QColor)));
}

QWidget *QtColorEditorFactory::createEditor(QtColorPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QtColorEditWidget(parent);
    d_ptr->registerEditor(property, editor);
    editor->setValue(manager->value(property));
    connect(editor, SIGNAL(valueChanged(QColor)), this, SLOT(slotSetValue(QColor)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtColorEditorFactory::disconnectPropertyManager(QtColorPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QColor)), this, SLOT(slotPropertyChanged(QtProperty*,QColor)));
}

void QtColorEditorFactory::slotPropertyChanged(QtProperty *property, const QColor &value)
{
    // QtColorEditWidget::setValue does not emit valueChanged, so this update can't loop back into
    // slotSetValue.
    d_ptr->updateEditors(property, [&value](QtColorEditWidget *editor) { editor->setValue(value); }, false);
}

void QtColorEditorFactory::slotSetValue(const QColor &value)
{
    // sender() is valid while a signal is being delivered, so this slot must be reached through a
    // connection, not called directly.
    d_ptr->setValueFromEditor(sender(), value);
}

void QtColorEditorFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
