#ifndef LINUXSENSORS_H
#define LINUXSENSORS_H

#include <cstdint>
#include <string>
#include <vector>

#include "sysfs.h"

// One reading of the library and where its value comes from.
struct LibReading
{
    enum Source { File, CpuUsage, CpuInfoClock, MemUsed, MemAvailable, MemLoad, NetUp, NetDown, VramLoad };

    int classCode = 0;
    int sourceKind = 0;
    int subId = 0;
    std::string name;
    std::string unit;
    Source source = File;
    std::string path;  // File: the file read; VramLoad: the used-memory file
    sysfs::OpenFile file; // path, kept open
    double scale = 1;  // File: factor to the unit
    int index = 0;     // CpuInfoClock: the processor
    std::string key;   // NetUp, NetDown: the interface
    double total = 0;  // VramLoad: the memory size in bytes
    double value = 0;
};

struct LibDevice
{
    std::string name;
    std::vector<LibReading> readings;
    std::vector<int> byClass[9]; // reading indexes of each class code
    int continuation = -1;       // device of the same name holding more readings
};

// The machine's sensors under one root folder ("" for the real system).
class LinuxSensors
{
public:
    explicit LinuxSensors(const std::string &root);

    // Lists the devices and their readings; false when /proc/stat is missing.
    bool scan();
    // Takes a new snapshot of every value; the clocks of /proc/cpuinfo at
    // most once a second (the kernel makes that file anew for every core).
    void refresh();

    // The files a refresh reads: whole texts and single values on every
    // call, and texts at most once a second.
    struct Files
    {
        std::vector<std::string> texts;
        std::vector<std::string> values;
        std::vector<std::string> textsEverySecond;
    };
    Files files() const;

    const std::vector<LibDevice> &devices() const { return deviceList; }
    // The index-th reading of a class of a device, or null.
    const LibReading *reading(int device, int classCode, int index) const;

private:
    struct CpuTimes
    {
        uint64_t busy = 0;
        uint64_t total = 0;
    };
    struct NetBytes
    {
        uint64_t received = 0;
        uint64_t sent = 0;
    };

    void scanCpus();
    void scanMemory();
    void scanGpus();
    void scanHwmon();
    void scanNetwork();
    enum class Chip { Board, Cpu, Drive, Gpu };
    void addHwmonChip(const std::string &dir, int device, Chip chip);
    int addDevice(const std::string &name);
    void add(int device, const LibReading &reading);

    bool readCpuTimes(CpuTimes &times);
    std::vector<std::pair<std::string, NetBytes>> readNetBytes();

    std::string root;
    std::vector<LibDevice> deviceList;
    std::vector<int> packageDevices; // device of each CPU package, in physical id order
    std::vector<int> packageIds;
    bool packageTemperature = false;
    // which shared files refresh() reads, set as readings are added
    bool readsUsage = false, readsCpuinfo = false, readsMemory = false, readsNetwork = false;

    sysfs::OpenFile statFile, cpuinfoFile, meminfoFile, netFile;
    CpuTimes lastCpu;
    std::vector<std::pair<std::string, NetBytes>> lastNet;
    double lastNetTime = -1;
    double lastCpuinfoTime = -1;
};

#endif // LINUXSENSORS_H
