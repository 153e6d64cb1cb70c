// The floor: the least a monitor can do. It asks the sensor library which
// files one polling pass reads, keeps them open and reads each from its
// start every 200 ms as the library does (texts to their end, values once;
// those the library reads once a second, every fifth time), and does
// nothing else.

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "linuxsensors.h"
#include "sysfs.h"

namespace {

std::vector<int> openAll(const std::vector<std::string> &paths)
{
    std::vector<int> fds;
    for (const std::string &path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            fds.push_back(fd);
    }
    return fds;
}

void readTexts(const std::vector<int> &fds)
{
    static char buffer[16384];
    for (int fd : fds) {
        off_t at = 0;
        ssize_t n;
        while ((n = ::pread(fd, buffer, sizeof buffer, at)) > 0)
            at += n;
    }
}

void readValues(const std::vector<int> &fds)
{
    char buffer[64];
    for (int fd : fds) {
        if (::pread(fd, buffer, sizeof buffer - 1, 0) < 0)
            std::perror("pread");
    }
}

} // namespace

int main()
{
    LinuxSensors sensors(sysfs::root());
    if (!sensors.scan()) {
        std::fprintf(stderr, "no /proc/stat under the sensor root\n");
        return 1;
    }
    const LinuxSensors::Files files = sensors.files();
    const std::vector<int> texts = openAll(files.texts);
    const std::vector<int> values = openAll(files.values);
    const std::vector<int> everySecond = openAll(files.textsEverySecond);
    std::printf("%zu texts and %zu values every pass, %zu texts every second\n", texts.size(),
                values.size(), everySecond.size());
    std::fflush(stdout);

    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (unsigned pass = 0;; ++pass) {
        readTexts(texts);
        readValues(values);
        if (pass % 5 == 0)
            readTexts(everySecond);
        next.tv_nsec += 200000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
}
