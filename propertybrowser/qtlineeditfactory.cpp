#include "qtlineeditfactory.h"

#include "qteditorfactory_p.h"


class QtLineEditFactoryPrivate : public QtEditorFactoryPrivate<QLineEdit, QtLineEditFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtLineEditFactory::QtLineEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtStringPropertyManager>(parent), d_ptr(new QtLineEditFactoryPrivate(this))
{
}

QtLineEditFactory::~QtLineEditFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtLineEditFactory::connectPropertyManager(QtStringPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotPropertyChanged(QtProperty*,QString)));
    connect(manager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));
}

QWidget* QtLineEditFactory::createEditor(QtStringPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QLineEdit(parent);
    d_ptr->registerEditor(property, editor);
    const QRegExp regExp = manager->regExp(property);
    if (regExp.isValid())
        editor->setValidator(new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));
    connect(editor, SIGNAL(textEdited(QString)), this, SLOT(slotSetValue(QString)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtLineEditFactory::disconnectPropertyManager(QtStringPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotPropertyChanged(QtProperty*,QString)));
    disconnect(manager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));
}

void QtLineEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    // Setting the text emits no textEdited(), so nothing needs blocking.
    d_ptr->updateEditors(
        property,
        [&value](QLineEdit* editor) {
            if (editor->text() != value)
                editor->setText(value);
        },
        false);
}

void QtLineEditFactory::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    if (!d_ptr->createdEditors.contains(property) || !managerForProperty(property))
        return;
    d_ptr->updateEditors(property, [&regExp](QLineEdit* editor) { qtSetEditorRegExp(editor, regExp); });
}

void QtLineEditFactory::slotSetValue(const QString& value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtLineEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
