/*
 * Runs a file transfer over a serial port by events instead of a blocking loop. A timer sends
 * wake-up characters until the display acknowledges; from then on received bytes and ticks drive
 * the YMODEM sender, whose messages go back to the port. Open the port and call startDownload
 * before slotWorkLoop, because the clock started there also marks the transfer as running. Ticks,
 * received data and port errors can all finish it, and they meet in end().
 */
#include "uartdownload.h"

#include "ymodemsender.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {

const int headerLimitMs = 3000;
// How long the display may take to answer the wake-up (the user resets it).
const int wakeUpLimitMs = 30000;
// Also bounds how long a stop request waits to be noticed while the event loop is free.
const int tickMs = 100;

} // namespace

UartDownload::UartDownload(QObject *parent)
    : QObject(parent),
      serialPort(new QSerialPort(this)),
      sender(new YmodemSender(headerLimitMs, this)),
      loopTimer(new QTimer(this))
{
    connect(serialPort, &QSerialPort::readyRead, this, &UartDownload::slotReadData);
    connect(serialPort, &QSerialPort::errorOccurred, this, &UartDownload::slotPortError);
    connect(loopTimer, &QTimer::timeout, this, &UartDownload::slotTick);
    connect(sender, &YmodemSender::emitWrite, serialPort, [this](const QByteArray &message) {
        serialPort->write(message);
    });
    connect(sender, &YmodemSender::emitSetStatusBar, this, &UartDownload::emitSetStatusBar);
    connect(sender, &YmodemSender::emitAddConsoleOutput, this, &UartDownload::emitAddConsoleOutput);
}

UartDownload::~UartDownload() = default;

bool UartDownload::openPort(const QString &name)
{
    if (serialPort->isOpen())
        serialPort->close();
    serialPort->setPortName(name);
    // Opening comes first and the chain stops at the first failure, so the port may be open or
    // closed when ok is false.
    const bool ok = serialPort->open(QIODevice::ReadWrite)
        && serialPort->setBaudRate(1000000, QSerialPort::AllDirections)
        && serialPort->setDataBits(QSerialPort::Data8)
        && serialPort->setParity(QSerialPort::NoParity)
        && serialPort->setStopBits(QSerialPort::OneStop)
        && serialPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        // A port that rejects a setting is closed again, so a retry can open it.
        if (serialPort->isOpen())
            serialPort->close();
        emitSetStatusBar(tr("open error") + QLatin1Char(' ') + name, 3000);
        return false;
    }
    emitSetStatusBar(tr("open") + QLatin1Char(' ') + name, 3000);
    return true;
}

void UartDownload::closePort()
{
    if (serialPort->isOpen()) {
        serialPort->close();
        emitSetStatusBar(tr("close uart"), 3000);
    }
}

void UartDownload::startDownload(const QString &first, const QString &second)
{
    // When the sender does not accept the files, the display is not asked to reset and RTS is left
    // alone.
    if (!sender->setFiles(first, second))
        return;
    emitAddConsoleOutput(tr("wait connect,please reset the device"), Qt::black);
    if (serialPort->isOpen()) {
        serialPort->setRequestToSend(true);
        // Ends the RTS pulse after 500 ms without blocking the thread. The port may have been
        // closed by then, hence the second check.
        QTimer::singleShot(500, this, [this] {
            if (serialPort->isOpen())
                serialPort->setRequestToSend(false);
        });
    }
}

void UartDownload::slotWorkLoop()
{
    clock.start();
    loopTimer->start(tickMs);
    // Sends the first wake-up at once instead of after the first 100 ms.
    slotTick();
}

void UartDownload::slotForceExit()
{
    // Only sets an atomic flag, so it can be called directly from another thread; the next tick
    // ends the run.
    downloadRunning.store(false);
}

void UartDownload::slotReadData()
{
    const QByteArray bytes = serialPort->readAll();
    // Bytes that arrive before slotWorkLoop are read and dropped, so an old acknowledgement cannot
    // start the transfer.
    if (!clock.isValid())
        return;
    for (char byte : bytes) {
        if (sender->isFinished())
            break;
        // The state is looked at for each byte, since one read may hold noise, the acknowledgement
        // and the first protocol bytes. The noise is skipped, the acknowledgement starts the
        // sender, and the bytes after it go to the sender.
        if (awake) {
            sender->receiveByte(byte, clock.elapsed());
        } else if (byte == YmodemSender::ack) {
            awake = true;
            emitAddConsoleOutput(tr("connection succeeded"), Qt::black);
            emitAddConsoleOutput(tr("programing file."), Qt::black);
            sender->start(clock.elapsed());
        }
    }
    if (sender->isFinished())
        end();
}

void UartDownload::slotTick()
{
    if (!downloadRunning.load() || sender->isFinished()) {
        end();
        return;
    }
    // Once awake, the sender's own limits apply. Before that, eight characters go out per tick
    // until 30000 ms have passed.
    if (awake) {
        sender->checkTime(clock.elapsed());
    } else if (clock.elapsed() >= wakeUpLimitMs) {
        sender->timeOut();
    } else if (serialPort->isOpen()) {
        serialPort->write("cccccccc", 8);
    }
    if (sender->isFinished())
        end();
}

void UartDownload::slotPortError(QSerialPort::SerialPortError error)
{
    // Other errors, such as a failed open, leave the transfer alone.
    if (error != QSerialPort::ResourceError && error != QSerialPort::WriteError && error != QSerialPort::ReadError)
        return;
    closePort();
    sender->fail(QString());
    // Before slotWorkLoop has run there is no loop to end; its first tick looks at the sender's
    // state.
    if (clock.isValid())
        end();
}

void UartDownload::end()
{
    if (exited)
        return;
    // Set before emitExit, so a receiver that leads back here cannot cause a second signal.
    exited = true;
    loopTimer->stop();
    emitExit();
    // In the main thread, quit would end the whole application's event loop.
    if (thread() != QCoreApplication::instance()->thread())
        thread()->quit();
}
