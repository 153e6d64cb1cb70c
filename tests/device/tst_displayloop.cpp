#include <QDir>
#include <QLabel>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/device/displayplugmonitor.h"
#include "app/device/protocol.h"
#include "app/mainwindow.h"
#include "app/sensors/sensoracquisition.h"
#include "app/settings.h"
#include "hidsim.h"
#include "socatpair.h"
#include "themefixture.h"

// The main window's 200 ms loop against the simulated display and a serial peer.
class tst_displayloop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tickSchedule();
    void noPacketsWithoutLink();
    void plugEventsBringLinkUpAndDown();
    void slowAttemptsWithoutPlugEvents();
    void packetRotation();
    void hidConnectReleasesStream();
    void errorTextReopensLink();
    void unplugMidStreamRecovers();
    void themeSensorsReachPacket();
    void missingThemeKeepsList();
    void serialLinkStreamsAndRecovers();
    void switchToSerialAfterLinkDown();
    void exitStopsWorker();

private:
    void makeWindow();
    // The link up and the stream paused, as during a download; the next
    // polling step builds the theme packet.
    void connectPaused();
    void tick(int n);
    QString status() const { return window->findChild<QLabel *>("label_usb_status")->text(); }
    QTimer *loopTimer() const;
    bool startSerialPeer();

    QTemporaryDir *dir = nullptr;
    QString oldCwd;
    MainWindow *window = nullptr;
    SocatPair *pair = nullptr;
    QSerialPort *peer = nullptr;
};

void tst_displayloop::init()
{
    hidsim::reset();
    sensorList.clear();
    sensorClassNames.clear();
    fillSensorClassNames();
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    MainWindow::resetLoopCounters();
}

void tst_displayloop::cleanup()
{
    delete window;
    window = nullptr;
    delete peer;
    peer = nullptr;
    delete pair;
    pair = nullptr;
    QDir::setCurrent(oldCwd);
    delete dir;
    dir = nullptr;
    QCOMPARE(hidsim::openHandles(), 0);
}

void tst_displayloop::makeWindow()
{
    window = new MainWindow;
    // Ticks come from the test unless it restarts the timer.
    loopTimer()->stop();
}

void tst_displayloop::connectPaused()
{
    tick(1);
    QCOMPARE(status(), QString("connect"));
    window->packetProtocol()->setPaused(true);
    MainWindow::resetLoopCounters();
}

QTimer *tst_displayloop::loopTimer() const
{
    const QList<QTimer *> timers = window->findChildren<QTimer *>();
    for (QTimer *t : timers) {
        if (t->interval() == 200)
            return t;
    }
    return nullptr;
}

void tst_displayloop::tick(int n)
{
    for (int i = 0; i < n; ++i)
        window->slotLoop();
}

bool tst_displayloop::startSerialPeer()
{
    if (!pair)
        pair = new SocatPair(dir->path());
    if (!pair->start())
        return false;
    delete peer;
    peer = new QSerialPort(pair->deviceB);
    return peer->open(QIODevice::ReadWrite);
}

void tst_displayloop::tickSchedule()
{
    makeWindow();
    Protocol *protocol = window->packetProtocol();
    QVERIFY(protocol->isPaused());

    QCOMPARE(hidsim::openCount(), 0);
    QCOMPARE(status(), QString("disconnect"));

    // The first tick polls and makes the first connection attempt, which
    // opens the display.
    tick(1);
    QCOMPARE(hidsim::openCount(), 1);
    QCOMPARE(status(), QString("connect"));
    QVERIFY(!protocol->isPaused());
    tick(1);
    QTRY_COMPARE(hidsim::packets().size(), 1);
    QCOMPARE(hidsim::packets().first().left(2), QByteArray::fromHex("0214"));

    // Connected: no further attempt.
    tick(10);
    QCOMPARE(hidsim::openCount(), 1);
}

void tst_displayloop::noPacketsWithoutLink()
{
    hidsim::unplug();
    makeWindow();
    Protocol *protocol = window->packetProtocol();
    tick(2);
    QCOMPARE(status(), QString("disconnect"));
    QVERIFY(protocol->isPaused());
    QVERIFY(protocol->pendingPacket().isEmpty());

    // Once the link is up, the packet of the step the rotation is at goes out.
    hidsim::replug();
    tick(1);
    QCOMPARE(status(), QString("connect"));
    QTRY_COMPARE(hidsim::packets().size(), 1);
    QCOMPARE(hidsim::packets().first().left(3), QByteArray::fromHex("030115"));
}

