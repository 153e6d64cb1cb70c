/*
 * Ties QDateEdit widgets to date properties in both directions. A manager's valueChanged and
 * rangeChanged signals refresh the open editors of a property, while a user's edit travels through
 * slotSetValue into the manager. That write comes back as valueChanged and refreshes the
 * property's editors again, but updateEditors blocks their signals, so the loop ends there.
 */
#include "qtdateeditfactory.h"

#include "qteditorfactory_p.h"
#include "qtpropertybrowserutils.h"

#include <QDateEdit>

class QtDateEditFactoryPrivate : public QtEditorFactoryPrivate<QDateEdit, QtDateEditFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;
};

QtDateEditFactory::QtDateEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtDatePropertyManager>(parent), d_ptr(new QtDateEditFactoryPrivate(this))
{
}

QtDateEditFactory::~QtDateEditFactory()
{
    // The editors go while d_ptr still exists, since their destroyed signals run
    // slotEditorDestroyed, which uses it.
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtDateEditFactory::connectPropertyManager(QtDatePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QDate)), this, SLOT(slotPropertyChanged(QtProperty*,QDate)));
    connect(manager, SIGNAL(rangeChanged(QtProperty*,QDate,QDate)),
            this, SLOT(slotRangeChanged(QtProperty*,QDate,QDate)));
}

QWidget *QtDateEditFactory::createEditor(QtDatePropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QDateEdit(parent);
    d_ptr->registerEditor(property, editor);
    editor->setDisplayFormat(QtPropertyBrowserUtils::localeDateFormat());
    editor->setCalendarPopup(true);
    // The range goes in before the date, because QDateEdit clamps a date to its current range. The
    // signals are connected last so that this set-up isn't written back to the property.
    editor->setDateRange(manager->minimum(property), manager->maximum(property));
    editor->setDate(manager->value(property));
    connect(editor, SIGNAL(dateChanged(QDate)), this, SLOT(slotSetValue(QDate)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtDateEditFactory::disconnectPropertyManager(QtDatePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QDate)), this, SLOT(slotPropertyChanged(QtProperty*,QDate)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty*,QDate,QDate)),
               this, SLOT(slotRangeChanged(QtProperty*,QDate,QDate)));
}

void QtDateEditFactory::slotPropertyChanged(QtProperty *property, const QDate &value)
{
    d_ptr->updateEditors(property, [&value](QDateEdit *editor) { editor->setDate(value); });
}

void QtDateEditFactory::slotRangeChanged(QtProperty *property, const QDate &min, const QDate &max)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    QtDatePropertyManager *manager = managerForProperty(property);
    if (!manager)
        return;
    // The manager has already clamped its value when it emits rangeChanged: with 2021-05-05 stored
    // and a new maximum of 2020-12-31, this reads 2020-12-31.
    const QDate value = manager->value(property);
    d_ptr->updateEditors(property, [&](QDateEdit *editor) {
        editor->setDateRange(min, max);
        editor->setDate(value);
    });
}

void QtDateEditFactory::slotSetValue(const QDate &value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtDateEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
