/*
 * Fills the shared sensorList and keeps its values current. loadSensorLibrary first registers the
 * disk, volume and video memory entries, then what the sensor library reports, and last an average
 * core clock. From then on slotTick reads the library on every tick and the slower values on some
 * ticks. To avoid comparing names on each pass, library slots hold positions in sensorList;
 * addReading marks these as stale, and mapSlots must rebuild them before they are used. At the
 * end, the stored default device names are checked against the devices found.
 */
#include "sensoracquisition.h"

#include <QHash>

#include "app/logcategories.h"
#include "app/settings.h"
#include "fastsensor.h"
#include "systemvolume.h"

namespace {

// Only these classes are asked of the library; readings of other classes are never registered from
// it.
const int libraryClasses[] = {1, 3, 5, 6, 7, 8};
// Limit for each class of a device: indexes 0 to 31 are tried.
const int readingsPerDevice = 32;
const QString systemDevice = QStringLiteral("System");
const QString coreClock = QStringLiteral("Core Clock");
const QString soundVolume = QStringLiteral("Sound Volume");

// A record text's bytes, up to its NUL.
template<int N> QByteArray fieldBytes(const char (&field)[N])
{
    // The length is bounded by N, so a field filled to its last byte without a NUL is still read
    // within its bounds.
    return QByteArray(field, int(qstrnlen(field, N)));
}

// Whether the entry is of the class and its reading name holds both words
// (any letter case) and not the excluded one; an empty second or excluded
// word is left out.
bool sensorMatches(const SensorEntry &e, int classCode, const QString &first, const QString &second,
                   const QString &excluded)
{
    return e.classCode == classCode && e.readingName.contains(first, Qt::CaseInsensitive)
           && (second.isEmpty() || e.readingName.contains(second, Qt::CaseInsensitive))
           && (excluded.isEmpty() || !e.readingName.contains(excluded, Qt::CaseInsensitive));
}

// The words of a core clock reading's name, and the one it lacks.
const QString coreWord = QStringLiteral("Core");
const QString clockWord = QStringLiteral("Clock");
const QString effectiveWord = QStringLiteral("Effective");

// A core clock reading; the average registered from them is one too.
bool isCoreClock(const SensorEntry &e)
{
    return sensorMatches(e, SensorClassFrequency, coreWord, clockWord, effectiveWord);
}

// Finds its entry by class and names, so the entry must already have been added; otherwise nothing
// changes.
void updateSystemValue(const QString &device, int classCode, const QString &reading,
                       const QString &unit, double value)
{
    updateSensorValue(makeReading(classCode, device, reading, unit, value));
}

} // namespace

// Decides whether a reading gets into sensorList. The class range and the skip list apply to every
// source, then each kind of source has its own rule; kinds not named in the switch pass.
bool acceptSensor(const SensorReading &reading)
{
    const int classCode = reading.classCode;
    if (classCode < 0 || classCode >= SensorClassCount)
        return false;
    const QString device = readingText(reading.deviceName);
    const QString name = readingText(reading.readingName);
    for (const auto &skip : sensorSkipList) {
        // Both texts are matched as case-sensitive parts of the names. An empty text is contained
        // in every name, so a pair with an empty second text skips the whole device.
        if (device.contains(skip.first) && name.contains(skip.second))
            return false;
    }
    switch (reading.sourceKind) {
    case SourceCpu:
        if (classCode == SensorClassOther)
            return false;
        if (classCode == SensorClassTemperature || classCode == SensorClassPower
            || classCode == SensorClassUsage) {
            // For these three classes a processor reports many readings, and only the listed sub
            // ids are kept. Its other classes, such as clocks, pass with any sub id.
            static const QList<int> subIds = {10, 100, 101, 102, 103, 109, 113};
            return subIds.contains(reading.subId);
        }
        return true;
    case SourceSuperIo:
        return classCode == SensorClassFan;
    case SourceDrive:
        return classCode == SensorClassTemperature;
    default:
        return true;
    }
}

void addSensor(const SensorReading &reading)
{
    if (acceptSensor(reading))
        sensorList.append(sensorEntryOf(reading));
}

