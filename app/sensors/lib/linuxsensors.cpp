/*
 * Finds the hardware readings of a Linux system below a root folder and keeps their values
 * current. A scan builds the device list anew from procfs and sysfs, processors first because
 * hwmon chips are assigned to them, and notes which shared files the readings need. A refresh
 * takes one snapshot of each such file, then updates the readings from these or from their own
 * files; counters and times of the last pass are kept to work out usage and rates. Lookups go by
 * device, class and position within that class.
 */
#include "linuxsensors.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "drmcard.h"
#include "sysfs.h"

namespace {

// One value file of a hwmon chip: "temp3_input" gives type "temp", number 3.
struct HwmonInput
{
    std::string type;
    int number = 0;
    std::string path;
    std::string label;
};

std::vector<HwmonInput> hwmonInputs(const std::string &dir)
{
    static const char *const types[] = {"temp", "fan", "in", "curr", "power", "freq"};
    std::vector<HwmonInput> inputs;
    const std::vector<std::string> files = sysfs::list(dir);
    for (const std::string &file : files) {
        for (const char *type : types) {
            const size_t length = std::strlen(type);
            // The digit test keeps "intrusion0_alarm" from passing as type "in".
            if (file.compare(0, length, type) != 0 || file.size() <= length
                || !isdigit((unsigned char)file[length]))
                continue;
            // For "temp3_input" the parse starts after "temp", gives 3 and leaves "_input" as the
            // suffix. Limits such as "temp3_max" are refused by that suffix.
            char *end = nullptr;
            const long number = std::strtol(file.c_str() + length, &end, 10);
            const std::string suffix = end;
            const bool power = std::strcmp(type, "power") == 0;
            // a power chip may offer only the average
            if (suffix != "_input"
                && !(power && suffix == "_average"
                     && !sysfs::exists(dir + "/power" + std::to_string(number) + "_input")))
                continue;
            HwmonInput input;
            input.type = type;
            input.number = int(number);
            input.path = dir + "/" + file;
            input.label = sysfs::readLine(dir + "/" + type + std::to_string(number) + "_label");
            inputs.push_back(input);
        }
    }
    return inputs;
}

// Only text is lowered, so word must be given in lower case.
bool containsNoCase(std::string text, const char *word)
{
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text.find(word) != std::string::npos;
}

// A label wins over the made-up name: no label, "Fan" and 2 give "Fan #2".
std::string numbered(const std::string &label, const char *name, int number)
{
    return label.empty() ? std::string(name) + " #" + std::to_string(number) : label;
}

// This clock does not jump when the system time is set, so differences between two calls are true
// durations.
double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// "key : value" lines of /proc/cpuinfo and /proc/meminfo; the views point
// into the line.
bool splitField(std::string_view line, std::string_view &key, std::string_view &value)
{
    // Splits at the first colon, so a value may hold more of them. "MemTotal:  16384 kB" gives
    // "MemTotal" and "16384 kB".
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return false;
    key = trimmed(line.substr(0, colon));
    value = trimmed(line.substr(colon + 1));
    return true;
}

// A field's leading number (short texts: no allocation).
double numberOf(std::string_view value)
{
    // A view has no terminating zero, which atof needs, hence the copy. Parsing stops at the unit:
    // "16384 kB" gives 16384, and a text without a number gives 0.
    return std::atof(std::string(value.substr(0, 15)).c_str());
}

// Calls f with a view of each line, without copying the text.
template<typename F> void forEachLine(const std::string &text, F f)
{
    const std::string_view all(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        // A last line without a line break is passed on too; a closing line break adds no empty
        // line.
        if (end == std::string_view::npos)
            end = all.size();
        f(all.substr(start, end - start));
        start = end + 1;
    }
}

// The result is indexed by processor number, not by order of appearance. With processors 0 and 2
// listed it has three entries, and entry 1 stays 0.
std::vector<double> cpuInfoClocks(const std::string &cpuinfo)
{
    std::vector<double> clocks;
    int processor = -1;
    forEachLine(cpuinfo, [&](std::string_view line) {
        std::string_view key, value;
        if (!splitField(line, key, value))
            return;
        if (key == "processor")
            processor = int(numberOf(value));
        else if (key == "cpu MHz" && processor >= 0) {
            if (clocks.size() <= size_t(processor))
                clocks.resize(size_t(processor) + 1);
            clocks[size_t(processor)] = numberOf(value);
        }
    });
    return clocks;
}

} // namespace

