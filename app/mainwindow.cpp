#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include "app/connectdialog.h"
#include "app/dialogabout.h"
#include "app/logcategories.h"
#include "app/sensorreport.h"
#include "app/themelist.h"
#include "app/themepreview.h"
#include "app/sensors/sensoracquisition.h"
#include "app/sensors/systemvolume.h"
#include "app/device/devicepackets.h"
#include "app/device/hiddownload.h"
#include "app/device/displayplugmonitor.h"
#include "app/device/hidusb.h"
#include "app/device/protocol.h"
#include "app/device/themesensorlist.h"
#include "app/device/uart.h"
#include "app/device/ymodemsender.h"
#include "app/device/ueventplugmonitor.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"
#include "app/statustext.h"
#include "build/themebuild.h"
#include "editor/ide.h"
#include "widgets/picturestore.h"
#include "widgets/themedocument.h"

namespace {

const char *const kVersion = "1.5";

// Whether path names another theme than last, which then names it: what is
// found wrong with a theme is said when it is turned to (the preview also
// when what it finds changes), not at every read.
bool turnsToAnother(QString &last, const QString &path)
{
    const QString clean = path.isEmpty() ? QString() : cleanThemePath(path);
    const bool another = clean != last;
    last = clean;
    return another;
}

// The closed list cuts a long name: the whole name is its tooltip.
void showChosenThemeTip(QComboBox *list)
{
    list->setToolTip(plainShown(list->currentText()));
}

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

// Largest file other than the theme image that a download sends (firmware).
const qint64 kMaxUpdateFileSize = 8 * 1024 * 1024;

} // namespace

MainWindow::MainWindow(QWidget *parent, const QString &qtTranslations)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , qtTranslationFolder(qtTranslations)
{
    ui->setupUi(this);
    titlePressPos = QPoint(0, 0);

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
    exitAction = new QAction(tr("exit"), trayIcon);
    connect(exitAction, &QAction::triggered, this, &MainWindow::slotExit);
    auto *trayMenu = new QMenu(this);
    trayMenu->addAction(exitAction);
    trayIcon->setContextMenu(trayMenu);
    trayIcon->show();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::slotIconActived);
    trayClickTimer = new QTimer(this);
    trayClickTimer->setSingleShot(true);
    connect(trayClickTimer, &QTimer::timeout, this, &MainWindow::slotToggleWindow);
    // The status line works from here on: the theme preview below may already
    // report to it.
    statusTimer = new QTimer(this);
    statusTimer->setSingleShot(true);
    connect(statusTimer, &QTimer::timeout, this, [this] { showStatusText(ui->label_msg, QString()); });

    setUpDisplayLink();
    setPlugMonitor(new UeventPlugMonitor(HidUsb::vendorId, HidUsb::productId));

    showThemePreview(readUiPath());
    refreshThemeList();

    sensorAcquisition->chooseDefaultDevices();

    blTurnOffTime = quint8(ConnectDialog::clampBlTurnOffTime(readBlTurnOffTime()));
    brightness = quint8(readBrightness() & 0xff);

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
    exiting = true;
    loopTimer->stop();
    statusTimer->stop();
    trayClickTimer->stop();
    sensorAcquisition->sensorLibrary()->shutdown();
    stopProtocol();
    stopDownload();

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
    // its file dialog would hold up the display's sequence
    if (refuseWhileBusy())
        return;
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

    tryConnectingSoon();
    slotRefreshSensorList();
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
    // the link type and port as the settings file has them now
    const bool isUart = readIsUart();
    const QString portName = readPortName();
    if (isUart) {
        if (hidLink->isOpen())
            hidLink->closeDevice();
        if (serialLink->isOpen()) {
            // still up after a reconnection that did not concern it
            setConnected();
            releaseStream();
            return;
        }
        if (!uart::isPortPresent(portName))
            return;
        if (serialLink->openPort(portName, kSerialBaudRate, QSerialPort::Data8, QSerialPort::OneStop,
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
        qCDebug(lcApp) << "hid open success";
        slotRefreshSensorList();
        showThemePreview(readUiPath());
        releaseStream();
    } else {
        ui->label_usb_status->setText(tr("disconnect"));
    }
}

void MainWindow::slotReconnect()
{
    qCDebug(lcApp) << "reconnect";
    if (hidLink->isOpen())
        hidLink->closeDevice();
    if (!serialLink->isOpen())
        ui->label_usb_status->setText(tr("disconnect"));
    connected = false;
    // nothing goes out until a link is up again
    if (protocol)
        protocol->setPaused(true);
    tryConnectingSoon();
}

void MainWindow::slotRefreshSensorList()
{
    const QString path = readUiPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    showThemeName();
    bool widgetsLeftOut = false;
    themeSensorList = readThemeSensorList(path, &widgetsLeftOut);
    if (turnsToAnother(sensorListPath, path) && widgetsLeftOut)
        qWarning("The theme holds more than %d widgets: the sensors of the first %d are read.", maxThemeWidgets,
                 maxThemeWidgets);
}

void MainWindow::showThemeName()
{
    const QFileInfo file(readUiPath());
    if (file.isFile())
        showFileName(ui->label_uiName, file.fileName());
    else
        ui->label_uiName->setToolTip(QString());
}

QString MainWindow::versionText() const
{
    return tr("Orvane Basic") + " V" + kVersion;
}

void MainWindow::waitMs(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !exiting)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void MainWindow::loadLanguage(QString language)
{
    if (language != "English") {
        const QString file = QCoreApplication::applicationDirPath() + "/zh_CN.qm";
        if (QFile::exists(file)) {
            auto *chinese = new QTranslator(this);
            if (chinese->load(file)) {
                removeTranslators();
                translator = chinese;
                QCoreApplication::installTranslator(translator);
                qtTranslator = loadQtTranslation();
                ui->retranslateUi(this);
            } else {
                delete chinese;
            }
        }
    } else {
        removeTranslators();
        ui->retranslateUi(this);
    }
    setLanguageInEffect(translator ? QStringLiteral("中文") : QStringLiteral("English"));
    setWindowTitle(versionText());
    ui->label_version->setText(versionText());
    if (connected)
        ui->label_usb_status->setText(tr("connect"));
    // the form's texts came back with their defaults
    showThemeName();
    if (ui->comboBox_defaultThemes->count() > 0)
        ui->comboBox_defaultThemes->setItemText(0, tr("Other"));
    showChosenThemeTip(ui->comboBox_defaultThemes);
    if (exitAction)
        exitAction->setText(tr("exit"));
}

QTranslator *MainWindow::loadQtTranslation()
{
    // Qt's own texts (file dialogs, message box buttons); without Qt's
    // translations installed they stay English.
    auto *qt = new QTranslator(this);
    if (!qt->load(QStringLiteral("qtbase_zh_CN"), qtTranslationFolder)) {
        delete qt;
        return nullptr;
    }
    QCoreApplication::installTranslator(qt);
    return qt;
}

void MainWindow::removeTranslators()
{
    for (QTranslator **installed : {&translator, &qtTranslator}) {
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete *installed;
            *installed = nullptr;
        }
    }
}

