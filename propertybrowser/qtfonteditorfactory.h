/*
 * Declares the editor factory for font properties, with slots that link the manager's values to
 * the open editors. The string-based connects in the source file name these slots, so their
 * signatures must match there.
 */
#ifndef QTFONTEDITORFACTORY_H
#define QTFONTEDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtfontpropertymanager.h"

class QtFontEditorFactoryPrivate;

// Makes font edit widgets for font properties.
class QtFontEditorFactory : public QtAbstractEditorFactory<QtFontPropertyManager>
{
    Q_OBJECT
public:
    explicit QtFontEditorFactory(QObject *parent = nullptr);
    ~QtFontEditorFactory() override;

    using QtAbstractEditorFactory<QtFontPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtFontPropertyManager *manager) override;
    QWidget *createEditor(QtFontPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtFontPropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QFont &value);
    void slotEditorDestroyed(QObject *object);
    void slotSetValue(const QFont &value);

private:
    // Owned: made in the constructor and deleted in the destructor.
    QtFontEditorFactoryPrivate *d_ptr;
};

#endif
