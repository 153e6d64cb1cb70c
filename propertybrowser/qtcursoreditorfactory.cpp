/*
 * Gives a cursor property a private enum property listing the shapes, and lets an inner enum
 * factory build its editors. Cursor changes go through slotPropertyChanged to the enum; a chosen
 * row goes through slotEnumChanged to the cursor manager. The enum property is made with the first
 * editor, shared by later ones and deleted with the last.
 */
#include "qtcursoreditorfactory.h"

#include "qtcursordatabase.h"
#include "qtenumeditorfactory.h"
#include "qtenumpropertymanager.h"

#include <QMap>
#include <QWidget>

namespace {
Q_GLOBAL_STATIC(QtCursorDatabase, theCursorDatabase)

QtCursorDatabase *cursorDatabase()
{
    // Null during program exit, once the static has been destroyed; callers check for it.
    return theCursorDatabase.isDestroyed() ? nullptr : theCursorDatabase();
}
}

class QtCursorEditorFactoryPrivate
{
public:
    QtCursorEditorFactory *q_ptr = nullptr;
    QtEnumEditorFactory *shapeEnumFactory = nullptr;
    QtEnumPropertyManager *shapeEnumManager = nullptr;
    QMap<QtProperty *, QtProperty *> shapePropertyOf;
    QMap<QtProperty *, QtProperty *> cursorPropertyOf;
    QMap<QtProperty *, QList<QWidget *>> editorsOfShape;
    QMap<QWidget *, QtProperty *> shapeOfEditor;
    // True while slotPropertyChanged writes to the enum, so slotEnumChanged can ignore that echo.
    bool settingShapeFromCursor = false;
};

QtCursorEditorFactory::QtCursorEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtCursorPropertyManager>(parent), d_ptr(new QtCursorEditorFactoryPrivate)
{
    d_ptr->q_ptr = this;
    d_ptr->shapeEnumFactory = new QtEnumEditorFactory(this);
    d_ptr->shapeEnumManager = new QtEnumPropertyManager(this);
    connect(d_ptr->shapeEnumManager, SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotEnumChanged(QtProperty*,int)));
    // Without this, the inner factory has no manager for the shape property and couldn't build an
    // editor for it.
    d_ptr->shapeEnumFactory->addPropertyManager(d_ptr->shapeEnumManager);
}

QtCursorEditorFactory::~QtCursorEditorFactory()
{
    delete d_ptr;
}

void QtCursorEditorFactory::connectPropertyManager(QtCursorPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty*,QCursor)), this, SLOT(slotPropertyChanged(QtProperty*,QCursor)));
}

QWidget *QtCursorEditorFactory::createEditor(QtCursorPropertyManager *manager, QtProperty *property, QWidget *parent)
{
    QtProperty *shape = d_ptr->shapePropertyOf.value(property, nullptr);
    if (!shape) {
        const QtCursorDatabase *db = cursorDatabase();
        shape = d_ptr->shapeEnumManager->addPropertyToManager(property->propertyName());
        if (db) {
            d_ptr->shapeEnumManager->setEnumNames(shape, db->cursorShapeNames());
            d_ptr->shapeEnumManager->setEnumIcons(shape, db->cursorShapeIcons());
            // The maps below have no entry for this property yet, so a signal raised here finds no
            // cursor property in slotEnumChanged and changes nothing.
            d_ptr->shapeEnumManager->setValue(shape, db->cursorToValue(manager->value(property)));
        }
        d_ptr->shapePropertyOf[property] = shape;
        d_ptr->cursorPropertyOf[shape] = property;
    }
    QWidget *editor = d_ptr->shapeEnumFactory->createEditor(shape, parent);
    d_ptr->editorsOfShape[shape].append(editor);
    d_ptr->shapeOfEditor[editor] = shape;
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    return editor;
}

void QtCursorEditorFactory::disconnectPropertyManager(QtCursorPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty*,QCursor)),
               this, SLOT(slotPropertyChanged(QtProperty*,QCursor)));
}

void QtCursorEditorFactory::slotPropertyChanged(QtProperty *property, const QCursor &cursor)
{
    QtProperty *shape = d_ptr->shapePropertyOf.value(property, nullptr);
    const QtCursorDatabase *db = cursorDatabase();
    if (!shape || !db)
        return;
    // The signal is delivered inside setValue, so the flag covers just that call; otherwise the
    // cursor would be rebuilt from its row and set again.
    d_ptr->settingShapeFromCursor = true;
    d_ptr->shapeEnumManager->setValue(shape, db->cursorToValue(cursor));
    d_ptr->settingShapeFromCursor = false;
}

void QtCursorEditorFactory::slotEnumChanged(QtProperty *property, int value)
{
    if (d_ptr->settingShapeFromCursor)
        return;
    QtProperty *cursorProperty = d_ptr->cursorPropertyOf.value(property, nullptr);
    if (!cursorProperty)
        return;
    QtCursorPropertyManager *manager = managerForProperty(cursorProperty);
    const QtCursorDatabase *db = cursorDatabase();
    if (!manager || !db)
        return;
    // Row 4, for example, becomes Qt::IBeamCursor.
    manager->setValue(cursorProperty, QCursor(db->valueToCursor(value)));
}

void QtCursorEditorFactory::slotEditorDestroyed(QObject *object)
{
    for (auto it = d_ptr->shapeOfEditor.begin(); it != d_ptr->shapeOfEditor.end(); ++it) {
        // When destroyed is emitted only the QObject part is left, so the editor is found by
        // address and not by casting the argument to QWidget.
        if (static_cast<QObject *>(it.key()) != object)
            continue;
        // Copied out before erase makes the iterator invalid.
        QWidget *editor = it.key();
        QtProperty *shape = it.value();
        d_ptr->shapeOfEditor.erase(it);
        auto editors = d_ptr->editorsOfShape.find(shape);
        if (editors == d_ptr->editorsOfShape.end())
            return;
        editors->removeAll(editor);
        // With two editors on one property, closing the first leaves the shape property in use;
        // closing the second retires it.
        if (editors->isEmpty()) {
            d_ptr->editorsOfShape.erase(editors);
            // Both map entries go before the delete, so neither still points to the freed
            // property.
            QtProperty *cursorProperty = d_ptr->cursorPropertyOf.take(shape);
            d_ptr->shapePropertyOf.remove(cursorProperty);
            delete shape;
        }
        return;
    }
}
