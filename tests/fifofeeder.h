#ifndef FIFOFEEDER_H
#define FIFOFEEDER_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that already holds bytes, kept open for reading and writing by the
// test, so that opening it does not block: a reader that takes it finds the
// bytes there. Every open and every read by others is noted. Once a reader
// opened it, the test's end is closed, so that the reader meets the end of
// the file after the bytes instead of waiting for more; a reader that opens
// it after that is let go at once, with nothing to read. No reader blocks
// on it for more than a moment.
class FifoFeeder
{
public:
    FifoFeeder(const QString &path, const QByteArray &bytes) : name(QFile::encodeName(path)), size(bytes.size())
    {
        if (::mkfifo(name.constData(), 0600) != 0)
            return;
        end = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (end < 0 || ::write(end, bytes.constData(), size_t(size)) != ssize_t(size))
            return;
        // watched after the test's own open, so that it is not counted
        opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (opens < 0 || ::inotify_add_watch(opens, name.constData(), IN_OPEN) < 0)
            return;
        ok = true;
        watcher = std::thread([this] {
            while (!stop.load()) {
                look();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~FifoFeeder()
    {
        stop.store(true);
        if (watcher.joinable())
            watcher.join();
        if (end >= 0)
            ::close(end);
        if (opens >= 0)
            ::close(opens);
        ::unlink(name.constData());
    }
    FifoFeeder(const FifoFeeder &) = delete;
    FifoFeeder &operator=(const FifoFeeder &) = delete;

    bool valid() const { return ok; }
    // Whether anything opened the FIFO since the last call. Looks itself:
    // a reader that opened it and let go at once is not missed.
    bool wasOpened()
    {
        look();
        const std::lock_guard<std::mutex> lock(state);
        return std::exchange(opened, false);
    }
    // Whether a reader took any of its bytes since the last call.
    bool wasRead()
    {
        look();
        const std::lock_guard<std::mutex> lock(state);
        return std::exchange(bytesRead, false);
    }

private:
    // Notes the opens and reads so far, and closes the test's end once a
    // reader came, so that the reader meets the end of the file.
    void look()
    {
        const std::lock_guard<std::mutex> lock(state);
        if (end >= 0) {
            int left = -1;
            if (::ioctl(end, FIONREAD, &left) == 0 && left < size)
                bytesRead = true;
        } else {
            // succeeds only while a reader holds the FIFO open or waits to
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                ++ownOpens;
                ::close(writer);
            }
        }
        alignas(inotify_event) char events[4096];
        ssize_t length;
        while ((length = ::read(opens, events, sizeof events)) > 0) {
            for (char *at = events; at < events + length;
                 at += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(at)->len) {
                if (ownOpens > 0)
                    --ownOpens;
                else
                    opened = true;
            }
        }
        if (end >= 0 && (opened || bytesRead)) {
            ::close(end);
            end = -1;
        }
    }

    const QByteArray name;
    const int size;
    int end = -1;
    int opens = -1;
    bool ok = false;
    std::atomic<bool> stop{false};
    // guards what follows, shared by the watcher and the test's checks
    std::mutex state;
    int ownOpens = 0;
    bool opened = false;
    bool bytesRead = false;
    std::thread watcher;
};

#endif // FIFOFEEDER_H
