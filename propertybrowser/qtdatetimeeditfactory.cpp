/*
 * Connects date-time properties with QDateTimeEdit widgets. A changed property reaches its open
 * editors through slotPropertyChanged, and an edit reaches the property through slotSetValue.
 * There's no range to pass on, so one manager signal is enough.
 */
#include "qtdatetimeeditfactory.h"

#include "qteditorfactory_p.h"
#include "qtpropertybrowserutils.h"

#include <QDateTimeEdit>

class QtDateTimeEditFactoryPrivate : public QtEditorFactoryPrivate<QDateTimeEdit, QtDateTimeEditFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtDateTimeEditFactory::QtDateTimeEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtDateTimePropertyManager>(parent), d_ptr(new QtDateTimeEditFactoryPrivate(this))
{
}

QtDateTimeEditFactory::~QtDateTimeEditFactory()
{
    // slotEditorDestroyed uses d_ptr when an editor's destroyed signal arrives, so the editors
    // must go before it.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtDateTimeEditFactory::connectPropertyManager(QtDateTimePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QDateTime)), this, SLOT(slotPropertyChanged(QtProperty*,QDateTime)));
}

QWidget *QtDateTimeEditFactory::createEditor(QtDateTimePropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QDateTimeEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setDisplayFormat(QtPropertyBrowserUtils::localeDateTimeFormat());
    editor->setDateTime(manager->value(property));
    // Connected after the initial date is set, so opening an editor doesn't write to the property.
    connect(editor, SIGNAL(dateTimeChanged(QDateTime)), this, SLOT(slotSetValue(QDateTime)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtDateTimeEditFactory::disconnectPropertyManager(QtDateTimePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QDateTime)), this, SLOT(slotPropertyChanged(QtProperty*,QDateTime)));
}

void QtDateTimeEditFactory::slotPropertyChanged(QtProperty *property, const QDateTime &value)
{
    // An edit comes back here through the manager and is also set in the editor it came from;
    // updateEditors blocks the signals, which keeps it from being sent again.
    d_ptr->updateEditors(property, [&value](QDateTimeEdit *editor) { editor->setDateTime(value); });
}

void QtDateTimeEditFactory::slotSetValue(const QDateTime &value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtDateTimeEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
