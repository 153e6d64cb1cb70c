#ifndef GRID_H
#define GRID_H

#include <QWidget>

#include "widgetposition.h"

class Canvas;

// The design surface: selects, drags, snaps, nudges and deletes the display
// widgets lying on the canvas. It filters the canvas's own events and those
// of every display widget on it.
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

signals:
    void emitRefreshRelation();
    void emitAddTimer(QWidget* widget);
    void emitSetTabPage(int index);
    // Raise or lower the current widget (the canvas answers).
    void emitRaise();
    void emitLower();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool mousePress(QMouseEvent* e);
    bool mouseRelease();
    bool mouseMove(QMouseEvent* e);
    bool keyPress(QKeyEvent* e);
    void nudge(int dx, int dy);

    Canvas* canvas = nullptr;
    bool snapOn = true;
};

#endif // GRID_H
