/*
 * Maps quick sensor names to readings of sensorList and works out the choice lists and positions
 * that go with a reading. A name leads to a table row whose rules are tried in order until a
 * reading matches. For an index, fastSensorClassOf resolves the name this way and hands the
 * reading's names to fastSensorIndexOf, which rebuilds the lists from class to device to reading.
 * The shared catalogue lists are read here and not changed.
 */
#include "fastsensor.h"

namespace {

// Names the entry of defaultDeviceNames that a device name must contain; AnyDevice sets no such
// condition.
enum DefaultDevice { AnyDevice, DefaultGpu, DefaultDisk, DefaultNetwork };

// One way of finding a quick sensor; -1 and null mean "any".
struct Rule
{
    // Has no "any" value: it is compared in each case.
    int classCode;
    int sourceKind;
    int subId;
    const char *deviceStarts;
    const char *readingStarts;
    const char *readingContains;
    DefaultDevice device;
};

struct QuickSensor
{
    const char *name;
    // Must equal the text sensorClassNames holds for the class code of the rules, since
    // fastSensorIndexOf searches the class list for it.
    const char *className;
    // In order of preference; a later rule counts only when no reading in the whole list meets an
    // earlier one.
    QList<Rule> rules;
};

const QList<QuickSensor> &quickSensors()
{
    // Built on the first call and kept, so pointers to its rows stay valid. The names have to
    // match those in sensorItemNames, or an index would resolve to nothing.
    static const QList<QuickSensor> table = {
        {"cpu temperature", "Temperature", {{1, 11, 10, nullptr, nullptr, nullptr, AnyDevice}}},
        {"cpu clock", "Frequency", {{6, -1, -1, nullptr, "Core Clock", nullptr, AnyDevice}}},
        {"cpu usage", "Usage", {{7, 11, -1, nullptr, "Total CPU Usage", nullptr, AnyDevice}}},
        {"cpu fan", "Fan",
         {{3, 12, 14, nullptr, nullptr, nullptr, AnyDevice},
          {3, 10, 0, nullptr, nullptr, nullptr, AnyDevice}}},
        {"gpu temperature", "Temperature",
         {{1, 13, 10, nullptr, nullptr, nullptr, DefaultGpu},
          {1, 11, 101, nullptr, nullptr, nullptr, DefaultGpu},
          {1, 13, 101, nullptr, nullptr, nullptr, DefaultGpu}}},
        {"gpu clock", "Frequency",
         {{6, 13, 101, nullptr, nullptr, nullptr, DefaultGpu},
          {6, 11, 101, nullptr, nullptr, nullptr, DefaultGpu}}},
        {"gpu usage", "Usage", {{7, 13, 101, nullptr, nullptr, nullptr, DefaultGpu}}},
        {"gpu memory clock", "Frequency", {{6, 13, 32, nullptr, nullptr, nullptr, DefaultGpu}}},
        {"gpu memory usage", "Usage", {{7, 13, 32, nullptr, nullptr, nullptr, DefaultGpu}}},
        {"ram used", "Other", {{8, 10, -1, nullptr, "Physical Memory Used", nullptr, AnyDevice}}},
        {"ram available", "Other",
         {{8, 10, -1, nullptr, "Physical Memory Available", nullptr, AnyDevice}}},
        {"ram usage", "Other", {{8, 10, -1, nullptr, "Physical Memory Load", nullptr, AnyDevice}}},
        {"disk temperature", "Temperature",
         {{1, 15, -1, nullptr, nullptr, "Temperature", DefaultDisk}}},
        {"disk total", "Other", {{8, -1, -1, "System", "Disk Total", nullptr, AnyDevice}}},
        {"disk used", "Other", {{8, -1, -1, "System", "Disk Used", nullptr, AnyDevice}}},
        {"disk available", "Other", {{8, -1, -1, "System", "Disk Available", nullptr, AnyDevice}}},
        {"disk usage", "Other", {{8, -1, -1, "System", "Disk Load", nullptr, AnyDevice}}},
        {"network upload", "Other",
         {{8, 16, -1, nullptr, "Current UP rate", nullptr, DefaultNetwork}}},
        {"network download", "Other",
         {{8, 16, -1, nullptr, "Current DL rate", nullptr, DefaultNetwork}}},
        {"sound volume", "Other", {{8, -1, -1, "System", "Sound Volume", nullptr, AnyDevice}}},
    };
    return table;
}

const QuickSensor *quickSensor(const QString &name)
{
    for (const QuickSensor &q : quickSensors()) {
        if (name == QLatin1String(q.name))
            return &q;
    }
    return nullptr;
}

// All conditions of the rule must hold together. The rule {1, 11, 10} without texts takes an entry
// of class 1, source 11 and sub id 10, whatever its names are.
bool matches(const Rule &rule, const SensorEntry &e)
{
    if (e.classCode != rule.classCode)
        return false;
    if (rule.sourceKind >= 0 && e.sourceKind != rule.sourceKind)
        return false;
    if (rule.subId >= 0 && e.subId != rule.subId)
        return false;
    if (rule.deviceStarts && !e.deviceName.startsWith(QLatin1String(rule.deviceStarts)))
        return false;
    if (rule.readingStarts && !e.readingName.startsWith(QLatin1String(rule.readingStarts)))
        return false;
    if (rule.readingContains && !e.readingName.contains(QLatin1String(rule.readingContains)))
        return false;
    // The default name may be just a part of the device name, as with network adapters, whose
    // device names carry a prefix. An empty default name is contained in every text and so accepts
    // any device.
    switch (rule.device) {
    case DefaultGpu:
        return e.deviceName.contains(defaultDeviceNames.gpu);
    case DefaultDisk:
        return e.deviceName.contains(defaultDeviceNames.disk);
    case DefaultNetwork:
        return e.deviceName.contains(defaultDeviceNames.network);
    case AnyDevice:
        break;
    }
    return true;
}

// Keeps the order of first appearance, on which the positions handed out below rest.
void appendOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list.append(name);
}

