#ifndef QTSIZERANGE_H
#define QTSIZERANGE_H

#include "qtsubpropertytable.h"

#include <QMap>

class QtProperty;

// The state and the range rules shared by the integer and floating-point
// size managers: per property a value and its bounds, each dimension
// bounded on its own, and the Width and Height sub-properties that follow.
template <class Size, class SubManager>
class QtSizeRange
{
public:
    enum Kind { Width, Height, KindCount };

    struct Data
    {
        Size val;
        Size minVal;
        Size maxVal;
    };

    QMap<const QtProperty *, Data> values;
    SubManager *subManager = nullptr;
    QtSubPropertyTable subs{KindCount};

    // Stores a bounded value, sets the sub-properties, then announces it.
    template <class Manager>
    void setValue(Manager *manager, QtProperty *property, const Size &val)
    {
        const auto it = values.find(property);
        if (it == values.end() || it->val == val)
            return;
        Size v = val;
        v.setWidth(val.width() < it->minVal.width() ? it->minVal.width() : qMin(val.width(), it->maxVal.width()));
        v.setHeight(val.height() < it->minVal.height() ? it->minVal.height()
                                                       : qMin(val.height(), it->maxVal.height()));
        if (it->val == v)
            return;
        it->val = v;
        subManager->setValue(subs.sub(property, Width), v.width());
        subManager->setValue(subs.sub(property, Height), v.height());
        emit manager->propertyChanged(property);
        emit manager->valueChanged(property, v);
    }

    template <class Manager>
    void setMinimum(Manager *manager, QtProperty *property, const Size &minVal)
    {
        const auto it = values.constFind(property);
        if (it != values.constEnd() && !(it->minVal == minVal))
            changeRange(manager, property, &minVal, nullptr);
    }

    template <class Manager>
    void setMaximum(Manager *manager, QtProperty *property, const Size &maxVal)
    {
        const auto it = values.constFind(property);
        if (it != values.constEnd() && !(it->maxVal == maxVal))
            changeRange(manager, property, nullptr, &maxVal);
    }

    // Each dimension of the two bounds is ordered on its own.
    template <class Manager>
    void setRange(Manager *manager, QtProperty *property, const Size &a, const Size &b)
    {
        const auto it = values.constFind(property);
        if (it == values.constEnd())
            return;
        const Size lo(qMin(a.width(), b.width()), qMin(a.height(), b.height()));
        const Size hi(qMax(a.width(), b.width()), qMax(a.height(), b.height()));
        if (it->minVal == lo && it->maxVal == hi)
            return;
        changeRange(manager, property, &lo, &hi);
    }

private:
    // A new lower bound raises the maximum and the value where they are
    // below it; a new upper bound lowers the minimum and the value.
    template <class Manager>
    void changeRange(Manager *manager, QtProperty *property, const Size *minVal, const Size *maxVal)
    {
        Data &data = values[property];
        const Size oldVal = data.val;
        if (minVal) {
            const Size m = *minVal;
            data.minVal = m;
            data.maxVal = Size(qMax(data.maxVal.width(), m.width()), qMax(data.maxVal.height(), m.height()));
            data.val = Size(qMax(data.val.width(), m.width()), qMax(data.val.height(), m.height()));
        }
        if (maxVal) {
            const Size m = *maxVal;
            data.maxVal = m;
            data.minVal = Size(qMin(data.minVal.width(), m.width()), qMin(data.minVal.height(), m.height()));
            data.val = Size(qMin(data.val.width(), m.width()), qMin(data.val.height(), m.height()));
        }
        const Data now = data;
        emit manager->rangeChanged(property, now.minVal, now.maxVal);
        subManager->setRange(subs.sub(property, Width), now.minVal.width(), now.maxVal.width());
        subManager->setValue(subs.sub(property, Width), now.val.width());
        subManager->setRange(subs.sub(property, Height), now.minVal.height(), now.maxVal.height());
        subManager->setValue(subs.sub(property, Height), now.val.height());
        if (!(now.val == oldVal)) {
            emit manager->propertyChanged(property);
            emit manager->valueChanged(property, now.val);
        }
    }
};

#endif
