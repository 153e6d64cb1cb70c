/*
 * Runs the uart class against one end of a linked pair of virtual serial ports while the test
 * holds the other end. init starts the pair through socat and opens the far end as peer; cleanup
 * takes everything down after each test. Bytes sent through uart are read back at peer, bytes
 * written by peer must come out as signals, and killing the pair plays the part of an unplugged
 * device. Two tests need no working port and so run even where socat is not installed.
 */
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/device/uart.h"
#include "socatpair.h"

class tst_uart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closedPortWritesNothing();
    void missingPortDoesNotOpen();
    void portPresence();
    void packetsArriveByteIdentical_data();
    void packetsArriveByteIdentical();
    void receivesAfterReopen();
    void rejectedSettingsClosePort_data();
    void rejectedSettingsClosePort();
    void vanishedPortClosesAndReopens();

private:
    // The rejected settings test differs from this call only in the baud rate, so a refusal there
    // can only come from that value.
    bool openLink(uart &link) { return link.openPort(pair->deviceA, 115200, 8, 1, 0); }

    QTemporaryDir *dir = nullptr;
    SocatPair *pair = nullptr;
    QSerialPort *peer = nullptr;
};

void tst_uart::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    pair = new SocatPair(dir->path());
    const char *name = QTest::currentTestFunction();
    // These tests are picked out by name, so renaming one means changing its string here too;
    // otherwise it is skipped where socat is missing. peer stays null for them.
    if (qstrcmp(name, "closedPortWritesNothing") == 0 || qstrcmp(name, "missingPortDoesNotOpen") == 0)
        return;
    if (!SocatPair::available())
        QSKIP("socat is not installed");
    QVERIFY(pair->start());
    peer = new QSerialPort(pair->deviceB);
    QVERIFY(peer->open(QIODevice::ReadWrite));
}

void tst_uart::cleanup()
{
    // The port is closed before its device goes, and the folder goes last because the pair was set
    // up on its path. The pointers are reset because the next init may leave early without setting
    // peer, and cleanup would then delete it twice.
    delete peer;
    peer = nullptr;
    delete pair;
    pair = nullptr;
    delete dir;
    dir = nullptr;
}

void tst_uart::closedPortWritesNothing()
{
    uart link;
    QVERIFY(!link.isOpen());
    QSignalSpy errors(&link, &uart::emitError);
    // Sending and closing on a port that was never opened must do nothing and report no error.
    link.slotSendData(QByteArray::fromHex("0301"));
    link.closePort();
    QVERIFY(!link.isOpen());
    QCOMPARE(errors.count(), 0);
}

void tst_uart::missingPortDoesNotOpen()
{
    uart link;
    const QString missing = dir->path() + "/ttyNone";
    QVERIFY(!uart::isPortPresent(missing));
    QVERIFY(!link.openPort(missing, 115200, 8, 1, 0));
    QVERIFY(!link.isOpen());
}

void tst_uart::portPresence()
{
    QVERIFY(uart::isPortPresent(pair->deviceA));
    QVERIFY(!uart::isPortPresent(QString()));
    QVERIFY(!uart::isPortPresent("ttyNoSuchPort"));
    // The list and the presence check must agree. Where the machine has no ports the loop does not
    // run.
    const QStringList listed = uart::availablePortNames();
    for (const QString &name : listed)
        QVERIFY(uart::isPortPresent(name));
}

void tst_uart::packetsArriveByteIdentical_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("reset") << QByteArray::fromHex("017265736574");
    QTest::newRow("clock") << QByteArray::fromHex("0301151803050e07091250");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    // 256 values twice make 512 bytes, among them NUL, line ends and control characters that a
    // terminal line in the wrong mode would swallow or translate.
    QTest::newRow("every byte value, twice") << all + all;
}

void tst_uart::packetsArriveByteIdentical()
{
    QFETCH(QByteArray, packet);
    uart link;
    QVERIFY(openLink(link));
    QVERIFY(link.isOpen());
    link.slotSendData(packet);
    // Compared as hex so that a mismatch prints legibly.
    QCOMPARE(readPeer(peer, packet.size()).toHex(' '), packet.toHex(' '));
}

void tst_uart::receivesAfterReopen()
{
    uart link;
    QSignalSpy received(&link, &uart::emitUartReceiveData);
    QVERIFY(openLink(link));
    link.closePort();
    QVERIFY(!link.isOpen());
    // A closed and reopened port still reports what comes in.
    QVERIFY(openLink(link));
    peer->write("ok\n");
    QVERIFY(peer->waitForBytesWritten(1000));
    QByteArray got;
    // The bytes may arrive split over several signals, so the whole expression is evaluated again
    // while the event loop runs, joining what has been received until it equals the text or time
    // runs out.
    QTRY_VERIFY((got = [&] {
                    QByteArray all;
                    for (const QList<QVariant> &args : qAsConst(received))
                        all += args.first().toByteArray();
                    return all;
                }()) == "ok\n");
}

void tst_uart::rejectedSettingsClosePort_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::newRow("zero baud") << 0;
    QTest::newRow("negative baud") << -115200;
}

void tst_uart::rejectedSettingsClosePort()
{
    QFETCH(int, baudRate);
    uart link;
    // A refused setting must not leave the port half open: the same object has to open with valid
    // settings straight afterwards.
    QVERIFY(!link.openPort(pair->deviceA, baudRate, 8, 1, 0));
    // Closed again, so the next attempt is not blocked.
    QVERIFY(!link.isOpen());
    QVERIFY(openLink(link));
}

void tst_uart::vanishedPortClosesAndReopens()
{
    uart link;
    QSignalSpy errors(&link, &uart::emitError);
    QVERIFY(openLink(link));

    // The far end is closed before the pair is killed, as its device disappears with it.
    delete peer;
    peer = nullptr;
    pair->kill();
    // Waits up to five seconds for the first error, which must already have closed the port when
    // it is seen here.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
    QVERIFY(!link.isOpen());
    QVERIFY(!uart::isPortPresent(pair->deviceA));

    QVERIFY(pair->start());
    peer = new QSerialPort(pair->deviceB);
    QVERIFY(peer->open(QIODevice::ReadWrite));
    // The same uart object must recover without being built anew, and the packet below shows that
    // the reopened port really carries data.
    QVERIFY(openLink(link));
    const QByteArray packet = QByteArray::fromHex("0214010002");
    link.slotSendData(packet);
    QCOMPARE(readPeer(peer, packet.size()), packet);
}

QTEST_GUILESS_MAIN(tst_uart)
#include "tst_uart.moc"
