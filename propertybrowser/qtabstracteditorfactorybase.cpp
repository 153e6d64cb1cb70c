/*
 * Hands the parent to QObject, which then owns the factory.
 */
#include "qtabstracteditorfactorybase.h"

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject* parent)
    : QObject(parent)
{
}
