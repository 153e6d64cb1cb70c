#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QFileInfo>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include "app/sensorreport.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "app/device/devicepackets.h"
#include "app/device/displayplugmonitor.h"
#include "app/device/hidusb.h"
#include "app/device/protocol.h"
#include "app/device/themesensorlist.h"
#include "app/device/uart.h"
#include "app/device/ueventplugmonitor.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"

namespace {

const char *const kVersion = "1.5";

// The loop timer: one polling step per tick (the sensor refreshes count
// their own ticks).
const int kLoopMs = 200;
// Ticks since the last connection attempt.
quint16 ticksSinceAttempt = 0;
// The next packet of the rotation: theme sensors, quick sensors, clock, pause.
quint8 packetStep = 0;

// While no link is up: an attempt every 400 ms for 10 s after start, a
// link going down or a plug event (the device node may still be getting
// its permissions), then one every 5 s besides the plug events.
const int kQuickAttemptTicks = 2;
const int kQuickAttemptWindow = 50;
const int kSlowAttemptTicks = 25;

const int kSerialBaudRate = 115200;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    titlePressPos = QPoint(0, 0);

    setWindowTitle(versionText());

    fillSensorClassNames();

    translator = nullptr;
    loadLanguage(readLanguage());

    setUpSensors();

    loopTimer = new QTimer(this);
    // sensor values are fresh before the loop sends them
    connect(loopTimer, &QTimer::timeout, sensorAcquisition, &SensorAcquisition::slotTick);
    connect(loopTimer, &QTimer::timeout, this, &MainWindow::slotLoop);
    loopTimer->start(kLoopMs);

    auto *trayIcon = new QSystemTrayIcon(QIcon("://images/kvkit.png"), this);
    auto *exitAction = new QAction(tr("exit"), trayIcon);
    connect(exitAction, &QAction::triggered, this, &MainWindow::slotExit);
    auto *trayMenu = new QMenu(this);
    trayMenu->addAction(exitAction);
    trayIcon->setContextMenu(trayMenu);
    trayIcon->show();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::slotIconActived);
    trayClickTimer = new QTimer(this);
    trayClickTimer->setSingleShot(true);
    connect(trayClickTimer, &QTimer::timeout, this, &MainWindow::slotToggleWindow);

    setUpDisplayLink();
    setPlugMonitor(new UeventPlugMonitor(HidUsb::vendorId, HidUsb::productId));

    sensorAcquisition->chooseDefaultDevices();

    blTurnOffTime = quint8(readBlTurnOffTime() & 0xff);
    brightness = quint8(readBrightness() & 0xff);

    statusTimer = new QTimer(this);
    statusTimer->setSingleShot(true);
    connect(statusTimer, &QTimer::timeout, ui->label_msg, &QLabel::clear);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(ui->widget_title, &widgetTitleBar::emitMouseState, this, &MainWindow::slotTitleMove);

    ui->label_version->setText(versionText());
    ui->label_version->setWordWrap(true);

    displayDirection = readDisplayDir();
}

MainWindow::~MainWindow()
{
    shutDown();
    delete systemVolume;
    delete ui;
}

void MainWindow::shutDown()
{
    // Nothing may start anew while the program shuts down.
    loopTimer->stop();
    statusTimer->stop();
    trayClickTimer->stop();
    sensorAcquisition->sensorLibrary()->shutdown();
    stopProtocol();

    // Each worker's running flag is cleared before this, so what is left
    // running is its thread's event loop.
    for (QThread *thread : findChildren<QThread *>()) {
        thread->quit();
        thread->wait();
    }
}

// The sound-volume probe, then the sensor library and the sensor list.
void MainWindow::setUpSensors()
{
    systemVolume = new SystemVolume;
    systemVolume->initAudio();
    sensorAcquisition = new SensorAcquisition(systemVolume, this);
    sensorAcquisition->loadSensorLibrary();
}

void MainWindow::on_pushButton_infoOutput_clicked()
{
    const QString error = SensorReport::save(this);
    if (!error.isEmpty())
        slotSetStatusBar(error, 5000);
}

