/*
 * Turns a theme's XML into the list of readings that its packets must carry. Each known widget
 * counts toward the limit, but only progress bars and numbers yield an entry. Its sensor elements
 * fill the entry, and a quick-sensor number is then translated into device, class and reading
 * names. The file variant deciphers the bytes and follows the same path.
 */
#include "themesensorlist.h"

#include <QDomDocument>
#include <QDomElement>

#include "app/sensors/fastsensor.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "widgets/widgetbase.h"

namespace {

const int kTypeProgressBar = 3;
const int kTypeNumber = 5;

// Child elements are taken in any order, unknown tags are skipped and a repeated tag overwrites
// the earlier value. A class name that is not in the list gives -1 from indexOf, and a
// quick-sensor text that is no number gives 0.
void readSensorElement(const QDomElement &sensor, SensorEntry &entry)
{
    for (QDomElement e = sensor.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString name = e.tagName();
        if (name == "fastSensor")
            entry.fastSensor = e.text().toInt();
        else if (name == "sensorTypeName")
            entry.classCode = sensorClassNames.indexOf(e.text());
        else if (name == "sensorName")
            entry.deviceName = e.text();
        else if (name == "readingName")
            entry.readingName = e.text();
    }
}

// Gives a quick-sensor entry the reading it stands for; false when none.
bool resolveQuickSensor(SensorEntry &entry)
{
    int devicePos = 0;
    int classPos = 0;
    int readingPos = 0;
    QString unit;
    QStringList devices;
    QStringList classes;
    QStringList readings;
    QStringList units;
    // a reading without a unit is still a reading
    if (!fastSensorClassOf(&entry.fastSensor, &devicePos, &classPos, &readingPos, &unit, devices,
                           classes, readings, units))
        return false;
    // A position outside its list gives an empty string instead of a failed access.
    entry.deviceName = devices.value(devicePos);
    entry.readingName = readings.value(readingPos);
    entry.classCode = sensorClassNames.indexOf(classes.value(classPos));
    return true;
}

} // namespace

QList<SensorEntry> themeSensorListOf(const QByteArray &themeXml, bool *widgetsLeftOut)
{
    if (widgetsLeftOut)
        *widgetsLeftOut = false;
    QList<SensorEntry> list;
    QDomDocument document;
    parseThemeXml(themeXml, document);
    // A document without a root element gives a null one, so the loop does not run and the list
    // stays empty.
    const QDomElement root = document.documentElement();
    int widgets = 0;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!isKnownWidgetElement(node.toElement()))
            continue;
        // Compares before counting: the first maxThemeWidgets known widgets pass, and the next one
        // sets the flag and ends the loop. Elements that are no known widget are not counted.
        if (widgets++ == maxThemeWidgets) {
            if (widgetsLeftOut)
                *widgetsLeftOut = true;
            break;
        }
        const QDomElement widget = node.toElement();
        const int type = widget.attribute("type").toInt();
        const uint id = widget.attribute("globalID").toUInt();

        SensorEntry entry;
        // Ids on the display are one higher than in the file and wrap at a byte: 0 becomes 1 and
        // 255 becomes 0.
        entry.packetId = quint8((id + 1) & 0xff);
        if (type != kTypeProgressBar && type != kTypeNumber)
            continue;
        // Several sensor elements write to the same entry, so the later ones win.
        for (QDomElement sensor = widget.firstChildElement("sensor"); !sensor.isNull();
             sensor = sensor.nextSiblingElement("sensor"))
            readSensorElement(sensor, entry);

        // With quick sensor 0 the names read from the file stand as they are.
        if (entry.fastSensor == 0 || resolveQuickSensor(entry))
            list.append(entry);
    }
    return list;
}

QList<SensorEntry> readThemeSensorList(const QString &path, bool *widgetsLeftOut)
{
    QByteArray bytes;
    readCipherFile(path, bytes);
    return themeSensorListOf(bytes, widgetsLeftOut);
}
