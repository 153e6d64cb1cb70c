/*
 * Makes and tracks the editors in the tree's value column and paints the cells. createEditor
 * records an editor under its property, the property under its editor, and the row being edited;
 * slotEditorDestroyed takes these records back when the widget dies. Closing an editor therefore
 * only schedules its deletion. Without m_editorPrivate there are no editors and cells get the
 * plain painting.
 */
#include "qtpropertyeditordelegate.h"

#include "qtproperty.h"
#include "qtpropertyeditorview.h"
#include "qttreepropertybrowser_p.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>

QtPropertyEditorDelegate::QtPropertyEditorDelegate(QObject* parent) : QItemDelegate(parent) {}

// Counts the ancestors of the row: two of them plus a decorated root make 3 steps, or 60 pixels at
// 20 per step.
int QtPropertyEditorDelegate::indentation(const QModelIndex& index) const
{
    if (!m_editorPrivate)
        return 0;
    QTreeWidgetItem* item = m_editorPrivate->indexToItem(index);
    int indent = 0;
    while (item && item->parent()) {
        item = item->parent();
        ++indent;
    }
    if (m_editorPrivate->treeWidget->rootIsDecorated())
        ++indent;
    return indent * m_editorPrivate->treeWidget->indentation();
}

void QtPropertyEditorDelegate::slotEditorDestroyed(QObject* object)
{
    for (auto it = m_editorToProperty.begin(); it != m_editorToProperty.end(); ++it) {
        // By the time destroyed() arrives the object is no longer a QWidget, so only its address
        // is compared.
        if (it.key() != object)
            continue;
        // Used as a key only and never dereferenced, as the property may be gone already.
        QtProperty* property = it.value();
        for (auto p = m_propertyToEditor.begin(); p != m_propertyToEditor.end();) {
            if (p.key() == property)
                p = m_propertyToEditor.erase(p);
            else
                ++p;
        }
        m_editorToProperty.erase(it);
        break;
    }
    if (m_editedWidget == object) {
        m_editedWidget = nullptr;
        m_editedItem = nullptr;
    }
}

void QtPropertyEditorDelegate::closeEditor(QtProperty* property)
{
    // The maps keep their entries until destroyed() reaches slotEditorDestroyed.
    if (QWidget* editor = m_propertyToEditor.value(property, nullptr))
        editor->deleteLater();
}

void QtPropertyEditorDelegate::releaseEditor(QTreeWidgetItem* item)
{
    // The row is about to go: the view hides its editor, and a spin box
    // commits typed text when it loses the focus. That text belongs to a
    // property that is going away, so the editor must stay silent now.
    // The row is no longer edited either, although its editor is deleted
    // only later: a new row may take its address meanwhile.
    if (!item || item != m_editedItem)
        return;
    // The QObject destructor lifts the block, so destroyed() is still emitted and the maps get
    // cleaned up.
    if (m_editedWidget)
        m_editedWidget->blockSignals(true);
    m_editedItem = nullptr;
}

QWidget* QtPropertyEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    // Only column 1 holds values; names are not edited here.
    if (index.column() != 1 || !m_editorPrivate)
        return nullptr;
    QtProperty* property = m_editorPrivate->indexToProperty(index);
    QTreeWidgetItem* item = m_editorPrivate->indexToItem(index);
    if (!property || !item || !(item->flags() & Qt::ItemIsEnabled))
        return nullptr;
    QWidget* editor = m_editorPrivate->createEditor(property, parent);
    if (!editor)
        return nullptr;
    // Keeps the cell's painted text from showing through the editor.
    editor->setAutoFillBackground(true);
    // The interface makes this method const, but an event filter must be a non-const object.
    editor->installEventFilter(const_cast<QtPropertyEditorDelegate*>(this));
    connect(editor, SIGNAL(destroyed(QObject*)), this, SLOT(slotEditorDestroyed(QObject*)));
    m_propertyToEditor[property] = editor;
    m_editorToProperty[editor] = property;
    m_editedItem = item;
    m_editedWidget = editor;
    return editor;
}

void QtPropertyEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const
{
    // Leaves the lowest pixel line of the cell uncovered: a cell 20 high gets an editor 19 high.
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

void QtPropertyEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    bool hasValue = true;
    QtProperty* property = m_editorPrivate ? m_editorPrivate->indexToProperty(index) : nullptr;
    if (property)
        hasValue = property->hasValue();
    QStyleOptionViewItem opt = option;
    // A modified property has a bold name; without a value, its other column turns bold as well.
    if ((index.column() == 0 || !hasValue) && property && property->isModified()) {
        opt.font.setWeight(QFont::Bold);
        // The metrics must follow the font, or the bold text would be measured with the normal
        // widths.
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    QColor color;
    // hasValue can be false only if a property was found through m_editorPrivate, so the pointer
    // is not null in this branch.
    if (!hasValue && m_editorPrivate->markPropertiesWithoutValue) {
        color = opt.palette.color(QPalette::Dark);
        opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::BrightText));
        painter->fillRect(option.rect, color);
    } else if (m_editorPrivate) {
        color = m_editorPrivate->calculatedBackgroundColor(m_editorPrivate->indexToBrowserItem(index));
        if (color.isValid()) {
            if (opt.features & QStyleOptionViewItem::Alternate)
                color = color.lighter(112);
            painter->fillRect(option.rect, color);
        }
    }
    // Suppresses the focus frame around the single cell.
    opt.state &= ~QStyle::State_HasFocus;
    QItemDelegate::paint(painter, opt, index);

    opt.palette.setCurrentColorGroup(QPalette::Active);
    const QColor gridColor =
        static_cast<QRgb>(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &opt));
    painter->save();
    painter->setPen(QPen(gridColor));
    const bool lastColumn = m_editorPrivate && m_editorPrivate->lastColumn(index.column());
    // The line stands at the column's far edge, which is the left one in right-to-left layouts. It
    // is left out after the last column and in rows without a value, which thus look undivided.
    if (!lastColumn && hasValue) {
        const int x = opt.direction == Qt::LeftToRight ? option.rect.right() : option.rect.left();
        painter->drawLine(x, option.rect.y(), x, option.rect.bottom());
    }
    painter->restore();
}

QSize QtPropertyEditorDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Adds room around the text: a hint of 50 by 16 becomes 53 by 20.
    return QItemDelegate::sizeHint(option, index) + QSize(3, 4);
}

// Left empty because values travel between editor and property manager through the editor factory,
// not through the item model.
void QtPropertyEditorDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void QtPropertyEditorDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

bool QtPropertyEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // When the whole window loses the focus, the base filter would commit and close the
        // editor; returning early keeps it open for when the user comes back.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
    }
    return QItemDelegate::eventFilter(object, event);
}
