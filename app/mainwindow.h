#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QEvent>
#include <QLibraryInfo>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThread>

#include "app/sensors/sensorcatalogue.h"

class HidDownload;
class QAction;
class DisplayPlugMonitor;
class HidUsb;
class Ide;
class Protocol;
class QTimer;
class QTranslator;
class SensorAcquisition;
class SystemVolume;
class uart;

namespace Ui {
class MainWindow;
}

// The monitor's one long-lived window. It lives behind a tray icon: hidden
// at start, shown and hidden from the tray, and only the tray menu's "exit"
// ends the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // qtTranslations: the folder Qt's own translations are read from.
    explicit MainWindow(QWidget *parent = nullptr,
                        const QString &qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    ~MainWindow() override;

    // Waits while the window stays responsive: events are processed meanwhile.
    void waitMs(int ms);

    void loadLanguage(QString language);

    // The theme list: "Other" (the current theme, wherever it lies), then
    // the theme folders of the program's folder; built once, at start.
    void refreshThemeList();
    // Selects the current theme's entry, or "Other" when it is none.
    void syncThemeCombo();
    // Shows the theme file scaled into the preview; an empty picture when
    // it does not read. What it finds wrong with a theme is said when the
    // preview turns to that theme.
    void showThemePreview(QString path);

    // The packet worker; null once its thread has been stopped.
    Protocol *packetProtocol() const { return protocol; }
    // Back to the first tick and the first packet of the rotation (tests).
    static void resetLoopCounters();
    // Replaces the display's plug monitor; the window takes it over.
    void setPlugMonitor(DisplayPlugMonitor *monitor);

signals:
    void emitSetStatusBar(QString text, int ms = 0);
    void emitDownloadEnd();

public slots:
    void doUpdate();
    void slotLoop();
    void slotRefreshSensorList();
    void slotIconActived(QSystemTrayIcon::ActivationReason reason);
    void on_pushButton_infoOutput_clicked();
    void on_pushButton_setStyle_clicked();
    void on_pushButton_setConnect_clicked();
    // Sends a file to the display: pause, reset, then a YMODEM worker.
    // Every request ends in one emitDownloadEnd().
    void slotDownload(QString file);
    void slotReconnect();
    void slotSetStatusBar(QString text, int ms);
    void on_pushButton_About_clicked();
    void slotGetDeviceModel();
    void on_pushButton_download_clicked();
    void on_comboBox_defaultThemes_currentIndexChanged(int index);
    void slotDownloadEnd();
    void slotExit();
    void slotSetBrightness(int value);
    void on_pushButton_exit_clicked();
    void slotTitleMove(QEvent::Type type, QPoint offset);
    void on_pushButton_left_clicked();
    void on_pushButton_right_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Whether a tray icon is there to bring a hidden window back.
    virtual bool trayAvailable() const;

private slots:
    void slotToggleWindow();

private:
    // Close and the exit button: off to the tray, or to the task bar when
    // there is no tray to come back from.
    void putAway();
    QString versionText() const;
    // Installs Qt's own Chinese translation when it is there; null otherwise.
    QTranslator *loadQtTranslation();
    // Removes and deletes the installed translations: English again.
    void removeTranslators();
    void setUpSensors();
    // Stops the timers and every worker; returns once their threads ended.
    void shutDown();
    // The serial and HID links, the packet worker and its thread.
    void setUpDisplayLink();
    // One attempt to bring up the link the settings file names.
    void connectDisplay();
    void setConnected();
    // The first packet after a connection: the one the rotation is at.
    void releaseStream();
    // The packet of one step of the rotation; empty for the pause.
    QByteArray packetOf(int step);
    // Ends the packet worker's loop and waits for its thread.
    void stopProtocol();
    // Stops a running download, waits for its thread and ends its request.
    void stopDownload();
    // Why the file cannot be sent; empty when it can.
    QString downloadFileProblem(const QString &file) const;
    // Refuses a request while a download or a model query runs.
    bool refuseWhileBusy();
    // A download or model query is over: the link is free for connection
    // attempts and requests again, and a waiting exit goes on.
    void endDeviceSequence();
    // A waiting exit goes on, from the event loop.
    void resumeExit();
    // Ends a download request that sent nothing.
    void endDownloadRequest();
    void startDownloadWorker(const QString &file);
    void showThemeName();
    void showLinkState(bool open);
    // Attempts come every tick or two for a while after this.
    void tryConnectingSoon();

private slots:
    void slotDisplayPlugged();
    void slotDisplayUnplugged();
    void slotSendToLinks(const QByteArray &packet);

private:

    QTimer *loopTimer = nullptr;
    uart *serialLink = nullptr;
    HidUsb *hidLink = nullptr;
    Protocol *protocol = nullptr;
    bool connected = false;
    QPointer<QThread> protocolThread;
    QTimer *statusTimer = nullptr;
    SystemVolume *systemVolume = nullptr;
    QList<SensorEntry> themeSensorList;
    Ui::MainWindow *ui = nullptr;
    QTranslator *translator = nullptr;
    // Qt's own Chinese texts, installed beside translator
    QTranslator *qtTranslator = nullptr;
    // where qtTranslator is read from
    const QString qtTranslationFolder;
    // the tray menu's "exit"
    QAction *exitAction = nullptr;
    quint8 brightness = 0;
    // every brightness of the open settings dialog was stored
    bool brightnessWritten = true;
    QPoint titlePressPos;
    quint8 blTurnOffTime = 0;
    // The latest download; null once its thread has ended.
    QPointer<QThread> downloadThread;
    QPointer<HidDownload> download;
    // A download or a model query owns the display link: no connection
    // attempt, no second request.
    bool deviceBusy = false;
    // A download worker was started and its end is not handled yet.
    bool workerRunning = false;
    // Set once "exit" began: waits end at once and nothing starts anew.
    bool exiting = false;
    // "exit" waits for a display sequence, a dialog of the editor or the
    // editor itself to end.
    bool exitWaiting = false;
    // The first show has placed the window.
    bool placed = false;
    // The editor window while it runs.
    QPointer<Ide> editor;
    // Fills sensorList and keeps its values current (child).
    SensorAcquisition *sensorAcquisition = nullptr;
    // A tray click waits this long for a second click of a double click.
    QTimer *trayClickTimer = nullptr;
    DisplayPlugMonitor *plugMonitor = nullptr;
    // the next tick makes a connection attempt
    bool attemptDue = true;
    // ticks left of quick attempts
    int quickAttemptTicks = 0;
    // rotation step whose packet waits for a link; -1 when none
    int unsentStep = -1;
    // the theme last previewed and what its preview said last, and the theme
    // whose sensors were read last
    QString previewPath;
    QStringList previewSaid;
    QString sensorListPath;
};

#endif // MAINWINDOW_H
