/*
 * Shows browser items as rows of a tree widget. The base class reports items inserted, removed and
 * changed; the matching row is made, deleted or refilled in answer, and two maps lead from item to
 * row and back. fillItem() copies a property's texts, icons and enabled state into its row, which
 * must be in the maps by then. The lookups in the private class lead from a model index back to
 * the property. The current row and the current browser item follow each other, with a block in
 * each direction to stop the echo.
 */
#include "qttreepropertybrowser.h"

#include "app/statustext.h"
#include "qtproperty.h"
#include "qtpropertyeditordelegate.h"
#include "qtpropertyeditorview.h"
#include "qttreepropertybrowser_p.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
// Stretch leaves the switch by break, so a value outside the enum ends up as Stretch too.
QHeaderView::ResizeMode headerResizeMode(QtTreePropertyBrowser::ResizeMode mode)
{
    switch (mode) {
    case QtTreePropertyBrowser::Interactive:
        return QHeaderView::Interactive;
    case QtTreePropertyBrowser::Fixed:
        return QHeaderView::Fixed;
    case QtTreePropertyBrowser::ResizeToContents:
        return QHeaderView::ResizeToContents;
    case QtTreePropertyBrowser::Stretch:
        break;
    }
    return QHeaderView::Stretch;
}
} // namespace

QtProperty* QtTreePropertyBrowserPrivate::indexToProperty(const QModelIndex& index) const
{
    QtBrowserItem* item = indexToBrowserItem(index);
    return item ? item->property() : nullptr;
}

QTreeWidgetItem* QtTreePropertyBrowserPrivate::indexToItem(const QModelIndex& index) const
{
    return treeWidget->indexToItem(index);
}

QtBrowserItem* QtTreePropertyBrowserPrivate::indexToBrowserItem(const QModelIndex& index) const
{
    // A null row is never a key, so an index without a row falls to the null default.
    return itemToIndex.value(indexToItem(index), nullptr);
}

bool QtTreePropertyBrowserPrivate::lastColumn(int column) const
{
    // Compares the place on screen, not the column number: with two columns the last one is where
    // visualIndex() gives 1.
    return treeWidget->header()->visualIndex(column) == treeWidget->columnCount() - 1;
}

void QtTreePropertyBrowserPrivate::disableItem(QTreeWidgetItem* item) const
{
    const Qt::ItemFlags flags = item->flags();
    if (!(flags & Qt::ItemIsEnabled))
        return;
    item->setFlags(flags & ~Qt::ItemIsEnabled);
    // An editor left open on a disabled row could still change the value.
    delegate->closeEditor(itemToIndex.value(item)->property());
    for (int i = 0; i < item->childCount(); ++i)
        disableItem(item->child(i));
}

void QtTreePropertyBrowserPrivate::enableItem(QTreeWidgetItem* item) const
{
    item->setFlags(item->flags() | Qt::ItemIsEnabled);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        // A child whose own property is disabled stays off with all below it: enabling a group
        // does not enable what was switched off inside it.
        if (itemToIndex.value(child)->property()->isEnabled())
            enableItem(child);
    }
}

bool QtTreePropertyBrowserPrivate::hasValue(QTreeWidgetItem* item) const
{
    QtBrowserItem* browserItem = itemToIndex.value(item, nullptr);
    return browserItem ? browserItem->property()->hasValue() : false;
}

void QtTreePropertyBrowserPrivate::updateItem(QTreeWidgetItem* item)
{
    fillItem(item, item->parent());
    // A property without a value has nothing to show in column 1, so its name takes the whole row.
    item->setFirstColumnSpanned(!itemToIndex.value(item)->property()->hasValue());
    treeWidget->viewport()->update();
}

