#ifndef LOCKENTRY_H
#define LOCKENTRY_H

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QString>
#include <QTest>

#include <memory>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "fifofeeder.h"

// Frees a call that waits for good on the entry at path (a FIFO, folder or
// link standing where a lock file goes): once the time is up it notes that
// it fired, lets a reader blocked in the open of a FIFO go, and removes the
// entry, so that the call returns and the test row fails on fired() rather
// than at the suite's time limit.
class LockWatchdog
{
public:
    explicit LockWatchdog(const QString &path, std::chrono::milliseconds wait = std::chrono::seconds(5))
        : name(QFile::encodeName(path))
    {
        watcher = std::thread([this, wait] {
            std::unique_lock<std::mutex> lock(state);
            if (woken.wait_for(lock, wait, [this] { return done; }))
                return;
            hit.store(true);
            // succeeds only while a reader waits in the open of a FIFO
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (::unlink(name.constData()) != 0)
                ::rmdir(name.constData());
            if (writer >= 0)
                ::close(writer);
        });
    }
    ~LockWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(state);
            done = true;
        }
        woken.notify_all();
        watcher.join();
    }
    LockWatchdog(const LockWatchdog &) = delete;
    LockWatchdog &operator=(const LockWatchdog &) = delete;

    bool fired() const { return hit.load(); }

private:
    const QByteArray name;
    std::mutex state;
    std::condition_variable woken;
    bool done = false;
    std::atomic<bool> hit{false};
    std::thread watcher;
};

// What a lock left by a process that is gone holds, as QLockFile writes it;
// empty when it could not be made.
inline QByteArray staleLockBytes(const QString &folder)
{
    const QString path = folder + QStringLiteral("/made.lock");
    QByteArray bytes;
    {
        QLockFile lock(path);
        if (!lock.tryLock(0))
            return QByteArray();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        bytes = file.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    const qint64 pid = gone.processId();
    if (!gone.waitForFinished() || pid <= 0)
        return QByteArray();
    const int firstLine = bytes.indexOf('\n');
    return firstLine < 0 ? QByteArray() : QByteArray::number(pid) + bytes.mid(firstLine);
}

// An entry of one kind where the lock file of settings goes: "fifo" (one
// that holds no lock, fed so that a reader does not block), "folder",
// "fifo link" (a link to such a FIFO), "dangling" (a link leading nowhere),
// "rmlock fifo" (a lock left by a process that is gone, and a FIFO where
// the lock to remove it goes), "unknown" (a fresh file that holds no lock,
// which a write would wait for until it ages) or "stale" (a lock left by a
// process that is gone, which a write takes over).
class LockEntry
{
public:
    LockEntry(const QString &kind, const QString &lockPath) : waitsOn(lockPath)
    {
        if (kind == QLatin1String("fifo") || kind == QLatin1String("fifo link")) {
            const QString fifoPath = kind == QLatin1String("fifo") ? lockPath : lockPath + QStringLiteral(".fifo");
            fifo = std::make_unique<FifoFeeder>(fifoPath, QByteArray("not a lock\n"));
            ok = fifo->valid() && (fifoPath == lockPath || QFile::link(fifoPath, lockPath));
        } else if (kind == QLatin1String("folder")) {
            ok = QDir().mkdir(lockPath);
        } else if (kind == QLatin1String("unknown")) {
            QFile file(lockPath);
            ok = file.open(QIODevice::WriteOnly) && file.write("not a lock\n") > 0;
        } else if (kind == QLatin1String("dangling")) {
            ok = QFile::link(lockPath + QStringLiteral(".nowhere"), lockPath);
        } else if (kind == QLatin1String("rmlock fifo") || kind == QLatin1String("stale")) {
            const QByteArray stale = staleLockBytes(QFileInfo(lockPath).path());
            QFile file(lockPath);
            ok = !stale.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(stale) == stale.size();
            if (kind == QLatin1String("rmlock fifo")) {
                waitsOn = lockPath + QStringLiteral(".rmlock");
                fifo = std::make_unique<FifoFeeder>(waitsOn, QByteArray("not a lock\n"));
                ok = ok && fifo->valid();
            }
        }
    }

    bool valid() const { return ok; }
    // Whether the FIFO, when there is one, was opened.
    bool fifoOpened() { return fifo && fifo->wasOpened(); }
    // The entry a write would wait on.
    QString waitingPoint() const { return waitsOn; }

private:
    std::unique_ptr<FifoFeeder> fifo;
    QString waitsOn;
    bool ok = false;
};

// The rows of a table of lock entries: the kind, and whether a settings
// write beside it goes through.
inline void addLockEntryRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("link to a FIFO") << "fifo link" << false;
    QTest::newRow("link leading nowhere") << "dangling" << false;
    QTest::newRow("stale lock, FIFO to remove it") << "rmlock fifo" << false;
    QTest::newRow("fresh file holding no lock") << "unknown" << false;
    QTest::newRow("stale lock") << "stale" << true;
}

#endif // LOCKENTRY_H
