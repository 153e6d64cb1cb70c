/*
 * Edits double properties in QDoubleSpinBox widgets. Separate slots follow value, range, step and
 * decimals, because a manager announces each by its own signal.
 */
#ifndef QTDOUBLESPINBOXFACTORY_H
#define QTDOUBLESPINBOXFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtdoublepropertymanager.h"

class QtDoubleSpinBoxFactoryPrivate;

class QtDoubleSpinBoxFactory : public QtAbstractEditorFactory<QtDoublePropertyManager>
{
    Q_OBJECT
public:
    explicit QtDoubleSpinBoxFactory(QObject* parent = nullptr);
    ~QtDoubleSpinBoxFactory() override;

    using QtAbstractEditorFactory<QtDoublePropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtDoublePropertyManager* manager) override;
    QWidget* createEditor(QtDoublePropertyManager* manager, QtProperty* property, QWidget* parent) override;
    void disconnectPropertyManager(QtDoublePropertyManager* manager) override;

private Q_SLOTS:
    // These slots are private yet reachable from QtDoubleSpinBoxFactoryPrivate, since string-based
    // connections look them up through the meta-object.
    void slotPropertyChanged(QtProperty* property, double value);
    void slotRangeChanged(QtProperty* property, double min, double max);
    void slotSingleStepChanged(QtProperty* property, double step);
    void slotDecimalsChanged(QtProperty* property, int prec);
    void slotSetValue(double value);
    void slotEditorDestroyed(QObject* object);

private:
    // Owned: created in the constructor and deleted in the destructor after the editors.
    QtDoubleSpinBoxFactoryPrivate* d_ptr;
};

#endif // QTDOUBLESPINBOXFACTORY_H
