/*
 * Declares a manager whose properties hold a path as a string, with a regular expression beside
 * it. The setters are slots, so they can be connected to signals directly, and the protected
 * overrides supply the display text and open or drop a property's entry.
 */
#ifndef QTPATHPROPERTYMANAGER_H
#define QTPATHPROPERTYMANAGER_H

#include "qtabstractpropertymanager.h"

#include <QRegExp>

class QtPathPropertyManagerPrivate;

class QtPathPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtPathPropertyManager(QObject* parent = nullptr);
    ~QtPathPropertyManager() override;

    QString value(const QtProperty* property) const;
    QRegExp regExp(const QtProperty* property) const;

public Q_SLOTS:
    void setValue(QtProperty* property, const QString& val);
    void setRegExp(QtProperty* property, const QRegExp& regExp);

Q_SIGNALS:
    void valueChanged(QtProperty* property, const QString& val);
    void regExpChanged(QtProperty* property, const QRegExp& regExp);

protected:
    QString valueText(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // Owned; deleted only after clear(), which still needs it.
    QtPathPropertyManagerPrivate* d_ptr;
};

#endif // QTPATHPROPERTYMANAGER_H
