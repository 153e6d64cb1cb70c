/*
 * Frames one widget with eight handles placed on the canvas. setWidget watches the widget and its
 * ancestors below the canvas through an event filter; a move or resize of one of them repositions
 * the handles. A handle drag comes back through changedsize, which applies the geometry, and the
 * final release is passed on as sizeChanged.
 */
#include "widgetselection.h"

#include "widgethandle.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

WidgetSelection::WidgetSelection(QWidget* canvas)
    : canvas(canvas)
{
    for (int i = 0; i < 8; ++i) {
        // The index doubles as the handle type, so it has to match WidgetHandle::Type and the
        // order of places in updateHandles().
        handles[i] = new WidgetHandle(canvas, i);
        connect(handles[i], &WidgetHandle::sizeChanged, this, &WidgetSelection::changedsize);
        connect(handles[i], &WidgetHandle::mouse_button_release, this, &WidgetSelection::mouse_button_release);
        handles[i]->hide();
    }
}

WidgetSelection::~WidgetSelection()
{
    setFilters(widget, false);
    // The canvas may have deleted its child handles already; the QPointer then reads null and the
    // delete does nothing.
    for (auto& h : handles)
        delete h.data();
}

// This object watches the widget and its ancestors below the canvas, so the
// handles follow any move of them.
void WidgetSelection::setFilters(QWidget* w, bool install)
{
    for (QWidget* p = w; p && p != canvas; p = p->parentWidget()) {
        if (install)
            p->installEventFilter(this);
        else
            p->removeEventFilter(this);
    }
}

void WidgetSelection::setWidget(QWidget* w)
{
    setFilters(widget, false);
    if (!w) {
        for (auto& h : handles) {
            if (h)
                h->hide();
        }
        widget = nullptr;
        return;
    }
    widget = w;
    for (auto& h : handles) {
        if (h)
            h->widget = w;
    }
    setFilters(w, true);
    // Placed before being shown, so they do not flash at the previous spot.
    updateHandles();
    showHandles();
}

void WidgetSelection::updateHandles()
{
    if (!widget || !widget->parentWidget() || !canvas)
        return;
    // Goes through global coordinates because the widget may sit several parents below the canvas.
    const QPoint a = canvas->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    const int w = widget->width();
    const int h = widget->height();
    const QPoint places[8] = {
        { a.x(), a.y() },
        { a.x() + w / 2, a.y() },
        { a.x() + w, a.y() },
        { a.x() + w, a.y() + h / 2 },
        { a.x() + w, a.y() + h },
        { a.x() + w / 2, a.y() + h },
        { a.x(), a.y() + h },
        { a.x(), a.y() + h / 2 },
    };
    for (int i = 0; i < 8; ++i) {
        // Half of the 6 pixel handle, which centres it: a right edge middle at (180, 70) puts the
        // handle at (177, 67).
        if (handles[i])
            handles[i]->move(places[i] - QPoint(3, 3));
    }
}

void WidgetSelection::showHandles()
{
    for (auto& h : handles) {
        if (h) {
            h->show();
            h->raise();
        }
    }
}

bool WidgetSelection::eventFilter(QObject* watched, QEvent* e)
{
    // After a change of parent an old ancestor can still carry the filter, so its events are
    // ignored.
    bool ours = false;
    for (QWidget* p = widget; p; p = p->parentWidget()) {
        if (p == watched) {
            ours = true;
            break;
        }
    }
    if (!ours)
        return false;
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        updateHandles();
        break;
    case QEvent::ZOrderChange:
        showHandles();
        break;
    default:
        break;
    }
    return false;
}

void WidgetSelection::changedsize(int x, int y, int width, int height)
{
    if (!widget)
        return;
    // Goes through the property system, so a geometry property redeclared by the widget's class is
    // the one written.
    widget->setProperty("geometry", QRect(x, y, width, height));
    updateHandles();
}

void WidgetSelection::mouse_button_release(QRect startGeometry, QRect resizedGeometry)
{
    emit sizeChanged(widget, startGeometry, resizedGeometry);
}
