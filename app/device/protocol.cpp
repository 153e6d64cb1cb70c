#include "protocol.h"

#include <QThread>

#include "devicepackets.h"

Protocol::Protocol(QObject *parent)
    : QObject(parent)
{
}

void Protocol::setPendingPacket(const QByteArray &packet)
{
    std::lock_guard<std::mutex> lock(packetMutex);
    pending = packet;
}

QByteArray Protocol::pendingPacket() const
{
    std::lock_guard<std::mutex> lock(packetMutex);
    return pending;
}

QByteArray Protocol::takePendingPacket()
{
    std::lock_guard<std::mutex> lock(packetMutex);
    QByteArray packet;
    packet.swap(pending);
    return packet;
}

void Protocol::setPaused(bool value)
{
    paused = value;
}

bool Protocol::isPaused() const
{
    return paused;
}

bool Protocol::isAllZero(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (c != 0)
            return false;
    }
    return true;
}

void Protocol::slotWorkLoop()
{
    while (running) {
        if (!paused) {
            const QByteArray packet = takePendingPacket();
            if (!isAllZero(packet))
                emit emitSendData(packet);
            QThread::msleep(200);
        }
        QThread::msleep(50);
    }
}

void Protocol::slotForceExit()
{
    running = false;
}

void Protocol::slotReceiveData(QByteArray)
{
}

void Protocol::sendResetCommand()
{
    sendCommand("reset");
}

void Protocol::sendModelCommand()
{
    sendCommand("model");
}

void Protocol::sendCommand(const char *word)
{
    paused = true;
    emit emitSendData(commandPacket(word));
}
