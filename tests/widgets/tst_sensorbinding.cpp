/*
 * Checks how number and progress-bar widgets turn a sensor choice into a reading, and what they
 * save for it. A choice is three indexes, data type, device and reading, each into a list that
 * depends on the ones before it, or else a quick sensor that sets them. Tests make a widget by
 * kind name or from XML, set its properties, call refresh to rebuild the lists, and then read the
 * binding, the properties or the written XML. The expected indexes follow the order of the
 * readings in fillFixtureSensors, which init loads again for each test.
 */
#include <QSignalSpy>
#include <QtTest>

#include "editor/canvas.h"
#include "themedata.h"
#include "themefixture.h"
#include "widgets/kvnumber.h"
#include "widgets/kvprogressbar.h"

// The sensor choice of number and progress-bar widgets against a fixture
// list of readings.
class tst_sensorbinding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cascadingChoices_data();
    void cascadingChoices();
    void settersResetBelow_data();
    void settersResetBelow();
    void indexPastItsList();
    void negativeIndexesRepaired();
    void emptySensorList();
    void loadFromTexts_data();
    void loadFromTexts();
    void quickSensorOverridesTexts();
    void quickSensorSetter();
    void savedTexts();
    void choiceAfterUnresolvedTexts_data();
    void choiceAfterUnresolvedTexts();

private:
    QWidget* make(const QString& kind);
    // Has no parent, so cleanup deletes it; the widgets the tests make on it go with it.
    Canvas* canvas = nullptr;
};

void tst_sensorbinding::init()
{
    // Needed before every test and row, since cleanup and emptySensorList empty the global list.
    fillFixtureSensors();
    canvas = new Canvas(nullptr, false);
}

void tst_sensorbinding::cleanup()
{
    delete canvas;
    sensorList.clear();
}

// Takes "Number" or "ProgressBar" and places the new widget on the canvas, which then owns it.
QWidget* tst_sensorbinding::make(const QString& kind)
{
    return createWidgetByTypeName(kind, canvas, QPoint(), canvas, nullptr);
}

// Returns the widget's own binding by reference, so it is valid only as long as the widget lives.
// Anything that is not a kvNumber is cast to kvProgressBar without a check, so no other kind may
// be passed.
static const SensorBinding& bindingOf(QWidget* w)
{
    if (auto* n = qobject_cast<kvNumber*>(w))
        return n->sensorBinding();
    return static_cast<kvProgressBar*>(w)->sensorBinding();
}

// Does what showing the property sheet does: it rebuilds the lists of names from sensorList for
// the current indexes. The same rule on widget kinds holds as for bindingOf.
static void refresh(QWidget* w)
{
    if (auto* n = qobject_cast<kvNumber*>(w))
        n->refreshSensorChoices();
    else
        static_cast<kvProgressBar*>(w)->refreshSensorChoices();
}

// type and device are the indexes to set; the other columns are the lists and the unit expected
// from them. Type 0 with device 1 is Voltage on PSU, which has the single reading 5V.
void tst_sensorbinding::cascadingChoices_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("device");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("units");
    QTest::newRow("number, first of all") << "Number" << 0 << 0 << QStringList { "Board", "PSU" }
                                          << QStringList { "Vcore", "12V" } << "V";
    QTest::newRow("number, second device") << "Number" << 0 << 1 << QStringList { "Board", "PSU" }
                                           << QStringList { "5V" } << "V";
    QTest::newRow("bar, usage") << "ProgressBar" << 1 << 0 << QStringList { "CPU" }
                                << QStringList { "Total CPU Usage" } << "%";
}

void tst_sensorbinding::cascadingChoices()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(int, device);
    QFETCH(QStringList, devices);
    QFETCH(QStringList, readings);
    QFETCH(QString, units);
    QWidget* w = make(kind);
    // The data type has to be set before the device, because setting it puts the device back to 0.
    w->setProperty("iSensorTypeName", type);
    w->setProperty("iSensorName", device);
    refresh(w);
    const SensorBinding& b = bindingOf(w);
    // Three fixture entries are voltages and two belong to Board, yet each data type and each
    // device is listed once.
    QCOMPARE(b.sensorTypeNames, (QStringList { "Voltage", "Usage" }));
    QCOMPARE(b.sensorNames, devices);
    QCOMPARE(b.readingNames, readings);
    // Units run parallel to the reading names, one for each. The reading index is still 0 here, so
    // readingUnits is the unit of the first reading.
    QCOMPARE(b.unitsList.size(), readings.size());
    QCOMPARE(w->property("readingUnits").toString(), units);
}

