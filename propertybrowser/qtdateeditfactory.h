/*
 * Lets a property browser edit date properties in QDateEdit widgets. The connect and disconnect
 * overrides attach a manager's signals to the private slots or detach them, and those slots carry
 * changes to the editors and edits back.
 */
#ifndef QTDATEEDITFACTORY_H
#define QTDATEEDITFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtdatepropertymanager.h"

class QtDateEditFactoryPrivate;

// Makes date edits with a calendar pop-up for date properties.
class QtDateEditFactory : public QtAbstractEditorFactory<QtDatePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDateEditFactory(QObject *parent = nullptr);
    ~QtDateEditFactory() override;

    using QtAbstractEditorFactory<QtDatePropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtDatePropertyManager *manager) override;
    // Declaring this override hides the inherited overloads of createEditor, which is why the
    // using-declaration brings them back.
    QWidget *createEditor(QtDatePropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtDatePropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QDate &value);
    void slotRangeChanged(QtProperty *property, const QDate &min, const QDate &max);
    void slotSetValue(const QDate &value);
    void slotEditorDestroyed(QObject *object);

private:
    QtDateEditFactoryPrivate *d_ptr;
};

#endif