void updateSensorValue(const SensorReading &reading)
{
    // runs for every reading of every polling pass: the unit is decoded
    // only when an entry matches
    const QString device = readingText(reading.deviceName);
    const QString name = readingText(reading.readingName);
    QString unit;
    bool unitRead = false;
    // Does not stop at the first match: entries that share class and names all receive the value.
    for (SensorEntry &e : sensorList) {
        if (e.classCode != reading.classCode || e.readingName != name || e.deviceName != device)
            continue;
        if (!unitRead) {
            unit = readingText(reading.unit);
            unitRead = true;
        }
        e.value = reading.value;
        e.unit = unit;
    }
}

// Returns copies in list order, so changing them leaves sensorList as it was.
QList<SensorEntry> findSensors(int classCode, const QString &first, const QString &second,
                               const QString &excluded)
{
    QList<SensorEntry> found;
    for (const SensorEntry &e : qAsConst(sensorList)) {
        if (sensorMatches(e, classCode, first, second, excluded))
            found.append(e);
    }
    return found;
}

// The library is a child of this object and is deleted with it. systemVolume may be null;
// updateSoundVolume then reports 0.
SensorAcquisition::SensorAcquisition(SystemVolume *systemVolume, QObject *parent)
    : QObject(parent)
    , library(new SensorLibrary(this))
    , systemVolume(systemVolume)
{
}

// Returns 1 when the library was loaded and 0 when not. The synthetic sensors are registered in
// both cases, so they work without the library.
int SensorAcquisition::loadSensorLibrary(const QString &libraryPath)
{
    addSyntheticSensors();
    if (!library->load(libraryPath))
        return 0;
    registerLibrary();

    // Looked up before the average is added, since its name "Core Clock" matches the same words.
    // The average goes under the device of the first core found, and mapSlots picks the device in
    // the same way to find it again.
    const QList<SensorEntry> cores = findSensors(SensorClassFrequency, coreWord, clockWord, effectiveWord);
    if (!cores.isEmpty()) {
        addReading(makeReading(SensorClassFrequency, cores.constFirst().deviceName, coreClock, "MHz"));
        updateCoreClock();
    }
    return 1;
}

void SensorAcquisition::addSyntheticSensors()
{
    for (const char *name : {"Disk Total", "Disk Used", "Disk Available"})
        addReading(makeReading(SensorClassOther, systemDevice, name, "GB"));
    addReading(makeReading(SensorClassOther, systemDevice, "Disk Load", "%"));
    // Must follow the additions above, as updating writes only to entries already in the list.
    updateDiskValues();

    addReading(makeReading(SensorClassOther, systemDevice, soundVolume, "%"));
    updateSoundVolume();

    for (const gpuAdapterInfo &adapter : probeGpuAdapters()) {
        const QPair<const char *, quint64> sizes[] = {
            {"DedicatedVideoMemory", adapter.dedicatedVideoMemory},
            {"SharedSystemMemory", adapter.sharedSystemMemory},
            {"DedicatedSystemMemory", adapter.dedicatedSystemMemory}};
        for (const auto &size : sizes) {
            // A memory kind the adapter reports as zero gets no entry.
            if (size.second == 0)
                continue;
            addReading(makeReading(SensorClassOther, adapter.description, size.first, "MB"));
            updateSystemValue(adapter.description, SensorClassOther, size.first, "MB",
                              double(size.second));
        }
    }
}

// Asks for every device, index and class, and remembers where each reading was found so that a
// refresh can ask for just those.
void SensorAcquisition::registerLibrary()
{
    librarySlots.clear();
    unmapSlots();
    const int devices = library->deviceCount();
    // Done before the first read, so the entries are registered with current values.
    library->refresh();
    qCDebug(lcSensors, "init buf");
    SensorReading reading;
    for (int device = 0; device < devices; ++device) {
        library->selectDevice(device);
        char name[256] = {};
        library->deviceName(device, name, int(sizeof name));
        for (int index = 0; index < readingsPerDevice; ++index) {
            // The class loop is the inner one, so the list holds index 0 of every class, then
            // index 1, and so on. Searches that take the first match depend on this order.
            for (int classCode : libraryClasses) {
                // cleared before every call, so nothing leaks from one class to the next
                std::memset(&reading, 0, sizeof reading);
                // Goes on rather than stopping, because one class may run out of readings before
                // another.
                if (!library->readReading(classCode, device, index, &reading) || !reading.valid)
                    continue;
                addReading(reading);
                // Kept even if acceptSensor refused the reading. Such a slot normally finds no
                // entry in mapSlots, and the refresh passes over it.
                LibrarySlot slot;
                slot.device = device;
                slot.index = index;
                slot.classCode = classCode;
                // Names are kept as raw bytes so that updateSlot can compare records without
                // decoding text on each pass.
                slot.deviceName = fieldBytes(reading.deviceName);
                slot.readingName = fieldBytes(reading.readingName);
                librarySlots.append(slot);
            }
        }
    }
}

