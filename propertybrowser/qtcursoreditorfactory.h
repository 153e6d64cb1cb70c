#ifndef QTCURSOREDITORFACTORY_H
#define QTCURSOREDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtcursorpropertymanager.h"

class QtCursorEditorFactoryPrivate;

// Edits cursor properties through a hidden choice of the cursor shapes,
// shown in the combo boxes of an internal enum factory.
class QtCursorEditorFactory : public QtAbstractEditorFactory<QtCursorPropertyManager>
{
    Q_OBJECT
public:
    explicit QtCursorEditorFactory(QObject *parent = nullptr);
    ~QtCursorEditorFactory() override;

    using QtAbstractEditorFactory<QtCursorPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtCursorPropertyManager *manager) override;
    QWidget *createEditor(QtCursorPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtCursorPropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QCursor &cursor);
    void slotEnumChanged(QtProperty *property, int value);
    void slotEditorDestroyed(QObject *object);

private:
    QtCursorEditorFactoryPrivate *d_ptr;
};

#endif
