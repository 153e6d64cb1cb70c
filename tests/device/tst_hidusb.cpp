/*
 * Drives HidUsb against the simulated display, which records written reports and counts open
 * handles. Packets go in through slotSendData() and come out as fixed-size reports; replies and
 * errors come back as signals, caught by spies. A link has to be opened before it sends or reads
 * anything, and the simulator's state is shared by all tests, so init() resets it.
 */
#include <QSignalSpy>
#include <QtTest>

#include "app/device/hidusb.h"
#include "hidsim.h"

namespace {

// Counts up from 1, so that for the sizes used here no data byte is zero and data can't be
// mistaken for padding.
QByteArray counting(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i + 1));
    return bytes;
}

// The expected report: a leading zero byte, the data, then zeros up to reportSize. Data must be at
// most 64 bytes, or replace() would make the report longer than 65.
QByteArray report(const QByteArray &data)
{
    QByteArray r(HidUsb::reportSize, '\0');
    r.replace(1, data.size(), data);
    return r;
}

} // namespace

class tst_hidusb : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void framing_data();
    void framing();
    void commandIsOneReport();
    void errorTextEndsLink();
    void noHandleNoError();
    void openAndClose();
    void readsModelReply();
    void readWithoutReplyGivesNothing();
};

void tst_hidusb::init()
{
    hidsim::reset();
}

// One report carries 64 data bytes, so the count is the size divided by 64, rounded up: 65 bytes
// need two, 129 need three. An empty packet writes nothing.
void tst_hidusb::framing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("reports");
    QTest::newRow("0 bytes") << 0 << 0;
    QTest::newRow("6 bytes") << 6 << 1;
    QTest::newRow("62 bytes") << 62 << 1;
    QTest::newRow("64 bytes") << 64 << 1;
    QTest::newRow("65 bytes") << 65 << 2;
    QTest::newRow("129 bytes") << 129 << 3;
}

void tst_hidusb::framing()
{
    QFETCH(int, size);
    QFETCH(int, reports);
    const QByteArray packet = counting(size);
    HidUsb link;
    QVERIFY(link.openDevice());
    QSignalSpy errors(&link, &HidUsb::emitError);
    link.slotSendData(packet);
    QCOMPARE(errors.count(), 0);

    const QList<QByteArray> written = hidsim::reports();
    QCOMPARE(written.size(), reports);
    QCOMPARE(HidUsb::reportsOf(packet), written);
    // mid() stops at the end of the packet, so the last piece may be short: of 65 bytes the second
    // report gets one, and report() pads the rest.
    for (int i = 0; i < reports; ++i)
        QCOMPARE(written.at(i).toHex(' '), report(packet.mid(64 * i, 64)).toHex(' '));
}

void tst_hidusb::commandIsOneReport()
{
    HidUsb link;
    QVERIFY(link.openDevice());
    link.slotSendData(QByteArray::fromHex("017265736574"));
    // One leading zero, six command bytes and 58 zeros make the 65 bytes of a report.
    QCOMPARE(hidsim::reports(),
             QList<QByteArray>{QByteArray::fromHex("00017265736574") + QByteArray(58, '\0')});
}

void tst_hidusb::errorTextEndsLink()
{
    HidUsb link;
    QVERIFY(link.openDevice());
    // Wired as the main window's reconnection: the error closes the device.
    connect(&link, &HidUsb::emitError, &link, &HidUsb::closeDevice);
    QSignalSpy errors(&link, &HidUsb::emitError);
    QVERIFY(link.isDeviceOk());
    hidsim::setErrorText("device not functioning");
    QCOMPARE(link.errorText(), QString("device not functioning"));
    QVERIFY(!link.isDeviceOk());

    link.slotSendData(QByteArray::fromHex("0301"));
    // The connection is direct, as both ends live in this thread: closeDevice() has already run
    // when slotSendData() returns. The packet that met the error is not written.
    QCOMPARE(errors.count(), 1);
    QVERIFY(!link.isOpen());
    QCOMPARE(hidsim::reportCount(), 0);
    QCOMPARE(hidsim::openHandles(), 0);

    // A fresh handle reports "Success" again.
    QVERIFY(link.openDevice());
    QVERIFY(link.isDeviceOk());
    link.slotSendData(QByteArray::fromHex("0301"));
    QCOMPARE(hidsim::reportCount(), 1);
}

void tst_hidusb::noHandleNoError()
{
    // A failed open leaves its text behind in the library; it must not
    // count against a link that is not open (the serial link may be in use).
    hidsim::unplug();
    HidUsb link;
    QVERIFY(!link.openDevice());
    // The text alone can't tell a broken link from one that was never opened, so both slots below
    // must stay silent without a handle.
    QVERIFY(link.errorText() != "Success");
    QVERIFY(!link.isDeviceOk());
    QSignalSpy errors(&link, &HidUsb::emitError);
    link.slotSendData(QByteArray::fromHex("0301"));
    link.slotReadData();
    QCOMPARE(errors.count(), 0);
    QCOMPARE(hidsim::reportCount(), 0);
}

void tst_hidusb::openAndClose()
{
    HidUsb link;
    QVERIFY(!link.isOpen());
    QVERIFY(link.openDevice());
    QVERIFY(link.isOpen());
    QCOMPARE(hidsim::openHandles(), 1);
    link.closeDevice();
    QVERIFY(!link.isOpen());
    QCOMPARE(hidsim::openHandles(), 0);
    // Closing twice is allowed; the handle count checked at the end would show a wrong release.
    link.closeDevice();
    {
        // Leaves the scope without closeDevice(): the destructor has to release the handle.
        HidUsb owned;
        QVERIFY(owned.openDevice());
    }
    QCOMPARE(hidsim::openHandles(), 0);
}

void tst_hidusb::readsModelReply()
{
    hidsim::setModelReply("KV-35A");
    HidUsb link;
    QVERIFY(link.openDevice());
    QSignalSpy received(&link, &HidUsb::emitReceiveData);
    link.slotSendData(QByteArray::fromHex("016d6f64656c"));
    link.slotReadData();
    QCOMPARE(received.count(), 1);
    const QByteArray reply = received.first().first().toByteArray();
    QVERIFY(reply.startsWith("KV-35A"));
    // The signal carries the bytes after the six characters of the name too, so a receiver has to
    // cut the reply at the first zero.
    QCOMPARE(reply.indexOf('\0'), 6);
}

void tst_hidusb::readWithoutReplyGivesNothing()
{
    hidsim::setNoReply(true);
    HidUsb link;
    QVERIFY(link.openDevice());
    QSignalSpy received(&link, &HidUsb::emitReceiveData);
    link.slotSendData(QByteArray::fromHex("016d6f64656c"));
    link.slotReadData(); // waits out its 3000 ms
    QCOMPARE(received.count(), 0);
}

QTEST_GUILESS_MAIN(tst_hidusb)
#include "tst_hidusb.moc"
