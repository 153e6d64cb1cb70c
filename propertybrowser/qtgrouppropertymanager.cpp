/*
 * Answers that no property has a value and keeps nothing per property, so the two set-up and
 * tear-down hooks are empty.
 */
#include "qtgrouppropertymanager.h"

QtGroupPropertyManager::QtGroupPropertyManager(QObject* parent) : QtAbstractPropertyManager(parent) {}

QtGroupPropertyManager::~QtGroupPropertyManager() = default;

bool QtGroupPropertyManager::hasValue(const QtProperty*) const
{
    return false;
}

void QtGroupPropertyManager::initializeProperty(QtProperty*) {}

void QtGroupPropertyManager::uninitializeProperty(QtProperty*) {}
