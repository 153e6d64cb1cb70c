#ifndef WRITEFAULTS_H
#define WRITEFAULTS_H

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

#endif // WRITEFAULTS_H
