/*
 * Draws the rows of a property tree and turns clicks and keys into in-place editing. Each row gets
 * an optional background before the normal QTreeWidget painting and a grid line after it. Editing
 * starts in column 1, from a left click or from Return, Enter or Space, and needs an item that is
 * both editable and enabled. The browser's private object supplies the property data; while it is
 * null, input is handled as in a plain tree.
 */
#include "qtpropertyeditorview.h"

#include "qtproperty.h"
#include "qttreepropertybrowser_p.h"
#include "qtpropertyeditordelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QtPropertyEditorView::QtPropertyEditorView(QWidget* parent) : QTreeWidget(parent)
{
    connect(header(), SIGNAL(sectionDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
}

void QtPropertyEditorView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    bool hasValue = true;
    if (m_editorPrivate) {
        if (QtProperty* property = m_editorPrivate->indexToProperty(index))
            hasValue = property->hasValue();
    }
    // hasValue can be false only if m_editorPrivate was set, so the pointer needs no second test
    // here.
    if (!hasValue && m_editorPrivate->markPropertiesWithoutValue) {
        const QColor color = option.palette.color(QPalette::Dark);
        painter->fillRect(option.rect, color);
        opt.palette.setColor(QPalette::AlternateBase, color);
    } else if (m_editorPrivate) {
        const QColor color =
            m_editorPrivate->calculatedBackgroundColor(m_editorPrivate->indexToBrowserItem(index));
        if (color.isValid()) {
            painter->fillRect(option.rect, color);
            // The base class fills alternate rows from AlternateBase, which would cover the tint.
            // A shade 12% lighter keeps both the tint and the striping.
            opt.palette.setColor(QPalette::AlternateBase, color.lighter(112));
        }
    }
    QTreeWidget::drawRow(painter, opt, index);
    const QColor gridColor =
        static_cast<QRgb>(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &opt));
    // Drawn after the base painting, which could otherwise cover the line. Save and restore keep
    // the pen from leaking into later painting.
    painter->save();
    painter->setPen(QPen(gridColor));
    painter->drawLine(opt.rect.x(), opt.rect.bottom(), opt.rect.right(), opt.rect.bottom());
    painter->restore();
}

void QtPropertyEditorView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_editorPrivate && !m_editorPrivate->editedItem()) {
            if (const QTreeWidgetItem* item = currentItem()) {
                // Comparing with the full mask demands both flags; a plain non-zero test would
                // accept an item with just one of them.
                if (item->columnCount() >= 2
                    && (item->flags() & (Qt::ItemIsEditable | Qt::ItemIsEnabled))
                        == (Qt::ItemIsEditable | Qt::ItemIsEnabled)) {
                    event->accept();
                    QModelIndex index = currentIndex();
                    if (index.column() == 0) {
                        index = index.sibling(index.row(), 1);
                        setCurrentIndex(index);
                    }
                    edit(index);
                    return;
                }
            }
        }
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void QtPropertyEditorView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so that selection and current item are up to date before an
    // editor opens.
    QTreeWidget::mousePressEvent(event);
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item || !m_editorPrivate)
        return;
    const Qt::ItemFlags editable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (item != m_editorPrivate->editedItem() && event->button() == Qt::LeftButton
        && header()->logicalIndexAt(event->pos().x()) == 1 && (item->flags() & editable) == editable) {
        editItem(item, 1);
    } else if (!m_editorPrivate->hasValue(item) && m_editorPrivate->markPropertiesWithoutValue
               && !rootIsDecorated()) {
        // Adding the header offset turns the viewport position into a content position: with the
        // view scrolled by 30, a click at 5 counts as 35 and toggles nothing.
        if (event->pos().x() + header()->offset() < 20)
            item->setExpanded(!item->isExpanded());
    }
}