// The root is put in front of absolute paths: an empty one reads the running system, a folder
// reads a tree laid out like it.
LinuxSensors::LinuxSensors(const std::string &root)
    : root(root)
{
}

// Starts from nothing, so device numbers and reading pointers from an earlier scan are no longer
// valid. Fails, with an empty device list, only when the processor times cannot be read.
bool LinuxSensors::scan()
{
    deviceList.clear();
    packageDevices.clear();
    packageIds.clear();
    packageTemperature = false;
    readsUsage = readsCpuinfo = readsMemory = readsNetwork = false;
    // With zero as the last snapshot, the first refresh gives the average usage since the system
    // started.
    lastCpu = CpuTimes();
    lastNet.clear();
    // A negative time stands for "no earlier pass".
    lastNetTime = -1;
    lastCpuinfoTime = -1;
    CpuTimes times;
    if (!readCpuTimes(times))
        return false;
    // Must come before scanHwmon, which puts processor chips on the devices made here and needs at
    // least one.
    scanCpus();
    scanMemory();
    scanGpus();
    scanHwmon();
    scanNetwork();
    return true;
}

// Makes names unique and returns the position in deviceList. Three devices called "nvme" become
// "nvme", "nvme #2" and "nvme #3".
int LinuxSensors::addDevice(const std::string &name)
{
    std::string unique = name;
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(deviceList.begin(), deviceList.end(),
                                       [&](const LibDevice &d) { return d.name == unique; });
        if (!taken)
            break;
        // Built from the plain name each time, so that suffixes do not pile up.
        unique = name + " #" + std::to_string(n);
    }
    deviceList.push_back(LibDevice());
    deviceList.back().name = unique;
    return int(deviceList.size()) - 1;
}

// A reader asks for at most 32 readings of a class per device: more (the
// clocks of a large processor) go to a device of the same name.
void LinuxSensors::add(int device, const LibReading &reading)
{
    const size_t readingsPerClass = 32;
    // Follows the chain of continuations until one has room: the 33rd clock goes to the first
    // continuation, the 65th to the second.
    while (deviceList[size_t(device)].byClass[reading.classCode].size() >= readingsPerClass) {
        if (deviceList[size_t(device)].continuation < 0) {
            LibDevice more;
            more.name = deviceList[size_t(device)].name;
            // Growing the list may move its elements, so they are reached by index throughout the
            // loop and a reference is taken only after it.
            deviceList.push_back(more);
            deviceList[size_t(device)].continuation = int(deviceList.size()) - 1;
        }
        device = deviceList[size_t(device)].continuation;
    }
    // These flags let refresh and files leave out shared files that no reading needs.
    readsUsage |= reading.source == LibReading::CpuUsage;
    readsCpuinfo |= reading.source == LibReading::CpuInfoClock;
    readsMemory |= reading.source == LibReading::MemUsed || reading.source == LibReading::MemAvailable
                   || reading.source == LibReading::MemLoad;
    readsNetwork |= reading.source == LibReading::NetUp || reading.source == LibReading::NetDown;
    LibDevice &d = deviceList[size_t(device)];
    // byClass holds positions in readings, so the position is noted before the reading is
    // appended.
    d.byClass[reading.classCode].push_back(int(d.readings.size()));
    d.readings.push_back(reading);
}