void MainWindow::setUpDisplayLink()
{
    serialLink = new uart(this);
    hidLink = new HidUsb(this);
    protocol = new Protocol;
    connected = false;

    // Direct: the worker's thread runs no event loop, so queued replies
    // would pile up there unread.
    connect(serialLink, &uart::emitUartReceiveData, protocol, &Protocol::slotReceiveData,
            Qt::DirectConnection);
    connect(hidLink, &HidUsb::emitReceiveData, protocol, &Protocol::slotReceiveData,
            Qt::DirectConnection);
    // one queued hand-over a packet, whichever link is up
    connect(protocol, &Protocol::emitSendData, this, &MainWindow::slotSendToLinks);
    connect(hidLink, &HidUsb::emitError, this, &MainWindow::slotReconnect);
    connect(serialLink, &uart::emitError, this, &MainWindow::slotReconnect);

    protocolThread = new QThread(this);
    protocol->moveToThread(protocolThread);
    connect(protocolThread, &QThread::started, protocol, &Protocol::slotWorkLoop);
    connect(protocolThread, &QThread::finished, protocol, &QObject::deleteLater);
    connect(protocol, &QObject::destroyed, protocolThread, &QThread::quit);
    connect(protocolThread, &QThread::finished, protocolThread, &QObject::deleteLater);
    protocolThread->start(QThread::InheritPriority);

    watchSettingsFile();
    tryConnectingSoon();
    slotRefreshSensorList();
}

void MainWindow::watchSettingsFile()
{
    // the folder too: the file may not exist yet, or be replaced by a rename
    settingsWatcher = new QFileSystemWatcher(this);
    settingsWatcher->addPath(QDir::currentPath());
    connect(settingsWatcher, &QFileSystemWatcher::directoryChanged, this, &MainWindow::slotSettingsFileChanged);
    connect(settingsWatcher, &QFileSystemWatcher::fileChanged, this, &MainWindow::slotSettingsFileChanged);
    slotSettingsFileChanged();
}

void MainWindow::slotSettingsFileChanged()
{
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    if (QFileInfo::exists(file) && !settingsWatcher->files().contains(file))
        settingsWatcher->addPath(file);
    readLinkSettings();
}

void MainWindow::slotSendToLinks(const QByteArray &packet)
{
    serialLink->slotSendData(packet);
    hidLink->slotSendData(packet);
}

void MainWindow::setPlugMonitor(DisplayPlugMonitor *monitor)
{
    delete plugMonitor;
    plugMonitor = monitor;
    plugMonitor->setParent(this);
    connect(plugMonitor, &DisplayPlugMonitor::plugged, this, &MainWindow::slotDisplayPlugged);
    connect(plugMonitor, &DisplayPlugMonitor::unplugged, this, &MainWindow::slotDisplayUnplugged);
}

void MainWindow::slotDisplayPlugged()
{
    if (!connected)
        tryConnectingSoon();
}

void MainWindow::slotDisplayUnplugged()
{
    if (hidLink->isOpen())
        slotReconnect();
}

void MainWindow::tryConnectingSoon()
{
    attemptDue = true;
    quickAttemptTicks = kQuickAttemptWindow;
}

void MainWindow::readLinkSettings()
{
    linkIsUart = readIsUart();
    linkPortName = readPortName();
}

void MainWindow::stopProtocol()
{
    if (!protocol)
        return;
    protocol->slotForceExit();
    if (protocolThread) {
        protocolThread->quit();
        protocolThread->wait();
    }
    // the finished thread has deleted the worker
    protocol = nullptr;
}

void MainWindow::resetLoopCounters()
{
    ticksSinceAttempt = 0;
    packetStep = 0;
}

void MainWindow::doUpdate()
{
    const int step = packetStep;
    packetStep = step < 3 ? quint8(step + 1) : 0;
    if (step > 2)
        return;
    // Without a link the packet is built only when one comes up.
    if (connected)
        protocol->setPendingPacket(packetOf(step));
    else
        unsentStep = step;
}

QByteArray MainWindow::packetOf(int step)
{
    switch (step) {
    case 0:
        for (SensorEntry &shown : themeSensorList) {
            for (const SensorEntry &entry : qAsConst(sensorList)) {
                if (entry.deviceName == shown.deviceName && entry.readingName == shown.readingName
                    && entry.classCode == shown.classCode)
                    shown.value = entry.value;
            }
        }
        return themeSensorPacket(themeSensorList);
    case 1:
        return fastSensorPacket(resolveFastSensors());
    case 2:
        // one reading of the clock, so date and time always agree
        return clockPacket(QDateTime::currentDateTime(), blTurnOffTime, brightness);
    default:
        return QByteArray();
    }
}

void MainWindow::setConnected()
{
    connected = true;
    ui->label_usb_status->setText(tr("connect"));
}

void MainWindow::releaseStream()
{
    if (unsentStep >= 0)
        protocol->setPendingPacket(packetOf(unsentStep));
    unsentStep = -1;
    protocol->setPaused(false);
}

