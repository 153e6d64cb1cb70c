#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <atomic>

class QTimer;
class YmodemSender;

// Sends files to the display by YMODEM over a serial port, unframed, at
// 1000000 baud. It is event-driven and works in whichever thread it lives
// in, as long as that thread runs its event loop.
//
// Calling order: openPort; startDownload with the files; slotWorkLoop (or a
// thread's started() connected to it). The worker then writes the wake-up
// "cccccccc" every 100 ms until the display answers ACK, writes the start
// text, runs the transfer and emits emitExit once.
class UartDownload : public QObject
{
    Q_OBJECT

public:
    explicit UartDownload(QObject *parent = nullptr);
    ~UartDownload() override;

    bool openPort(const QString &name);
    void closePort();
    void startDownload(const QString &first, const QString &second);

signals:
    void emitExit();
    void emitSetStatusBar(const QString &text, int ms = 0);
    void emitAddConsoleOutput(const QString &text, const QColor &color);

public slots:
    void slotWorkLoop();
    void slotForceExit();
    void slotReadData();

private slots:
    void slotTick();
    void slotPortError(QSerialPort::SerialPortError error);

private:
    void end();

    QSerialPort *serialPort;
    YmodemSender *sender;
    QTimer *loopTimer;
    QElapsedTimer clock;
    bool awake = false;
    bool exited = false;
    std::atomic<bool> downloadRunning{true};
};