void SensorAcquisition::addReading(const SensorReading &reading)
{
    addSensor(reading);
    unmapSlots();
}

// Call after any change to sensorList or librarySlots; the positions are rebuilt at the next use.
void SensorAcquisition::unmapSlots()
{
    slotsMapped = false;
}

// Turns names into positions in sensorList, for the library slots, the core clocks and their
// average, and the sound volume. One pass builds a hash, so each slot costs one lookup instead of
// a walk through the list.
void SensorAcquisition::mapSlots()
{
    using Key = QPair<int, QPair<QString, QString>>;
    QHash<Key, QVector<int>> byName;
    for (int i = 0; i < sensorList.size(); ++i) {
        const SensorEntry &e = sensorList.at(i);
        // Entries with the same class and names share one key, so a slot updates all of them.
        byName[{e.classCode, {e.deviceName, e.readingName}}].append(i);
    }
    for (LibrarySlot &slot : librarySlots) {
        slot.entries = byName.value({slot.classCode, {QString::fromUtf8(slot.deviceName),
                                                      QString::fromUtf8(slot.readingName)}});
    }

    // the library's cores only, not the average registered from them
    coreClockSources.clear();
    QString coreDevice;
    for (int i = 0; i < sensorList.size(); ++i) {
        const SensorEntry &e = sensorList.at(i);
        // The average matches the core clock words itself. If it were a source, each new average
        // would be mixed with the previous one.
        if (!isCoreClock(e) || (e.sourceKind == SourceSystem && e.readingName == coreClock))
            continue;
        if (coreClockSources.isEmpty())
            coreDevice = e.deviceName;
        coreClockSources.append(i);
    }
    coreClockEntries = byName.value({SensorClassFrequency, {coreDevice, coreClock}});
    soundVolumeEntries = byName.value({SensorClassOther, {systemDevice, soundVolume}});
    slotsMapped = true;
}

void SensorAcquisition::refreshSensorValues()
{
    if (!library->isLoaded())
        return;
    // Asked anew on each pass: slots whose device index is now beyond the count are skipped and
    // keep their last values.
    const int devices = library->deviceCount();
    library->refresh();
    if (!slotsMapped)
        mapSlots();
    SensorReading reading;
    int selected = -1;
    for (LibrarySlot &slot : librarySlots) {
        if (slot.entries.isEmpty() || slot.device >= devices)
            continue;
        // Slots were registered device by device, so each device is selected once per pass rather
        // than once per reading.
        if (slot.device != selected) {
            selected = slot.device;
            library->selectDevice(selected);
        }
        std::memset(&reading, 0, sizeof reading);
        // A failed or invalid reading leaves the entry's last value in place.
        if (library->readReading(slot.classCode, slot.device, slot.index, &reading) && reading.valid)
            updateSlot(slot, reading);
    }
}

void SensorAcquisition::updateSlot(LibrarySlot &slot, const SensorReading &reading)
{
    // a record that no longer names what the slot was registered with goes by its names
    if (reading.classCode != slot.classCode
        || std::strncmp(reading.deviceName, slot.deviceName.constData(), sizeof reading.deviceName) != 0
        || std::strncmp(reading.readingName, slot.readingName.constData(), sizeof reading.readingName) != 0) {
        // The device or index now delivers something else, so writing to the slot's positions
        // would put the value under the wrong name.
        updateSensorValue(reading);
        return;
    }
    // The unit is decoded only when its bytes change. unitText starts empty, so the first
    // non-empty unit is decoded on the first update.
    if (std::strncmp(reading.unit, slot.unitText.constData(), sizeof reading.unit) != 0) {
        slot.unitText = fieldBytes(reading.unit);
        slot.unit = readingText(reading.unit);
    }
    for (int i : qAsConst(slot.entries)) {
        SensorEntry &e = sensorList[i];
        e.value = reading.value;
        e.unit = slot.unit;
    }
}