// Gives null for a device, class or index out of range. The pointer leads into the device list:
// refresh changes the value behind it, and a new scan makes it invalid.
const LibReading *LinuxSensors::reading(int device, int classCode, int index) const
{
    if (device < 0 || size_t(device) >= deviceList.size() || classCode < 0 || classCode > 8
        || index < 0)
        return nullptr;
    const LibDevice &d = deviceList[size_t(device)];
    const std::vector<int> &indexes = d.byClass[classCode];
    return size_t(index) < indexes.size() ? &d.readings[size_t(indexes[size_t(index)])] : nullptr;
}

void LinuxSensors::scanCpus()
{
    std::string cpuinfo;
    sysfs::readText(root + "/proc/cpuinfo", cpuinfo);
    std::string model;
    std::vector<std::pair<int, int>> processors; // processor, physical id
    forEachLine(cpuinfo, [&](std::string_view line) {
        std::string_view key, value;
        if (!splitField(line, key, value))
            return;
        // A "processor" line opens a new block, and the "physical id" that follows belongs to it.
        // Without such a line the processor counts as part of package 0.
        if (key == "processor")
            processors.push_back({int(numberOf(value)), 0});
        else if (key == "physical id" && !processors.empty())
            processors.back().second = int(numberOf(value));
        else if (model.empty() && (key == "model name" || key == "Hardware"))
            model = std::string(value);
    });
    if (model.empty())
        model = "Processor";
    for (const auto &p : processors) {
        if (std::find(packageIds.begin(), packageIds.end(), p.second) == packageIds.end())
            packageIds.push_back(p.second);
    }
    // Devices are numbered by position in the sorted ids, not by the id itself: ids 0 and 3 give
    // "#0" and "#1".
    std::sort(packageIds.begin(), packageIds.end());
    // Keeps at least one package even when no processor was listed; scanHwmon subtracts 1 from the
    // number of package devices.
    if (packageIds.empty())
        packageIds.push_back(0);

    for (size_t k = 0; k < packageIds.size(); ++k) {
        const int device =
            addDevice(packageIds.size() == 1 ? model : model + " #" + std::to_string(k));
        packageDevices.push_back(device);
        // The usage covers all processors together, so it is given once, on the first package.
        if (k == 0) {
            LibReading usage;
            usage.classCode = 7;
            usage.sourceKind = 11;
            usage.subId = 100;
            usage.name = "Total CPU Usage";
            usage.unit = "%";
            usage.source = LibReading::CpuUsage;
            add(device, usage);
        }
        for (const auto &p : processors) {
            if (p.second != packageIds[k])
                continue;
            LibReading clock;
            clock.classCode = 6;
            clock.sourceKind = 11;
            clock.subId = p.first;
            clock.name = "Core #" + std::to_string(p.first) + " Clock";
            clock.unit = "MHz";
            clock.path = root + "/sys/devices/system/cpu/cpu" + std::to_string(p.first)
                         + "/cpufreq/scaling_cur_freq";
            // The file holds kHz: 3600000 becomes 3600 MHz.
            clock.scale = 0.001;
            // Without cpufreq the clock is taken from /proc/cpuinfo by processor number, already
            // in MHz, and path and scale are not used.
            if (!sysfs::exists(clock.path)) {
                clock.source = LibReading::CpuInfoClock;
                clock.index = p.first;
            }
            add(device, clock);
        }
    }
}

// Sets no paths, as refresh works out all three values from one snapshot of /proc/meminfo. The
// quick sensor rules in fastsensor.cpp look for these names with class 8 and source 10, so they
// have to change together.
void LinuxSensors::scanMemory()
{
    const int device = addDevice("Memory");
    const std::pair<const char *, LibReading::Source> rows[] = {
        {"Physical Memory Used", LibReading::MemUsed},
        {"Physical Memory Available", LibReading::MemAvailable},
        {"Physical Memory Load", LibReading::MemLoad}};
    for (const auto &row : rows) {
        LibReading r;
        r.classCode = 8;
        r.sourceKind = 10;
        r.name = row.first;
        r.unit = row.second == LibReading::MemLoad ? "%" : "MB";
        r.source = row.second;
        add(device, r);
    }
}

