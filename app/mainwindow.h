#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QThread>

#include "app/sensors/sensorcatalogue.h"

class DisplayPlugMonitor;
class QFileSystemWatcher;
class HidUsb;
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
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Waits while the window stays responsive: events are processed meanwhile.
    void waitMs(int ms);

    void loadLanguage(QString language);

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
    void slotReconnect();
    void slotSetStatusBar(QString text, int ms);
    void slotExit();
    void on_pushButton_exit_clicked();
    void slotTitleMove(QEvent::Type type, QPoint offset);

protected:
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
    void setUpSensors();
    // Stops the timers and every worker; returns once their threads ended.
    void shutDown();
    // The serial and HID links, the packet worker and its thread.
    void setUpDisplayLink();
    // One attempt to bring up the configured link.
    void connectDisplay();
    void setConnected();
    // The first packet after a connection: the one the rotation is at.
    void releaseStream();
    // The packet of one step of the rotation; empty for the pause.
    QByteArray packetOf(int step);
    // Ends the packet worker's loop and waits for its thread.
    void stopProtocol();
    // The link type and serial port, kept between attempts and read again
    // when the settings file changes or the link goes down.
    void readLinkSettings();
    void watchSettingsFile();
    // Attempts come every tick or two for a while after this.
    void tryConnectingSoon();

private slots:
    void slotDisplayPlugged();
    void slotDisplayUnplugged();
    void slotSettingsFileChanged();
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
    quint8 brightness = 0;
    QPoint titlePressPos;
    quint8 blTurnOffTime = 0;
    // Fills sensorList and keeps its values current (child).
    SensorAcquisition *sensorAcquisition = nullptr;
    // A tray click waits this long for a second click of a double click.
    QTimer *trayClickTimer = nullptr;
    DisplayPlugMonitor *plugMonitor = nullptr;
    QFileSystemWatcher *settingsWatcher = nullptr;
    bool linkIsUart = false;
    QString linkPortName;
    // the next tick makes a connection attempt
    bool attemptDue = true;
    // ticks left of quick attempts
    int quickAttemptTicks = 0;
    // rotation step whose packet waits for a link; -1 when none
    int unsentStep = -1;
};

#endif // MAINWINDOW_H
