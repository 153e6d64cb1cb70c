/*
 * Feeds kernel device messages, well formed and broken, to the plug monitor's classifier and
 * checks whether each counts as plugged, unplugged or no event. message builds a complete text
 * from an action, a device path and a subsystem, and the table varies one part at a time. No
 * kernel socket is opened, as the classifier is a static function of the text and the two usb ids.
 */
#include <QtTest>

#include "app/device/ueventplugmonitor.h"

// The kernel's device messages as the plug monitor reads them.
class tst_ueventplugmonitor : public QObject
{
    Q_OBJECT

private slots:
    void eventOf_data();
    void eventOf();
};

namespace {

// Lays out a header and NUL-ended fields as the kernel does: "add", "/d" and "tty" give add@/d,
// ACTION=add, DEVPATH=/d, SUBSYSTEM=tty and SEQNUM=4711, with a NUL after each.
QByteArray message(const QByteArray &action, const QByteArray &devpath, const QByteArray &subsystem)
{
    QByteArray m = action + "@" + devpath;
    for (const QByteArray &field : {"ACTION=" + action, "DEVPATH=" + devpath,
                                    "SUBSYSTEM=" + subsystem, QByteArray("SEQNUM=4711")})
        m += '\0' + field;
    return m + '\0';
}

// The ids stand in the path as 0483:0065, matching those passed in eventOf. The rows for other
// devices depend on that part.
const QByteArray displayNode =
    "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:0483:0065.0007/hidraw/hidraw3";

} // namespace

void tst_ueventplugmonitor::eventOf_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("event");
    QTest::newRow("display added") << message("add", displayNode, "hidraw") << int(UeventPlugMonitor::Plugged);
    QTest::newRow("display removed") << message("remove", displayNode, "hidraw") << int(UeventPlugMonitor::Unplugged);
    QTest::newRow("display changed") << message("change", displayNode, "hidraw") << int(UeventPlugMonitor::NoEvent);
    // Works on a copy, as replace changes the array it is called on.
    QTest::newRow("other hid device") << message("add", QByteArray(displayNode).replace("0065", "0066"), "hidraw")
                                      << int(UeventPlugMonitor::NoEvent);
    QTest::newRow("display's usb interface") << message("add", "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:0483:0065.0007", "hid")
                                             << int(UeventPlugMonitor::NoEvent);
    // A serial port counts when it appears although its path holds no matching ids; its removal,
    // in the next row, is no event.
    QTest::newRow("serial port added") << message("add", "/devices/pci0000:00/usb1/1-3/1-3:1.0/ttyUSB0/tty/ttyUSB0", "tty")
                                       << int(UeventPlugMonitor::Plugged);
    QTest::newRow("serial port removed") << message("remove", "/devices/pci0000:00/usb1/1-3/1-3:1.0/ttyUSB0/tty/ttyUSB0", "tty")
                                         << int(UeventPlugMonitor::NoEvent);
    QTest::newRow("empty") << QByteArray() << int(UeventPlugMonitor::NoEvent);
    // The header alone repeats action and path but has no fields, and that is not enough for an
    // event.
    QTest::newRow("header only") << QByteArray("add@" + displayNode) << int(UeventPlugMonitor::NoEvent);
    QTest::newRow("subsystem with a suffix") << message("add", displayNode, "hidraw2") << int(UeventPlugMonitor::NoEvent);
    QTest::newRow("ids only outside the path") << message("add", "/devices/virtual/misc/uhid/hidraw/hidraw9", "hidraw") + "HID_ID=0003:0483:0065." + '\0'
                                               << int(UeventPlugMonitor::NoEvent);
    // The lengths here and in the next row are given because the texts contain NULs, at which the
    // plain constructor would stop.
    QTest::newRow("fields without values") << QByteArray("ACTION=\0SUBSYSTEM=\0DEVPATH=\0=\0\0", 31) << int(UeventPlugMonitor::NoEvent);
    // The literal is split because the A and C of ACTION are hex digits and would otherwise be
    // read as part of \x01.
    QTest::newRow("binary noise") << QByteArray("\xff\xfe\0\x01" "ACTION\0SUBSYSTEM\0\xff", 22) << int(UeventPlugMonitor::NoEvent);
    // Without its closing NUL the last field simply ends with the text, and the message still
    // counts.
    QTest::newRow("no terminator") << message("add", displayNode, "hidraw").chopped(1) << int(UeventPlugMonitor::Plugged);
}

void tst_ueventplugmonitor::eventOf()
{
    QFETCH(QByteArray, text);
    QFETCH(int, event);
    QCOMPARE(int(UeventPlugMonitor::eventOf(text, 0x0483, 0x0065)), event);
}

QTEST_GUILESS_MAIN(tst_ueventplugmonitor)
#include "tst_ueventplugmonitor.moc"
