#ifndef PERMISSIONSHOLD_H
#define PERMISSIONSHOLD_H

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread cannot read files that their mode
// closes to it: for root (which reads any file) the thread's effective
// capabilities to override file permissions are dropped, and given back
// at the end. Threads started meanwhile keep the dropped set.
class PermissionsHold
{
public:
    PermissionsHold()
    {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {saved[0], saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed = ::syscall(SYS_capset, &header, dropped) == 0;
    }
    ~PermissionsHold()
    {
        if (changed)
            ::syscall(SYS_capset, &header, saved);
    }
    PermissionsHold(const PermissionsHold &) = delete;
    PermissionsHold &operator=(const PermissionsHold &) = delete;

    // True when path, made unreadable by its mode, cannot be opened.
    static bool closes(const QString &path)
    {
        if (!QFile::setPermissions(path, QFileDevice::Permissions()))
            return false;
        QFile file(path);
        return !file.open(QIODevice::ReadOnly);
    }

private:
    __user_cap_header_struct header;
    __user_cap_data_struct saved[2] = {};
    bool changed = false;
};

#endif // PERMISSIONSHOLD_H
