/*
 * Declares the factory that binds QtCharEdit widgets to a char property manager; the overrides
 * attach managers and build editors, and the private slots carry values and the end of an editor
 * between the two sides.
 */
#ifndef QTCHAREDITORFACTORY_H
#define QTCHAREDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtcharpropertymanager.h"

class QtCharEditorFactoryPrivate;

// Makes character edits for char properties.
class QtCharEditorFactory : public QtAbstractEditorFactory<QtCharPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCharEditorFactory(QObject *parent = nullptr);
    ~QtCharEditorFactory() override;

    using QtAbstractEditorFactory<QtCharPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtCharPropertyManager *manager) override;
    QWidget *createEditor(QtCharPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtCharPropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QChar &value);
    void slotSetValue(const QChar &value);
    // Takes a QObject because the widget part is already gone when destroyed is emitted.
    void slotEditorDestroyed(QObject *object);

private:
    QtCharEditorFactoryPrivate *d_ptr;
};

#endif