// The columns after property are the values expected once that property has been set to 1. Quick
// sensor 0 in each row means that a choice made by hand switches the quick sensor off.
void tst_sensorbinding::settersResetBelow_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("fast");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("reading");
    QTest::newRow("data type resets all below") << "iSensorTypeName" << 0 << 1 << 0 << 0;
    QTest::newRow("hardware resets the reading") << "iSensorName" << 0 << 1 << 1 << 0;
    QTest::newRow("data name keeps the rest") << "iReadingName" << 0 << 1 << 1 << 1;
}

void tst_sensorbinding::settersResetBelow()
{
    QFETCH(QString, property);
    QFETCH(int, fast);
    QFETCH(int, type);
    QFETCH(int, device);
    QFETCH(int, reading);
    for (const QString& kind : { QStringLiteral("Number"), QStringLiteral("ProgressBar") }) {
        QWidget* w = make(kind);
        // Usage has one device with one reading, so device 1 and reading 1 lie past their lists.
        // The setters have to keep them anyway, since nothing is refreshed in this test.
        w->setProperty("iSensorTypeName", 1);
        w->setProperty("iSensorName", 1);
        w->setProperty("iReadingName", 1);
        w->setProperty("iFastSensor", 3);
        // Made after the preparing calls, so it counts only the signal of the one setter under
        // test.
        QSignalSpy reselected(canvas, &Canvas::emitSelectedWidget);
        w->setProperty(property.toUtf8().constData(), 1);
        QCOMPARE(reselected.count(), 1);
        QCOMPARE(w->property("iFastSensor").toInt(), fast);
        // a quick sensor moved the choices; write them back for the check
        if (property != QLatin1String("iSensorTypeName")) {
            // The order is from the top down, as each setter resets what is below it. In the
            // device row this gives 1, 1, 1, and setting the device to 1 again must still put the
            // reading back to 0, although the device does not change.
            w->setProperty("iSensorTypeName", 1);
            w->setProperty("iSensorName", 1);
            w->setProperty("iReadingName", 1);
            w->setProperty(property.toUtf8().constData(), 1);
        }
        QCOMPARE(w->property("iSensorTypeName").toInt(), type);
        QCOMPARE(w->property("iSensorName").toInt(), device);
        QCOMPARE(w->property("iReadingName").toInt(), reading);
    }
}

// Indexes past the end must neither crash nor pick something by chance. Device 1 is PSU with one
// reading, so reading 5 does not exist and the unit is still V; data type 9 does not exist and
// leaves both lists below it empty.
void tst_sensorbinding::indexPastItsList()
{
    QWidget* w = make(QStringLiteral("Number"));
    w->setProperty("iSensorName", 1);
    refresh(w);
    QCOMPARE(w->property("readingUnits").toString(), QStringLiteral("V"));
    w->setProperty("iReadingName", 5);
    refresh(w);
    QCOMPARE(w->property("readingUnits").toString(), QStringLiteral("V"));
    w->setProperty("iSensorTypeName", 9);
    refresh(w);
    const SensorBinding& b = bindingOf(w);
    QVERIFY(b.sensorNames.isEmpty());
    QVERIFY(b.readingNames.isEmpty());

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    writeWidgetXml(w, &doc, &root);
    // The root's first child is the written widget. With no data type found, its texts are saved
    // empty.
    const QDomElement sensor = root.firstChildElement().firstChildElement(QStringLiteral("sensor"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("sensorTypeName")).text(), QString());
    QCOMPARE(sensor.firstChildElement(QStringLiteral("readingName")).text(), QString());
}

// A negative index is put back to 0 in the property itself, unlike one past the end, which leaves
// the lists empty. After -4 the widget shows the devices of Voltage.
void tst_sensorbinding::negativeIndexesRepaired()
{
    QWidget* w = make(QStringLiteral("ProgressBar"));
    w->setProperty("iSensorTypeName", -4);
    refresh(w);
    QCOMPARE(w->property("iSensorTypeName").toInt(), 0);
    QCOMPARE(bindingOf(w).sensorNames, (QStringList { "Board", "PSU" }));
    QCOMPARE(w->property("readingUnits").toString(), QStringLiteral("V"));
}

void tst_sensorbinding::emptySensorList()
{
    // Empties what init filled, as on a machine that reports no readings.
    sensorList.clear();
    QWidget* w = make(QStringLiteral("Number"));
    w->setProperty("iSensorName", 2);
    refresh(w);
    QVERIFY(bindingOf(w).sensorTypeNames.isEmpty());
    // With nothing to choose from, the stored index must stay as it was and not be reset.
    QCOMPARE(w->property("iSensorName").toInt(), 2);
    QCOMPARE(w->property("readingUnits").toString(), QString());
}

