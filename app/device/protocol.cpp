/*
 * Hands packets from one thread to another through a single slot guarded by a mutex. The worker
 * takes the packet, emits it outside the lock and then waits out the period, while a condition
 * variable wakes it for a release or a stop. It starts paused, so setPaused(false) must come
 * before anything streams.
 */
#include "protocol.h"

#include <chrono>

#include "devicepackets.h"

Protocol::Protocol(QObject *parent)
    : QObject(parent)
{
}

void Protocol::setPendingPacket(const QByteArray &packet)
{
    std::lock_guard<std::mutex> lock(stateMutex);
    pending = packet;
}

QByteArray Protocol::pendingPacket() const
{
    std::lock_guard<std::mutex> lock(stateMutex);
    return pending;
}

void Protocol::setPaused(bool value)
{
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        paused = value;
    }
    stateChanged.notify_all();
}

bool Protocol::isPaused() const
{
    std::lock_guard<std::mutex> lock(stateMutex);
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
    const auto period = std::chrono::milliseconds(250);
    std::unique_lock<std::mutex> lock(stateMutex);
    while (running) {
        if (paused) {
            // Waiting gives up the mutex, so the flags can be changed meanwhile; the loop then
            // looks at running again.
            stateChanged.wait(lock, [this] { return !running || !paused; });
            continue;
        }
        // taken under the lock that pausing takes: once paused, nothing more goes out
        QByteArray packet;
        // Leaves pending empty, so a packet goes out once. Without a new one the next round finds
        // an empty packet, which counts as all zero and is not sent.
        packet.swap(pending);
        // A directly connected receiver may call setPaused or setPendingPacket, which would
        // deadlock on a mutex still held here.
        lock.unlock();
        if (!isAllZero(packet))
            emit emitSendData(packet);
        lock.lock();
        stateChanged.wait_for(lock, period, [this] { return !running; });
    }
}

void Protocol::slotForceExit()
{
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        running = false;
    }
    stateChanged.notify_all();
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
    // The stream stays paused after the command until the caller releases it.
    setPaused(true);
    emit emitSendData(commandPacket(word));
}
