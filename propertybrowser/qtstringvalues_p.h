/*
 * Keeps a text and a pattern per property and applies the rules for changing them. It is not a
 * QObject, so signals go out through the owning manager.
 */
#ifndef QTSTRINGVALUES_P_H
#define QTSTRINGVALUES_P_H

#include "qtvaluechange_p.h"

#include <QMap>
#include <QRegExp>
#include <QString>

class QtProperty;

// Per-property text and pattern of the string and path managers.
template <class Manager>
class QtStringValues
{
public:
    struct Data
    {
        QString val;
        // The wildcard * matches any text, the empty one included.
        QRegExp regExp = QRegExp(QStringLiteral("*"), Qt::CaseSensitive, QRegExp::Wildcard);
    };

    explicit QtStringValues(Manager* owner) : q_ptr(owner) {}

    void setValue(QtProperty* property, const QString& val)
    {
        const auto it = values.find(property);
        if (it == values.end() || it.value().val == val)
            return;
        const QRegExp& regExp = it.value().regExp;
        // The whole text must match: with the wildcard a*, abc is stored and xabc is dropped
        // without a signal. An invalid pattern filters nothing.
        if (regExp.isValid() && !regExp.exactMatch(val))
            return;
        it.value().val = val;
        qtAnnounceValue(q_ptr, property, val);
    }

    // The stored text is not checked against the new pattern; only later setValue calls are.
    void setRegExp(QtProperty* property, const QRegExp& regExp)
    {
        const auto it = values.find(property);
        if (it == values.end() || it.value().regExp == regExp)
            return;
        it.value().regExp = regExp;
        const QRegExp stored = regExp;
        emit q_ptr->regExpChanged(property, stored);
    }

    Manager* const q_ptr;
    QMap<const QtProperty*, Data> values;
};

#endif // QTSTRINGVALUES_P_H