void MainWindow::slotLoop()
{
    doUpdate();
    // a download or a model query owns the link: attempts wait for its end
    if (connected || deviceBusy)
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
    showStatusText(ui->label_msg, text);
    statusTimer->start(ms);
    emit emitSetStatusBar(text, ms);
}

void MainWindow::slotExit()
{
    // Waits end at once and a running download stops, so that the editor
    // can close through its own path. The exit itself comes once nothing of
    // theirs is left on the stack: what it waits for resumes it when it ends.
    exiting = true;
    exitWaiting = false;
    stopDownload();
    if (deviceBusy) {
        // the sequence's waits end at once; its end resumes the exit
        exitWaiting = true;
        return;
    }
    if (editor) {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog != editor) {
            // A dialog of the editor's own is answered first; the code that
            // opened it has run on by the time the dialog is destroyed.
            connect(dialog, &QObject::destroyed, this, &MainWindow::resumeExit, Qt::UniqueConnection);
            exitWaiting = true;
            return;
        }
        if (editor->isVisible() && !editor->close()) {
            // the user kept the editor open: back to work
            exiting = false;
            slotReconnect();
            return;
        }
        // resumed once the editor is destroyed
        exitWaiting = true;
        return;
    }
    shutDown();
    QCoreApplication::exit(0);
}

void MainWindow::resumeExit()
{
    if (!exitWaiting)
        return;
    exitWaiting = false;
    // once the stack of what ended has unwound
    QMetaObject::invokeMethod(this, &MainWindow::slotExit, Qt::QueuedConnection);
}

void MainWindow::endDeviceSequence()
{
    deviceBusy = false;
    resumeExit();
}

void MainWindow::on_pushButton_exit_clicked()
{
    putAway();
}

