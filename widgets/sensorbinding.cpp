/*
 * Turns a binding's indexes into choice lists and a unit, and carries the choice to and from the
 * texts of a theme. readChild() has to see all children of a sensor element before resolve() runs,
 * as the quick sensor goes straight into the binding while the texts wait in a Stored. The type,
 * hardware and reading setters leave the lists alone; refreshSensorChoices() rebuilds them from
 * sensorList. Texts that do not match the readings at hand stay in unresolved, which
 * writeChildren() prefers, until a setter drops them.
 */
#include "sensorbinding.h"

#include "app/sensors/fastsensor.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"
#include "editor/propertybrowser.h"
#include "themedocument.h"
#include "widgetbase.h"

#include <QDomDocument>
#include <QCoreApplication>

// Each list is filtered by the choice above it, so types, hardware and readings are built in that
// order. An index past the end of its list is kept and leaves the lists below it empty.
void SensorBinding::refreshSensorChoices()
{
    // A negative index falls back to the first entry and takes the levels below with it, since
    // those counted within another list: type 2, hardware -1, reading 4 becomes 2, 0, 0.
    if (iSensorTypeName < 0) {
        iSensorTypeName = iSensorName = iReadingName = 0;
        readingUnits.clear();
    }
    if (iSensorName < 0) {
        iSensorName = iReadingName = 0;
        readingUnits.clear();
    }
    if (iReadingName < 0) {
        iReadingName = 0;
        readingUnits.clear();
    }
    const QList<SensorEntry> entries = sensorList;
    auto className = [](const SensorEntry& e) { return sensorClassNames.value(e.classCode); };

    sensorTypeNames.clear();
    for (const SensorEntry& e : entries) {
        const QString name = className(e);
        if (!sensorTypeNames.contains(name))
            sensorTypeNames.append(name);
    }
    const QString type = sensorTypeNames.value(iSensorTypeName);
    // An index past the end yields an empty text, which could also match an entry without a name,
    // so the size decides whether there is a choice.
    const bool typeValid = iSensorTypeName < sensorTypeNames.size();

    sensorNames.clear();
    for (const SensorEntry& e : entries) {
        if (typeValid && className(e) == type && !sensorNames.contains(e.deviceName))
            sensorNames.append(e.deviceName);
    }
    const QString device = sensorNames.value(iSensorName);
    const bool deviceValid = iSensorName < sensorNames.size();

    readingNames.clear();
    unitsList.clear();
    for (const SensorEntry& e : entries) {
        // Readings are not checked for duplicates as types and hardware are: readingNames and
        // unitsList must stay in step, so that one index serves both.
        if (typeValid && deviceValid && className(e) == type && e.deviceName == device) {
            readingNames.append(e.readingName);
            unitsList.append(e.unit);
        }
    }
    if (iReadingName < unitsList.size())
        readingUnits = unitsList.at(iReadingName);
}

bool SensorBinding::Stored::operator==(const Stored& other) const
{
    return typeName == other.typeName && sensorName == other.sensorName && readingName == other.readingName;
}

void SensorBinding::setTypeIndex(int v)
{
    // Texts left in unresolved would win over the new choice in writeChildren().
    unresolved.reset();
    iSensorTypeName = v;
    iFastSensor = iSensorName = iReadingName = 0;
}

void SensorBinding::setSensorIndex(int v)
{
    unresolved.reset();
    iSensorName = v;
    iFastSensor = iReadingName = 0;
}

void SensorBinding::setReadingIndex(int v)
{
    unresolved.reset();
    iReadingName = v;
    iFastSensor = 0;
}

void SensorBinding::setFastSensor(int v)
{
    unresolved.reset();
    iFastSensor = v;
    // The three indexes and the unit go in by address for the lookup to set, so none is reset to 0
    // here as in the other setters.
    fastSensorClassOf(&iFastSensor, &iSensorName, &iSensorTypeName, &iReadingName, &readingUnits,
                      sensorNames, sensorTypeNames, readingNames, unitsList);
}

