/*
 * Declares the factory that supplies edit widgets for the properties of a QtPathPropertyManager.
 * The protected overrides plug it into the base factory, while the private slots carry changes
 * between manager and editors.
 */
#ifndef QTPATHEDITFACTORY_H
#define QTPATHEDITFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtpathpropertymanager.h"

class QtPathEditFactoryPrivate;

class QtPathEditFactory : public QtAbstractEditorFactory<QtPathPropertyManager>
{
    Q_OBJECT
public:
    explicit QtPathEditFactory(QObject* parent = nullptr);
    ~QtPathEditFactory() override;

    using QtAbstractEditorFactory<QtPathPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtPathPropertyManager* manager) override;
    QWidget* createEditor(QtPathPropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtPathPropertyManager* manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty* property, const QString& value);
    void slotRegExpChanged(QtProperty* property, const QRegExp& regExp);
    // Has no property argument; the implementation passes sender() on to find out which editor
    // spoke.
    void slotSetValue(const QString& value);
    void slotEditorDestroyed(QObject* object);

private:
    // Owned here and deleted in the destructor.
    QtPathEditFactoryPrivate* d_ptr;
};

#endif // QTPATHEDITFACTORY_H
