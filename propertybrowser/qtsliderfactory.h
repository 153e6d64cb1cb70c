/*
 * Declares the factory that supplies slider editors for QtIntPropertyManager properties.
 */
#ifndef QTSLIDERFACTORY_H
#define QTSLIDERFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtintpropertymanager.h"

class QtSliderFactoryPrivate;

class QtSliderFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtSliderFactory(QObject* parent = nullptr);
    ~QtSliderFactory() override;

    using QtAbstractEditorFactory<QtIntPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    // An override hides the base class's other createEditor overloads; the using-declaration above
    // keeps them reachable.
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private Q_SLOTS:
    // The slots are declared here because moc does not support Q_OBJECT in class templates such as
    // the shared one.
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    QtSliderFactoryPrivate* d_ptr;
};

#endif // QTSLIDERFACTORY_H
