/*
 * Holds what the tree browser, its view and its delegate need in common: the link between browser
 * items and rows, and the settings. The browser's constructor sets the view and the delegate after
 * making this object, so nothing may be looked up before that. The browser owns the object and
 * deletes it after the view.
 */
#ifndef QTTREEPROPERTYBROWSER_P_H
#define QTTREEPROPERTYBROWSER_P_H

#include "qttreepropertybrowser.h"

#include <QColor>
#include <QIcon>
#include <QMap>

class QTreeWidgetItem;
class QtPropertyEditorView;
class QtPropertyEditorDelegate;

// State of a tree browser, shared with its view and its delegate.
class QtTreePropertyBrowserPrivate
{
public:
    explicit QtTreePropertyBrowserPrivate(QtTreePropertyBrowser* owner) : q_ptr(owner) {}

    QtProperty* indexToProperty(const QModelIndex& index) const;
    QTreeWidgetItem* indexToItem(const QModelIndex& index) const;
    QtBrowserItem* indexToBrowserItem(const QModelIndex& index) const;
    bool lastColumn(int column) const;
    void disableItem(QTreeWidgetItem* item) const;
    void enableItem(QTreeWidgetItem* item) const;
    bool hasValue(QTreeWidgetItem* item) const;
    void updateItem(QTreeWidgetItem* item);
    void fillItem(QTreeWidgetItem* item, QTreeWidgetItem* parent) const;
    QColor calculatedBackgroundColor(QtBrowserItem* item) const;
    QTreeWidgetItem* editedItem() const;
    QWidget* createEditor(QtProperty* property, QWidget* parent) const;
    void drawExpandIcon();

    QtTreePropertyBrowser* const q_ptr;
    // Inverse of itemToIndex; itemInserted() and itemRemoved() change both. The index in the names
    // is a browser item, not a QModelIndex.
    QMap<QtBrowserItem*, QTreeWidgetItem*> indexToItemMap;
    QMap<QTreeWidgetItem*, QtBrowserItem*> itemToIndex;
    QMap<QtBrowserItem*, QColor> indexToBackgroundColor;
    QtPropertyEditorView* treeWidget = nullptr;
    // This and resizeMode start at what the view is set up with, since the setters skip an equal
    // value.
    bool headerVisible = true;
    QtTreePropertyBrowser::ResizeMode resizeMode = QtTreePropertyBrowser::Stretch;
    QtPropertyEditorDelegate* delegate = nullptr;
    bool markPropertiesWithoutValue = false;
    // True while the tree passes its current row to the browser.
    bool browserChangedBlocked = false;
    QIcon expandIcon;
};

#endif // QTTREEPROPERTYBROWSER_P_H