void MainWindow::slotTitleMove(QEvent::Type type, QPoint offset)
{
    widgetTitleBar::moveWindow(this, titlePressPos, type, offset);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Centred on its screen the first time; later shows keep where the
    // user put it. A window larger than the screen keeps its title bar on it.
    if (!placed) {
        placed = true;
        const QRect area = screen()->availableGeometry();
        const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area);
        move(qMax(centred.left(), area.left()), qMax(centred.top(), area.top()));
    }
    QMainWindow::showEvent(event);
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

void MainWindow::refreshThemeList()
{
    // Filled quietly: the preview of the current theme is already shown.
    const QSignalBlocker blocker(ui->comboBox_defaultThemes);
    ui->comboBox_defaultThemes->clear();
    ui->comboBox_defaultThemes->addItem(tr("Other"));
    const QList<ThemeListEntry> themes = listThemeFolders(QCoreApplication::applicationDirPath());
    for (const ThemeListEntry &theme : themes)
        ui->comboBox_defaultThemes->addItem(theme.name, theme.filePath);
    syncThemeCombo();
}

void MainWindow::syncThemeCombo()
{
    const QSignalBlocker blocker(ui->comboBox_defaultThemes);
    const QString current = readUiPath();
    int index = 0;
    if (!current.isEmpty()) {
        const int found = ui->comboBox_defaultThemes->findData(cleanThemePath(current));
        if (found > 0)
            index = found;
    }
    ui->comboBox_defaultThemes->setCurrentIndex(index);
    showChosenThemeTip(ui->comboBox_defaultThemes);
}

