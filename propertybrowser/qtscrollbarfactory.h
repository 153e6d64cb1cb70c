/*
 * Declares a factory that edits int properties with scroll bars, keeping its bookkeeping behind a
 * private pointer. The slots sit in this class because moc does not support templates with
 * Q_OBJECT, so the shared template cannot declare them.
 */
#ifndef QTSCROLLBARFACTORY_H
#define QTSCROLLBARFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtintpropertymanager.h"

class QtScrollBarFactoryPrivate;

class QtScrollBarFactory : public QtAbstractEditorFactory<QtIntPropertyManager>
{
    Q_OBJECT
public:
    explicit QtScrollBarFactory(QObject* parent = nullptr);
    ~QtScrollBarFactory() override;

    using QtAbstractEditorFactory<QtIntPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtIntPropertyManager* manager) override;
    // This overload would hide the base class's createEditor, hence the using-declaration above.
    QWidget* createEditor(QtIntPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtIntPropertyManager* manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty* property, int value);
    void slotRangeChanged(QtProperty* property, int min, int max);
    void slotSingleStepChanged(QtProperty* property, int step);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject* object);

private:
    // Owned by the factory and deleted in its destructor.
    QtScrollBarFactoryPrivate* d_ptr;
};

#endif // QTSCROLLBARFACTORY_H
