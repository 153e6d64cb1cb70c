/*
 * Declares a tree node that can have several parents and that reports changes through its manager.
 * The constructor is protected and the manager class is a friend, so properties come from managers
 * and not from arbitrary code. Deleting one detaches it from its parents and children.
 */
#ifndef QTPROPERTY_H
#define QTPROPERTY_H

#include <QIcon>
#include <QList>
#include <QString>

class QtAbstractPropertyManager;
class QtPropertyPrivate;

// One row of a property sheet: texts, flags and sub-properties. Its value
// lives in the manager that created and owns it.
class QtProperty
{
public:
    virtual ~QtProperty();

    QList<QtProperty*> subProperties() const;
    QtAbstractPropertyManager* propertyManager() const;

    QString valueToolTip() const;
    QString descriptionToolTip() const;
    QString statusTip() const;
    QString whatsThis() const;
    QString propertyName() const;
    bool isEnabled() const;
    bool isModified() const;

    bool hasValue() const;
    QIcon valueIcon() const;
    QString valueText() const;

    void setValueToolTip(const QString& text);
    void setDescriptionToolTip(const QString& text);
    void setStatusTip(const QString& text);
    void setWhatsThis(const QString& text);
    void setPropertyName(const QString& text);
    void setEnabled(bool enable);
    void setModified(bool modified);

    void addSubProperty(QtProperty* property);
    // Places property right after afterProperty, or in front if that is null or not a child. Null,
    // the property itself, a duplicate or a cycle is ignored without a signal.
    void insertSubProperty(QtProperty* property, QtProperty* afterProperty);
    void removeSubProperty(QtProperty* property);

protected:
    explicit QtProperty(QtAbstractPropertyManager* manager);
    void propertyChanged();

private:
    Q_DISABLE_COPY(QtProperty)
    friend class QtAbstractPropertyManager;
    QtPropertyPrivate* d_ptr;
};

#endif // QTPROPERTY_H
