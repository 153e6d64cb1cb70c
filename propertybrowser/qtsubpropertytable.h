#ifndef QTSUBPROPERTYTABLE_H
#define QTSUBPROPERTYTABLE_H

#include <QMap>
#include <QPair>
#include <QVector>

class QtProperty;

// Bookkeeping of a compound manager: for each of its properties, one
// sub-property per kind (X, Y, Red, Family...), and the way back.
class QtSubPropertyTable
{
public:
    explicit QtSubPropertyTable(int kinds);

    void record(QtProperty *property, int kind, QtProperty *sub);
    QtProperty *sub(const QtProperty *property, int kind) const;
    // The compound property of a sub-property, null when it has none.
    QtProperty *owner(const QtProperty *sub, int *kind = nullptr) const;
    QList<QtProperty *> properties() const;
    // Deletes the property's sub-properties in kind order and forgets them.
    void removeProperty(const QtProperty *property);
    // A sub-property deleted from elsewhere: its slot becomes empty.
    void forgetSub(const QtProperty *sub);

private:
    int m_kinds;
    QMap<const QtProperty *, QVector<QtProperty *>> m_subs;
    QMap<const QtProperty *, QPair<QtProperty *, int>> m_owners;
};

#endif
