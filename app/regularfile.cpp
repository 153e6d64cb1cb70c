#include "regularfile.h"

#include <QFile>
#include <QLockFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFile(QFile &file)
{
    struct stat status;
    if (file.fileName().isEmpty() || ::stat(QFile::encodeName(file.fileName()).constData(), &status) != 0
        || !S_ISREG(status.st_mode))
        return false;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool isMissingOrRegularFile(const QString &path, qint64 maxSize)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return true;
    return S_ISREG(status.st_mode) && (maxSize < 0 || status.st_size <= maxSize);
}

bool isLockUsable(const QString &file)
{
    // a lock holds a process id, a program and a host name
    constexpr qint64 maxLockSize = 4096;
    // the next name is looked at only while this one is there; names grow
    // until the system refuses them as too long, and then read as missing
    for (QString lock = file + QLatin1String(".lock");; lock += QLatin1String(".rmlock")) {
        struct stat status;
        if (::lstat(QFile::encodeName(lock).constData(), &status) != 0)
            break;
        if (::stat(QFile::encodeName(lock).constData(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_size > maxLockSize)
            return false;
    }
    // A lock that is not stale, of a process that runs or one that cannot
    // be told (another host's, a damaged one), would be waited for until it
    // ages; a stale one is removed here as the write would remove it.
    QLockFile lock(file + QLatin1String(".lock"));
    return lock.tryLock(0);
}
