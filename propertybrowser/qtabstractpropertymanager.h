/*
 * Defines the contract between properties, managers and browsers. Subclasses supply the data
 * through the protected hooks, of which only initializeProperty is mandatory, and listeners follow
 * the tree and its values through the four signals.
 */
#ifndef QTABSTRACTPROPERTYMANAGER_H
#define QTABSTRACTPROPERTYMANAGER_H

#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

class QtProperty;
class QtAbstractPropertyManagerPrivate;

// Base of every property manager: creates and owns its properties and
// announces every change of their structure and data.
class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyManager(QObject* parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty*> properties() const;
    void clear();
    QtProperty* addPropertyToManager(const QString& name = QString());

Q_SIGNALS:
    void propertyInserted(QtProperty* property, QtProperty* parent, QtProperty* after);
    void propertyChanged(QtProperty* property);
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    void propertyDestroyed(QtProperty* property);

protected:
    virtual bool hasValue(const QtProperty* property) const;
    virtual QIcon valueIcon(const QtProperty* property) const;
    virtual QString valueText(const QtProperty* property) const;
    virtual void initializeProperty(QtProperty* property) = 0;
    // Counterpart of initializeProperty, where a subclass drops what it stored for the property.
    // The default does nothing, which suits a manager without data.
    virtual void uninitializeProperty(QtProperty* property);
    virtual QtProperty* createProperty();

private:
    // Lets QtProperty reach the protected hooks and the private propertyBeingDeleted.
    friend class QtProperty;
    void propertyBeingDeleted(QtProperty* property);
    QtAbstractPropertyManagerPrivate* d_ptr;
};

#endif // QTABSTRACTPROPERTYMANAGER_H
