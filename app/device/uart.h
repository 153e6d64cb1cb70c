#ifndef UART_H
#define UART_H

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QStringList>

// The display link over a serial port: the same packets as the HID link,
// without report framing.
class uart : public QObject
{
    Q_OBJECT

public:
    explicit uart(QObject *parent = nullptr);

    // Opens and sets up the port; a port that rejects a setting is closed again.
    bool openPort(QString name, int baudRate, int dataBits, int stopBits, int parity);
    void closePort();
    bool isOpen() const;

    static QStringList availablePortNames();
    // A name of the port list, or the path of a device the list does not show
    // (a /dev/serial/by-id/ link, a pseudo-terminal).
    static bool isPortPresent(const QString &name);

signals:
    void emitUartReceiveData(QByteArray data);
    // The open port went away (unplugged, peer gone); it is closed already.
    void emitError();

public slots:
    void slotSendData(QByteArray data);
    void slotReadData();

private slots:
    void slotPortError(QSerialPort::SerialPortError error);

private:
    QSerialPort *port;
};

#endif // UART_H
