/*
 * Turns mouse drags on a small square into geometry requests for the widget it serves. A press
 * stores the start point and geometry, moves measure the distance from that point and emit
 * sizeChanged, and the release reports the start and the requested rectangle. The handle does not
 * resize the widget itself: a receiver of sizeChanged has to apply the geometry, and the next move
 * reads the widget afresh.
 */
#include "widgethandle.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const int handleSize = 6;
const int minMovedOriginSize = 20;
const int minInPlaceSize = 16;
}

WidgetHandle::WidgetHandle(QWidget* parent, int handleType)
    : QWidget(parent)
    , handleType(handleType)
{
    setAttribute(Qt::WA_NoChildEventsForParent, true);
    setAttribute(Qt::WA_MouseTracking, false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Text);
    setFixedSize(handleSize, handleSize);
    updateCursor();
}

void WidgetHandle::updateCursor()
{
    switch (handleType) {
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case Top:
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case TopRight:
    case BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case Right:
    case Left:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void WidgetHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::blue);
    p.setBrush(QBrush(Qt::darkBlue));
    // With a one-pixel pen a rectangle of 6 - 2 = 4 covers 5 x 5 pixels, which leaves a strip of
    // background at the right and bottom.
    p.drawRect(0, 0, width() - 2, height() - 2);
}

void WidgetHandle::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (!widget || !widget->parentWidget() || e->button() != Qt::LeftButton)
        return;
    // Taken in the parent's coordinates, because the handle itself moves during the drag and its
    // local positions shift with it.
    origin = widget->parentWidget()->mapFromGlobal(e->globalPos());
    startGeometry = widget->geometry();
    // A release without a move then reports two equal rectangles.
    resizedGeometry = startGeometry;
}

void WidgetHandle::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    e->accept();
    emit mouse_button_release(startGeometry, resizedGeometry);
}

void WidgetHandle::mouseMoveEvent(QMouseEvent* e)
{
    if (!widget || !widget->parentWidget() || !(e->buttons() & Qt::LeftButton))
        return;
    e->accept();
    const QWidget* area = widget->parentWidget();
    const QPoint l = area->mapFromGlobal(e->globalPos());
    const int dx = l.x() - origin.x();
    const int dy = l.y() - origin.y();
    const int sw = startGeometry.width();
    const int sh = startGeometry.height();
    const int x = widget->x();
    const int y = widget->y();
    const int w = widget->width();
    const int h = widget->height();
    // The pointer must stay two handle widths away from the parent's far side: in a parent 480
    // wide, maxX is 480 - 12 = 468. Past a limit the move is ignored.
    const int maxX = area->width() - 2 * width();
    const int maxY = area->height() - 2 * height();
    const int minX = 2 * width();
    const int minY = 2 * height();

    switch (handleType) {
    case TopLeft:
        if (l.x() > maxX || l.y() > maxY)
            return;
        // resizedGeometry keeps the start corner and takes the size before the minimum and maximum
        // are applied.
        resizedGeometry.setSize(QSize(sw - dx, sh - dy));
        // x + w is the right edge, which has to stay put. With x 100, w 50 and a drag of 10 to the
        // right, the width becomes 40 and x becomes 100 + 50 - 40 = 110, so the edge stays at 150.
        resizeWithMovedOrigin(x + w - (sw - dx), y + h - (sh - dy), sw - dx, sh - dy);
        break;
    case Top:
        if (l.y() > maxY)
            return;
        resizedGeometry.setHeight(sh - dy);
        resizeWithMovedOrigin(x, y + h - (sh - dy), w, sh - dy);
        break;
    case TopRight:
        if (l.x() < minX || l.y() > maxY)
            return;
        resizedGeometry.setSize(QSize(sw + dx, sh - dy));
        resizeWithMovedOrigin(x, y + h - (sh - dy), sw + dx, sh - dy);
        break;
    case Right:
        if (l.x() < minX)
            return;
        resizedGeometry.setWidth(sw + dx);
        resizeInPlace(sw + dx, h);
        break;
    case BottomRight:
        if (l.x() < minX || l.y() < minY)
            return;
        resizedGeometry.setSize(QSize(sw + dx, sh + dy));
        resizeInPlace(sw + dx, sh + dy);
        break;
    case Bottom:
        if (l.y() < minY)
            return;
        resizedGeometry.setHeight(sh + dy);
        resizeInPlace(w, sh + dy);
        break;
    case BottomLeft:
        if (l.x() > maxX || l.y() < minY)
            return;
        resizedGeometry.setSize(QSize(sw - dx, sh + dy));
        resizeWithMovedOrigin(x + w - (sw - dx), y, sw - dx, sh + dy);
        break;
    case Left:
        if (l.x() > maxX)
            return;
        resizedGeometry.setWidth(sw - dx);
        resizeWithMovedOrigin(x + w - (sw - dx), y, sw - dx, h);
        break;
    default:
        break;
    }
}

void WidgetHandle::resizeWithMovedOrigin(int x, int y, int width, int height)
{
    const int minW = qMax(widget->minimumWidth(), minMovedOriginSize);
    const int newWidth = qMax(width, minW);
    // Over the maximum the whole request is dropped, height included, and the widget keeps its
    // last geometry.
    if (newWidth > widget->maximumWidth())
        return;
    const int minH = qMax(widget->minimumHeight(), minMovedOriginSize);
    const int newHeight = qMax(height, minH);
    if (newHeight > widget->maximumHeight())
        return;
    // Holds the right edge when the width is raised to the minimum: x 145 with width 5 and minimum
    // 20 gives 145 + 5 - 20 = 130, and 130 + 20 is 150 again. Top and TopRight pass the current x
    // and keep the left edge.
    if (width < minW && x != widget->x())
        x = x + width - minW;
    if (height < minH && y != widget->y())
        y = y + height - minH;
    emit sizeChanged(x, y, newWidth, newHeight);
}

void WidgetHandle::resizeInPlace(int width, int height)
{
    const int newWidth = qMax(width, qMax(widget->minimumWidth(), minInPlaceSize));
    const int newHeight = qMax(height, qMax(widget->minimumHeight(), minInPlaceSize));
    emit sizeChanged(widget->x(), widget->y(), newWidth, newHeight);
}
