#include "qtpatheditfactory.h"

#include "qteditorfactory_p.h"
#include "qtpatheditwidget.h"

class QtPathEditFactoryPrivate : public QtEditorFactoryPrivate<QtPathEditWidget, QtPathEditFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtPathEditFactory::QtPathEditFactory(QObject* parent)
    : QtAbstractEditorFactory<QtPathPropertyManager>(parent), d_ptr(new QtPathEditFactoryPrivate(this))
{
}

QtPathEditFactory::~QtPathEditFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtPathEditFactory::connectPropertyManager(QtPathPropertyManager* manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotPropertyChanged(QtProperty*,QString)));
    connect(manager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));
}

QWidget* QtPathEditFactory::createEditor(QtPathPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new QtPathEditWidget(parent);
    d_ptr->registerEditor(property, editor);
    const QRegExp regExp = manager->regExp(property);
    if (regExp.isValid())
        editor->setValidator(new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));
    connect(editor, SIGNAL(textEdited(QString)), this, SLOT(slotSetValue(QString)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtPathEditFactory::disconnectPropertyManager(QtPathPropertyManager* manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotPropertyChanged(QtProperty*,QString)));
    disconnect(manager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));
}

void QtPathEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    // Setting the text emits no textEdited(), so nothing needs blocking.
    d_ptr->updateEditors(
        property,
        [&value](QtPathEditWidget* editor) {
            if (editor->text() != value)
                editor->setText(value);
        },
        false);
}

void QtPathEditFactory::slotRegExpChanged(QtProperty* property, const QRegExp& regExp)
{
    if (!d_ptr->createdEditors.contains(property) || !managerForProperty(property))
        return;
    d_ptr->updateEditors(property, [&regExp](QtPathEditWidget* editor) { qtSetEditorRegExp(editor, regExp); });
}

void QtPathEditFactory::slotSetValue(const QString& value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtPathEditFactory::slotEditorDestroyed(QObject* object)
{
    d_ptr->slotEditorDestroyed(object);
}
