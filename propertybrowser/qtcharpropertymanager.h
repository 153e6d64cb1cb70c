/*
 * Declares the manager that owns the QChar values of its properties; changes go in through
 * setValue and come out as signals.
 */
#ifndef QTCHARPROPERTYMANAGER_H
#define QTCHARPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QChar>

// A single character.
class QtCharPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtCharPropertyManager(QObject *parent = nullptr);
    ~QtCharPropertyManager() override;

    QChar value(const QtProperty *property) const;

public Q_SLOTS:
    void setValue(QtProperty *property, const QChar &val);

Q_SIGNALS:
    // Sent after the new value is stored and propertyChanged has been emitted; an equal value
    // sends nothing.
    void valueChanged(QtProperty *property, const QChar &val);

protected:
    QString valueText(const QtProperty *property) const override;
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    class Private;
    Private *d;
};

#endif
