#ifndef HIDUSB_H
#define HIDUSB_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <hidapi.h>

// The display link over USB HID: every packet goes out as 65-byte output
// reports (report number 0, then 64 data bytes, the last one zero-filled).
class HidUsb : public QObject
{
    Q_OBJECT

public:
    static const unsigned short vendorId = 0x0483;
    static const unsigned short productId = 0x0065;
    static const int reportSize = 65;

    explicit HidUsb(QObject *parent = nullptr);
    ~HidUsb() override;

    bool openDevice();
    void closeDevice();
    bool isOpen() const;
    // The library's text of the handle's last error ("Success" when none).
    QString errorText() const;
    bool isDeviceOk() const;

    // The reports that carry a packet; none for an empty one.
    static QList<QByteArray> reportsOf(const QByteArray &packet);

signals:
    void emitReceiveData(QByteArray data);
    // The open device reported an error; the receiver closes the link.
    void emitError();

public slots:
    void slotSendData(QByteArray data);
    // Reads one input report, waiting at most 3000 ms.
    void slotReadData();

private:
    hid_device *handle = nullptr;
};

#endif // HIDUSB_H