void MainWindow::connectDisplay()
{
    if (linkIsUart) {
        if (hidLink->isOpen())
            hidLink->closeDevice();
        if (serialLink->isOpen()) {
            // still up after a reconnection that did not concern it
            setConnected();
            releaseStream();
            return;
        }
        if (!uart::isPortPresent(linkPortName))
            return;
        if (serialLink->openPort(linkPortName, kSerialBaudRate, QSerialPort::Data8, QSerialPort::OneStop,
                                 QSerialPort::NoParity)) {
            setConnected();
            releaseStream();
        } else {
            ui->label_usb_status->setText(tr("disconnect"));
        }
        return;
    }

    if (serialLink->isOpen())
        serialLink->closePort();
    if (hidLink->isOpen())
        return;
    if (hidLink->openDevice()) {
        setConnected();
        qDebug() << "hid open success";
        slotRefreshSensorList();
        releaseStream();
    } else {
        ui->label_usb_status->setText(tr("disconnect"));
    }
}

void MainWindow::slotReconnect()
{
    qDebug() << "reconnect";
    if (hidLink->isOpen())
        hidLink->closeDevice();
    if (!serialLink->isOpen())
        ui->label_usb_status->setText(tr("disconnect"));
    connected = false;
    // nothing goes out until a link is up again; the settings may have changed meanwhile
    if (protocol)
        protocol->setPaused(true);
    readLinkSettings();
    tryConnectingSoon();
}

void MainWindow::slotRefreshSensorList()
{
    const QString path = readUiPath();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return;
    ui->label_uiName->setText(file.fileName());
    themeSensorList = readThemeSensorList(path);
}

QString MainWindow::versionText() const
{
    return tr("Orvane Basic") + " V" + kVersion;
}

void MainWindow::waitMs(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void MainWindow::loadLanguage(QString language)
{
    if (language != "English") {
        const QString file = QCoreApplication::applicationDirPath() + "/zh_CN.qm";
        if (QFile::exists(file)) {
            auto *chinese = new QTranslator(this);
            if (chinese->load(file)) {
                if (translator) {
                    QCoreApplication::removeTranslator(translator);
                    delete translator;
                }
                translator = chinese;
                QCoreApplication::installTranslator(translator);
                ui->retranslateUi(this);
            } else {
                delete chinese;
            }
        }
    } else {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
            translator = nullptr;
        }
        ui->retranslateUi(this);
    }
    ui->label_version->setText(versionText());
    if (connected)
        ui->label_usb_status->setText(tr("connect"));
}

void MainWindow::slotLoop()
{
    doUpdate();
    if (connected)
        return;
    ++ticksSinceAttempt;
    const bool quick = quickAttemptTicks > 0;
    if (quick)
        --quickAttemptTicks;
    if (!attemptDue && ticksSinceAttempt < (quick ? kQuickAttemptTicks : kSlowAttemptTicks))
        return;
    attemptDue = false;
    ticksSinceAttempt = 0;
    connectDisplay();
}

void MainWindow::slotIconActived(QSystemTrayIcon::ActivationReason reason)
{
    // Tray hosts differ: an XEmbed tray sends a click and then a double
    // click, a status-notifier host only clicks. A lone click toggles once
    // the double-click interval has passed; a second click or a double click
    // within it toggles at once, so a double click toggles exactly once.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (trayClickTimer->isActive()) {
            trayClickTimer->stop();
            slotToggleWindow();
        } else {
            trayClickTimer->start(QApplication::doubleClickInterval());
        }
        break;
    case QSystemTrayIcon::DoubleClick:
        if (trayClickTimer->isActive()) {
            trayClickTimer->stop();
            slotToggleWindow();
        }
        break;
    default:
        break;
    }
}

void MainWindow::slotToggleWindow()
{
    if (isHidden() || isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    } else {
        hide();
    }
}

void MainWindow::slotSetStatusBar(QString text, int ms)
{
    ui->label_msg->setText(text);
    statusTimer->start(ms);
    emit emitSetStatusBar(text, ms);
}

void MainWindow::slotExit()
{
    shutDown();
    QCoreApplication::exit(0);
}

void MainWindow::on_pushButton_exit_clicked()
{
    putAway();
}

void MainWindow::slotTitleMove(QEvent::Type type, QPoint offset)
{
    if (type == QEvent::MouseButtonPress)
        titlePressPos = pos();
    else if (type == QEvent::MouseMove)
        move(titlePressPos + offset);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    putAway();
}

bool MainWindow::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::putAway()
{
    if (trayAvailable())
        hide();
    else
        showMinimized();
}