// Needs the row in itemToIndex. The parent is passed in because a row being inserted is not
// attached yet, and its own parent() would be null.
void QtTreePropertyBrowserPrivate::fillItem(QTreeWidgetItem* item, QTreeWidgetItem* parent) const
{
    QtProperty* property = itemToIndex.value(item)->property();
    // Stays null unless the property has no value, marking is on and the tree draws no root
    // decoration; a null icon clears one set before.
    QIcon expandIconToShow;
    if (property->hasValue()) {
        const QString valueText = property->valueText();
        const QString toolTip = property->valueToolTip();
        item->setToolTip(1, plainShown(toolTip.isEmpty() ? valueText : toolTip));
        item->setIcon(1, property->valueIcon());
        item->setText(1, valueText);
    } else if (markPropertiesWithoutValue && !treeWidget->rootIsDecorated()) {
        expandIconToShow = expandIcon;
    }
    item->setIcon(0, expandIconToShow);
    const QString descriptionToolTip = property->descriptionToolTip();
    item->setToolTip(0, plainShown(descriptionToolTip.isEmpty() ? property->propertyName() : descriptionToolTip));
    item->setStatusTip(0, property->statusTip());
    item->setWhatsThis(0, property->whatsThis());
    item->setText(0, property->propertyName());

    // A row is on when its property and its parent row are: an enabled property under a disabled
    // group gives false. Top-level rows depend on their property alone.
    const bool enable = property->isEnabled() && (!parent || (parent->flags() & Qt::ItemIsEnabled));
    const bool wasEnabled = item->flags() & Qt::ItemIsEnabled;
    if (enable != wasEnabled) {
        if (enable)
            enableItem(item);
        else
            disableItem(item);
    }
}

QColor QtTreePropertyBrowserPrivate::calculatedBackgroundColor(QtBrowserItem* item) const
{
    // The nearest colour wins, starting with the item itself: with a colour on a group and none on
    // its child, the child gets the group's. No colour up to the root gives an invalid QColor.
    for (QtBrowserItem* i = item; i; i = i->parent()) {
        const auto it = indexToBackgroundColor.constFind(i);
        if (it != indexToBackgroundColor.cend())
            return it.value();
    }
    return QColor();
}

QTreeWidgetItem* QtTreePropertyBrowserPrivate::editedItem() const
{
    return delegate->editedItem();
}

QWidget* QtTreePropertyBrowserPrivate::createEditor(QtProperty* property, QWidget* parent) const
{
    return q_ptr->createEditor(property, parent);
}

// Draws the style's own branch indicator into an icon, closed for Off and open for On, so that
// rows can show whether they are expanded when the root is not decorated.
void QtTreePropertyBrowserPrivate::drawExpandIcon()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QStyleOption option;
    option.initFrom(q_ptr);
    // initFrom() writes rect, palette and state as well, so these have to be set after it.
    option.rect = QRect(2, 2, 9, 9);
    option.palette = q_ptr->palette();
    option.state = QStyle::State_Children;
    QStyle* style = q_ptr->style();
    {
        // The block ends the painter before the pixmap is copied into the icon and filled again.
        QPainter painter(&pixmap);
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
    }
    expandIcon = QIcon();
    expandIcon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    expandIcon.addPixmap(pixmap, QIcon::Selected, QIcon::Off);
    option.state |= QStyle::State_Open;
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
    }
    expandIcon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
    expandIcon.addPixmap(pixmap, QIcon::Selected, QIcon::On);
}

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent), d_ptr(new QtTreePropertyBrowserPrivate(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    d_ptr->treeWidget = new QtPropertyEditorView(this);
    d_ptr->treeWidget->setEditorPrivate(d_ptr);
    d_ptr->treeWidget->setIconSize(QSize(18, 18));
    layout->addWidget(d_ptr->treeWidget);
    d_ptr->treeWidget->setColumnCount(2);
    d_ptr->treeWidget->setHeaderLabels(QStringList() << tr("Property") << tr("Value"));
    d_ptr->treeWidget->setAlternatingRowColors(true);
    // Every row is one line high; measuring each row's text on insertion
    // would make rebuilding a sheet several times slower.
    d_ptr->treeWidget->setUniformRowHeights(true);
    d_ptr->treeWidget->setEditTriggers(QAbstractItemView::EditKeyPressed);

    d_ptr->delegate = new QtPropertyEditorDelegate(this);
    d_ptr->delegate->setEditorPrivate(d_ptr);
    d_ptr->treeWidget->setItemDelegate(d_ptr->delegate);

    // Column 0 is the name and column 1 the value throughout, so the columns may not change
    // places.
    d_ptr->treeWidget->header()->setSectionsMovable(false);
    d_ptr->treeWidget->header()->setSectionResizeMode(QHeaderView::Stretch);

    d_ptr->drawExpandIcon();

    connect(d_ptr->treeWidget, SIGNAL(collapsed(QModelIndex)), this, SLOT(slotCollapsed(QModelIndex)));
    connect(d_ptr->treeWidget, SIGNAL(expanded(QModelIndex)), this, SLOT(slotExpanded(QModelIndex)));
    connect(d_ptr->treeWidget, SIGNAL(currentItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)), this,
            SLOT(slotCurrentTreeItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)));
    // The browser listens to its own signal, so a current item set from code moves the tree's
    // current row as well.
    connect(this, SIGNAL(currentItemChanged(QtBrowserItem*)), this,
            SLOT(slotCurrentBrowserItemChanged(QtBrowserItem*)));
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // The view goes first, while the record it reads still exists; its
    // signals must not reach this half-destroyed browser.
    d_ptr->treeWidget->disconnect(this);
    delete d_ptr->treeWidget;
    delete d_ptr;
}

