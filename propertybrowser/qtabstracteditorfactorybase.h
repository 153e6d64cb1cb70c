#ifndef QTABSTRACTEDITORFACTORYBASE_H
#define QTABSTRACTEDITORFACTORYBASE_H

#include <QObject>

class QWidget;
class QtProperty;
class QtAbstractPropertyManager;

// What a browser knows of an editor factory: it makes in-place editors.
class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT
public:
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject* parent = nullptr);

    virtual void breakConnection(QtAbstractPropertyManager* manager) = 0;

protected Q_SLOTS:
    virtual void managerDestroyed(QObject* manager) = 0;

private:
    friend class QtAbstractPropertyBrowser;
};

#endif // QTABSTRACTEDITORFACTORYBASE_H
