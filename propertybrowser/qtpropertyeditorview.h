/*
 * Declares a QTreeWidget that paints property rows and opens editors on mouse and key input with
 * the help of the browser's private object.
 */
#ifndef QTPROPERTYEDITORVIEW_H
#define QTPROPERTYEDITORVIEW_H

#include <QTreeWidget>

class QtTreePropertyBrowserPrivate;

// The tree view of a tree property browser.
class QtPropertyEditorView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QtPropertyEditorView(QWidget* parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate* editorPrivate) { m_editorPrivate = editorPrivate; }
    QTreeWidgetItem* indexToItem(const QModelIndex& index) const { return itemFromIndex(index); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Null until setEditorPrivate is called; the event and paint handlers test it before use.
    QtTreePropertyBrowserPrivate* m_editorPrivate = nullptr;
};

#endif // QTPROPERTYEDITORVIEW_H
