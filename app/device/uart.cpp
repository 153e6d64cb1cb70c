/*
 * Wraps one serial port as a display link driven by Qt's signals: arriving bytes are read and
 * passed on as they come, without regard to packet boundaries. Errors that mean the device is gone
 * close the port before they are reported, so a receiver finds isOpen() false and can reconnect.
 */
#include "uart.h"

#include "app/logcategories.h"

#include <QFileInfo>
#include <QSerialPortInfo>

uart::uart(QObject *parent)
    : QObject(parent)
    , port(new QSerialPort(this))
{
    connect(port, &QSerialPort::readyRead, this, &uart::slotReadData);
    connect(port, &QSerialPort::errorOccurred, this, &uart::slotPortError);
}

bool uart::openPort(QString name, int baudRate, int dataBits, int stopBits, int parity)
{
    if (port->isOpen())
        port->close();
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    // The numbers are cast straight to Qt's enums, so they must be its values: parity 0 is none, 2
    // even and 3 odd, and stop bits 3 means one and a half. The first setting that fails skips the
    // rest.
    const bool ok = port->setBaudRate(baudRate, QSerialPort::AllDirections)
        && port->setDataBits(QSerialPort::DataBits(dataBits))
        && port->setParity(QSerialPort::Parity(parity))
        && port->setStopBits(QSerialPort::StopBits(stopBits))
        && port->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        // left open, the port would block every later attempt
        qCDebug(lcDevice) << "serial port settings failed" << port->errorString();
        port->close();
        return false;
    }
    return true;
}

void uart::closePort()
{
    if (port->isOpen())
        port->close();
}

bool uart::isOpen() const
{
    return port->isOpen();
}

QStringList uart::availablePortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names.append(info.portName());
    return names;
}

bool uart::isPortPresent(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (availablePortNames().contains(name))
        return true;
    // Only an absolute path is looked up as a file, so a bare name missing from the list counts as
    // absent.
    return name.startsWith('/') && QFileInfo::exists(name);
}

void uart::slotSendData(QByteArray data)
{
    // Data for a closed port is dropped, not kept for the next opening.
    if (port->isOpen())
        port->write(data);
}

void uart::slotReadData()
{
    const QByteArray data = port->readAll();
    if (!data.isEmpty())
        emit emitUartReceiveData(data);
}

void uart::slotPortError(QSerialPort::SerialPortError error)
{
    // An unplugged adapter reports a resource error; a pseudo-terminal whose
    // peer went away keeps failing its reads. Either way the port is gone.
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        || error == QSerialPort::WriteError;
    // A failed open also raises errorOccurred, but the port is not open then and openPort reports
    // it by its result.
    if (!lost || !port->isOpen())
        return;
    // Logged before closing, which can clear the error text.
    qCDebug(lcDevice) << "serial port lost" << port->errorString();
    port->close();
    emit emitError();
}
