#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include "app/sensorreport.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "app/device/devicepackets.h"
#include "app/device/hidusb.h"
#include "app/device/protocol.h"
#include "app/device/themesensorlist.h"
#include "app/device/uart.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"

namespace {

const char *const kVersion = "1.5";

// The loop's 2- and 5-tick counters (the sensor refreshes count their own).
quint16 tickCounters[2] = {0, 0};
// The next packet of the rotation: theme sensors, quick sensors, clock, pause.
quint8 packetStep = 0;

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
    loopTimer->start(100);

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
    connect(protocol, &Protocol::emitSendData, serialLink, &uart::slotSendData);
    connect(protocol, &Protocol::emitSendData, hidLink, &HidUsb::slotSendData);
    connect(hidLink, &HidUsb::emitError, this, &MainWindow::slotReconnect);
    connect(serialLink, &uart::emitError, this, &MainWindow::slotReconnect);

    protocolThread = new QThread(this);
    protocol->moveToThread(protocolThread);
    connect(protocolThread, &QThread::started, protocol, &Protocol::slotWorkLoop);
    connect(protocolThread, &QThread::finished, protocol, &QObject::deleteLater);
    connect(protocol, &QObject::destroyed, protocolThread, &QThread::quit);
    connect(protocolThread, &QThread::finished, protocolThread, &QObject::deleteLater);
    protocolThread->start(QThread::InheritPriority);

    slotRefreshSensorList();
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
    for (quint16 &counter : tickCounters)
        counter = 0;
    packetStep = 0;
}

void MainWindow::doUpdate()
{
    for (SensorEntry &shown : themeSensorList) {
        for (const SensorEntry &entry : qAsConst(sensorList)) {
            if (entry.deviceName == shown.deviceName && entry.readingName == shown.readingName
                && entry.classCode == shown.classCode)
                shown.value = entry.value;
        }
    }

    switch (packetStep) {
    case 0:
        protocol->setPendingPacket(themeSensorPacket(themeSensorList));
        packetStep = 1;
        break;
    case 1:
        protocol->setPendingPacket(fastSensorPacket(resolveFastSensors()));
        packetStep = 2;
        break;
    case 2:
        // one reading of the clock, so date and time always agree
        protocol->setPendingPacket(clockPacket(QDateTime::currentDateTime(), blTurnOffTime, brightness));
        packetStep = 3;
        break;
    default:
        packetStep = 0;
        break;
    }
}

void MainWindow::setConnected()
{
    connected = true;
    ui->label_usb_status->setText(tr("connect"));
}

void MainWindow::connectDisplay()
{
    if (readIsUart()) {
        if (hidLink->isOpen())
            hidLink->closeDevice();
        if (serialLink->isOpen()) {
            // still up after a reconnection that did not concern it
            setConnected();
            protocol->setPaused(false);
            return;
        }
        const QString name = readPortName();
        if (!uart::isPortPresent(name))
            return;
        if (serialLink->openPort(name, kSerialBaudRate, QSerialPort::Data8, QSerialPort::OneStop,
                                 QSerialPort::NoParity)) {
            setConnected();
            protocol->setPaused(false);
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
        protocol->setPaused(false);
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
    for (quint16 &counter : tickCounters)
        ++counter;
    if (tickCounters[0] > 1) {
        tickCounters[0] = 0;
        doUpdate();
    }
    if (tickCounters[1] > 4) {
        tickCounters[1] = 0;
        if (!connected)
            connectDisplay();
    }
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
