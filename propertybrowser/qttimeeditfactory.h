/*
 * Declares the factory that opens a time edit for a property and passes changes both ways between
 * it and the QtTimePropertyManager.
 */
#ifndef QTTIMEEDITFACTORY_H
#define QTTIMEEDITFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qttimepropertymanager.h"

class QtTimeEditFactoryPrivate;

// Makes time edits for time properties.
class QtTimeEditFactory : public QtAbstractEditorFactory<QtTimePropertyManager>
{
    Q_OBJECT
public:
    explicit QtTimeEditFactory(QObject *parent = nullptr);
    ~QtTimeEditFactory() override;

    using QtAbstractEditorFactory<QtTimePropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtTimePropertyManager *manager) override;
    // This overload hides the base class's createEditor(), hence the using declaration above.
    QWidget *createEditor(QtTimePropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtTimePropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QTime &value);
    void slotSetValue(const QTime &value);
    void slotEditorDestroyed(QObject *object);

private:
    // Owned: the destructor deletes it after the editors.
    QtTimeEditFactoryPrivate *d_ptr;
};

#endif
