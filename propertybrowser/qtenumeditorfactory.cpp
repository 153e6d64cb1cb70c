/*
 * Shows enum properties as combo boxes whose item index is the property's value. Changes of value,
 * names or icons come from the manager and are applied to the open editors with their signals
 * blocked. A selected item goes the other way through slotSetValue. Refilling a combo box moves
 * its index, so the slots that change items set the manager's value again at the end.
 */
#include "qtenumeditorfactory.h"

#include "qteditorfactory_p.h"

#include <QAbstractItemView>
#include <QComboBox>

class QtEnumEditorFactoryPrivate : public QtEditorFactoryPrivate<QComboBox, QtEnumEditorFactory>
{
public:
    using QtEditorFactoryPrivate::QtEditorFactoryPrivate;

    // Items without an entry in the map get a null icon, which removes an old one: with 3 items
    // and an icon for 1 only, items 0 and 2 end up without. Entries at count or above are ignored.
    static void setIcons(QComboBox *editor, int count, const QMap<int, QIcon> &icons)
    {
        for (int i = 0; i < count; ++i)
            editor->setItemIcon(i, icons.value(i));
    }
};

QtEnumEditorFactory::QtEnumEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtEnumPropertyManager>(parent), d_ptr(new QtEnumEditorFactoryPrivate(this))
{
}

QtEnumEditorFactory::~QtEnumEditorFactory()
{
    d_ptr->deleteEditors();
    delete d_ptr;
}

void QtEnumEditorFactory::connectPropertyManager(QtEnumPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    connect(manager, SIGNAL(enumNamesChanged(QtProperty*,QStringList)),
            this, SLOT(slotEnumNamesChanged(QtProperty*,QStringList)));
    // Icons changed while an editor is open reach it too.
    connect(manager, SIGNAL(enumIconsChanged(QtProperty*,QMap<int,QIcon>)),
            this, SLOT(slotEnumIconsChanged(QtProperty*,QMap<int,QIcon>)));
}

QWidget *QtEnumEditorFactory::createEditor(QtEnumPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    auto *editor = new QComboBox(parent);
    d_ptr->registerEditor(property, editor);
    // The ignored width hint lets the layout make the combo box narrower than its longest name.
    editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    editor->view()->setTextElideMode(Qt::ElideRight);
    const QStringList names = manager->enumNames(property);
    // The first item added to an empty combo box becomes current, so the index is set afterwards
    // and the signal connected later still; otherwise 0 could be written to the property.
    editor->addItems(names);
    QtEnumEditorFactoryPrivate::setIcons(editor, names.count(), manager->enumIcons(property));
    editor->setCurrentIndex(manager->value(property));
    connect(editor, SIGNAL(currentIndexChanged(int)), this, SLOT(slotSetValue(int)));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtEnumEditorFactory::disconnectPropertyManager(QtEnumPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotPropertyChanged(QtProperty*,int)));
    disconnect(manager, SIGNAL(enumNamesChanged(QtProperty*,QStringList)),
               this, SLOT(slotEnumNamesChanged(QtProperty*,QStringList)));
    disconnect(manager, SIGNAL(enumIconsChanged(QtProperty*,QMap<int,QIcon>)),
               this, SLOT(slotEnumIconsChanged(QtProperty*,QMap<int,QIcon>)));
}

void QtEnumEditorFactory::slotPropertyChanged(QtProperty *property, int value)
{
    d_ptr->updateEditors(property, [value](QComboBox *editor) { editor->setCurrentIndex(value); });
}

void QtEnumEditorFactory::slotEnumNamesChanged(QtProperty *property, const QStringList &names)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    QtEnumPropertyManager *manager = managerForProperty(property);
    if (!manager)
        return;
    const QMap<int, QIcon> icons = manager->enumIcons(property);
    // Read from the manager because the refill loses the selection in the editor: clear() gives
    // index -1, addItems 0, and setCurrentIndex then restores, say, 2.
    const int value = manager->value(property);
    d_ptr->updateEditors(property, [&](QComboBox *editor) {
        editor->clear();
        editor->addItems(names);
        QtEnumEditorFactoryPrivate::setIcons(editor, names.count(), icons);
        editor->setCurrentIndex(value);
    });
}

void QtEnumEditorFactory::slotEnumIconsChanged(QtProperty *property, const QMap<int, QIcon> &icons)
{
    if (!d_ptr->createdEditors.contains(property))
        return;
    QtEnumPropertyManager *manager = managerForProperty(property);
    if (!manager)
        return;
    // The signal brings no names, so the item count comes from the manager.
    const int count = manager->enumNames(property).count();
    const int value = manager->value(property);
    d_ptr->updateEditors(property, [&](QComboBox *editor) {
        QtEnumEditorFactoryPrivate::setIcons(editor, count, icons);
        editor->setCurrentIndex(value);
    });
}

void QtEnumEditorFactory::slotSetValue(int value)
{
    d_ptr->setValueFromEditor(sender(), value);
}

void QtEnumEditorFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->slotEditorDestroyed(object);
}
