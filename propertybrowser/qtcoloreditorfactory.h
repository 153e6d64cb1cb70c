/*
 * Declares the factory that puts a QtColorEditWidget in front of a colour property; the overrides
 * hook up managers and build widgets, and the private slots relay values both ways.
 */
#ifndef QTCOLOREDITORFACTORY_H
#define QTCOLOREDITORFACTORY_H

#include "qtabstracteditorfactory.h"
#include "qtcolorpropertymanager.h"

class QtColorEditorFactoryPrivate;

// Makes colour edit widgets for colour properties.
class QtColorEditorFactory : public QtAbstractEditorFactory<QtColorPropertyManager>
{
    Q_OBJECT
public:
    explicit QtColorEditorFactory(QObject *parent = nullptr);
    ~QtColorEditorFactory() override;

    using QtAbstractEditorFactory<QtColorPropertyManager>::createEditor;

protected:
    void connectPropertyManager(QtColorPropertyManager *manager) override;
    QWidget *createEditor(QtColorPropertyManager *manager, QtProperty *property, QWidget *parent) override;
    void disconnectPropertyManager(QtColorPropertyManager *manager) override;

private Q_SLOTS:
    void slotPropertyChanged(QtProperty *property, const QColor &value);
    void slotEditorDestroyed(QObject *object);
    void slotSetValue(const QColor &value);

private:
    // Created in the constructor and deleted in the destructor, after the editors it tracks.
    QtColorEditorFactoryPrivate *d_ptr;
};

#endif
