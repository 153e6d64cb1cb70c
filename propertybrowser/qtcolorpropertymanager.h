/*
 * Declares a colour manager in which the whole colour and its int parts can both be edited; a
 * change to either ends in setValue, which emits the signals.
 */
#ifndef QTCOLORPROPERTYMANAGER_H
#define QTCOLORPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QColor>

class QtIntPropertyManager;

// A colour with Red, Green, Blue and Alpha sub-properties.
class QtColorPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtColorPropertyManager(QObject *parent = nullptr);
    ~QtColorPropertyManager() override;

    // The parts belong to this inner manager, so an editor factory has to be attached to it for
    // them to be editable.
    QtIntPropertyManager *subIntPropertyManager() const;
    QColor value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QColor &val);

Q_SIGNALS:
    void valueChanged(QtProperty *property, const QColor &val);

protected:
    QIcon valueIcon(const QtProperty *property) const override;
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
