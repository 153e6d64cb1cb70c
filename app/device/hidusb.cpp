/*
 * Holds one HID handle, cuts outgoing packets into fixed-size reports and passes on what a read
 * returns. Sending first looks at the library's error text and signals an error before it tries to
 * write. Without an open handle both slots do nothing.
 */
#include "hidusb.h"

#include "app/logcategories.h"

namespace {

const int kReadTimeoutMs = 3000;
const int kPayload = HidUsb::reportSize - 1;

} // namespace

HidUsb::HidUsb(QObject *parent)
    : QObject(parent)
{
}

HidUsb::~HidUsb()
{
    closeDevice();
}

bool HidUsb::openDevice()
{
    // A null serial number takes the first device with these ids. A handle already held must be
    // closed first, because the new one replaces it.
    handle = hid_open(vendorId, productId, nullptr);
    return handle != nullptr;
}

void HidUsb::closeDevice()
{
    if (handle)
        hid_close(handle);
    handle = nullptr;
}

bool HidUsb::isOpen() const
{
    return handle != nullptr;
}

QString HidUsb::errorText() const
{
    const wchar_t *text = hid_error(handle);
    return text ? QString::fromWCharArray(text) : QString();
}

bool HidUsb::isDeviceOk() const
{
    return handle && errorText() == QLatin1String("Success");
}

QList<QByteArray> HidUsb::reportsOf(const QByteArray &packet)
{
    QList<QByteArray> reports;
    // A packet of 100 bytes gives two reports, with 64 bytes in the first and 36 bytes plus 28
    // zeros in the second.
    for (int at = 0; at < packet.size(); at += kPayload) {
        QByteArray report(reportSize, '\0');
        const QByteArray piece = packet.mid(at, kPayload);
        report.replace(1, piece.size(), piece);
        reports.append(report);
    }
    return reports;
}

void HidUsb::slotSendData(QByteArray data)
{
    // Without a handle the library's text belongs to the last failed open
    // and says nothing about this link (the serial link may be the one up).
    if (!handle)
        return;
    const QString error = errorText();
    if (error != QLatin1String("Success")) {
        emit emitError();
        qCDebug(lcDevice) << "usb error str" << error;
    }
    // Checked again because a directly connected receiver of emitError may have closed the device
    // by now.
    if (!handle)
        return;
    const QList<QByteArray> reports = reportsOf(data);
    for (const QByteArray &report : reports)
        hid_write(handle, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()));
}

void HidUsb::slotReadData()
{
    if (!handle)
        return;
    unsigned char buffer[reportSize] = {};
    // Blocks the calling thread while it waits. A timeout gives 0 and a failure a negative count,
    // and neither emits anything.
    const int n = hid_read_timeout(handle, buffer, reportSize, kReadTimeoutMs);
    if (n > 0)
        emit emitReceiveData(QByteArray(reinterpret_cast<const char *>(buffer), n));
}
