#ifndef QTSIZERANGE_H
#define QTSIZERANGE_H

#include <QtGlobal>

// The range rules shared by the integer and floating-point size managers:
// a value and its bounds, each dimension bounded on its own.
template <class Size>
struct QtSizeRange
{
    Size val;
    Size minVal;
    Size maxVal;

    static Size bound(const Size &v, const Size &minVal, const Size &maxVal)
    {
        Size r = v;
        r.setWidth(v.width() < minVal.width() ? minVal.width() : qMin(v.width(), maxVal.width()));
        r.setHeight(v.height() < minVal.height() ? minVal.height() : qMin(v.height(), maxVal.height()));
        return r;
    }

    // Lower bound m: the maximum and the value are raised where below it.
    void applyMinimum(const Size &m)
    {
        minVal = m;
        maxVal = Size(qMax(maxVal.width(), m.width()), qMax(maxVal.height(), m.height()));
        val = Size(qMax(val.width(), m.width()), qMax(val.height(), m.height()));
    }

    void applyMaximum(const Size &m)
    {
        maxVal = m;
        minVal = Size(qMin(minVal.width(), m.width()), qMin(minVal.height(), m.height()));
        val = Size(qMin(val.width(), m.width()), qMin(val.height(), m.height()));
    }

    // Orders each dimension of a and b on its own.
    static void order(Size &a, Size &b)
    {
        const Size lo(qMin(a.width(), b.width()), qMin(a.height(), b.height()));
        const Size hi(qMax(a.width(), b.width()), qMax(a.height(), b.height()));
        a = lo;
        b = hi;
    }
};

#endif
