#ifndef QTMETAENUMWRAPPER_H
#define QTMETAENUMWRAPPER_H

#include <QObject>
#include <QSizePolicy>

// Carries the size-policy enumeration in its meta-object; never created.
class QtMetaEnumWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QSizePolicy::Policy policy READ policy)
public:
    QSizePolicy::Policy policy() const { return QSizePolicy::Ignored; }

private:
    explicit QtMetaEnumWrapper(QObject *parent) : QObject(parent) {}
};

#endif
