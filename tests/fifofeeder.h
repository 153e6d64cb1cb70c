#ifndef FIFOFEEDER_H
#define FIFOFEEDER_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that already holds bytes, kept open for writing by the test, so
// that opening it does not block: a reader that takes it reads them whole.
// Once they are gone (at once when there are none) the test's end is
// closed, so that the reader meets the end of the file instead of waiting
// for more; a reader that opens it after that is let go at once, with
// nothing to read. Either way it is noted, and no reader blocks on it.
class FifoFeeder
{
public:
    FifoFeeder(const QString &path, const QByteArray &bytes) : name(QFile::encodeName(path))
    {
        if (::mkfifo(name.constData(), 0600) != 0)
            return;
        if (!bytes.isEmpty()) {
            fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
                return;
        }
        ok = true;
        watcher = std::thread([this, size = bytes.size()] {
            while (!stop.load()) {
                if (fd >= 0) {
                    int left = 0;
                    if (::ioctl(fd, FIONREAD, &left) == 0 && left < size) {
                        taken.store(true);
                        ::close(fd);
                        fd = -1;
                    }
                } else {
                    // succeeds only while a reader holds the FIFO open or waits to
                    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (writer >= 0) {
                        taken.store(true);
                        ::close(writer);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~FifoFeeder()
    {
        stop.store(true);
        if (watcher.joinable())
            watcher.join();
        if (fd >= 0)
            ::close(fd);
        ::unlink(name.constData());
    }
    FifoFeeder(const FifoFeeder &) = delete;
    FifoFeeder &operator=(const FifoFeeder &) = delete;

    bool valid() const { return ok; }
    // Whether a reader read or opened the FIFO since the last call.
    bool wasTaken() { return taken.exchange(false); }

private:
    const QByteArray name;
    int fd = -1;
    bool ok = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> taken{false};
    std::thread watcher;
};

#endif // FIFOFEEDER_H