void tst_displayloop::plugEventsBringLinkUpAndDown()
{
    hidsim::unplug();
    makeWindow();
    auto *monitor = new DisplayPlugMonitor;
    window->setPlugMonitor(monitor);
    tick(60); // the quick attempts after start are over
    QCOMPARE(status(), QString("disconnect"));

    hidsim::replug();
    tick(1);
    QCOMPARE(hidsim::openCount(), 0);
    emit monitor->plugged();
    tick(1);
    QCOMPARE(hidsim::openCount(), 1);
    QCOMPARE(status(), QString("connect"));

    // Pulled out while paused: no packet finds the error, the event does.
    window->packetProtocol()->setPaused(true);
    hidsim::unplug();
    emit monitor->unplugged();
    QCOMPARE(status(), QString("disconnect"));
    QCOMPARE(hidsim::openHandles(), 0);

    hidsim::replug();
    emit monitor->plugged();
    tick(1);
    QCOMPARE(hidsim::openCount(), 2);
    QCOMPARE(status(), QString("connect"));
    QVERIFY(!window->packetProtocol()->isPaused());
}

void tst_displayloop::slowAttemptsWithoutPlugEvents()
{
    hidsim::unplug();
    makeWindow();
    // no plug event comes
    window->setPlugMonitor(new DisplayPlugMonitor);
    tick(60); // the quick attempts after start are over
    QCOMPARE(status(), QString("disconnect"));

    // Back without a word: an attempt within the slow period finds it.
    hidsim::replug();
    const int slowPeriodTicks = 25; // 5 s
    for (int i = 0; i < slowPeriodTicks && hidsim::openCount() == 0; ++i)
        tick(1);
    QCOMPARE(hidsim::openCount(), 1);
    QCOMPARE(status(), QString("connect"));
}

void tst_displayloop::packetRotation()
{
    // Paused on a link that is up, as during a download: the pending
    // packet shows each step.
    writeBrightness(80);
    writeBlTurnOffTime(2);
    makeWindow();
    connectPaused();
    Protocol *protocol = window->packetProtocol();

    const QList<char> kinds{0x00, 0x02, 0x03, 0x03, 0x00, 0x02, 0x03, 0x03, 0x00};
    for (char kind : kinds) {
        window->doUpdate();
        QCOMPARE(protocol->pendingPacket().at(0), kind);
    }
    const QByteArray clock = (window->doUpdate(), window->doUpdate(), protocol->pendingPacket());
    QCOMPARE(clock.size(), 11);
    QCOMPARE(clock.at(9) & 0x07, QDate::currentDate().dayOfWeek() & 0x07);
    QCOMPARE(quint8(clock.at(9)) >> 3, 2);
    QCOMPARE(quint8(clock.at(10)), quint8(80));
    tick(20);
    QVERIFY(protocol->isPaused());
}

void tst_displayloop::hidConnectReleasesStream()
{
    makeWindow();
    tick(1);
    QCOMPARE(status(), QString("connect"));
    tick(1);
    // The quick-sensor packet of the second tick goes out.
    QTRY_VERIFY(!hidsim::packets().isEmpty());
    const QByteArray first = hidsim::packets().first();
    QCOMPARE(first.size(), 62);
    QCOMPARE(first.left(3), QByteArray::fromHex("021401"));

    // Streaming: clock packets follow, and the all-zero theme packet never.
    loopTimer()->start();
    QTRY_VERIFY(hidsim::packets().size() >= 4);
    bool sawClock = false;
    for (const QByteArray &p : hidsim::packets()) {
        QVERIFY(!Protocol::isAllZero(p));
        sawClock = sawClock || p.startsWith("\x03\x01\x15");
    }
    QVERIFY(sawClock);
}

void tst_displayloop::errorTextReopensLink()
{
    makeWindow();
    tick(2);
    QCOMPARE(status(), QString("connect"));
    QTRY_COMPARE(hidsim::packets().size(), 1);

    hidsim::setErrorText("The device is not functioning.");
    tick(1); // the clock packet finds the error: the link is closed
    QTRY_COMPARE(status(), QString("disconnect"));
    QCOMPARE(hidsim::openHandles(), 0);
    QCOMPARE(hidsim::packets().size(), 1);

    // The next tick reopens it.
    tick(1);
    QCOMPARE(status(), QString("connect"));
    QCOMPARE(hidsim::openCount(), 2);
    tick(2); // the quick-sensor packet, after the pause and the empty theme packet
    QTRY_COMPARE(hidsim::packets().size(), 2);
    QCOMPARE(hidsim::packets().last().left(2), QByteArray::fromHex("0214"));
}

void tst_displayloop::unplugMidStreamRecovers()
{
    makeWindow();
    loopTimer()->start();
    QTRY_COMPARE(status(), QString("connect"));
    hidsim::unplugAtReport(3);
    QTRY_COMPARE(status(), QString("disconnect"));
    QCOMPARE(hidsim::openHandles(), 0);
    QTest::qWait(600); // attempts fail while it is away
    QCOMPARE(status(), QString("disconnect"));

    const int before = hidsim::packets().size();
    hidsim::replug();
    QTRY_COMPARE(status(), QString("connect"));
    QTRY_VERIFY(hidsim::packets().size() > before);
}

