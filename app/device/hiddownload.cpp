/*
 * Runs one file transfer as a blocking loop: it waits for the display to appear, feeds each
 * received byte and the elapsed time to the YMODEM sender, and cuts the sender's messages into HID
 * reports. The sender decides when the transfer is finished; this class owns the handle and the
 * time limits around it. All steps share one clock that starts before the first attempt to open
 * the device.
 */
#include "hiddownload.h"

#include "app/logcategories.h"
#include "ymodemsender.h"

#include <hidapi/hidapi.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

const unsigned short vendorId = 0x0483;
const unsigned short productId = 0x0065;
const int headerLimitMs = 30000;
// The display comes back from its reset within this time.
const int openLimitMs = 5000;
// Short reads, so the time limit and the running flag are looked at often.
const int readSliceMs = 20;

} // namespace

HidDownload::HidDownload(QObject *parent)
    : QObject(parent), sender(new YmodemSender(headerLimitMs, this))
{
    // Direct, because slotWorkLoop does not return to the event loop during a transfer and queued
    // writes would wait until it ends. As a child, the sender moves to the worker thread together
    // with this object.
    connect(sender, &YmodemSender::emitWrite, this, &HidDownload::writeReport, Qt::DirectConnection);
    connect(sender, &YmodemSender::emitSetStatusBar, this, &HidDownload::emitSetStatusBar, Qt::DirectConnection);
    connect(sender, &YmodemSender::emitAddConsoleOutput, this, &HidDownload::emitAddConsoleOutput,
            Qt::DirectConnection);
}

HidDownload::~HidDownload()
{
    closeDevice();
}

void HidDownload::startDownload(const QString &first, const QString &second)
{
    firstFile = first;
    secondFile = second;
}

void HidDownload::slotWorkLoop()
{
    QElapsedTimer clock;
    clock.start();
    // Tries again every 100 ms until the device opens, the run is stopped or 5000 ms have passed.
    while (downloadRunning.load() && !openDownloadDevice()) {
        if (clock.elapsed() >= openLimitMs) {
            sender->timeOut();
            break;
        }
        QThread::msleep(100);
    }

    if (deviceHandle.load() && !sender->isFinished() && sender->setFiles(firstFile, secondFile))
        sender->start(clock.elapsed());

    hid_device_ *const device = deviceHandle.load();
    unsigned char buffer[65];
    while (device && downloadRunning.load() && !sender->isFinished()) {
        // Gives 0 when no report came within the slice, so the byte loop is skipped and checkTime
        // still runs.
        const int n = hid_read_timeout(device, buffer, sizeof buffer, readSliceMs);
        if (n < 0) {
            qCDebug(lcDevice) << "usb error str" << QString::fromWCharArray(hid_error(device));
            sender->fail(tr("usb disconnect"));
            break;
        }
        for (int i = 0; i < n && !sender->isFinished(); ++i)
            sender->receiveByte(char(buffer[i]), clock.elapsed());
        sender->checkTime(clock.elapsed());
    }

    // Closed before emitExit, so that a receiver can open the display again at once.
    closeDevice();
    emitExit();
    // Without a thread of its own, quit would end the application's main event loop.
    if (thread() != QCoreApplication::instance()->thread())
        thread()->quit();
}

void HidDownload::slotForceExit()
{
    // Takes effect at the loop's next check, after the current read slice or the 100 ms sleep.
    downloadRunning.store(false);
}

bool HidDownload::openDownloadDevice()
{
    if (!deviceHandle.load())
        deviceHandle.store(hid_open(vendorId, productId, nullptr));
    return deviceHandle.load() != nullptr;
}

void HidDownload::writeReport(const QByteArray &message)
{
    // Byte 0 is the report number and stays 0, the data starts at byte 1. A message of 133 bytes
    // takes three reports with 64, 64 and 5 data bytes, the rest being zeros.
    unsigned char report[65];
    for (int at = 0; at < message.size(); at += 64) {
        const int n = qMin(64, message.size() - at);
        memset(report, 0, sizeof report);
        memcpy(report + 1, message.constData() + at, size_t(n));
        hid_device_ *const device = deviceHandle.load();
        if (hid_write(device, report, sizeof report) < 0) {
            qCDebug(lcDevice) << "usb error str" << QString::fromWCharArray(hid_error(device));
            sender->fail(tr("usb disconnect"));
            return;
        }
    }
}

void HidDownload::closeDevice()
{
    // The exchange lets just one caller get the handle, so a second call, such as the
    // destructor's, closes nothing.
    if (hid_device_ *handle = deviceHandle.exchange(nullptr, std::memory_order_acq_rel))
        hid_close(handle);
}