QString classNameOf(const SensorEntry &e)
{
    return sensorClassNames.value(e.classCode);
}

// Nothing found is told as position 0, not -1, together with an empty unit.
void clearPositions(int *devicePos, int *classPos, int *readingPos, QString *unit)
{
    *devicePos = 0;
    *classPos = 0;
    *readingPos = 0;
    unit->clear();
}

} // namespace

// Names are added to what the lists already hold; nothing is cleared first.
void deviceNameLists(QStringList &network, QStringList &gpu, QStringList &disk, QStringList &)
{
    static const QString prefix = QStringLiteral("Network:");
    for (const SensorEntry &e : qAsConst(sensorList)) {
        if (e.deviceName.startsWith(prefix))
            appendOnce(network, QString(e.deviceName).remove(prefix).trimmed());
        if (e.sourceKind == SourceGpu)
            appendOnce(gpu, e.deviceName);
        if (e.sourceKind == SourceDrive)
            appendOnce(disk, e.deviceName);
    }
}

SensorEntry resolveFastSensor(const QString &name)
{
    if (const QuickSensor *q = quickSensor(name)) {
        // The rules form the outer loop: a reading at the end of sensorList that meets the first
        // rule wins over one at the start that meets the second.
        for (const Rule &rule : q->rules) {
            for (const SensorEntry &e : qAsConst(sensorList)) {
                if (matches(rule, e))
                    return e;
            }
        }
    }
    return SensorEntry();
}

bool fastSensorClassOf(const int *fastSensor, int *devicePos, int *classPos, int *readingPos,
                       QString *unit, QStringList &devices, QStringList &classes,
                       QStringList &readings, QStringList &units)
{
    // an index a theme file gives outside the table counts as none
    if (*fastSensor <= 0 || *fastSensor >= sensorItemNames.size())
        return false;
    // Index 0 is refused above like one outside the table, and the caller's lists and positions
    // then stay untouched.
    const QString name = sensorItemNames.at(*fastSensor);
    const SensorEntry entry = resolveFastSensor(name);
    if (entry.classCode == 0) {
        clearPositions(devicePos, classPos, readingPos, unit);
        return false;
    }
    // Not null here: a class code other than 0 can only come from a rule in this name's row.
    const QuickSensor *q = quickSensor(name);
    fastSensorIndexOf(QLatin1String(q->className), entry.deviceName, entry.readingName, fastSensor,
                      devicePos, classPos, readingPos, unit, devices, classes, readings, units);
    return true;
}

// Each list depends on the choice before it, so the order class, device, reading matters. An early
// return leaves the later lists as the caller passed them.
void fastSensorIndexOf(const QString &className, const QString &deviceName,
                       const QString &readingName, const int *, int *devicePos, int *classPos,
                       int *readingPos, QString *unit, QStringList &devices, QStringList &classes,
                       QStringList &readings, QStringList &units)
{
    classes.clear();
    for (const SensorEntry &e : qAsConst(sensorList))
        appendOnce(classes, classNameOf(e));

    if (!className.isEmpty()) {
        *classPos = classes.indexOf(className);
    } else if (*classPos >= classes.size()) {
        // a position a theme file gives outside the list counts as none
        *classPos = -1;
    }
    if (*classPos < 0) {
        clearPositions(devicePos, classPos, readingPos, unit);
        return;
    }
    const QString chosenClass = classes.at(*classPos);

    devices.clear();
    for (const SensorEntry &e : qAsConst(sensorList)) {
        if (classNameOf(e) == chosenClass)
            appendOnce(devices, e.deviceName);
    }
    *devicePos = deviceName.isEmpty() ? -1 : devices.indexOf(deviceName);
    // The device list is complete at this point, but readings and units keep their former content.
    if (*devicePos < 0) {
        *devicePos = 0;
        *readingPos = 0;
        unit->clear();
        return;
    }

    readings.clear();
    units.clear();
    for (const SensorEntry &e : qAsConst(sensorList)) {
        // Both lists grow in step, so one position serves for a reading and its unit.
        if (classNameOf(e) == chosenClass && e.deviceName == deviceName) {
            readings.append(e.readingName);
            units.append(e.unit);
        }
    }
    // Of several readings with the same name the first is taken.
    if (!readingName.isEmpty()) {
        *readingPos = readings.indexOf(readingName);
        if (*readingPos >= 0)
            *unit = units.at(*readingPos);
    } else if (*readingPos >= readings.size()) {
        *readingPos = -1;
    }
    if (*readingPos < 0) {
        *readingPos = 0;
        unit->clear();
    }
}
