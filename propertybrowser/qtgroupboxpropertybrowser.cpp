/*
 * Lays out a property tree as nested grids: a leaf is a row of name and editor or value label, and
 * a property with children becomes a group box with its own grid. An Entry per browser item
 * records which widgets stand for it. itemInserted adds a row and turns the parent into a box at
 * its first child; itemRemoved takes the row out and, after the last child, queues the parent for
 * slotUpdate to make a plain row of it again. Row numbers are worked out from the sibling lists,
 * so lists and grids must change together.
 */
#include "qtgroupboxpropertybrowser.h"

#include "app/statustext.h"
#include "qtproperty.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QTimer>

namespace {

// The widgets of one item. A plain row has a label and either an editor or a value label; a
// grouped one has a box and perhaps an editor inside it.
struct Entry
{
    QWidget* widget = nullptr;      // the editor
    QLabel* label = nullptr;        // the name
    QLabel* widgetLabel = nullptr;  // the value, when there is no editor
    // Box and layout are set together when the first child arrives and cleared together when the
    // last one leaves; the line exists only below an editor.
    QGroupBox* groupBox = nullptr;
    QGridLayout* layout = nullptr;
    QFrame* line = nullptr;
    Entry* parent = nullptr;
    QList<Entry*> children;
};

struct GridPlace
{
    QLayoutItem* item;
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};

// Moves every layout item at or below `from` by `delta` rows.
void shiftRows(QGridLayout* layout, int from, int delta)
{
    QList<GridPlace> moved;
    // Runs backwards because takeAt() moves the later items down by one index. All items are taken
    // out before any is put back, so none is shifted twice.
    for (int i = layout->count() - 1; i >= 0; --i) {
        GridPlace place{nullptr, 0, 0, 0, 0};
        layout->getItemPosition(i, &place.row, &place.column, &place.rowSpan, &place.columnSpan);
        if (place.row >= from) {
            place.item = layout->takeAt(i);
            moved.append(place);
        }
    }
    for (const GridPlace& place : qAsConst(moved))
        layout->addItem(place.item, place.row + delta, place.column, place.rowSpan, place.columnSpan);
}

void insertRow(QGridLayout* layout, int row)
{
    shiftRows(layout, row, 1);
}

void removeRow(QGridLayout* layout, int row)
{
    // The widgets of the row must be gone already; this only closes the gap they left.
    shiftRows(layout, row + 1, -1);
}

template <class W>
void setUnderlined(W* widget, bool underline)
{
    // Changes a copy of the current font, so size, family and weight stay as they are.
    QFont font = widget->font();
    font.setUnderline(underline);
    widget->setFont(font);
}

} // namespace

class QtGroupBoxPropertyBrowserPrivate
{
public:
    explicit QtGroupBoxPropertyBrowserPrivate(QtGroupBoxPropertyBrowser* owner) : q_ptr(owner) {}

    int gridRow(Entry* entry) const;
    void makeGroupBox(Entry* entry);
    void updateEntry(Entry* entry);

    // Finds the browser that owns this record, the parent widget of the top-level rows.
    QtGroupBoxPropertyBrowser* const q_ptr;
    QMap<QtBrowserItem*, Entry*> indexToEntry;
    QMap<Entry*, QtBrowserItem*> entryToIndex;
    QMap<QWidget*, Entry*> widgetToEntry;
    QGridLayout* mainLayout = nullptr;
    QList<Entry*> children;
    // Entries that lost their last child and have neither a box nor a name label until slotUpdate
    // runs.
    QList<Entry*> recreateQueue;
};

int QtGroupBoxPropertyBrowserPrivate::gridRow(Entry* entry) const
{
    if (!entry->parent)
        return children.indexOf(entry);
    // In a box with an editor, row 0 is the editor and row 1 the line, so the second child, index
    // 1, is on row 3. Without an editor it is on row 1.
    return entry->parent->children.indexOf(entry) + (entry->parent->widget ? 2 : 0);
}

void QtGroupBoxPropertyBrowserPrivate::makeGroupBox(Entry* entry)
{
    // A new child may arrive before slotUpdate has run; the entry then needs a box, not a plain
    // row.
    recreateQueue.removeAll(entry);
    Entry* container = entry->parent;
    QWidget* parentWidget = container ? static_cast<QWidget*>(container->groupBox) : q_ptr;
    QGridLayout* parentLayout = container ? container->layout : mainLayout;
    const int row = gridRow(entry);

    entry->groupBox = new QGroupBox(parentWidget);
    entry->layout = new QGridLayout;
    entry->groupBox->setLayout(entry->layout);
    // The title of the box shows the name from now on.
    if (entry->label) {
        parentLayout->removeWidget(entry->label);
        delete entry->label;
        entry->label = nullptr;
    }
    if (entry->widget) {
        parentLayout->removeWidget(entry->widget);
        // The editor itself moves into the box, so its state and connections are kept.
        entry->widget->setParent(entry->groupBox);
        entry->layout->addWidget(entry->widget, 0, 0, 1, 2);
        entry->line = new QFrame(entry->groupBox);
        entry->line->setFrameShape(QFrame::HLine);
        entry->line->setFrameShadow(QFrame::Sunken);
        entry->layout->addWidget(entry->line, 1, 0, 1, 2);
    } else if (entry->widgetLabel) {
        parentLayout->removeWidget(entry->widgetLabel);
        delete entry->widgetLabel;
        entry->widgetLabel = nullptr;
    }
    // Takes the same row as before, across the name and value columns, so the siblings need not
    // move.
    parentLayout->addWidget(entry->groupBox, row, 0, 1, 2);
    entry->groupBox->show();
    updateEntry(entry);
}