void MainWindow::showThemePreview(QString path)
{
    ThemePreviewNotes notes;
    const QPixmap picture = themePreviewPicture(path, &notes);
    if (turnsToAnother(previewPath, path))
        previewSaid.clear();
    QStringList said;
    if (notes.widgetsLeftOut)
        said << tr("Preview: first %1 widgets only").arg(maxThemeWidgets);
    if (!notes.pictureBroken.isEmpty())
        said << PictureStore::brokenText(notes.pictureBroken);
    if (!notes.pictureLeftOut.isEmpty())
        said << PictureStore::leftOutText(notes.pictureLeftOut);
    // a FIFO, folder or damaged file there; no theme configured says nothing,
    // nor a theme without a canvas to show
    if (notes.unreadable && !path.isEmpty() && QFileInfo::exists(path))
        said << tr("Cannot read the theme file: %1").arg(path);
    // what the last showing of this theme said is not said again at every
    // display connection; in one status: a second one would replace the first
    QStringList fresh;
    for (const QString &text : said) {
        if (!previewSaid.contains(text))
            fresh << text;
    }
    previewSaid = said;
    if (!fresh.isEmpty())
        slotSetStatusBar(joinStatusTexts(fresh), 5000);
    if (picture.isNull()) {
        ui->label_preview->clear();
        return;
    }
    ui->label_preview->setAlignment(Qt::AlignCenter);
    ui->label_preview->setPixmap(
        picture.scaled(ui->label_preview->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void MainWindow::on_comboBox_defaultThemes_currentIndexChanged(int index)
{
    showChosenThemeTip(ui->comboBox_defaultThemes);
    if (index > 0) {
        showThemePreview(ui->comboBox_defaultThemes->itemData(index).toString());
    } else if (index == 0) {
        showThemePreview(readUiPath());
        syncThemeCombo();
    }
}

void MainWindow::on_pushButton_left_clicked()
{
    QComboBox *list = ui->comboBox_defaultThemes;
    if (list->count() < 2)
        return;
    list->setCurrentIndex(list->currentIndex() < 2 ? list->count() - 1 : list->currentIndex() - 1);
}

void MainWindow::on_pushButton_right_clicked()
{
    QComboBox *list = ui->comboBox_defaultThemes;
    if (list->count() < 2)
        return;
    const int next = list->currentIndex() + 1;
    list->setCurrentIndex(next < list->count() ? next : 1);
}

bool MainWindow::refuseWhileBusy()
{
    if (exiting)
        return true;
    if (!deviceBusy)
        return false;
    slotSetStatusBar(tr("The display is busy; try again soon."), 3000);
    return true;
}

void MainWindow::on_pushButton_download_clicked()
{
    if (refuseWhileBusy())
        return;
    const int index = ui->comboBox_defaultThemes->currentIndex();
    const QString themePath = index > 0 ? ui->comboBox_defaultThemes->itemData(index).toString() : readUiPath();
    // nothing to build: the image there is left as it is
    if (themePath.isEmpty()) {
        slotSetStatusBar(tr("No theme is chosen."), 3000);
        return;
    }
    ui->pushButton_download->setEnabled(false);
    const QString image = themeImagePath();
    const ThemeBuildResult result = buildThemeImage(themePath, image);
    if (!result.ok) {
        // nothing is sent and the display is not reset
        slotSetStatusBar(result.message, 5000);
        ui->pushButton_download->setEnabled(true);
        return;
    }
    slotDownload(image);
    // the theme is current once its transfer is under way
    if (workerRunning && !writeUiPath(themePath))
        slotSetStatusBar(settingsNotWrittenText(), 5000);
}

QString MainWindow::downloadFileProblem(const QString &file) const
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return tr("File to send not found: %1").arg(file);
    QFile readable(file);
    if (!readable.open(QIODevice::ReadOnly))
        return tr("Cannot read the file to send: %1").arg(file);
    const qint64 size = info.size();
    if (size == 0)
        return tr("The file to send is empty: %1").arg(file);
    const bool themeImage = cleanThemePath(file) == cleanThemePath(themeImagePath());
    if (themeImage ? !themeImageFits(size) : size > kMaxUpdateFileSize)
        return tr("File to send over %1 bytes: %2")
            .arg(themeImage ? maxThemeImageSize : kMaxUpdateFileSize)
            .arg(file);
    if (YmodemSender::headerBlock(info.fileName(), size).isEmpty())
        return tr("File name too long to send: %1").arg(file);
    return QString();
}

void MainWindow::endDownloadRequest()
{
    ui->pushButton_download->setEnabled(true);
    emit emitDownloadEnd();
}

void MainWindow::showLinkState(bool open)
{
    ui->label_usb_status->setText(open ? tr("connect") : tr("disconnect"));
}

void MainWindow::slotDownload(QString file)
{
    if (refuseWhileBusy()) {
        // the running download ends with a signal of its own
        emit emitDownloadEnd();
        return;
    }
    // Checked before the display is paused or reset.
    const QString problem = downloadFileProblem(file);
    if (!problem.isEmpty()) {
        slotSetStatusBar(problem, 5000);
        endDownloadRequest();
        return;
    }

    deviceBusy = true;
    protocol->setPaused(true);
    waitMs(500);
    if (!exiting && !hidLink->isOpen())
        showLinkState(hidLink->openDevice());
    if (exiting || !hidLink->isDeviceOk()) {
        endDeviceSequence();
        if (!exiting) {
            slotSetStatusBar(tr("usb disconnect"), 3000);
            // the stream resumes once the loop has the link again
            slotReconnect();
        }
        endDownloadRequest();
        return;
    }

    slotSetStatusBar(tr("wait format"), 30000);
    protocol->sendResetCommand();
    waitMs(500);
    hidLink->closeDevice();
    waitMs(2000);
    if (exiting) {
        endDeviceSequence();
        endDownloadRequest();
        return;
    }
    slotSetStatusBar(tr("start download"), 3000);
    startDownloadWorker(file);
}

void MainWindow::startDownloadWorker(const QString &file)
{
    auto *thread = new QThread(this);
    auto *worker = new HidDownload;
    worker->startDownload(QString(), file);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &HidDownload::slotWorkLoop);
    connect(worker, &HidDownload::emitSetStatusBar, this, &MainWindow::slotSetStatusBar);
    connect(worker, &HidDownload::emitExit, this, &MainWindow::slotDownloadEnd);
    // Both go in this thread once the worker's thread has ended; the guards
    // see what the exit has already deleted.
    const QPointer<QThread> endedThread(thread);
    const QPointer<HidDownload> endedWorker(worker);
    connect(thread, &QThread::finished, this, [endedThread, endedWorker] {
        if (endedThread)
            endedThread->wait();
        delete endedWorker.data();
        delete endedThread.data();
    });
    downloadThread = thread;
    download = worker;
    workerRunning = true;
    thread->start(QThread::InheritPriority);
}

void MainWindow::stopDownload()
{
    if (!downloadThread)
        return;
    if (download)
        download->slotForceExit();
    downloadThread->quit();
    downloadThread->wait();
    delete download.data();
    delete downloadThread.data();
    slotDownloadEnd();
}

void MainWindow::slotDownloadEnd()
{
    // the worker's own end signal may still come after it was stopped
    if (!workerRunning)
        return;
    workerRunning = false;
    endDeviceSequence();
    if (!exiting)
        slotReconnect();
    ui->pushButton_download->setText(tr("Download"));
    endDownloadRequest();
}

void MainWindow::slotGetDeviceModel()
{
    if (refuseWhileBusy())
        return;
    deviceBusy = true;
    protocol->setPaused(true);
    waitMs(500);
    if (!exiting && !hidLink->isDeviceOk()) {
        slotReconnect();
        waitMs(1000);
    }
    if (!exiting && !hidLink->isOpen()) {
        showLinkState(hidLink->openDevice());
        waitMs(500);
    }
    if (!exiting) {
        protocol->sendModelCommand();
        waitMs(500);
    }
    if (!exiting)
        hidLink->slotReadData();
    endDeviceSequence();
    // the loop reopens the link and releases the stream
    if (!exiting)
        slotReconnect();
}

void MainWindow::on_pushButton_setConnect_clicked()
{
    if (refuseWhileBusy())
        return;
    ConnectDialog dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    // the values in effect, which may differ from the stored ones when the
    // settings could not be written
    const QString language = languageInEffect();
    connect(&dialog, &ConnectDialog::emitBrightness, this, &MainWindow::slotSetBrightness);
    const bool autoRun = readAutoRun();
    dialog.setValues(readIsUart(), serialLink->availablePortNames(), readPortName(), language, autoRun, brightness,
                     blTurnOffTime, quint8(displayDirection));
    brightnessWritten = true;
    if (dialog.exec() != QDialog::Accepted || exiting) {
        // the brightness was stored as the slider moved
        if (!brightnessWritten && !exiting)
            slotSetStatusBar(settingsNotWrittenText(), 5000);
        return;
    }
    bool written = writeLanguage(dialog.language) && brightnessWritten;
    loadLanguage(dialog.language);
    const bool autoRunWritten = dialog.autoRun == autoRun || writeAutoRun(dialog.autoRun);
    readDefaultDeviceNames(defaultDeviceNames.network, defaultDeviceNames.gpu, defaultDeviceNames.disk,
                           defaultDeviceNames.audio);
    written = writeBlTurnOffTime(dialog.blTurnOffTime) && written;
    blTurnOffTime = quint8(dialog.blTurnOffTime);
    written = writeDisplayDir(dialog.displayDir) && written;
    displayDirection = dialog.displayDir;
    if (!written || !autoRunWritten)
        slotSetStatusBar(joinStatusTexts({written ? QString() : settingsNotWrittenText(),
                                          autoRunWritten ? QString() : autoRunNotWrittenText()}),
                         5000);
}

void MainWindow::slotSetBrightness(int value)
{
    brightness = quint8(value <= 0 ? 1 : value);
    brightnessWritten = writeBrightness(brightness) && brightnessWritten;
    qCDebug(lcApp) << "brightness" << value;
}

void MainWindow::on_pushButton_About_clicked()
{
    if (refuseWhileBusy())
        return;
    DialogAbout dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    connect(&dialog, &DialogAbout::emitDownload, this, &MainWindow::slotDownload);
    connect(&dialog, &DialogAbout::emitGetDeviceModel, this, &MainWindow::slotGetDeviceModel);
    connect(hidLink, &HidUsb::emitReceiveData, &dialog, &DialogAbout::slotReceiveData);
    connect(this, &MainWindow::emitSetStatusBar, &dialog, &DialogAbout::slotSetStatusBar);
    dialog.exec();
}

void MainWindow::on_pushButton_setStyle_clicked()
{
    if (refuseWhileBusy())
        return;
    Ide ide(nullptr);
    editor = &ide;
    // Modal to this window alone: the tray icon takes clicks meanwhile.
    ide.setWindowModality(Qt::WindowModal);
    ide.winId();
    winId();
    ide.windowHandle()->setTransientParent(windowHandle());
    // an exit that waits for the editor goes on once it is gone
    connect(&ide, &QObject::destroyed, this, &MainWindow::resumeExit);
    connect(&ide, &Ide::emitDownload, this, &MainWindow::slotDownload);
    connect(&ide, &Ide::emitRefreshSensor, this, &MainWindow::slotRefreshSensorList);
    connect(this, &MainWindow::emitSetStatusBar, &ide, &Ide::slotSetStatusBar);
    connect(this, &MainWindow::emitDownloadEnd, &ide, &Ide::slotDownloadEnd);
    ide.exec();
    // the editor may have chosen another current theme
    const QString current = readUiPath();
    showFileName(ui->label_uiName, QFileInfo(current).fileName());
    showThemePreview(current);
    syncThemeCombo();
}
