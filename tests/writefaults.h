#ifndef WRITEFAULTS_H
#define WRITEFAULTS_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

#include <csignal>
#include <memory>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "fifofeeder.h"

// Drops this thread's power to override file permissions (root's
// CAP_DAC_OVERRIDE) for its lifetime, so a read-only folder binds as it
// does for any user.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        saved = syscall(SYS_capget, &header, caps) == 0;
        if (!saved)
            return;
        __user_cap_data_struct reduced[2] = {caps[0], caps[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &header, reduced);
    }
    ~WithoutPermissionOverride()
    {
        if (saved)
            syscall(SYS_capset, &header, caps);
    }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    bool saved = false;
};

// Makes every write past `bytes` bytes fail for its lifetime, as a full
// disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        rlimit limit = oldLimit;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    void (*oldHandler)(int) = nullptr;
    rlimit oldLimit{};
};

// Makes a folder read-only, as seen by a user without root's override,
// for its lifetime.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : path(path)
    {
        made = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder() { restore(); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool valid() const { return made; }
    bool restore() { return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

private:
    const WithoutPermissionOverride asUser;
    const QString path;
    bool made = false;
};

// A settings file that cannot be written, of the kind a row names: a FIFO
// holding `settings`, a folder, a file of `settings` padded past 1 MiB, or
// ("lock") a file of `settings` whose lock beside it another writer holds.
// Any other kind is a plain file of `settings`.
class UnusableSettings
{
public:
    UnusableSettings(const QString &path, const QString &kind, const QByteArray &settings) : path(path), kind(kind)
    {
        if (kind == QLatin1String("fifo")) {
            fifo = std::make_unique<FifoFeeder>(path, settings);
            made = fifo->valid();
        } else if (kind == QLatin1String("folder")) {
            made = QDir().mkdir(path);
        } else {
            before = kind == QLatin1String("large") ? settings.leftJustified(2 * 1024 * 1024, '\n') : settings;
            QFile file(path);
            made = file.open(QIODevice::WriteOnly) && file.write(before) == before.size();
            if (kind == QLatin1String("lock"))
                made = made && QDir().mkdir(path + QStringLiteral(".lock"));
        }
    }
    UnusableSettings(const UnusableSettings &) = delete;
    UnusableSettings &operator=(const UnusableSettings &) = delete;

    bool valid() const { return made; }
    // Checks that what is there is as it was, and a FIFO was never opened.
    void checkUnchanged()
    {
        if (fifo) {
            struct stat status;
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
            QVERIFY(!fifo->wasOpened());
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

private:
    const QString path;
    const QString kind;
    QByteArray before;
    std::unique_ptr<FifoFeeder> fifo;
    bool made = false;
};

// The "kind" column with a row for each unusable settings file.
inline void addUnusableSettingsRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("file over 1 MiB") << "large";
}

#endif // WRITEFAULTS_H
