#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"

namespace {

const char *const kVersion = "1.5";

// The loop's 2-, 5-, 10- and 600-tick counters.
quint16 tickCounters[4] = {0, 0, 0, 0};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    titlePressPos = QPoint(0, 0);

    setWindowTitle(versionText());

    sensorClassNames.clear();
    fillSensorClassNames();

    translator = nullptr;
    loadLanguage(readLanguage());

    // The sound-volume probe and the sensor library are set up here.

    loopTimer = new QTimer(this);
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

    // Then the links, the protocol worker and its thread, the theme's sensor
    // list, the theme preview and list, and the default devices.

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
    delete ui;
}

void MainWindow::shutDown()
{
    // Nothing may start anew while the program shuts down.
    loopTimer->stop();
    statusTimer->stop();
    trayClickTimer->stop();

    // Each worker's running flag is cleared before this, so what is left
    // running is its thread's event loop.
    for (QThread *thread : findChildren<QThread *>()) {
        thread->quit();
        thread->wait();
    }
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