void LinuxSensors::scanGpus()
{
    for (const DrmCard &card : drmCards(root)) {
        const int device = addDevice(card.description);
        // Read first, so that the clock test below sees a clock the chip already offers and no
        // second one is added.
        if (!card.hwmonDir.empty())
            addHwmonChip(card.hwmonDir, device, Chip::Gpu);
        const std::vector<int> &clocks = deviceList[size_t(device)].byClass[6];
        const bool hasClock = std::any_of(clocks.begin(), clocks.end(), [&](int i) {
            return deviceList[size_t(device)].readings[size_t(i)].subId == 101;
        });

        LibReading r;
        r.sourceKind = 13;
        // Cuts off "/device": ".../card0/device" becomes ".../card0", where the clock files lie.
        const std::string cardDir = card.deviceDir.substr(0, card.deviceDir.rfind('/'));
        // The first file that exists is used, and the break keeps the card to one such clock.
        for (const char *file : {"/gt_cur_freq_mhz", "/gt/gt0/rps_cur_freq_mhz"}) {
            if (!hasClock && sysfs::exists(cardDir + file)) {
                r.classCode = 6;
                r.subId = 101;
                r.name = "GPU Clock";
                r.unit = "MHz";
                r.path = cardDir + file;
                add(device, r);
                break;
            }
        }
        // r is reused from block to block and copied by add, so each block has to set the fields
        // in which it differs from the one before.
        if (sysfs::exists(card.deviceDir + "/gpu_busy_percent")) {
            r.classCode = 7;
            r.subId = 101;
            r.name = "GPU Core Load";
            r.unit = "%";
            r.path = card.deviceDir + "/gpu_busy_percent";
            add(device, r);
        }
        const std::string vramUsed = card.deviceDir + "/mem_info_vram_used";
        // The same file feeds two readings, a share of the total and an amount. The share needs a
        // total above 0 to divide by.
        if (card.vramBytes > 0 && sysfs::exists(vramUsed)) {
            r.classCode = 7;
            r.subId = 32;
            r.name = "GPU Memory Usage";
            r.unit = "%";
            r.source = LibReading::VramLoad;
            r.path = vramUsed;
            r.total = double(card.vramBytes);
            add(device, r);
            r.classCode = 8;
            r.subId = 0;
            r.name = "GPU Memory Used";
            r.unit = "MB";
            // Source and scale are changed back for a plain file in bytes: 2147483648 becomes 2048
            // MB.
            r.source = LibReading::File;
            r.scale = 1.0 / 1048576;
            add(device, r);
        }
    }
}