void tst_sensorbinding::loadFromTexts_data()
{
    QTest::addColumn<int>("widgetType");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("units");
    // The first arg call fills %1 with the quick sensor number; the call with three texts then
    // fills %2 to %4 in one go.
    const QString texts = QStringLiteral(
        "<fastSensor>%1</fastSensor><sensorTypeName>%2</sensorTypeName><sensorName>%3</sensorName><readingName>%4</readingName>");
    // Type 5 is the number widget and 3 the bar. Voltage is data type 0, PSU its device 1 and 5V
    // the first reading there, which gives 0, 1, 0.
    QTest::newRow("number names a reading") << 5 << texts.arg(0).arg("Voltage", "PSU", "5V") << 0 << 1 << 0 << "V";
    QTest::newRow("bar names a reading") << 3 << texts.arg(0).arg("Voltage", "Board", "12V") << 0 << 0 << 1 << "V";
    // Nothing matches, so all indexes are 0, but the unit is empty and not the V of Vcore: an
    // unknown reading must not pass for the first one. In the next row data type and device are
    // found and only the reading is not, and again the unit is empty.
    QTest::newRow("unknown data type") << 5 << texts.arg(0).arg("Fan", "Board", "12V") << 0 << 0 << 0 << "";
    QTest::newRow("unknown reading") << 3 << texts.arg(0).arg("Usage", "CPU", "Idle") << 1 << 0 << 0 << "";
    // A quick sensor outside the table, or one without a reading in the fixture, is passed over
    // and the texts decide, so these three rows expect the same as the first.
    QTest::newRow("quick sensor past the table") << 5 << texts.arg(99).arg("Voltage", "PSU", "5V") << 0 << 1 << 0 << "V";
    QTest::newRow("negative quick sensor") << 3 << texts.arg(-2).arg("Voltage", "PSU", "5V") << 0 << 1 << 0 << "V";
    QTest::newRow("quick sensor with no reading here")
        << 5 << texts.arg(1).arg("Voltage", "PSU", "5V") << 0 << 1 << 0 << "V";
}

void tst_sensorbinding::loadFromTexts()
{
    QFETCH(int, widgetType);
    QFETCH(QString, sensor);
    QFETCH(int, type);
    QFETCH(int, device);
    QFETCH(int, reading);
    QFETCH(QString, units);
    const QDomDocument doc = parseXml(QStringLiteral("<widget><sensor>%1</sensor></widget>").arg(sensor));
    QWidget* w = createWidgetFromXml(widgetType, canvas, doc.documentElement(), false, false);
    QVERIFY(w);
    QCOMPARE(w->property("iSensorTypeName").toInt(), type);
    QCOMPARE(w->property("iSensorName").toInt(), device);
    QCOMPARE(w->property("iReadingName").toInt(), reading);
    QCOMPARE(w->property("readingUnits").toString(), units);
    // Whatever number the file holds, the property has to end up as a usable index into
    // sensorItemNames; the rows try 99 and -2.
    const int fast = w->property("iFastSensor").toInt();
    QVERIFY(fast >= 0 && fast < sensorItemNames.size());
}

void tst_sensorbinding::quickSensorOverridesTexts()
{
    // quick sensor 3, "cpu usage", resolves to the usage reading
    const QDomDocument doc = parseXml(QStringLiteral(
        "<widget><sensor><fastSensor>3</fastSensor><sensorTypeName>Voltage</sensorTypeName>"
        "<sensorName>PSU</sensorName><readingName>5V</readingName></sensor></widget>"));
    for (int type : { 3, 5 }) {
        QWidget* w = createWidgetFromXml(type, canvas, doc.documentElement(), false, false);
        QCOMPARE(w->property("iFastSensor").toInt(), 3);
        // The texts alone would give data type 0 and device 1, so these values show that the quick
        // sensor won.
        QCOMPARE(w->property("iSensorTypeName").toInt(), 1);
        QCOMPARE(w->property("iSensorName").toInt(), 0);
        QCOMPARE(w->property("readingUnits").toString(), QStringLiteral("%"));
        // The list is already filled by loading; no refresh was called.
        QCOMPARE(bindingOf(w).readingNames, QStringList { QStringLiteral("Total CPU Usage") });
    }
}

void tst_sensorbinding::quickSensorSetter()
{
    QWidget* w = make(QStringLiteral("ProgressBar"));
    w->setProperty("iSensorName", 1);
    // Quick sensor 0 means none is chosen, so it leaves the device at 1, while 3 moves the choices
    // to the CPU usage reading.
    w->setProperty("iFastSensor", 0);
    QCOMPARE(w->property("iSensorName").toInt(), 1);
    w->setProperty("iFastSensor", 3);
    QCOMPARE(w->property("iSensorTypeName").toInt(), 1);
    QCOMPARE(w->property("iSensorName").toInt(), 0);
    QCOMPARE(w->property("readingUnits").toString(), QStringLiteral("%"));
    // Picking a data type by hand drops the quick sensor again.
    w->setProperty("iSensorTypeName", 0);
    QCOMPARE(w->property("iFastSensor").toInt(), 0);
}

