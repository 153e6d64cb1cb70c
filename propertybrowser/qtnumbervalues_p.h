/*
 * Stores the numbers of each property for a manager and emits the manager's signals when they
 * change. A setter ignores a property that has not been through initialize(), returns early when
 * nothing would change, stores the new data and only then emits through q_ptr. The setters for the
 * bounds meet in setBounds(), which keeps the minimum at or below the maximum and the value
 * between them.
 */
#ifndef QTNUMBERVALUES_P_H
#define QTNUMBERVALUES_P_H

#include "qtvaluechange_p.h"

#include <QMap>
#include <QtGlobal>

class QtProperty;

// Per-property value, range and step of the int and double managers.
template <class Manager, class Value>
class QtNumberValues
{
public:
    struct Data
    {
        Value val;
        Value minVal;
        Value maxVal;
        Value singleStep;
        int decimals;
    };

    QtNumberValues(Manager* owner, Value lowest, Value highest) : q_ptr(owner), m_lowest(lowest), m_highest(highest) {}

    void initialize(const QtProperty* property)
    {
        values[property] = Data{Value(0), m_lowest, m_highest, Value(1), 2};
    }

    // An unknown property gives zeros throughout, unlike a fresh one, which has a step of 1 and 2
    // decimals.
    Data data(const QtProperty* property) const
    {
        return values.value(property, Data{Value(0), Value(0), Value(0), Value(0), 0});
    }

    void setValue(QtProperty* property, Value val)
    {
        const auto it = values.find(property);
        if (it == values.end() || it.value().val == val)
            return;
        Data& data = it.value();
        // Clamps to the range: with 0 to 10, a request for 15 becomes 10.
        const Value stored = qMax(data.minVal, qMin(data.maxVal, val));
        // Compared again after clamping: a value already at 10 stays there when 15 is asked for,
        // and nothing is announced.
        if (stored == data.val)
            return;
        data.val = stored;
        qtAnnounceValue(q_ptr, property, stored);
    }

    void setMinimum(QtProperty* property, Value minVal)
    {
        const auto it = values.find(property);
        if (it == values.end() || it.value().minVal == minVal)
            return;
        // The second bound is a filler, unread while moveMax is false.
        setBounds(property, it.value(), minVal, minVal, true, false);
    }

    void setMaximum(QtProperty* property, Value maxVal)
    {
        const auto it = values.find(property);
        if (it == values.end() || it.value().maxVal == maxVal)
            return;
        setBounds(property, it.value(), maxVal, maxVal, false, true);
    }

    void setRange(QtProperty* property, Value minVal, Value maxVal)
    {
        const auto it = values.find(property);
        if (it == values.end())
            return;
        if (minVal > maxVal)
            qSwap(minVal, maxVal);
        if (it.value().minVal == minVal && it.value().maxVal == maxVal)
            return;
        setBounds(property, it.value(), minVal, maxVal, true, true);
    }

    void setSingleStep(QtProperty* property, Value step)
    {
        const auto it = values.find(property);
        if (it == values.end())
            return;
        // A negative step counts as 0.
        step = qMax(Value(0), step);
        if (it.value().singleStep == step)
            return;
        it.value().singleStep = step;
        emit q_ptr->singleStepChanged(property, step);
    }

    Manager* const q_ptr;
    QMap<const QtProperty*, Data> values;

private:
    // A bound moved past the other one pushes it along, and the value too: with 0 to 10 and value
    // 4, a minimum of 12 gives 12 to 12 and value 12.
    void setBounds(QtProperty* property, Data& data, Value minVal, Value maxVal, bool moveMin, bool moveMax)
    {
        const Value oldVal = data.val;
        if (moveMin) {
            data.minVal = minVal;
            data.maxVal = qMax(data.maxVal, minVal);
            data.val = qMax(data.val, minVal);
        }
        if (moveMax) {
            data.maxVal = maxVal;
            data.minVal = qMin(data.minVal, maxVal);
            data.val = qMin(data.val, maxVal);
        }
        // The signals use a copy, because data refers into the map and a receiver may delete the
        // property or change its entry.
        const Data now = data;
        QtPropertyGuard guard(property);
        emit q_ptr->rangeChanged(property, now.minVal, now.maxVal);
        if (guard.isAlive() && now.val != oldVal)
            qtAnnounceValue(q_ptr, property, now.val);
    }

    const Value m_lowest;
    const Value m_highest;
};

#endif // QTNUMBERVALUES_P_H
