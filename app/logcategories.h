#ifndef LOGCATEGORIES_H
#define LOGCATEGORIES_H

#include <QLoggingCategory>

// Debug lines of the program, silent unless turned on, for example with
// QT_LOGGING_RULES="orvane.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)     // orvane.app: main window, links coming and going
Q_DECLARE_LOGGING_CATEGORY(lcSensors) // orvane.sensors: sensor library and readings
Q_DECLARE_LOGGING_CATEGORY(lcDevice)  // orvane.device: HID and serial links, downloads
Q_DECLARE_LOGGING_CATEGORY(lcBuild)   // orvane.build: theme image build
Q_DECLARE_LOGGING_CATEGORY(lcPictures) // orvane.pictures: theme pictures decoded for showing
Q_DECLARE_LOGGING_CATEGORY(lcPictureReads) // orvane.pictures.reads: picture files decoded, by every reader

#endif // LOGCATEGORIES_H