void tst_sensorbinding::savedTexts()
{
    QWidget* number = make(QStringLiteral("Number"));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    writeWidgetXml(number, &doc, &root);
    // never opened in the property sheet: empty texts
    QDomElement sensor = root.lastChildElement().firstChildElement(QStringLiteral("sensor"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("fastSensor")).text(), QStringLiteral("0"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("sensorTypeName")).text(), QString());
    QCOMPARE(sensor.firstChildElement(QStringLiteral("isDiv1204")).text(), QStringLiteral("0"));

    number->setProperty("iSensorName", 1);
    refresh(number);
    // Adds a second widget element to the same root, which is why the sensor is taken from the
    // last child. Device 1 with data type 0 and reading 0 gives the three texts Voltage, PSU and
    // 5V.
    writeWidgetXml(number, &doc, &root);
    sensor = root.lastChildElement().firstChildElement(QStringLiteral("sensor"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("sensorTypeName")).text(), QStringLiteral("Voltage"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("sensorName")).text(), QStringLiteral("PSU"));
    QCOMPARE(sensor.firstChildElement(QStringLiteral("readingName")).text(), QStringLiteral("5V"));
}

void tst_sensorbinding::choiceAfterUnresolvedTexts_data()
{
    QTest::addColumn<int>("widgetType");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("written"); // Data Type, Hardware, Data Name
    // Runs the same four choices for both widget kinds. Each starts from indexes 0, 0, 0, so
    // reading 1 alone gives Voltage, Board, 12V. The data type and quick sensor rows expect the
    // same texts, because the fixture has a single usage reading.
    for (const auto& kind : { qMakePair(5, QStringLiteral("number")), qMakePair(3, QStringLiteral("bar")) }) {
        QTest::newRow(qPrintable(kind.second + ", data type"))
            << kind.first << "iSensorTypeName" << 1 << QStringList { "Usage", "CPU", "Total CPU Usage" };
        QTest::newRow(qPrintable(kind.second + ", hardware"))
            << kind.first << "iSensorName" << 1 << QStringList { "Voltage", "PSU", "5V" };
        QTest::newRow(qPrintable(kind.second + ", data name"))
            << kind.first << "iReadingName" << 1 << QStringList { "Voltage", "Board", "12V" };
        QTest::newRow(qPrintable(kind.second + ", quick sensor"))
            << kind.first << "iFastSensor" << 3 << QStringList { "Usage", "CPU", "Total CPU Usage" };
    }
}

// Texts of a reading this machine does not have are written back as they
// were, until one of the choices is made anew.
void tst_sensorbinding::choiceAfterUnresolvedTexts()
{
    QFETCH(int, widgetType);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QStringList, written);
    // Data type and device are in the fixture, but Board has no reading called Vsoc, so the texts
    // cannot be resolved completely.
    const QDomDocument doc = parseXml(QStringLiteral(
        "<widget><sensor><fastSensor>0</fastSensor><sensorTypeName>Voltage</sensorTypeName>"
        "<sensorName>Board</sensorName><readingName>Vsoc</readingName></sensor></widget>"));
    QWidget* w = createWidgetFromXml(widgetType, canvas, doc.documentElement(), false, false);
    QVERIFY(w);
    // Each call writes into a new document, so the result shows the widget's present state and
    // nothing from an earlier call.
    const auto savedTexts = [w] {
        QDomDocument out;
        QDomElement root = out.createElement(QStringLiteral("ui"));
        writeWidgetXml(w, &out, &root);
        const QDomElement sensor = root.lastChildElement().firstChildElement(QStringLiteral("sensor"));
        return QStringList { sensor.firstChildElement(QStringLiteral("sensorTypeName")).text(),
                             sensor.firstChildElement(QStringLiteral("sensorName")).text(),
                             sensor.firstChildElement(QStringLiteral("readingName")).text() };
    };
    // the property sheet shown: the texts stay
    refresh(w);
    QCOMPARE(savedTexts(), (QStringList { "Voltage", "Board", "Vsoc" }));

    // setProperty returns true only for a declared property, so a misspelt name in a row fails
    // here and does not just add a dynamic property.
    QVERIFY(w->setProperty(qPrintable(property), value));
    refresh(w);
    // All three texts now come from the lists, not only the one that was chosen: after the
    // hardware row the reading is 5V, and Vsoc is gone.
    QCOMPARE(savedTexts(), written);
}

QTEST_MAIN(tst_sensorbinding)
#include "tst_sensorbinding.moc"
