#ifndef UEVENTPLUGMONITOR_H
#define UEVENTPLUGMONITOR_H

#include <QByteArray>

#include "displayplugmonitor.h"

class QSocketNotifier;

// The display's plug events on Linux, from the kernel's device events
// (a NETLINK_KOBJECT_UEVENT socket): it costs nothing until a device comes
// or goes. Where the socket cannot be opened (no permission, a network
// namespace of its own) nothing is reported.
class UeventPlugMonitor : public DisplayPlugMonitor
{
    Q_OBJECT

public:
    enum Event { NoEvent, Plugged, Unplugged };

    UeventPlugMonitor(unsigned short vendorId, unsigned short productId, QObject *parent = nullptr);
    ~UeventPlugMonitor() override;

    // What one kernel message ("action@devpath", then NUL-separated
    // KEY=value fields) means for the display of the given ids: its hidraw
    // node added or removed, or any serial port added.
    static Event eventOf(const QByteArray &message, unsigned short vendorId,
                         unsigned short productId);

private slots:
    void readEvents();

private:
    unsigned short vendorId;
    unsigned short productId;
    int fd = -1;
    QSocketNotifier *notifier = nullptr;
};

#endif // UEVENTPLUGMONITOR_H
