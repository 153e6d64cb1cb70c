#ifndef PROPERTYROWS_H
#define PROPERTYROWS_H

#include <QList>
#include <QString>

#include "propertybrowser/qtproperty.h"

// The first row labelled label among rows and, depth first, their sub-rows.
inline QtProperty* findRow(const QList<QtProperty*>& rows, const QString& label)
{
    for (QtProperty* p : rows) {
        if (p->propertyName() == label)
            return p;
        if (QtProperty* sub = findRow(p->subProperties(), label))
            return sub;
    }
    return nullptr;
}

#endif // PROPERTYROWS_H
