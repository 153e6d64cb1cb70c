#ifndef QTRECTCONSTRAINT_P_H
#define QTRECTCONSTRAINT_P_H

#include <QtGlobal>

// A rectangle shrunk to the constraint's size where larger, then moved
// inside it. Serves QRect and QRectF alike.
template <class Rect>
Rect qtFitRectInto(Rect r, const Rect &c)
{
    r.setWidth(qMin(r.width(), c.width()));
    r.setHeight(qMin(r.height(), c.height()));
    if (r.left() < c.left())
        r.moveLeft(c.left());
    else if (r.right() > c.right())
        r.moveRight(c.right());
    if (r.top() < c.top())
        r.moveTop(c.top());
    else if (r.bottom() > c.bottom())
        r.moveBottom(c.bottom());
    return r;
}

#endif