void tst_displayloop::themeSensorsReachPacket()
{
    const QString theme = dir->filePath("theme_cpu/cpu.ui");
    QVERIFY(QDir(dir->path()).mkpath("theme_cpu"));
    QVERIFY(writeTheme(theme, textWidget(0)
                                  + sensorWidget(5, 4, 0, "Temperature", "Ryzen 9", "CPU Package")
                                  + sensorWidget(3, 255, 0, "Usage", "Ryzen 9", "Total CPU Usage")));
    writeUiPath(theme);
    makeWindow();
    QCOMPARE(window->findChild<QLabel *>("label_uiName")->text(), QString("cpu.ui"));

    SensorEntry temperature;
    temperature.deviceName = "Ryzen 9";
    temperature.readingName = "CPU Package";
    temperature.classCode = 1;
    temperature.value = 61.5;
    SensorEntry usage = temperature;
    usage.readingName = "Total CPU Usage";
    usage.classCode = 7;
    usage.value = 300;
    SensorEntry otherClass = temperature;
    otherClass.classCode = 6;
    otherClass.value = 9999;
    sensorList = {temperature, usage, otherClass};
    window->findChild<SensorAcquisition *>()->unmapSlots();

    connectPaused();
    window->doUpdate();
    QCOMPARE(window->packetProtocol()->pendingPacket().toHex(' '),
             QByteArray("00 02 05 00 3d 00 01 2c"));
}

void tst_displayloop::missingThemeKeepsList()
{
    const QString theme = dir->filePath("gone.ui");
    QVERIFY(writeTheme(theme, sensorWidget(5, 1, 0, "Usage", "A", "B")));
    writeUiPath(theme);
    makeWindow();
    QVERIFY(QFile::remove(theme));
    window->slotRefreshSensorList();
    QCOMPARE(window->findChild<QLabel *>("label_uiName")->text(), QString("gone.ui"));
    connectPaused();
    window->doUpdate();
    QCOMPARE(window->packetProtocol()->pendingPacket().toHex(' '), QByteArray("00 01 02 00 00"));
}

void tst_displayloop::serialLinkStreamsAndRecovers()
{
    if (!SocatPair::available())
        QSKIP("socat is not installed");
    QVERIFY(startSerialPeer());
    writeIsUart(true);
    writePortName(pair->deviceA);
    writeBrightness(42);
    makeWindow();

    tick(2);
    QCOMPARE(status(), QString("connect"));
    QCOMPARE(hidsim::openCount(), 0);
    // The quick-sensor packet of the second tick, then the clock.
    const QByteArray fast = readPeer(peer, 62);
    QCOMPARE(fast.left(3), QByteArray::fromHex("021401"));
    QCOMPARE(fast.size(), 62);
    loopTimer()->start();
    const QByteArray clock = readPeer(peer, 11);
    QCOMPARE(clock.left(3), QByteArray::fromHex("030115"));
    QCOMPARE(quint8(clock.at(10)), quint8(42));

    // The peer goes away: the link goes down, and comes back with it.
    delete peer;
    peer = nullptr;
    pair->kill();
    QTRY_COMPARE(status(), QString("disconnect"));
    QVERIFY(startSerialPeer());
    QTRY_COMPARE(status(), QString("connect"));
    QVERIFY(readPeer(peer, 11).size() >= 11);
}

void tst_displayloop::switchToSerialAfterLinkDown()
{
    if (!SocatPair::available())
        QSKIP("socat is not installed");
    QVERIFY(startSerialPeer());
    makeWindow();
    tick(5);
    QCOMPARE(hidsim::openHandles(), 1);

    // Changing the link type takes effect only once the link is down.
    writeIsUart(true);
    writePortName(pair->deviceA);
    tick(10);
    QCOMPARE(hidsim::openHandles(), 1);

    window->slotReconnect();
    QCOMPARE(status(), QString("disconnect"));
    QCOMPARE(hidsim::openHandles(), 0);
    tick(5);
    QCOMPARE(status(), QString("connect"));
    QCOMPARE(hidsim::openCount(), 1);
    loopTimer()->start();
    QVERIFY(readPeer(peer, 11).size() >= 11);

    // And back to HID.
    writeIsUart(false);
    loopTimer()->stop();
    window->slotReconnect();
    tick(5);
    QCOMPARE(hidsim::openHandles(), 1);
    QCOMPARE(status(), QString("connect"));
}

void tst_displayloop::exitStopsWorker()
{
    makeWindow();
    tick(5);
    QVERIFY(window->packetProtocol());
    QPointer<Protocol> worker(window->packetProtocol());
    window->slotExit();
    QVERIFY(!window->packetProtocol());
    QVERIFY(worker.isNull());
}

QTEST_MAIN(tst_displayloop)
#include "tst_displayloop.moc"
