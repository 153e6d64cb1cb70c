/*
 * Only hands the parent to QObject; derived monitors emit the signals.
 */
#include "displayplugmonitor.h"

DisplayPlugMonitor::DisplayPlugMonitor(QObject *parent)
    : QObject(parent)
{
}
