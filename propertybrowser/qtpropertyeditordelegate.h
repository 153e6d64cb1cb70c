/*
 * Declares the delegate through which a tree view edits property values inside its cells. The view
 * drives it through the overridden QItemDelegate methods, while two maps tie editor widgets and
 * properties together in both directions. The browser's private object has to be supplied through
 * setEditorPrivate, as the pointer starts out null.
 */
#ifndef QTPROPERTYEDITORDELEGATE_H
#define QTPROPERTYEDITORDELEGATE_H

#include <QItemDelegate>
#include <QMap>

class QTreeWidgetItem;
class QtProperty;
class QtTreePropertyBrowserPrivate;

// Makes, places and tracks the in-place editors of a tree property
// browser and paints its cells.
class QtPropertyEditorDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit QtPropertyEditorDelegate(QObject* parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate* editorPrivate) { m_editorPrivate = editorPrivate; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

    void closeEditor(QtProperty* property);
    void releaseEditor(QTreeWidgetItem* item);
    QTreeWidgetItem* editedItem() const { return m_editedItem; }
    int indentation(const QModelIndex& index) const;

private Q_SLOTS:
    // When QObject::destroyed is sent, the QWidget part is already gone, so the object can serve
    // only as an address to compare.
    void slotEditorDestroyed(QObject* object);

private:
    // The two maps mirror each other, so a change to one needs the matching change in the other.
    // They are mutable because createEditor is const.
    mutable QMap<QWidget*, QtProperty*> m_editorToProperty;
    mutable QMap<QtProperty*, QWidget*> m_propertyToEditor;
    QtTreePropertyBrowserPrivate* m_editorPrivate = nullptr;
    mutable QTreeWidgetItem* m_editedItem = nullptr;
    mutable QWidget* m_editedWidget = nullptr;
};

#endif // QTPROPERTYEDITORDELEGATE_H
