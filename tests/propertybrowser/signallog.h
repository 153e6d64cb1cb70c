/*
 * Writes manager signals down as short lines of text, such as "value x 5", so that a test can
 * compare a whole sequence at once. A test calls watch or watchText for each manager, acts on the
 * properties and collects the lines with take. All lines name properties through one table of
 * remembered names, which keeps a property's label steady when it is renamed and usable once it is
 * being destroyed.
 */
#ifndef SIGNALLOG_H
#define SIGNALLOG_H

#include "qtabstractpropertymanager.h"
#include "qtboolpropertymanager.h"
#include "qtdoublepropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtpathpropertymanager.h"
#include "qtproperty.h"
#include "qtstringpropertymanager.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// Records, in order, the signals of the managers it watches, naming each
// property by the name it had when the log first saw it.
class SignalLog : public QObject
{
public:
    QStringList entries;

    // Reads the property itself only on first sight; later calls use the pointer just as a key.
    // Null, as for a missing parent or predecessor, gives "-".
    QString name(QtProperty* property)
    {
        if (!property)
            return QStringLiteral("-");
        auto it = names.find(property);
        if (it == names.end())
            it = names.insert(property, property->propertyName());
        return it.value();
    }

    // Overwrites the stored name, so that lines after a rename show the new one.
    void remember(QtProperty* property) { names[property] = property->propertyName(); }
    // An entry outlives its property. A new property at the same address would be logged under the
    // old name unless the entry is removed or remembered anew.
    void forget(QtProperty* property) { names.remove(property); }

    // Logs the four signals common to all managers. The overload is chosen by the pointer's
    // declared type, so a typed manager passed as a base pointer gets only these. Watching a
    // manager twice logs each signal twice.
    void watch(QtAbstractPropertyManager* m)
    {
        connect(m, &QtAbstractPropertyManager::propertyInserted, this,
                [this](QtProperty* p, QtProperty* parent, QtProperty* after) {
                    entries << QStringLiteral("inserted %1 %2 %3").arg(name(p), name(parent), name(after));
                });
        connect(m, &QtAbstractPropertyManager::propertyChanged, this,
                [this](QtProperty* p) { entries << QStringLiteral("changed %1").arg(name(p)); });
        connect(m, &QtAbstractPropertyManager::propertyRemoved, this, [this](QtProperty* p, QtProperty* parent) {
            entries << QStringLiteral("removed %1 %2").arg(name(p), name(parent));
        });
        connect(m, &QtAbstractPropertyManager::propertyDestroyed, this,
                [this](QtProperty* p) { entries << QStringLiteral("destroyed %1").arg(name(p)); });
    }

    void watch(QtIntPropertyManager* m)
    {
        // The cast selects the base overload; without it the method would call itself without end.
        watch(static_cast<QtAbstractPropertyManager*>(m));
        connect(m, &QtIntPropertyManager::valueChanged, this,
                [this](QtProperty* p, int v) { entries << QStringLiteral("value %1 %2").arg(name(p)).arg(v); });
        connect(m, &QtIntPropertyManager::rangeChanged, this, [this](QtProperty* p, int a, int b) {
            entries << QStringLiteral("range %1 %2 %3").arg(name(p)).arg(a).arg(b);
        });
        connect(m, &QtIntPropertyManager::singleStepChanged, this,
                [this](QtProperty* p, int v) { entries << QStringLiteral("step %1 %2").arg(name(p)).arg(v); });
    }

    void watch(QtDoublePropertyManager* m)
    {
        watch(static_cast<QtAbstractPropertyManager*>(m));
        // Doubles are written with six significant digits, so 3.14159265 appears as 3.14159 and
        // smaller differences do not show.
        connect(m, &QtDoublePropertyManager::valueChanged, this,
                [this](QtProperty* p, double v) { entries << QStringLiteral("value %1 %2").arg(name(p)).arg(v); });
        connect(m, &QtDoublePropertyManager::rangeChanged, this, [this](QtProperty* p, double a, double b) {
            entries << QStringLiteral("range %1 %2 %3").arg(name(p)).arg(a).arg(b);
        });
        connect(m, &QtDoublePropertyManager::singleStepChanged, this,
                [this](QtProperty* p, double v) { entries << QStringLiteral("step %1 %2").arg(name(p)).arg(v); });
        connect(m, &QtDoublePropertyManager::decimalsChanged, this,
                [this](QtProperty* p, int v) { entries << QStringLiteral("decimals %1 %2").arg(name(p)).arg(v); });
    }

    void watch(QtBoolPropertyManager* m)
    {
        watch(static_cast<QtAbstractPropertyManager*>(m));
        connect(m, &QtBoolPropertyManager::valueChanged, this, [this](QtProperty* p, bool v) {
            entries << QStringLiteral("value %1 %2").arg(name(p), v ? QStringLiteral("true") : QStringLiteral("false"));
        });
    }

    // For managers whose values are text; the type must offer valueChanged and regExpChanged with
    // these arguments.
    template <class StringManager>
    void watchText(StringManager* m)
    {
        watch(static_cast<QtAbstractPropertyManager*>(m));
        // Both texts go into a single arg call, so a value that itself contains "%1" is kept as it
        // is.
        connect(m, &StringManager::valueChanged, this,
                [this](QtProperty* p, const QString& v) { entries << QStringLiteral("value %1 %2").arg(name(p), v); });
        connect(m, &StringManager::regExpChanged, this, [this](QtProperty* p, const QRegExp& r) {
            // Only the pattern is logged; a change of case sensitivity alone would give the same
            // text.
            entries << QStringLiteral("regexp %1 %2").arg(name(p), r.pattern());
        });
    }

    // Empties the log as it returns it, so the next call holds only what came since. Remembered
    // names stay.
    QStringList take()
    {
        const QStringList result = entries;
        entries.clear();
        return result;
    }

private:
    QHash<QtProperty*, QString> names;
};

#endif // SIGNALLOG_H
