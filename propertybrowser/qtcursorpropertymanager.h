/*
 * Declares the manager for cursor values; text and icon come from overrides, and setValue is the
 * way in for changes.
 */
#ifndef QTCURSORPROPERTYMANAGER_H
#define QTCURSORPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QCursor>

// A mouse cursor, shown with the cursor table's name and picture.
class QtCursorPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtCursorPropertyManager(QObject *parent = nullptr);
    ~QtCursorPropertyManager() override;

    QCursor value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QCursor &val);

Q_SIGNALS:
    // Follows a change of shape; setting a bitmap cursor sends it even if the shape stays the
    // same.
    void valueChanged(QtProperty *property, const QCursor &val);

protected:
    QString valueText(const QtProperty *property) const override;
    QIcon valueIcon(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    Private *d;
};

#endif
