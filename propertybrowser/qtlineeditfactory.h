/*
 * Declares the line edit factory for string properties. The slots stand here and not in the
 * private class because moc cannot process class templates, and the shared code is a template.
 */
#ifndef QTLINEEDITFACTORY_H
#define QTLINEEDITFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtstringpropertymanager.h"

class QtLineEditFactoryPrivate;

class QtLineEditFactory : public QtAbstractEditorFactory<QtStringPropertyManager>
{
    Q_OBJECT
public:
    explicit QtLineEditFactory(QObject* parent = nullptr);
    ~QtLineEditFactory() override;

    using QtAbstractEditorFactory<QtStringPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtStringPropertyManager* manager) override;
    QWidget* createEditor(QtStringPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtStringPropertyManager* manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty* property, const QString& value);
    // A property's regular expression can change while its editors are open, so it has a slot
    // beside the one for the value.
    void slotRegExpChanged(QtProperty* property, const QRegExp& regExp);
    void slotSetValue(const QString& value);
    void slotEditorDestroyed(QObject* object);

private:
    QtLineEditFactoryPrivate* d_ptr;
};

#endif // QTLINEEDITFACTORY_H