int QtTreePropertyBrowser::indentation() const { return d_ptr->treeWidget->indentation(); }
void QtTreePropertyBrowser::setIndentation(int indentation) { d_ptr->treeWidget->setIndentation(indentation); }
bool QtTreePropertyBrowser::rootIsDecorated() const { return d_ptr->treeWidget->rootIsDecorated(); }

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    d_ptr->treeWidget->setRootIsDecorated(show);
    // The icon of a row without a value depends on the root decoration, see fillItem(), so these
    // rows are refilled.
    for (auto it = d_ptr->itemToIndex.cbegin(); it != d_ptr->itemToIndex.cend(); ++it) {
        if (!it.value()->property()->hasValue())
            d_ptr->updateItem(it.key());
    }
}

bool QtTreePropertyBrowser::alternatingRowColors() const { return d_ptr->treeWidget->alternatingRowColors(); }

void QtTreePropertyBrowser::setAlternatingRowColors(bool enable)
{
    d_ptr->treeWidget->setAlternatingRowColors(enable);
}

bool QtTreePropertyBrowser::isHeaderVisible() const { return d_ptr->headerVisible; }

void QtTreePropertyBrowser::setHeaderVisible(bool visible)
{
    if (d_ptr->headerVisible == visible)
        return;
    d_ptr->headerVisible = visible;
    d_ptr->treeWidget->header()->setVisible(visible);
}

QtTreePropertyBrowser::ResizeMode QtTreePropertyBrowser::resizeMode() const { return d_ptr->resizeMode; }

void QtTreePropertyBrowser::setResizeMode(ResizeMode mode)
{
    if (d_ptr->resizeMode == mode)
        return;
    d_ptr->resizeMode = mode;
    d_ptr->treeWidget->header()->setSectionResizeMode(headerResizeMode(mode));
}

int QtTreePropertyBrowser::splitterPosition() const { return d_ptr->treeWidget->header()->sectionSize(0); }

void QtTreePropertyBrowser::setSplitterPosition(int position)
{
    d_ptr->treeWidget->header()->resizeSection(0, position);
}

bool QtTreePropertyBrowser::propertiesWithoutValueMarked() const { return d_ptr->markPropertiesWithoutValue; }

void QtTreePropertyBrowser::setPropertiesWithoutValueMarked(bool mark)
{
    if (d_ptr->markPropertiesWithoutValue == mark)
        return;
    d_ptr->markPropertiesWithoutValue = mark;
    for (auto it = d_ptr->itemToIndex.cbegin(); it != d_ptr->itemToIndex.cend(); ++it) {
        if (!it.value()->property()->hasValue())
            d_ptr->updateItem(it.key());
    }
    d_ptr->treeWidget->viewport()->update();
}

void QtTreePropertyBrowser::setItemExpanded(QtBrowserItem* item, bool expanded)
{
    if (QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr))
        row->setExpanded(expanded);
}

bool QtTreePropertyBrowser::isItemExpanded(QtBrowserItem* item) const
{
    QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr);
    return row && row->isExpanded();
}

bool QtTreePropertyBrowser::isItemVisible(QtBrowserItem* item) const
{
    QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr);
    // Tells whether the row itself is hidden; a row inside a collapsed parent still counts as
    // visible.
    return row && !row->isHidden();
}

void QtTreePropertyBrowser::setItemVisible(QtBrowserItem* item, bool visible)
{
    if (QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr))
        row->setHidden(!visible);
}

void QtTreePropertyBrowser::setBackgroundColor(QtBrowserItem* item, const QColor& color)
{
    // Items without a row get no colour, so each entry has a row whose removal clears it.
    if (!d_ptr->indexToItemMap.contains(item))
        return;
    // An invalid colour takes the entry out, and the item falls back to its ancestors' colour.
    if (color.isValid())
        d_ptr->indexToBackgroundColor[item] = color;
    else
        d_ptr->indexToBackgroundColor.remove(item);
    d_ptr->treeWidget->viewport()->update();
}

