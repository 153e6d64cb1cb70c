#ifndef VANISHEDWINDOWFILTER_H
#define VANISHEDWINDOWFILTER_H

#include <QAbstractNativeEventFilter>

// Hiding a modal window, Qt's X11 plugin walks down to the window under the
// pointer with requests whose errors come back as events. The window manager
// may destroy the closing window's frame during that walk: Qt takes the
// missing answer as "no window there", and the BadWindow error it would then
// print is noise. Qt copes with a missing answer wherever it translates
// coordinates, so this filter drops BadWindow errors of that request; every
// other error passes.
class VanishedWindowFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
};

#endif // VANISHEDWINDOWFILTER_H
