/*
 * Declares the factory giving bool properties a QtBoolEdit; the overrides attach and detach a
 * manager and build editors, and the private slots relay values.
 */
#ifndef QTCHECKBOXFACTORY_H
#define QTCHECKBOXFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtboolpropertymanager.h"

class QtCheckBoxFactoryPrivate;

class QtCheckBoxFactory : public QtAbstractEditorFactory<QtBoolPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCheckBoxFactory(QObject* parent = nullptr);
    ~QtCheckBoxFactory() override;

    using QtAbstractEditorFactory<QtBoolPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtBoolPropertyManager* manager) override;
    QWidget* createEditor(QtBoolPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtBoolPropertyManager* manager) override;

private Q_SLOTS:
    // Connected by its text signature, so renaming it or changing its parameters breaks the link
    // at run time, not at compile time.
    void slotPropertyChanged(QtProperty* property, bool value);
    void slotSetValue(bool value);
    void slotEditorDestroyed(QObject* object);

private:
    QtCheckBoxFactoryPrivate* d_ptr;
};

#endif // QTCHECKBOXFACTORY_H
