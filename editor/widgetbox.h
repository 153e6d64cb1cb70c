#ifndef WIDGETBOX_H
#define WIDGETBOX_H

#include <QPixmap>
#include <QTreeWidget>

class QDrag;

// The widget palette: one category, "Widget", listing the five display
// widget kinds. Pressing a kind drags its kind name onto the canvas.
class WidgetBox : public QTreeWidget
{
    Q_OBJECT

public:
    explicit WidgetBox(QWidget* parent = nullptr);

    QTreeWidgetItem* addCategory(const QString& text);
    void addKindItem(QTreeWidgetItem* category, const QString& name, const QString& iconPath);

    // The picture shown while a kind is dragged; null for an unknown kind.
    static QPixmap dragPixmapForType(const QString& typeName);

    // The MIME type of a kind's drag.
    static QString dragFormat();
    // The drag data of a kind: its name through a QDataStream.
    static QByteArray dragPayload(const QString& kindName);
    // The kind a drag's data carries; empty when it holds none.
    static QString kindFromPayload(const QByteArray& payload);

    // A drag of the kind shown by the item in the column, owned by owner;
    // null for a category or an unknown kind.
    static QDrag* createKindDrag(QTreeWidgetItem* item, int column, QObject* owner);
    // Runs that drag (Copy and Move allowed, Copy by default); nothing
    // for a category or an unknown kind.
    static void startKindDrag(QTreeWidgetItem* item, int column, QObject* owner);

    QTreeWidgetItem* lastItem = nullptr;

public slots:
    void slotExpandCollapse(QTreeWidgetItem* item, int column);
};

#endif // WIDGETBOX_H