void QtGroupBoxPropertyBrowserPrivate::updateEntry(Entry* entry)
{
    // The entry must already be in entryToIndex; the lookup result is used without a check.
    QtProperty* property = entryToIndex.value(entry)->property();
    if (QGroupBox* box = entry->groupBox) {
        setUnderlined(box, property->isModified());
        box->setTitle(property->propertyName());
        box->setToolTip(plainShown(property->descriptionToolTip()));
        box->setStatusTip(property->statusTip());
        box->setWhatsThis(property->whatsThis());
        box->setEnabled(property->isEnabled());
    }
    if (QLabel* label = entry->label) {
        setUnderlined(label, property->isModified());
        // Plain text keeps a name such as <b> from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(property->propertyName());
        label->setToolTip(plainShown(property->descriptionToolTip()));
        label->setStatusTip(property->statusTip());
        label->setWhatsThis(property->whatsThis());
        label->setEnabled(property->isEnabled());
    }
    if (QLabel* valueLabel = entry->widgetLabel) {
        // Child widgets inherit the font of their box, which is underlined for a modified
        // property. Turning the underline off explicitly keeps it off the value.
        setUnderlined(valueLabel, false);
        valueLabel->setTextFormat(Qt::PlainText);
        valueLabel->setText(property->valueText());
        valueLabel->setEnabled(property->isEnabled());
    }
    if (QWidget* editor = entry->widget) {
        setUnderlined(editor, false);
        editor->setEnabled(property->isEnabled());
        const QString toolTip = property->valueToolTip();
        editor->setToolTip(plainShown(toolTip.isEmpty() ? property->valueText() : toolTip));
    }
}

QtGroupBoxPropertyBrowser::QtGroupBoxPropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent), d_ptr(new QtGroupBoxPropertyBrowserPrivate(this))
{
    d_ptr->mainLayout = new QGridLayout;
    setLayout(d_ptr->mainLayout);
    // The stretching spacer starts on row 0 and is pushed down by each inserted row, so it stays
    // below the properties and takes up the spare height.
    d_ptr->mainLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding), 0, 0);
}

QtGroupBoxPropertyBrowser::~QtGroupBoxPropertyBrowser()
{
    // The editors die with our widget part, after this record is gone.
    for (auto it = d_ptr->widgetToEntry.cbegin(); it != d_ptr->widgetToEntry.cend(); ++it)
        it.key()->disconnect(this);
    // A row waiting to be laid out again holds its editor outside our
    // widget tree.
    for (Entry* entry : qAsConst(d_ptr->recreateQueue))
        delete entry->widget;
    // Every entry is a key here from its insertion to its removal, nested ones too, so the child
    // lists need no walk of their own.
    qDeleteAll(d_ptr->entryToIndex.keys());
    delete d_ptr;
}

void QtGroupBoxPropertyBrowser::itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem)
{
    Entry* afterEntry = d_ptr->indexToEntry.value(afterItem, nullptr);
    Entry* parentEntry = d_ptr->indexToEntry.value(item->parent(), nullptr);
    auto* entry = new Entry;
    entry->parent = parentEntry;

    QList<Entry*>& siblings = parentEntry ? parentEntry->children : d_ptr->children;
    // Without a preceding sibling the item goes first.
    int row = afterEntry ? siblings.indexOf(afterEntry) + 1 : 0;
    siblings.insert(row, entry);

    // Has to come before the parent's box and layout are read below, since for a first child they
    // do not exist yet.
    if (parentEntry && !parentEntry->groupBox)
        d_ptr->makeGroupBox(parentEntry);

    QWidget* container = this;
    QGridLayout* layout = d_ptr->mainLayout;
    if (parentEntry) {
        container = parentEntry->groupBox;
        layout = parentEntry->layout;
        // Skips the parent's editor and line: an item placed after sibling 0 gets row 1, then 3.
        if (parentEntry->widget)
            row += 2;
    }

    entry->label = new QLabel(container);
    entry->label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    entry->widget = createEditor(item->property(), container);
    // A property for which createEditor gives no widget shows its value as text instead.
    if (entry->widget) {
        connect(entry->widget, SIGNAL(destroyed()), this, SLOT(slotEditorDestroyed()));
        d_ptr->widgetToEntry[entry->widget] = entry;
    } else {
        entry->widgetLabel = new QLabel(container);
    }

    insertRow(layout, row);
    QWidget* valueWidget = entry->widget ? entry->widget : entry->widgetLabel;
    layout->addWidget(valueWidget, row, 1);
    layout->addWidget(entry->label, row, 0, 1, 1);

    // Both maps are filled before updateEntry, which finds the property through them.
    d_ptr->entryToIndex[entry] = item;
    d_ptr->indexToEntry[item] = entry;
    d_ptr->updateEntry(entry);
}

void QtGroupBoxPropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    Entry* entry = d_ptr->indexToEntry.value(item, nullptr);
    if (!entry)
        return;
    d_ptr->indexToEntry.remove(item);
    d_ptr->entryToIndex.remove(entry);

    Entry* parentEntry = entry->parent;
    // Read before the entry leaves the sibling list, where its index would become -1.
    const int row = d_ptr->gridRow(entry);
    (parentEntry ? parentEntry->children : d_ptr->children).removeAll(entry);

    if (QWidget* editor = entry->widget) {
        // The editor may be the sender of the change that removes its row
        // (a handler that rebuilds the sheet): let it finish, silently.
        d_ptr->widgetToEntry.remove(editor);
        disconnect(editor, SIGNAL(destroyed()), this, SLOT(slotEditorDestroyed()));
        editor->blockSignals(true);
        editor->hide();
        // Taken out of the box before the box is deleted below, which would delete the editor at
        // once.
        editor->setParent(nullptr);
        editor->deleteLater();
    }
    delete entry->label;
    delete entry->widgetLabel;
    delete entry->groupBox;

    if (!parentEntry) {
        removeRow(d_ptr->mainLayout, row);
    } else if (!parentEntry->children.isEmpty()) {
        // Other children remain, so the box stays and only closes the gap.
        removeRow(parentEntry->layout, row);
    } else {
        Entry* grandParent = parentEntry->parent;
        QGridLayout* parentLayout = grandParent ? grandParent->layout : d_ptr->mainLayout;
        QWidget* kept = parentEntry->widget ? parentEntry->widget : parentEntry->widgetLabel;
        // The box deletes its child widgets, so an editor to be kept must leave it first.
        if (kept) {
            kept->hide();
            kept->setParent(nullptr);
        }
        parentLayout->removeWidget(parentEntry->groupBox);
        delete parentEntry->groupBox;
        parentEntry->groupBox = nullptr;
        parentEntry->layout = nullptr;
        parentEntry->line = nullptr;
        // The parent's row in the outer grid is left empty, not closed up, so gridRow still gives
        // the right place when slotUpdate fills it.
        if (!d_ptr->recreateQueue.contains(parentEntry))
            d_ptr->recreateQueue.append(parentEntry);
        // Deferred to the event loop: if a child is inserted before then, makeGroupBox takes the
        // parent off the queue and no plain row is built in between.
        QTimer::singleShot(0, this, SLOT(slotUpdate()));
    }
    d_ptr->recreateQueue.removeAll(entry);
    delete entry;
}

void QtGroupBoxPropertyBrowser::itemChanged(QtBrowserItem* item)
{
    if (Entry* entry = d_ptr->indexToEntry.value(item, nullptr))
        d_ptr->updateEntry(entry);
}

void QtGroupBoxPropertyBrowser::slotUpdate()
{
    // Works on a copy and empties the queue first, so an entry queued meanwhile waits for its own
    // timer.
    const QList<Entry*> queue = d_ptr->recreateQueue;
    d_ptr->recreateQueue.clear();
    for (Entry* entry : queue) {
        Entry* parentEntry = entry->parent;
        QWidget* container = parentEntry ? static_cast<QWidget*>(parentEntry->groupBox) : this;
        QGridLayout* layout = parentEntry ? parentEntry->layout : d_ptr->mainLayout;
        const int row = d_ptr->gridRow(entry);

        // makeGroupBox deleted the value label when the box was made, so a row without an editor
        // needs a new one.
        if (!entry->widget && !entry->widgetLabel)
            entry->widgetLabel = new QLabel;
        QWidget* valueWidget = entry->widget ? entry->widget : entry->widgetLabel;
        valueWidget->setParent(container);
        layout->addWidget(valueWidget, row, 1);
        // itemRemoved hid the kept editor, so it must be shown explicitly.
        valueWidget->show();

        entry->label = new QLabel(container);
        entry->label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(entry->label, row, 0, 1, 1);
        entry->label->show();
        d_ptr->updateEntry(entry);
    }
}

void QtGroupBoxPropertyBrowser::slotEditorDestroyed()
{
    const QObject* editor = sender();
    for (auto it = d_ptr->widgetToEntry.begin(); it != d_ptr->widgetToEntry.end(); ++it) {
        // By now only the QObject part of the editor is left, so its address is compared and
        // nothing is called on it.
        if (static_cast<QObject*>(it.key()) == editor) {
            it.value()->widget = nullptr;
            // Erasing makes the iterator invalid; the return ends the loop before it is advanced.
            d_ptr->widgetToEntry.erase(it);
            return;
        }
    }
}
