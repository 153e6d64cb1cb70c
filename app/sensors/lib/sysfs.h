#ifndef SYSFS_H
#define SYSFS_H

#include <cstdint>
#include <string>
#include <vector>

namespace sysfs {

// The folder every /proc and /sys path is read under: "" for the real
// system, or the value of ORVANE_SENSOR_ROOT (a fixture tree).
std::string root();

// A file kept open between reads: sysfs and procfs make its content anew on
// every read from its start, so a refresh costs one call per file.
class OpenFile
{
public:
    OpenFile() = default;
    // a copy opens a file of its own when it is first read
    OpenFile(const OpenFile &) {}
    OpenFile &operator=(const OpenFile &other);
    ~OpenFile();

    bool readText(const std::string &path, std::string &text);
    bool readNumber(const std::string &path, double &value);

private:
    // Reads from the start; a file that fails once open is opened again
    // (its device may have gone and come back).
    template<typename Read> bool readFromStart(const std::string &path, Read read);
    void close();

    int fd = -1;
};

// The file's content; false when it cannot be read.
bool readText(const std::string &path, std::string &text);
// The file's first line, white space trimmed; empty when unreadable.
std::string readLine(const std::string &path);
// The file's leading number; false when unreadable or not a number.
bool readNumber(const std::string &path, double &value);

// Names in a folder, sorted naturally ("hwmon2" before "hwmon10").
std::vector<std::string> list(const std::string &dir);
bool exists(const std::string &path);

std::string trim(const std::string &text);
bool startsWith(const std::string &text, const std::string &prefix);

} // namespace sysfs

#endif // SYSFS_H
