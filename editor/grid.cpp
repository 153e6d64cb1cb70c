#include "grid.h"

#include "canvas.h"
#include "selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
const int snapStep = 10;
const int edgeBand = 4;
const int edgeOffset = 20;
const int dragDistance = 5;

bool dragMoved = false;
bool pressActive = false;

int snapCoordinate(int c, int extent)
{
    if (c < 0)
        c = 0;
    if (c < extent - edgeBand) {
        const int r = c % snapStep;
        return r <= 5 ? c - r : c - r + snapStep;
    }
    return extent - edgeOffset;
}

void dropVanished(QList<WidgetPosition>& list)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!list.at(i).widget)
            list.removeAt(i);
    }
}

// The first entry of the widget, null when it has none.
const WidgetPosition* entryOf(const QList<WidgetPosition>& list, const QWidget* w)
{
    for (const WidgetPosition& entry : list) {
        if (entry.widget == w)
            return &entry;
    }
    return nullptr;
}
} // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    installEventFilter(this);
    QApplication::setStartDragDistance(dragDistance);
}

void Grid::setCanvas(Canvas* c)
{
    canvas = c;
}

void Grid::setSnap(bool on)
{
    snapOn = on;
}

bool Grid::snap() const
{
    return snapOn;
}

QPoint Grid::snapToGrid(QPoint p, QWidget* area)
{
    return QPoint(snapCoordinate(p.x(), area->width()), snapCoordinate(p.y(), area->height()));
}

void Grid::rememberPosition(QWidget* w, bool clearFirst)
{
    if (clearFirst)
        selectionPositions.clear();
    selectionPositions.append({ w, w->pos() });
}

void Grid::refreshPositions()
{
    dropVanished(selectionPositions);
    for (WidgetPosition& entry : selectionPositions)
        entry.pos = entry.widget->pos();
}

void Grid::normalizePositions(QList<WidgetPosition>& list)
{
    dropVanished(list);
    if (list.size() < 2)
        return;
    QList<WidgetPosition> kept;
    for (const WidgetPosition& entry : qAsConst(list)) {
        bool inside = false;
        for (QWidget* p = entry.widget->parentWidget(); p && !qobject_cast<Grid*>(p); p = p->parentWidget()) {
            if (entryOf(list, p)) {
                inside = true;
                break;
            }
        }
        if (!inside)
            kept.append({ entry.widget, entry.widget->pos() });
    }
    list = kept;
}

bool Grid::eventFilter(QObject* watched, QEvent* e)
{
    if (canvas) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // the second press of a double click
            if (mousePress(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (mouseRelease())
                return true;
            break;
        case QEvent::MouseMove:
            if (mouseMove(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        case QEvent::KeyPress:
            if (keyPress(static_cast<QKeyEvent*>(e)))
                return true;
            break;
        case QEvent::Resize:
            if (canvas->currentWidget && !canvas->currentWidget->objectName().isEmpty()) {
                emit canvas->emitSelectedWidget(canvas->currentWidget);
                emit canvas->emitNeedSave();
            }
            break;
        case QEvent::Move:
            if (canvas->currentWidget && !canvas->currentWidget->objectName().isEmpty())
                emit canvas->emitNeedSave();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Grid::mousePress(QMouseEvent* e)
{
    if (e->buttons() != Qt::LeftButton)
        return false;
    // a new press starts a new gesture: nothing has been dragged yet
    dragMoved = false;
    // The topmost widget under the cursor: the canvas or something on it.
    const QPoint local = canvas->mapFromGlobal(e->globalPos());
    QWidget* under = nullptr;
    if (canvas->rect().contains(local)) {
        under = canvas->childAt(local);
        if (!under)
            under = canvas;
    }
    canvas->currentWidget = under;
    if (!under)
        return false;
    if (under == canvas) {
        canvas->selection->clear();
        selectionPositions.clear();
        emit canvas->emitSelectedWidget(canvas);
        return true;
    }
    canvas->pressGlobalPos = e->globalPos();
    if (under->objectName().isEmpty())
        return true;

    const QList<QWidget*> selected = canvas->selection->selectedWidgets();
    const bool isSelected = selected.contains(under);
    auto add = [this, under] {
        canvas->selection->addWidget(under);
        rememberPosition(under, false);
    };
    if (e->modifiers() == Qt::ControlModifier) {
        if (!isSelected)
            add();
    } else if (selected.size() < 2 || !isSelected) {
        canvas->selection->clear();
        selectionPositions.clear();
        add();
    }
    refreshPositions();
    emit canvas->emitSelectedWidget(canvas->currentWidget);
    pressActive = true;
    return true;
}

bool Grid::mouseRelease()
{
    if (!pressActive)
        return false;
    QWidget* current = canvas->currentWidget;
    if (current && !current->objectName().isEmpty() && dragMoved) {
        dragMoved = false;
        if (canvas->selection->selectedWidgets().size() == 1 && snapOn && current->parentWidget())
            current->move(snapToGrid(current->pos(), current->parentWidget()));
        refreshPositions();
        emit canvas->emitSelectedWidget(current);
    }
    pressActive = false;
    return true;
}

bool Grid::mouseMove(QMouseEvent* e)
{
    if (e->buttons() != Qt::LeftButton)
        return false;
    const QPoint d = e->globalPos() - canvas->pressGlobalPos;
    if (d.manhattanLength() < QApplication::startDragDistance() && !dragMoved)
        return false;
    if (!canvas->currentWidget || canvas->currentWidget == canvas)
        return false;
    dragMoved = true;
    dropVanished(selectionPositions);
    for (QWidget* w : canvas->selection->selectedWidgets()) {
        if (const WidgetPosition* entry = entryOf(selectionPositions, w))
            w->move(entry->pos + d);
    }
    emit canvas->emitNeedSave();
    return true;
}

bool Grid::keyPress(QKeyEvent* e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (key == Qt::Key_Delete) {
        normalizePositions(selectionPositions);
        const QList<WidgetPosition> doomed = selectionPositions;
        for (const WidgetPosition& entry : doomed) {
            canvas->currentWidget = entry.widget;
            canvas->deleteWidget();
        }
        selectionPositions.clear();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_X)
        return true;
    const int step = snapOn ? snapStep : 1;
    switch (key) {
    case Qt::Key_Left:
        nudge(-step, 0);
        break;
    case Qt::Key_Right:
        nudge(step, 0);
        break;
    case Qt::Key_Up:
        nudge(0, -step);
        break;
    case Qt::Key_Down:
        nudge(0, step);
        break;
    default:
        break;
    }
    return false;
}

void Grid::nudge(int dx, int dy)
{
    normalizePositions(selectionPositions);
    for (WidgetPosition& entry : selectionPositions) {
        entry.widget->move(entry.widget->pos() + QPoint(dx, dy));
        entry.pos = entry.widget->pos();
    }
    if (selectionPositions.size() == 1)
        emit canvas->emitSelectedWidget(canvas->currentWidget);
}
