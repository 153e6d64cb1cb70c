/*
 * Defines the logging categories; their QtWarningMsg threshold passes warnings and holds back
 * debug and info until a rule enables them.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcApp, "orvane.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSensors, "orvane.sensors", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDevice, "orvane.device", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBuild, "orvane.build", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPictures, "orvane.pictures", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPictureReads, "orvane.pictures.reads", QtWarningMsg)
