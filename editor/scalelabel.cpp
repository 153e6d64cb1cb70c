/*
 * Keeps the press point's offset from the label's corner, in mixed screen and parent coordinates,
 * so dragging needs no conversion.
 */
#include "scalelabel.h"

#include <QMouseEvent>

scaleLabel::scaleLabel(QWidget* parent)
    : QLabel(parent)
{
}

void scaleLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        pressOffset = e->screenPos().toPoint() - geometry().topLeft();
}

void scaleLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->screenPos().toPoint() - pressOffset);
}
