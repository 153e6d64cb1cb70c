#ifndef QTPROPERTYGUARD_H
#define QTPROPERTYGUARD_H

#include <QtGlobal>

class QtProperty;

// Watches one property across signal emissions: a receiver may delete the
// property, after which the emitter must not touch it again. Lives on the
// stack of the emitting call; GUI thread only.
class QtPropertyGuard
{
public:
    explicit QtPropertyGuard(QtProperty* property);
    ~QtPropertyGuard();

    bool isAlive() const { return m_property != nullptr; }

    // Called by a property's destructor: marks every guard watching it.
    static void propertyDeleted(const QtProperty* property);

private:
    Q_DISABLE_COPY_MOVE(QtPropertyGuard)
    QtProperty* m_property;
    QtPropertyGuard* m_next;
    static QtPropertyGuard* s_first;
};

#endif // QTPROPERTYGUARD_H
