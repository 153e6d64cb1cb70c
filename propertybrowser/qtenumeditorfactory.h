/*
 * Lets enum properties be picked from combo boxes. Names and icons have slots of their own besides
 * the value, so an open editor follows changes to its items too.
 */
#ifndef QTENUMEDITORFACTORY_H
#define QTENUMEDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtenumpropertymanager.h"

class QtEnumEditorFactoryPrivate;

// Makes combo boxes for enum properties.
class QtEnumEditorFactory : public QtAbstractEditorFactory<QtEnumPropertyManager>
{
    Q_OBJECT
public:
    explicit QtEnumEditorFactory(QObject *parent = nullptr);
    ~QtEnumEditorFactory() override;

    using QtAbstractEditorFactory<QtEnumPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtEnumPropertyManager *manager) override;
    QWidget *createEditor(QtEnumPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtEnumPropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, int value);
    void slotEnumNamesChanged(QtProperty *property, const QStringList &names);
    // The map is keyed by item index and may leave indexes out.
    void slotEnumIconsChanged(QtProperty *property, const QMap<int, QIcon> &icons);
    // Receives the combo box index, which is stored as the enum value.
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject *object);

private:
    QtEnumEditorFactoryPrivate *d_ptr;
};

#endif