QColor QtTreePropertyBrowser::backgroundColor(QtBrowserItem* item) const
{
    return d_ptr->indexToBackgroundColor.value(item);
}

QColor QtTreePropertyBrowser::calculatedBackgroundColor(QtBrowserItem* item) const
{
    return d_ptr->calculatedBackgroundColor(item);
}

void QtTreePropertyBrowser::editItem(QtBrowserItem* item)
{
    QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr);
    if (!row)
        return;
    d_ptr->treeWidget->setCurrentItem(row, 1);
    d_ptr->treeWidget->editItem(row, 1);
}

void QtTreePropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem)
{
    // A null or unknown afterItem gives a null row, whose index is -1, so the new row goes in
    // first, at -1 + 1 = 0; after the row at 2 it goes in at 3.
    QTreeWidgetItem* afterRow = d_ptr->indexToItemMap.value(afterItem, nullptr);
    QTreeWidgetItem* parentRow = d_ptr->indexToItemMap.value(item->parent(), nullptr);
    // The row is filled before it enters the view: the view then hears of
    // one insertion instead of one change per text.
    auto* row = new QTreeWidgetItem;
    // fillItem() looks the row up in itemToIndex, so the maps come first.
    d_ptr->itemToIndex[row] = item;
    d_ptr->indexToItemMap[item] = row;
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    d_ptr->fillItem(row, parentRow);
    if (parentRow)
        parentRow->insertChild(parentRow->indexOfChild(afterRow) + 1, row);
    else
        d_ptr->treeWidget->insertTopLevelItem(d_ptr->treeWidget->indexOfTopLevelItem(afterRow) + 1, row);
    // Expansion and spanning are kept by the view, so setting them has no effect on a row before
    // its insertion.
    row->setExpanded(true);
    row->setFirstColumnSpanned(!item->property()->hasValue());
    d_ptr->treeWidget->viewport()->update();
}

void QtTreePropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr);
    // The editor is released while its row still exists.
    d_ptr->delegate->releaseEditor(row);
    // The current row is given up before the delete, so the change is reported while the maps
    // still match the tree.
    if (row && d_ptr->treeWidget->currentItem() == row)
        d_ptr->treeWidget->setCurrentItem(nullptr);
    delete row;
    d_ptr->indexToItemMap.remove(item);
    d_ptr->itemToIndex.remove(row);
    d_ptr->indexToBackgroundColor.remove(item);
}

void QtTreePropertyBrowser::itemChanged(QtBrowserItem* item)
{
    if (QTreeWidgetItem* row = d_ptr->indexToItemMap.value(item, nullptr))
        d_ptr->updateItem(row);
}

void QtTreePropertyBrowser::slotCollapsed(const QModelIndex& index)
{
    if (QtBrowserItem* item = d_ptr->indexToBrowserItem(index))
        emit collapsed(item);
}

void QtTreePropertyBrowser::slotExpanded(const QModelIndex& index)
{
    if (QtBrowserItem* item = d_ptr->indexToBrowserItem(index))
        emit expanded(item);
}

void QtTreePropertyBrowser::slotCurrentBrowserItemChanged(QtBrowserItem* item)
{
    // Nothing to do when the change came from the tree itself or its current row already shows the
    // item.
    if (d_ptr->browserChangedBlocked || item == d_ptr->itemToIndex.value(d_ptr->treeWidget->currentItem(), nullptr))
        return;
    // Blocked so that moving the row does not report back through slotCurrentTreeItemChanged(). A
    // null item finds no row and clears the current one; the earlier block state is put back
    // afterwards.
    const bool wasBlocked = d_ptr->treeWidget->blockSignals(true);
    d_ptr->treeWidget->setCurrentItem(d_ptr->indexToItemMap.value(item, nullptr));
    d_ptr->treeWidget->blockSignals(wasBlocked);
}

void QtTreePropertyBrowser::slotCurrentTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    QtBrowserItem* item = current ? d_ptr->itemToIndex.value(current, nullptr) : nullptr;
    // setCurrentItem() can emit currentItemChanged(), which is connected to
    // slotCurrentBrowserItemChanged(); the flag makes that slot return at once.
    d_ptr->browserChangedBlocked = true;
    setCurrentItem(item);
    d_ptr->browserChangedBlocked = false;
}
