/*
 * Declares a manager for QSize properties that can be edited whole or one dimension at a time.
 * Bounds apply per dimension, and a change of bounds can move the value with it.
 */
#ifndef QTSIZEPROPERTYMANAGER_H
#define QTSIZEPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QSize>

class QtIntPropertyManager;

// A size with Width and Height sub-properties, bounded by a range.
class QtSizePropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtSizePropertyManager(QObject *parent = nullptr);
    ~QtSizePropertyManager() override;

    // Owned by this object; its properties are the Width and Height children.
    QtIntPropertyManager *subIntPropertyManager() const;
    QSize value(const QtProperty *property) const;
    QSize minimum(const QtProperty *property) const;
    QSize maximum(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QSize &val);
    // May also raise the maximum, so that the range stays ordered.
    void setMinimum(QtProperty *property, const QSize &minVal);
    void setMaximum(QtProperty *property, const QSize &maxVal);
    void setRange(QtProperty *property, const QSize &minVal, const QSize &maxVal);

Q_SIGNALS:
    // Follows propertyChanged and carries the clamped size.
    void valueChanged(QtProperty *property, const QSize &val);
    // Emitted before the children receive their new ranges, so a receiver may still see the old
    // ones there.
    void rangeChanged(QtProperty *property, const QSize &minVal, const QSize &maxVal);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private Q_SLOTS:
    void slotIntChanged(QtProperty *property, int value);
    void slotPropertyDestroyed(QtProperty *property);

private:
    class Private;
    Private *d;
};

#endif
