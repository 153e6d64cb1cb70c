/*
 * Reads small text files under /proc and /sys, either once or through a descriptor kept open
 * between reads. The reading methods of OpenFile pass a small read step to readFromStart, which
 * opens the file on demand and retries once when a kept descriptor fails. The free functions use a
 * temporary OpenFile, so their descriptor is closed on return. Failure is reported by false or an
 * empty result, not by exceptions of its own.
 */
#include "sysfs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sysfs {

std::string root()
{
    const char *value = std::getenv("ORVANE_SENSOR_ROOT");
    return value ? std::string(value) : std::string();
}

// Takes no descriptor from the other object, so each descriptor has one owner and is closed once.
// Its own is closed, and the next read opens whatever path it is given.
OpenFile &OpenFile::operator=(const OpenFile &other)
{
    if (this != &other)
        close();
    return *this;
}

OpenFile::~OpenFile()
{
    close();
}

void OpenFile::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The path counts only when the file is opened: while fd is open, reads go to the file opened
// earlier. A second attempt is made only if the descriptor was kept from an earlier call; a
// freshly opened file that fails returns false at once.
template<typename Read> bool OpenFile::readFromStart(const std::string &path, Read read)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasOpen = fd >= 0;
        if (!wasOpen)
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        if (read())
            return true;
        close();
        if (!wasOpen)
            return false;
    }
    return false;
}

bool OpenFile::readText(const std::string &path, std::string &text)
{
    return readFromStart(path, [&] {
        // Cleared inside the step, or a second attempt would append to what the failed one had
        // read.
        text.clear();
        char buffer[16384];
        ssize_t n;
        // The text's size is the next offset, so pread continues where the last block ended
        // without moving a file position.
        while ((n = ::pread(fd, buffer, sizeof buffer, off_t(text.size()))) > 0)
            text.append(buffer, size_t(n));
        return n == 0;
    });
}

bool OpenFile::readNumber(const std::string &path, double &value)
{
    char buffer[64];
    ssize_t n = 0;
    if (!readFromStart(path, [&] {
            n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            return n >= 0;
        }))
        return false;
    // At most 63 bytes were read, which leaves room for the terminator. An empty file gives an
    // empty string, which strtod rejects below, leaving value untouched.
    buffer[n] = 0;
    char *end = nullptr;
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer)
        return false;
    value = parsed;
    return true;
}

bool readText(const std::string &path, std::string &text)
{
    return OpenFile().readText(path, text);
}

std::string readLine(const std::string &path)
{
    std::string text;
    if (!readText(path, text))
        return std::string();
    return trim(text.substr(0, text.find('\n')));
}

bool readNumber(const std::string &path, double &value)
{
    return OpenFile().readNumber(path, value);
}

namespace {
bool naturalLess(const std::string &a, const std::string &b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isdigit((unsigned char)(a[i])) && isdigit((unsigned char)(b[j]))) {
            // Digit runs compare as whole numbers: "temp2_input" and "temp10_input" agree up to
            // the digits, then 2 < 10 decides.
            const unsigned long x = std::strtoul(a.c_str() + i, nullptr, 10);
            const unsigned long y = std::strtoul(b.c_str() + j, nullptr, 10);
            if (x != y)
                return x < y;
            while (i < a.size() && isdigit((unsigned char)(a[i])))
                ++i;
            while (j < b.size() && isdigit((unsigned char)(b[j])))
                ++j;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, and the one with less left goes first: "card" before "card0".
    return a.size() - i < b.size() - j;
}
} // namespace

std::vector<std::string> list(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (const dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
    }
    // readdir promises no order. A folder that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

bool exists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string trim(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace sysfs
