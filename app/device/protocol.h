#ifndef PROTOCOL_H
#define PROTOCOL_H

#include <QByteArray>
#include <QObject>
#include <condition_variable>
#include <mutex>

// Forwards the latest prepared packet to the display links about every
// 250 ms from a thread of its own, and sends the display's commands.
// The GUI thread replaces the pending packet and sets the flags; the worker
// loop takes the packet. A packet replaced before it is taken is never sent.
// A paused worker sleeps until it is released or stopped.
class Protocol : public QObject
{
    Q_OBJECT

public:
    explicit Protocol(QObject *parent = nullptr);

    // Replaces any packet still pending.
    void setPendingPacket(const QByteArray &packet);
    QByteArray pendingPacket() const;

    void setPaused(bool paused);
    bool isPaused() const;

    // Pause the stream and send the command at once, in the caller's thread.
    void sendResetCommand();
    void sendModelCommand();

    static bool isAllZero(const QByteArray &bytes);

signals:
    void emitSendData(QByteArray data);

public slots:
    void slotWorkLoop();
    void slotForceExit();
    void slotReceiveData(QByteArray data);

private:
    void sendCommand(const char *word);

    // guards the flags and the pending packet
    mutable std::mutex stateMutex;
    std::condition_variable stateChanged;
    bool running = true;
    bool paused = true;
    QByteArray pending;
};

#endif // PROTOCOL_H
