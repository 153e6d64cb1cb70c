/*
 * Declares the factory that keeps editors and key-sequence properties in step. The protected
 * overrides attach a manager, build an editor and detach the manager again; the private slots
 * carry changes between the two sides.
 */
#ifndef QTKEYSEQUENCEEDITORFACTORY_H
#define QTKEYSEQUENCEEDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtkeysequencepropertymanager.h"

class QtKeySequenceEditorFactoryPrivate;

// Makes key-sequence edits for key-sequence properties.
class QtKeySequenceEditorFactory : public QtAbstractEditorFactory<QtKeySequencePropertyManager>
{
    Q_OBJECT
public:
    explicit QtKeySequenceEditorFactory(QObject *parent = nullptr);
    ~QtKeySequenceEditorFactory() override;

    using QtAbstractEditorFactory<QtKeySequencePropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtKeySequencePropertyManager *manager) override;
    QWidget *createEditor(QtKeySequencePropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtKeySequencePropertyManager *manager) override;

private Q_SLOTS:
    // The slots are connected by name through SLOT strings, so their names and argument types must
    // match those in the source file.
    void slotPropertyChanged(QtProperty *property, const QKeySequence &value);
    void slotSetValue(const QKeySequence &value);
    void slotEditorDestroyed(QObject *object);

private:
    // Owned; deleted in the destructor after the editors.
    QtKeySequenceEditorFactoryPrivate *d_ptr;
};

#endif