void LinuxSensors::scanHwmon()
{
    const std::string base = root + "/sys/class/hwmon/";
    size_t cpuChips = 0;
    for (const std::string &entry : sysfs::list(base)) {
        const std::string dir = base + entry;
        const std::string name = sysfs::readLine(dir + "/name");
        if (name == "amdgpu" || name == "radeon" || name == "nouveau" || name == "i915"
            || name == "xe")
            continue; // read with their graphics card
        if (name == "coretemp" || name == "k10temp" || name == "zenpower" || name == "cpu_thermal") {
            // Processor chips are first matched to packages in listing order; surplus chips go to
            // the last package.
            size_t package = std::min(cpuChips++, packageDevices.size() - 1);
            // coretemp tells its package
            for (const HwmonInput &in : hwmonInputs(dir)) {
                if (sysfs::startsWith(in.label, "Package id ")) {
                    // The number starts after the 11 characters of "Package id ". An id that
                    // /proc/cpuinfo did not list leaves the match by order in place.
                    const int id = std::atoi(in.label.c_str() + 11);
                    const auto it = std::find(packageIds.begin(), packageIds.end(), id);
                    if (it != packageIds.end())
                        package = size_t(it - packageIds.begin());
                }
            }
            addHwmonChip(dir, packageDevices[package], Chip::Cpu);
        } else if (name == "nvme" || name == "drivetemp") {
            std::string model = sysfs::readLine(dir + "/device/model");
            if (model.empty())
                model = name;
            addHwmonChip(dir, addDevice(model), Chip::Drive);
        } else {
            // A chip without a name is called after its folder, such as "hwmon3".
            addHwmonChip(dir, addDevice(name.empty() ? entry : name), Chip::Board);
        }
    }

    // Set by addHwmonChip. Going on would list the package temperature a second time.
    if (packageTemperature)
        return;
    // no driver of the processor itself: the package zone of the thermal framework
    size_t package = 0;
    const std::string thermal = root + "/sys/class/thermal/";
    for (const std::string &zone : sysfs::list(thermal)) {
        // Zones of this type are given to the packages in listing order, and zones beyond the
        // number of packages are ignored.
        if (package >= packageDevices.size()
            || sysfs::readLine(thermal + zone + "/type") != "x86_pkg_temp")
            continue;
        LibReading r;
        r.classCode = 1;
        r.sourceKind = 11;
        r.subId = 10;
        r.name = "CPU Package";
        r.unit = "°C";
        r.path = thermal + zone + "/temp";
        // Thermal zones give thousandths of a degree: 45000 becomes 45 °C.
        r.scale = 0.001;
        add(packageDevices[package++], r);
    }
}

// Turns the inputs of one chip into readings of the device. Class, unit and scale follow from the
// input type; source kind, sub id and name follow from the role of the chip. An input left without
// a name is not added.
void LinuxSensors::addHwmonChip(const std::string &dir, int device, Chip chip)
{
    int driveTemperatures = 0;
    bool gpuTemperature = false;
    const std::vector<HwmonInput> inputs = hwmonInputs(dir);
    // a chip that reports a die temperature has its control temperature offset
    const bool hasTdie = std::any_of(inputs.begin(), inputs.end(),
                                     [](const HwmonInput &in) { return in.label == "Tdie"; });
    for (const HwmonInput &in : inputs) {
        LibReading r;
        r.path = in.path;
        const bool temp = in.type == "temp", fan = in.type == "fan", volt = in.type == "in",
                   curr = in.type == "curr", power = in.type == "power", freq = in.type == "freq";
        r.classCode = temp ? 1 : fan ? 3 : power ? 5 : freq ? 6 : 8;
        r.unit = temp ? "°C" : fan ? "RPM" : volt ? "V" : curr ? "A" : power ? "W" : "MHz";
        // hwmon gives temperatures, voltages and currents in thousandths, power in microwatts and
        // clocks in Hz. So 12050 becomes 12.05 V, 65000000 becomes 65 W and 1800000000 becomes
        // 1800 MHz; fan speeds are taken as they are.
        r.scale = temp || volt || curr ? 0.001 : power || freq ? 1e-6 : 1;
        switch (chip) {
        case Chip::Board:
            r.sourceKind = 10;
            // Source 12 with sub id 14 is what the "cpu fan" quick sensor asks for first, so a fan
            // labelled for the processor is preferred to other board fans.
            if (fan && (containsNoCase(in.label, "cpu") || containsNoCase(in.label, "processor"))) {
                r.sourceKind = 12;
                r.subId = 14;
            }
            r.name = numbered(in.label, temp ? "Temperature" : fan ? "Fan" : volt ? "Voltage"
                                        : curr ? "Current" : power ? "Power" : "Clock",
                              in.number);
            break;
        case Chip::Cpu:
            r.sourceKind = 11;
            r.subId = 100;
            if (temp) {
                // Picks the reading that stands for the whole processor. With both "Tctl" and
                // "Tdie" present only "Tdie" counts; without labels only temperature 1 does.
                const bool package = sysfs::startsWith(in.label, "Package id ")
                                     || in.label == "Tdie" || (in.label == "Tctl" && !hasTdie)
                                     || (in.label.empty() && in.number == 1);
                if (package) {
                    r.subId = 10;
                    r.name = "CPU Package";
                    packageTemperature = true;
                } else if (sysfs::startsWith(in.label, "Core ")) {
                    // "Core 3" becomes "CPU Core #3".
                    r.name = "CPU Core #" + in.label.substr(5);
                } else if (!in.label.empty() && in.label != "Tctl") {
                    r.name = "CPU " + in.label;
                }
            } else if (power) {
                r.name = numbered(in.label, "CPU Power", in.number);
            } else if (fan) {
                r.name = numbered(in.label, "CPU Fan", in.number);
            }
            // Still unnamed here, and so dropped, are "Tctl" beside "Tdie", further unlabelled
            // temperatures, and voltages, currents and clocks.
            break;
        case Chip::Drive:
            r.sourceKind = 15;
            if (temp) {
                // The first temperature has no number whatever its input is called; inputs 1 and 2
                // give "Temperature" and "Temperature #2". Other input types of a drive stay
                // unnamed and are dropped.
                r.name = driveTemperatures++ == 0 ? std::string("Temperature")
                                                  : "Temperature #" + std::to_string(in.number);
            }
            break;
        case Chip::Gpu:
            r.sourceKind = 13;
            if (temp) {
                // The flag gives sub id 10, which the "gpu temperature" quick sensor tries first,
                // to one reading at most. A second unlabelled temperature falls through to sub id
                // 13 and a numbered name.
                if ((in.label.empty() || in.label == "edge") && !gpuTemperature) {
                    r.subId = 10;
                    r.name = "GPU Temperature";
                    gpuTemperature = true;
                } else if (in.label == "junction") {
                    r.subId = 11;
                    r.name = "GPU Hot Spot";
                } else if (in.label == "mem") {
                    r.subId = 12;
                    r.name = "GPU Memory Temperature";
                } else {
                    r.subId = 13;
                    r.name = numbered(in.label, "GPU Temperature", in.number);
                }
            } else if (freq) {
                // A clock not labelled "mclk" counts as the core clock; scanGpus looks for its sub
                // id 101 before adding one of its own.
                r.subId = in.label == "mclk" ? 32 : 101;
                r.name = in.label == "mclk" ? "GPU Memory Clock" : "GPU Clock";
            } else if (power) {
                r.subId = 101;
                r.name = "GPU Power";
            } else if (fan) {
                r.name = "GPU Fan";
            } else {
                r.name = numbered(in.label, volt ? "GPU Voltage" : "GPU Current", in.number);
            }
            break;
        }
        if (!r.name.empty())
            add(device, r);
    }
}

