/*
 * Offers date-time properties for editing in QDateTimeEdit widgets. Managers are attached and
 * detached through two overrides, and the private slots pass values in both directions.
 */
#ifndef QTDATETIMEEDITFACTORY_H
#define QTDATETIMEEDITFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtdatetimepropertymanager.h"

class QtDateTimeEditFactoryPrivate;

// Makes date-time edits for date-time properties.
class QtDateTimeEditFactory : public QtAbstractEditorFactory<QtDateTimePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDateTimeEditFactory(QObject *parent = nullptr);
    ~QtDateTimeEditFactory() override;

    using QtAbstractEditorFactory<QtDateTimePropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtDateTimePropertyManager *manager) override;
    QWidget *createEditor(QtDateTimePropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtDateTimePropertyManager *manager) override;

private Q_SLOTS:
    // The slots are found by their signature text at run time, so a changed parameter type has to
    // be changed in the SLOT strings too.
    void slotPropertyChanged(QtProperty *property, const QDateTime &value);
    void slotSetValue(const QDateTime &value);
    void slotEditorDestroyed(QObject *object);

private:
    QtDateTimeEditFactoryPrivate *d_ptr;
};

#endif
