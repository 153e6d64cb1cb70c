#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <atomic>

class YmodemSender;
struct hid_device_;

// Sends files to the display by YMODEM over USB HID, in a thread of its own.
//
// Calling order: construct; startDownload with the files; move to a thread;
// connect; start the thread, whose started() runs slotWorkLoop. The worker
// opens its own handle on the display, writes the start text and runs the
// transfer; it then closes the handle, emits emitExit once and quits its
// thread. slotForceExit, called directly from another thread, is the only
// call allowed while the thread runs.
class HidDownload : public QObject
{
    Q_OBJECT

public:
    explicit HidDownload(QObject *parent = nullptr);
    ~HidDownload() override;

    // The files to send; the first path is usually empty.
    void startDownload(const QString &first, const QString &second);

signals:
    void emitExit();
    void emitSetStatusBar(const QString &text, int ms = 0);
    void emitAddConsoleOutput(const QString &text, const QColor &color);

public slots:
    void slotWorkLoop();
    void slotForceExit();

private:
    bool openDownloadDevice();
    void writeReport(const QByteArray &message);
    void closeDevice();

    // Opened and closed by the worker; the destructor, in the thread that
    // joined the worker's, takes what is left. Exchanging it (release in
    // the worker, acquire there) orders the worker's last writes before the
    // destruction, also for the thread sanitizer.
    std::atomic<hid_device_ *> deviceHandle{nullptr};
    YmodemSender *sender;
    QString firstFile;
    QString secondFile;
    std::atomic<bool> downloadRunning{true};
};
