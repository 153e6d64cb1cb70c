#ifndef SOCATPAIR_H
#define SOCATPAIR_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

// A pseudo-terminal pair made by socat: two device links in a folder; bytes
// written to one end come out of the other, unchanged.
class SocatPair
{
public:
    explicit SocatPair(const QString &folder)
        : deviceA(folder + "/ttyA")
        , deviceB(folder + "/ttyB")
    {
    }
    ~SocatPair() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable("socat").isEmpty(); }

    // Starts socat and waits until both links exist.
    bool start()
    {
        stop();
        process.start("socat", {"pty,raw,echo=0,link=" + deviceA, "pty,raw,echo=0,link=" + deviceB});
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (QFileInfo::exists(deviceA) && QFileInfo::exists(deviceB))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // Ends socat the way a vanished device does: at once, without warning.
    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(5000);
        // socat killed hard leaves its links behind
        QFile::remove(deviceA);
        QFile::remove(deviceB);
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            kill();
    }

    const QString deviceA;
    const QString deviceB;

private:
    QProcess process;
};

// What the peer end gives until count bytes came or five seconds passed.
// Both ends move their bytes from the event loop.
inline QByteArray readPeer(QIODevice *peer, int count)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < count && clock.elapsed() < 5000) {
        QTest::qWait(10);
        got += peer->readAll();
    }
    return got;
}

#endif // SOCATPAIR_H
