#ifndef GRID_H
#define GRID_H

#include <QWidget>

#include "widgetposition.h"

class Canvas;
class QAction;
class QDomDocument;
class QDomNode;

// The design surface: selects, drags, snaps, nudges, aligns and deletes the
// display widgets lying on the canvas, takes kinds dropped from the palette,
// copies and pastes through the clipboard and offers a context menu. It
// filters the canvas's own events and those of every display widget on it.
class Grid : public QWidget
{
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);

    void setCanvas(Canvas* canvas);
    void setSnap(bool on);
    bool snap() const;

    static QPoint snapToGrid(QPoint p, QWidget* area);
    static void rememberPosition(QWidget* w, bool clearFirst);
    static void refreshPositions();
    static void normalizePositions(QList<WidgetPosition>& list);

    // Appends the "widget" element of each display widget, in order.
    static void writeWidgetsXml(const QList<QWidget*>& widgets, QDomDocument* doc, QDomNode* parent);

    // A new widget of the palette kind at the snapped canvas point of the
    // global point, selected alone; null for an unknown kind, or when the
    // theme already holds maxThemeWidgets widgets (said in the status).
    QWidget* createDroppedWidget(const QString& kind, QPoint globalPoint);

    // Ctrl+C and Ctrl+V. A paste that would take the theme past
    // maxThemeWidgets widgets pastes nothing and says so.
    void copyWidgets();
    void pasteWidgets();

    QAction* deleteAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* raiseAction = nullptr;
    QAction* lowerAction = nullptr;

signals:
    void emitRefreshRelation();
    void emitAddTimer(QWidget* widget);
    void emitSetTabPage(int index);
    // Raise or lower the current widget (the canvas answers).
    void emitRaise();
    void emitLower();
    void emitSetStatusBar(QString text, int ms);

public slots:
    void slotSetSelectedWidgetPosTop();
    void slotSetSelectedWidgetPosLeft();
    void slotSetSelectedWidgetPosRight();
    void slotSetSelectedWidgetPosBottom();
    void slotSetSelectedWidgetPosHorizontal();
    void slotSetSelectedWidgetPosVertical();
    // Replay Delete, Ctrl+V and Ctrl+C to the surface while a widget is current.
    void slotDelKeyEvent();
    void slotPasteKeyEvent();
    void slotCopyKeyEvent();
    // The context menu at pos (a point of this surface).
    void slotRightClicked(QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool mousePress(QMouseEvent* e);
    bool mouseRelease();
    bool mouseMove(QMouseEvent* e);
    bool keyPress(QKeyEvent* e);
    void nudge(int dx, int dy);
    void alignmentKey(int key);
    // Moves each listed widget to where place puts it and records it there.
    template<typename Place>
    void alignSelection(Place place);
    bool canAlign() const;
    void replayKey(int key, Qt::KeyboardModifiers mods);
    // The display widget lying on this surface at the surface point, else the surface.
    QWidget* targetAt(QPoint pos);
    // Whether count more widgets fit into the theme; says so when not.
    bool roomFor(int count);

    Canvas* canvas = nullptr;
    bool snapOn = true;
};

#endif // GRID_H