void LinuxSensors::scanNetwork()
{
    // adapters of real hardware first, so the first one listed is a sound default
    auto interfaces = readNetBytes();
    // The stable form keeps the order of /proc/net/dev within both groups. Virtual interfaces have
    // no "device" entry and come last.
    std::stable_partition(interfaces.begin(), interfaces.end(), [&](const auto &iface) {
        return sysfs::exists(root + "/sys/class/net/" + iface.first + "/device");
    });
    for (const auto &iface : interfaces) {
        // deviceNameLists in fastsensor.cpp recognises adapters by the "Network:" prefix and
        // strips it.
        const int device = addDevice("Network: " + iface.first);
        LibReading r;
        r.classCode = 8;
        r.sourceKind = 16;
        r.unit = "KB/s";
        // refresh finds the counters by this name, so a changed order of interfaces does no harm.
        r.key = iface.first;
        r.name = "Current UP rate";
        r.source = LibReading::NetUp;
        add(device, r);
        r.name = "Current DL rate";
        r.source = LibReading::NetDown;
        add(device, r);
    }
}

bool LinuxSensors::readCpuTimes(CpuTimes &times)
{
    std::string stat;
    // The space matters: "cpu " is the sum over all processors, while "cpu0" and the like are
    // single ones.
    if (!statFile.readText(root + "/proc/stat", stat) || !sysfs::startsWith(stat, "cpu "))
        return false;
    // user nice system idle iowait irq softirq steal
    uint64_t fields[8] = {};
    const char *p = stat.c_str() + 4;
    for (uint64_t &field : fields) {
        char *end = nullptr;
        // When the line has fewer numbers, strtoull meets the next line's "cpu0", converts nothing
        // and stays there, so the remaining fields become 0.
        field = std::strtoull(p, &end, 10);
        p = end;
    }
    times.total = 0;
    for (uint64_t field : fields)
        times.total += field;
    // Fields 3 and 4 are idle and iowait. With user 100, system 50, idle 800 and iowait 50 the
    // total is 1000 and busy is 150.
    times.busy = times.total - fields[3] - fields[4];
    return true;
}

