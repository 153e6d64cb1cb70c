/*
 * Declares a property manager for integer rectangles whose four parts can be edited singly as int
 * sub-properties. A constraint both limits the whole rectangle and sets the ranges of the parts.
 */
#ifndef QTRECTPROPERTYMANAGER_H
#define QTRECTPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QRect>

class QtIntPropertyManager;

// A rectangle with X, Y, Width and Height sub-properties, kept inside an
// optional constraint rectangle.
class QtRectPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtRectPropertyManager(QObject *parent = nullptr);
    ~QtRectPropertyManager() override;

    // The returned manager belongs to this object; callers can give it an editor factory but must
    // not delete it.
    QtIntPropertyManager *subIntPropertyManager() const;
    QRect value(const QtProperty *property) const;
    QRect constraint(const QtProperty *property) const;

public Q_SLOTS:
    // Clips to the constraint; a rectangle wholly outside it is ignored without a signal.
    void setValue(QtProperty *property, const QRect &val);
    // Moves and shrinks the current value where needed; a null rectangle lifts the limit.
    void setConstraint(QtProperty *property, const QRect &constraint);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QRect &val);
    void constraintChanged(QtProperty *property, const QRect &constraint);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotIntChanged(QtProperty *property, int value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    void applyConstraint(QtProperty *property, const QRect &constraint, const QRect &val);

    class Private;
    Private *d;
};

#endif
