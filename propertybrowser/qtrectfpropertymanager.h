/*
 * Declares a property manager whose properties each hold a QRectF that is also shown as four
 * double sub-properties. Edits can enter through the public slots or through the sub-properties,
 * and both paths end in the same stored rectangle.
 */
#ifndef QTRECTFPROPERTYMANAGER_H
#define QTRECTFPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QRectF>

class QtDoublePropertyManager;

// A floating-point rectangle with X, Y, Width and Height sub-properties, kept inside an
// optional constraint rectangle.
class QtRectFPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtRectFPropertyManager(QObject *parent = nullptr);
    ~QtRectFPropertyManager() override;

    // Lets callers attach an editor factory to the sub-properties' manager, which stays owned by
    // this object.
    QtDoublePropertyManager *subDoublePropertyManager() const;
    QRectF value(const QtProperty *property) const;
    QRectF constraint(const QtProperty *property) const;
    int decimals(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QRectF &val);
    void setConstraint(QtProperty *property, const QRectF &constraint);
    // Affects the text and the sub-properties' precision, not the stored rectangle; prec is
    // clamped to 0 to 13.
    void setDecimals(QtProperty *property, int prec);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QRectF &val);
    void constraintChanged(QtProperty *property, const QRectF &constraint);
    void decimalsChanged(QtProperty *property, int prec);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotDoubleChanged(QtProperty *property, double value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    // Turns the constraint into sub-property ranges, then shows val; storing both is left to
    // setConstraint.
    void applyConstraint(QtProperty *property, const QRectF &constraint, const QRectF &val);

    class Private;
    Private *d;
};

#endif