std::vector<std::pair<std::string, LinuxSensors::NetBytes>> LinuxSensors::readNetBytes()
{
    std::vector<std::pair<std::string, NetBytes>> interfaces;
    std::string text;
    if (!netFile.readText(root + "/proc/net/dev", text))
        return interfaces;
    forEachLine(text, [&](std::string_view view) {
        // Copied because strtoull needs a terminating zero, which a view into the text lacks.
        const std::string line(view);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            return;
        const std::string name = sysfs::trim(line.substr(0, colon));
        if (name == "lo" || name.find('|') != std::string::npos)
            return;
        // received bytes, then 7 more receive fields, then sent bytes
        NetBytes bytes;
        // Parsing starts right after the colon, so it also works when no space precedes the first
        // number.
        const char *p = line.c_str() + colon + 1;
        char *end = nullptr;
        for (int field = 0; field < 9; ++field) {
            const uint64_t value = std::strtoull(p, &end, 10);
            p = end;
            if (field == 0)
                bytes.received = value;
            else if (field == 8)
                bytes.sent = value;
        }
        interfaces.push_back({name, bytes});
    });
    return interfaces;
}

// Takes the shared snapshots first and hands out values afterwards, so readings from the same file
// agree with each other within a pass.
void LinuxSensors::refresh()
{
    double cpuUsage = 0;
    if (readsUsage) {
        // If the total grew by 200 since the last pass and busy time by 50, the usage is 25 %.
        // Without growth or a readable file it is 0.
        CpuTimes now;
        if (readCpuTimes(now)) {
            // iowait can go backwards between two snapshots, so busy time can
            // grow by more than the total
            if (now.total > lastCpu.total && now.busy >= lastCpu.busy)
                cpuUsage = std::min(100.0, 100.0 * double(now.busy - lastCpu.busy)
                                               / double(now.total - lastCpu.total));
            // Stored even when no usage could be worked out, so the next pass compares with the
            // newest snapshot.
            lastCpu = now;
        }
    }

    std::vector<double> clocks;
    // a little early, so that passes every 200 ms take it every fifth time
    const double clockPeriod = 0.95;
    // One time serves both the clock period and the network rates.
    const double now = monotonicSeconds();
    const bool clocksDue = readsCpuinfo && (lastCpuinfoTime < 0 || now - lastCpuinfoTime >= clockPeriod);
    if (clocksDue) {
        lastCpuinfoTime = now;
        std::string text;
        cpuinfoFile.readText(root + "/proc/cpuinfo", text);
        clocks = cpuInfoClocks(text);
    }

    double memTotal = 0, memAvailable = 0;
    if (readsMemory) {
        std::string text;
        meminfoFile.readText(root + "/proc/meminfo", text);
        // Needed when the kernel gives no "MemAvailable": free memory, buffers and page cache
        // together then stand in for it.
        double memFree = 0, cached = 0;
        bool hasAvailable = false;
        forEachLine(text, [&](std::string_view line) {
            std::string_view key, value;
            if (!splitField(line, key, value))
                return;
            // The values are in KiB, hence the divisions by 1024 further down.
            const double kib = numberOf(value);
            if (key == "MemTotal")
                memTotal = kib;
            else if (key == "MemAvailable") {
                memAvailable = kib;
                hasAvailable = true;
            } else if (key == "MemFree" || key == "Buffers")
                memFree += kib;
            else if (key == "Cached")
                cached = kib;
        });
        if (!hasAvailable)
            memAvailable = memFree + cached;
    }

    std::vector<std::pair<std::string, NetBytes>> net;
    double elapsed = 0;
    if (readsNetwork) {
        net = readNetBytes();
        // On the first pass after a scan there is nothing to compare with; 0 makes the rates 0.
        elapsed = lastNetTime < 0 ? 0 : now - lastNetTime;
        lastNetTime = now;
    }
    auto rate = [&](const std::string &iface, bool sent) {
        const auto find = [&](const std::vector<std::pair<std::string, NetBytes>> &list) {
            return std::find_if(list.begin(), list.end(),
                                [&](const std::pair<std::string, NetBytes> &e) { return e.first == iface; });
        };
        const auto current = find(net), before = find(lastNet);
        // An interface that has just appeared or gone has no pair of counters, and its rate is 0.
        if (elapsed <= 0 || current == net.end() || before == lastNet.end())
            return 0.0;
        const uint64_t a = sent ? before->second.sent : before->second.received;
        const uint64_t b = sent ? current->second.sent : current->second.received;
        // A counter that was reset would make the unsigned difference huge, so it counts as 0.
        // Otherwise 2097152 more bytes in 2 seconds give 1024 KB/s.
        return b >= a ? double(b - a) / 1024.0 / elapsed : 0.0;
    };

    for (LibDevice &d : deviceList) {
        for (LibReading &r : d.readings) {
            double value = 0;
            switch (r.source) {
            case LibReading::File:
                // When the read fails, the value of the last pass stays.
                if (r.file.readNumber(r.path, value))
                    r.value = value * r.scale;
                break;
            case LibReading::CpuUsage:
                r.value = cpuUsage;
                break;
            case LibReading::CpuInfoClock:
                // Between two reads of the file the last clock stays; a processor missing from a
                // fresh read gets 0.
                if (clocksDue)
                    r.value = size_t(r.index) < clocks.size() ? clocks[size_t(r.index)] : 0;
                break;
            case LibReading::MemUsed:
                // With 16777216 KiB in total and 8388608 available, 8192 MB are used and the load
                // is 50 %.
                r.value = (memTotal - memAvailable) / 1024;
                break;
            case LibReading::MemAvailable:
                r.value = memAvailable / 1024;
                break;
            case LibReading::MemLoad:
                r.value = memTotal > 0 ? 100 * (memTotal - memAvailable) / memTotal : 0;
                break;
            case LibReading::NetUp:
            case LibReading::NetDown:
                r.value = rate(r.key, r.source == LibReading::NetUp);
                break;
            case LibReading::VramLoad:
                if (r.file.readNumber(r.path, value))
                    r.value = r.total > 0 ? 100 * value / r.total : 0;
                break;
            }
        }
    }
    // Replaced only after the loop, because rate still compares with the old counters there.
    if (readsNetwork)
        lastNet = net;
}

// Follows the same flags and sources as refresh, so the two must be changed together. A path can
// appear twice in values, as with the two video memory readings.
LinuxSensors::Files LinuxSensors::files() const
{
    Files files;
    if (readsUsage)
        files.texts.push_back(root + "/proc/stat");
    if (readsMemory)
        files.texts.push_back(root + "/proc/meminfo");
    if (readsNetwork)
        files.texts.push_back(root + "/proc/net/dev");
    for (const LibDevice &d : deviceList) {
        for (const LibReading &r : d.readings) {
            if (r.source == LibReading::File || r.source == LibReading::VramLoad)
                files.values.push_back(r.path);
        }
    }
    // Listed apart because refresh reads this file about once a second, not on each pass.
    if (readsCpuinfo)
        files.textsEverySecond.push_back(root + "/proc/cpuinfo");
    return files;
}