void SensorBinding::writeChildren(QDomDocument* doc, QDomElement& sensor) const
{
    const Stored texts = unresolved.value_or(chosenEntries());
    sensor.appendChild(appendTextElement(doc, QStringLiteral("fastSensor"), QString::number(iFastSensor)));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("sensorTypeName"), texts.typeName));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("sensorName"), texts.sensorName));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("readingName"), texts.readingName));
}

bool SensorBinding::readChild(const QDomElement& child, Stored& stored)
{
    const QString name = child.tagName();
    if (name == QLatin1String("fastSensor")) {
        // Text that is no number reads as 0, which stands for no quick sensor.
        iFastSensor = intFromText(child.text());
        // an index outside the quick-sensor table counts as none
        if (iFastSensor < 0 || iFastSensor >= sensorItemNames.size())
            iFastSensor = 0;
    } else if (name == QLatin1String("sensorTypeName")) {
        stored.typeName = child.text();
    } else if (name == QLatin1String("sensorName")) {
        stored.sensorName = child.text();
    } else if (name == QLatin1String("readingName")) {
        stored.readingName = child.text();
    } else {
        return false;
    }
    return true;
}

void SensorBinding::resolve(const Stored& stored)
{
    unresolved.reset();
    // The quick sensor is tried ahead of the texts. A unit afterwards ends the search with nothing
    // unresolved; without one the texts are looked up.
    if (iFastSensor != 0) {
        fastSensorClassOf(&iFastSensor, &iSensorName, &iSensorTypeName, &iReadingName, &readingUnits,
                          sensorNames, sensorTypeNames, readingNames, unitsList);
        if (!readingUnits.isEmpty())
            return;
    }
    fastSensorIndexOf(stored.typeName, stored.sensorName, stored.readingName, &iFastSensor,
                      &iSensorName, &iSensorTypeName, &iReadingName, &readingUnits, sensorNames,
                      sensorTypeNames, readingNames, unitsList);
    // The check runs on a copy, because a refresh rebuilds the lists and may change indexes and
    // unit. If the stored hardware is not among the readings, the chosen sensorName differs from
    // it and all three texts are kept together.
    SensorBinding fresh = *this;
    fresh.refreshSensorChoices();
    if (!(fresh.chosenEntries() == stored))
        unresolved = stored;
}

SensorBinding::Stored SensorBinding::chosenEntries() const
{
    return { sensorTypeNames.value(iSensorTypeName, QLatin1String("")),
             sensorNames.value(iSensorName, QLatin1String("")),
             readingNames.value(iReadingName, QLatin1String("")) };
}

QtProperty* SensorBinding::addPropertyRows(PropertyBrowser* browser, QObject* widget, const char* context)
{
    auto label = [context](const char* text) { return QCoreApplication::translate(context, text); };
    QtProperty* data = browser->addGroup(label("Data"));
    const bool english = languageInEffect() == QLatin1String("English");
    browser->addEnumProperty(data, widget, QStringLiteral("iFastSensor"), label("Quick Sensor"),
                             english ? sensorItemNames : sensorItemNamesCn, false);
    // Has to come before the rows below, which are given the lists as they stand.
    refreshSensorChoices();
    // Translated in a copy: sensorTypeNames is compared with the class names and written to the
    // theme, so it keeps its own texts. The order is the same, so an index means the same type in
    // both.
    QStringList types = sensorTypeNames;
    if (!english) {
        for (QString& name : types)
            name = sensorCategoryNames.value(name);
    }
    browser->addEnumProperty(data, widget, QStringLiteral("iSensorTypeName"), label("Data Type"), types, false);
    browser->addEnumProperty(data, widget, QStringLiteral("iSensorName"), label("Hardware"), sensorNames, false);
    browser->addEnumProperty(data, widget, QStringLiteral("iReadingName"), label("Data Name"), readingNames, false);
    browser->addPlainProperty(data, widget, QStringLiteral("readingUnits"), label("Units"), true);
    return data;
}
