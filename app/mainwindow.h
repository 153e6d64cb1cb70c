#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QEvent>
#include <QMainWindow>
#include <QPoint>
#include <QSystemTrayIcon>

class QTimer;
class QTranslator;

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

signals:
    void emitSetStatusBar(QString text, int ms = 0);
    void emitDownloadEnd();

public slots:
    void slotLoop();
    void slotIconActived(QSystemTrayIcon::ActivationReason reason);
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
    // Stops the timers and every worker; returns once their threads ended.
    void shutDown();

    QTimer *loopTimer = nullptr;
    bool connected = false;
    QTimer *statusTimer = nullptr;
    Ui::MainWindow *ui = nullptr;
    QTranslator *translator = nullptr;
    quint8 brightness = 0;
    QPoint titlePressPos;
    quint8 blTurnOffTime = 0;
    // A tray click waits this long for a second click of a double click.
    QTimer *trayClickTimer = nullptr;
};

#endif // MAINWINDOW_H
