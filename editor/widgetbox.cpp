/*
 * Fills a tree with the widget kinds and turns a kind item into a drag. widgetKindTable() supplies
 * both sides: column 0 is the name shown and dragged, column 1 the tree icon, column 2 the drag
 * picture. A drag carries the name as dragPayload() bytes under dragFormat(), and
 * kindFromPayload() reads it back.
 */
#include "widgetbox.h"

#include "widgets/widgetbase.h"

#include <QDataStream>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>

WidgetBox::WidgetBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setIndentation(0);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setTextElideMode(Qt::ElideMiddle);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // An indentation of 0 leaves no room for branch arrows, so a click on the category does the
    // folding.
    connect(this, &QTreeWidget::itemClicked, this, &WidgetBox::slotExpandCollapse);

    QTreeWidgetItem* category = addCategory(tr("Widget"));
    for (const QStringList& row : widgetKindTable())
        addKindItem(category, row.at(0), row.at(1));

    setStyleSheet(QStringLiteral("QTreeWidget::item{height:50px}"));
    setIconSize(QSize(42, 43));
}

QTreeWidgetItem* WidgetBox::addCategory(const QString& text)
{
    QIcon icon;
    const QSize size(22, 22);
    // The view draws an expanded item with the On picture and a collapsed one with the Off
    // picture.
    icon.addFile(QStringLiteral("://images/DIY/tree on.png"), size, QIcon::Selected, QIcon::On);
    icon.addFile(QStringLiteral("://images/DIY/tree on.png"), size, QIcon::Normal, QIcon::On);
    icon.addFile(QStringLiteral("://images/DIY/tree off.png"), size, QIcon::Selected, QIcon::Off);
    icon.addFile(QStringLiteral("://images/DIY/tree off.png"), size, QIcon::Normal, QIcon::Off);

    auto* item = new QTreeWidgetItem(this, QStringList { text });
    lastItem = item;
    item->setData(0, Qt::DecorationRole, icon);
    item->setTextAlignment(0, Qt::AlignCenter);
    return item;
}

void WidgetBox::addKindItem(QTreeWidgetItem* category, const QString& name, const QString& iconPath)
{
    QIcon icon(iconPath);
    icon.addFile(iconPath, QSize(22, 22), QIcon::Selected, QIcon::Off);

    auto* item = new QTreeWidgetItem(category, QStringList { name });
    lastItem = item;
    item->setData(0, Qt::DecorationRole, icon);
    expandItem(category);
}

void WidgetBox::slotExpandCollapse(QTreeWidgetItem* item, int)
{
    if (!item || item->childCount() == 0)
        return;
    item->setExpanded(!item->isExpanded());
}

QPixmap WidgetBox::dragPixmapForType(const QString& typeName)
{
    for (const QStringList& row : widgetKindTable()) {
        if (row.at(0) == typeName)
            return QPixmap(row.at(2));
    }
    return QPixmap();
}

QString WidgetBox::dragFormat()
{
    return QStringLiteral("application/x-dnditemdata");
}

QByteArray WidgetBox::dragPayload(const QString& kindName)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // A 32-bit byte count followed by UTF-16 text: a name of 5 letters takes 4 + 10 = 14 bytes.
    stream << kindName;
    return bytes;
}

QString WidgetBox::kindFromPayload(const QByteArray& payload)
{
    QString kind;
    QDataStream stream(payload);
    stream >> kind;
    // Data cut short sets the status to ReadPastEnd and gives an empty name instead of a partial
    // one.
    return stream.status() == QDataStream::Ok ? kind : QString();
}

QDrag* WidgetBox::createKindDrag(QTreeWidgetItem* item, int column, QObject* owner)
{
    if (!item || item->childCount() > 0)
        return nullptr;
    // The displayed text is the lookup key, so translating or editing it would stop the drag.
    const QString name = item->data(column, Qt::DisplayRole).toString();
    const QPixmap pixmap = dragPixmapForType(name);
    // A null picture doubles as the test for an unknown kind. It comes before the allocations, so
    // a refusal leaves nothing to free.
    if (pixmap.isNull())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(dragFormat(), dragPayload(name));
    auto* drag = new QDrag(owner);
    // The drag takes ownership of the mime data.
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(5, 5));
    return drag;
}

void WidgetBox::startKindDrag(QTreeWidgetItem* item, int column, QObject* owner)
{
    if (QDrag* drag = createKindDrag(item, column, owner))
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
