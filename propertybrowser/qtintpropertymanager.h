/*
 * Declares the manager for int properties with a value, a range and a single step. Setters are
 * slots and changes are announced by signals, so editors and other objects can be wired to it
 * without knowing its storage.
 */
#ifndef QTINTPROPERTYMANAGER_H
#define QTINTPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

class QtIntPropertyManagerPrivate;

class QtIntPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtIntPropertyManager(QObject* parent = nullptr);
    ~QtIntPropertyManager() override;

    int value(const QtProperty* property) const;
    int minimum(const QtProperty* property) const;
    int maximum(const QtProperty* property) const;
    int singleStep(const QtProperty* property) const;

public Q_SLOTS:
    void setValue(QtProperty* property, int val);
    void setMinimum(QtProperty* property, int minVal);
    void setMaximum(QtProperty* property, int maxVal);
    void setRange(QtProperty* property, int minVal, int maxVal);
    void setSingleStep(QtProperty* property, int step);

Q_SIGNALS:
    // The int editor factories name these three signals by their exact signatures in strings, so a
    // change here must be repeated there.
    void valueChanged(QtProperty* property, int val);
    void rangeChanged(QtProperty* property, int minVal, int maxVal);
    void singleStepChanged(QtProperty* property, int step);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // Owned by this object and deleted in the destructor.
    QtIntPropertyManagerPrivate* d_ptr;
};

#endif // QTINTPROPERTYMANAGER_H
