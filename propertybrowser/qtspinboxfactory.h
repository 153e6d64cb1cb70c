/*
 * Declares the factory that supplies spin box editors for QtIntPropertyManager properties.
 */
#ifndef QTSPINBOXFACTORY_H
#define QTSPINBOXFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtintpropertymanager.h"

class QtSpinBoxFactoryPrivate;

class QtSpinBoxFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtSpinBoxFactory(QObject* parent = nullptr);
    ~QtSpinBoxFactory() override;

    using QtAbstractEditorFactory<QtIntPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    // Without the using-declaration above, this override would hide the remaining createEditor
    // overloads of the base class.
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    // Created in the constructor and deleted in the destructor, after the editors.
    QtSpinBoxFactoryPrivate* d_ptr;
};

#endif // QTSPINBOXFACTORY_H
