/*
 * Specialises the text element into a sensor value by overriding the hooks of kvText for its name,
 * sample, creation call and extra XML. The sensor choice lives in a SensorBinding to which the
 * setters pass their index. Loading has two stages: loadExtraChild only collects what the file
 * says, and finishExtraLoad puts it into effect.
 */
#include "kvnumber.h"

#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "themedocument.h"

#include <QDomDocument>

kvNumber::kvNumber(QWidget* parent)
    : kvText(parent)
{
    widgetType = 5;
    // Set here because metaObject() is virtual: while the base constructor runs, it still
    // describes kvText.
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    hAlign = 1;
}

QString kvNumber::kindName() const
{
    return QStringLiteral("Number");
}

QString kvNumber::sampleText() const
{
    return QStringLiteral("42.0");
}

QString kvNumber::quickCreateCall() const
{
    return QStringLiteral("    kvNumberQuickCreate(");
}

// Reselecting makes the property sheet show the element anew with what the binding now holds.
void kvNumber::setISensorName(int v)
{
    binding.setSensorIndex(v);
    Canvas::reselect(this);
}

void kvNumber::setISensorTypeName(int v)
{
    binding.setTypeIndex(v);
    Canvas::reselect(this);
}

void kvNumber::setIReadingName(int v)
{
    binding.setReadingIndex(v);
    Canvas::reselect(this);
}

void kvNumber::setIFastSensor(int v)
{
    binding.setFastSensor(v);
    Canvas::reselect(this);
}

// No reselect here, as no other row is built from this flag.
void kvNumber::setIsDiv1204(bool on)
{
    isDiv1204 = on;
}

void kvNumber::refreshSensorChoices()
{
    binding.refreshSensorChoices();
}

void kvNumber::saveExtraXml(QDomDocument* doc, QDomElement& element)
{
    QDomElement sensor = doc->createElement(QStringLiteral("sensor"));
    binding.writeChildren(doc, sensor);
    sensor.appendChild(appendTextElement(doc, QStringLiteral("isDiv1204"), flagToText(isDiv1204)));
    element.appendChild(sensor);
}

// Returns true for the whole sensor block, even if it holds unknown tags, and false for other
// children. The flag is tested only when the binding has not taken the child.
bool kvNumber::loadExtraChild(const QDomElement& child)
{
    if (child.tagName() != QLatin1String("sensor"))
        return false;
    for (QDomElement c = child.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!binding.readChild(c, stored) && c.tagName() == QLatin1String("isDiv1204"))
            loadedDiv1204 = flagFromText(c.text());
    }
    return true;
}

// Must run after the children were read. Without a stored flag, a new element gets false from
// loadedDiv1204.
void kvNumber::finishExtraLoad()
{
    binding.resolve(stored);
    isDiv1204 = loadedDiv1204;
}

void kvNumber::addProperties(PropertyBrowser* browser, QObject* object)
{
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), tr("Geometry"), false);
    QtProperty* text = browser->addGroup(tr("Text"));
    QtBrowserItem* item = browser->addPlainProperty(text, object, QStringLiteral("font"), tr("Font"), false);
    browser->addPlainProperty(text, object, QStringLiteral("fontColor"), tr("Text Color"), false);
    browser->collapseAll(item);
    browser->addEnumProperty(nullptr, object, QStringLiteral("hAlign"), tr("Horizontal Align"),
                             { tr("Left"), tr("Center"), tr("Right") }, false);
    // The binding creates the group and returns it, so that the flag's row can join the sensor
    // rows.
    QtProperty* data = binding.addPropertyRows(browser, object, staticMetaObject.className());
    browser->addPlainProperty(data, object, QStringLiteral("isDiv1204"), tr("1024x Reduction"), false);
}
