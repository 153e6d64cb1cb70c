/*
 * Listens on a netlink socket for the kernel's device events and turns those about one HID
 * display, or about a new serial port, into plugged and unplugged signals. The constructor binds
 * the socket and gives it to a notifier, whose activation runs readEvents in the event loop. That
 * drains the socket and lets the static eventOf judge each message. When the socket or the bind
 * fails, fd is negative and there is no notifier, so the object exists but emits nothing.
 */
#include "ueventplugmonitor.h"

#include <QList>
#include <QSocketNotifier>

#include <cerrno>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// the kernel's own events, before udev has handled them
const unsigned kKernelGroup = 1;
// A longer message arrives flagged MSG_TRUNC and is dropped whole by readEvents, since its later
// fields would be missing.
const int kMessageSize = 8192;

} // namespace

UeventPlugMonitor::UeventPlugMonitor(unsigned short vendorId, unsigned short productId,
                                     QObject *parent)
    : DisplayPlugMonitor(parent)
    , vendorId(vendorId)
    , productId(productId)
{
    fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return;
    sockaddr_nl address = {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelGroup;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        fd = -1;
        return;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &UeventPlugMonitor::readEvents);
}

UeventPlugMonitor::~UeventPlugMonitor()
{
    // The notifier watches fd, so it goes before fd is closed; as a plain child it would be
    // deleted only after this destructor's body.
    delete notifier;
    if (fd >= 0)
        ::close(fd);
}

UeventPlugMonitor::Event UeventPlugMonitor::eventOf(const QByteArray &message,
                                                    unsigned short vendorId,
                                                    unsigned short productId)
{
    QByteArray action, subsystem, devpath;
    const QList<QByteArray> fields = message.split('\0');
    for (const QByteArray &field : fields) {
        if (field.startsWith("ACTION="))
            action = field.mid(7);
        else if (field.startsWith("SUBSYSTEM="))
            subsystem = field.mid(10);
        else if (field.startsWith("DEVPATH="))
            devpath = field.mid(8);
    }
    if (subsystem == "tty")
        return action == "add" ? Plugged : NoEvent;
    if (subsystem != "hidraw")
        return NoEvent;
    // the HID device's name: bus, vendor and product in upper-case hex, then an instance
    const QByteArray ids = QByteArray(":") + QByteArray::number(vendorId, 16).rightJustified(4, '0').toUpper()
                           + ":" + QByteArray::number(productId, 16).rightJustified(4, '0').toUpper() + ".";
    // Ids 0x1a2b and 0x3c give ":1A2B:003C."; the colon and the dot keep the digits from matching
    // inside longer numbers.
    if (!devpath.contains(ids))
        return NoEvent;
    if (action == "add")
        return Plugged;
    if (action == "remove")
        return Unplugged;
    return NoEvent;
}

void UeventPlugMonitor::readEvents()
{
    char buffer[kMessageSize];
    for (;;) {
        sockaddr_nl sender = {};
        iovec part = {buffer, sizeof buffer};
        msghdr header = {};
        header.msg_name = &sender;
        header.msg_namelen = sizeof sender;
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(fd, &header, MSG_DONTWAIT);
        // Errors other than ENOBUFS and EINTR, such as EAGAIN on an emptied queue, end the loop
        // until the notifier fires again.
        if (n < 0) {
            // events were lost: the display may have come meanwhile
            if (errno == ENOBUFS)
                emit plugged();
            else if (errno != EINTR)
                return;
            continue;
        }
        // only the kernel speaks for the devices
        if (sender.nl_pid != 0 || (header.msg_flags & MSG_TRUNC))
            continue;
        switch (eventOf(QByteArray(buffer, int(n)), vendorId, productId)) {
        case Plugged:
            emit plugged();
            break;
        case Unplugged:
            emit unplugged();
            break;
        case NoEvent:
            break;
        }
    }
}
