/*
 * Offers the tree's settings as Qt properties and lets callers expand, hide, colour or edit the
 * row of a browser item. Setters called for an item without a row change nothing. The protected
 * handlers are where the base class reports its items, and the private slots turn the tree's
 * signals into signals about browser items and keep the current item in step.
 */
#ifndef QTTREEPROPERTYBROWSER_H
#define QTTREEPROPERTYBROWSER_H

#include "qtabstractpropertybrowser.h"

class QModelIndex;
class QTreeWidgetItem;
class QtTreePropertyBrowserPrivate;

// A two-column tree of properties: names on the left, values on the
// right, edited in place in the value column.
class QtTreePropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
    Q_PROPERTY(int indentation READ indentation WRITE setIndentation)
    Q_PROPERTY(bool rootIsDecorated READ rootIsDecorated WRITE setRootIsDecorated)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(bool headerVisible READ isHeaderVisible WRITE setHeaderVisible)
    Q_PROPERTY(ResizeMode resizeMode READ resizeMode WRITE setResizeMode)
    Q_PROPERTY(int splitterPosition READ splitterPosition WRITE setSplitterPosition)
    Q_PROPERTY(bool propertiesWithoutValueMarked READ propertiesWithoutValueMarked
                   WRITE setPropertiesWithoutValueMarked)
public:
    // Translated case by case into QHeaderView's modes, so a new value needs its case in the .cpp.
    enum ResizeMode : int { Interactive, Stretch, Fixed, ResizeToContents };
    Q_ENUM(ResizeMode)

    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);
    ~QtTreePropertyBrowser() override;

    int indentation() const;
    void setIndentation(int indentation);
    bool rootIsDecorated() const;
    void setRootIsDecorated(bool show);
    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool enable);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);
    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);
    int splitterPosition() const;
    // In pixels, for the name column. In Stretch mode, the initial one, the header sizes the
    // columns itself, so choose Interactive or Fixed first.
    void setSplitterPosition(int position);
    bool propertiesWithoutValueMarked() const;
    // The mark is an expand icon, shown only while the root is not decorated.
    void setPropertiesWithoutValueMarked(bool mark);

    void setItemExpanded(QtBrowserItem* item, bool expanded);
    bool isItemExpanded(QtBrowserItem* item) const;
    bool isItemVisible(QtBrowserItem* item) const;
    void setItemVisible(QtBrowserItem* item, bool visible);
    void setBackgroundColor(QtBrowserItem* item, const QColor& color);
    // Gives the item's own colour, invalid when none was set; calculatedBackgroundColor() also
    // asks its ancestors.
    QColor backgroundColor(QtBrowserItem* item) const;
    QColor calculatedBackgroundColor(QtBrowserItem* item) const;
    void editItem(QtBrowserItem* item);

Q_SIGNALS:
    void collapsed(QtBrowserItem* item);
    void expanded(QtBrowserItem* item);

protected:
    // afterItem is the sibling above the new row; null puts the row first.
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private Q_SLOTS:
    void slotCollapsed(const QModelIndex& index);
    void slotExpanded(const QModelIndex& index);
    void slotCurrentBrowserItemChanged(QtBrowserItem* item);
    void slotCurrentTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    friend class QtTreePropertyBrowserPrivate;
    QtTreePropertyBrowserPrivate* d_ptr;
};

#endif // QTTREEPROPERTYBROWSER_H