// The positions must belong to the present sensorList, so callers run mapSlots first when
// slotsMapped is false.
void SensorAcquisition::setValues(const QVector<int> &entries, double value, const QString &unit)
{
    for (int i : entries) {
        SensorEntry &e = sensorList[i];
        e.value = value;
        e.unit = unit;
    }
}

void SensorAcquisition::updateCoreClock()
{
    if (!slotsMapped)
        mapSlots();
    // Without cores there is nothing to average, and the division below would be by zero.
    if (coreClockSources.isEmpty())
        return;
    double sum = 0;
    for (int i : qAsConst(coreClockSources))
        sum += sensorList.at(i).value;
    static const QString unit = QStringLiteral("MHz");
    // Cores at 3000 and 4000 MHz give 7000 / 2 = 3500 MHz.
    setValues(coreClockEntries, sum / coreClockSources.size(), unit);
}

void SensorAcquisition::updateSoundVolume()
{
    const int volume = systemVolume ? systemVolume->getVolume() : 0;
    if (!slotsMapped)
        mapSlots();
    static const QString unit = QStringLiteral("%");
    setValues(soundVolumeEntries, volume, unit);
}

// Goes by names rather than mapped positions, which costs a walk through the list for each value
// but happens rarely.
void SensorAcquisition::updateDiskValues()
{
    const diskTotals disks = probeDiskVolumes();
    updateSystemValue(systemDevice, SensorClassOther, "Disk Total", "GB", double(disks.total));
    updateSystemValue(systemDevice, SensorClassOther, "Disk Used", "GB", double(disks.used));
    updateSystemValue(systemDevice, SensorClassOther, "Disk Available", "GB",
                      double(disks.available));
    updateSystemValue(systemDevice, SensorClassOther, "Disk Load", "%", double(disks.load));
}

// Each counter counts ticks since its own work was last done, so the two intervals run
// independently.
void SensorAcquisition::slotTick()
{
    for (quint16 &counter : ticks)
        ++counter;
    // Comes before the average, so updateCoreClock sums the clocks read in this same tick.
    refreshSensorValues();
    // Counting comes before the test, so a counter reset to 0 reaches 5 on the fifth tick: this
    // part runs every 5 ticks.
    if (ticks[0] > 4) {
        ticks[0] = 0;
        updateCoreClock();
        updateSoundVolume();
    }
    // In the same way, the disks are probed every 300 ticks.
    if (ticks[1] > 299) {
        ticks[1] = 0;
        updateDiskValues();
    }
}

// Keeps each stored device name that is still present and replaces one that is gone with the first
// device of its list. With "A" stored and the list "B", "C", the name becomes "B".
void SensorAcquisition::chooseDefaultDevices()
{
    DefaultDeviceNames &names = defaultDeviceNames;
    readDefaultDeviceNames(names.network, names.gpu, names.disk, names.audio);

    QStringList networks, gpus, disks, audios;
    deviceNameLists(networks, gpus, disks, audios);
    // a list that is empty (hardware not reported this time) keeps the stored name
    for (auto pair : {qMakePair(&names.network, &networks), qMakePair(&names.gpu, &gpus),
                      qMakePair(&names.disk, &disks), qMakePair(&names.audio, &audios)}) {
        // The pairs hold pointers, so this writes straight into defaultDeviceNames.
        if (!pair.second->isEmpty() && !pair.second->contains(*pair.first))
            *pair.first = pair.second->first();
    }
    // stores only the names that changed
    writeDefaultDeviceNames(names.network, names.gpu, names.disk, names.audio);
}

QList<gpuAdapterInfo> SensorAcquisition::probeGpuAdapters() const
{
    return gpuAdapters();
}

diskTotals SensorAcquisition::probeDiskVolumes() const
{
    return diskVolumes();
}
