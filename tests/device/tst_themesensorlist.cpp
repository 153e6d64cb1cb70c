/*
 * Writes small theme files and checks the sensor list that is read back from them. Most tests
 * build widget XML with the fixture helpers and send it through roundTrip, which writes a theme
 * file into the temporary folder and reads it again; the parsing tests skip the file and pass
 * bytes straight in. The last test goes the long way: real widgets on a canvas are saved as the
 * editor would save them and then read. The class names and the current readings are global tables
 * shared with the code under test, so init resets both before a test runs.
 */
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "app/device/themesensorlist.h"
#include "editor/canvas.h"
#include "themefixture.h"
#include "widgets/kvprogressbar.h"
#include "widgets/widgetfactory.h"

class tst_themesensorlist : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a test may
    // change the global tables without undoing it.
    void init();

    void packetIds_data();
    void packetIds();
    void widgetsInFileOrder();
    void quickSensorTakesResolvedReading();
    void unresolvedQuickSensorIsLeftOut();
    void unitlessQuickSensorIsKept();
    void unknownClassName();
    void notATheme_data();
    void notATheme();
    void plainFileIsNotRead();
    void themeSavedByTheWidgets();

private:
    QList<SensorEntry> roundTrip(const QString &widgets);

    // One folder serves the whole run. theme.ui is overwritten by each roundTrip, while missing.ui
    // is not created by any test here.
    QTemporaryDir dir;
};

void tst_themesensorlist::init()
{
    // Clearing comes first so that the refill does not depend on what an earlier test left in the
    // global table.
    sensorClassNames.clear();
    fillSensorClassNames();
    SensorEntry cpu;
    cpu.deviceName = "Ryzen 9";
    cpu.sourceKind = SourceCpu;
    cpu.subId = 10;
    cpu.classCode = SensorClassTemperature;
    cpu.readingName = "CPU Package";
    cpu.unit = "°C";
    // Replaces the whole list. Tests count on exactly one reading, a cpu temperature;
    // themeSavedByTheWidgets adds a second one for itself.
    sensorList = {cpu};
}

QList<SensorEntry> tst_themesensorlist::roundTrip(const QString &widgets)
{
    const QString path = dir.filePath("theme.ui");
    // QVERIFY ends in a bare return when it fails, which does not compile in a function that
    // returns a list, so it sits in a lambda. A failed write marks the test as failed, but the
    // read below still runs.
    [&] { QVERIFY(writeTheme(path, widgets)); }();
    return readThemeSensorList(path);
}

void tst_themesensorlist::packetIds_data()
{
    // The packet id is the widget's global id plus one, cut to one byte. 254 gives 255, 255 gives
    // 256 and wraps to 0, and 260 gives 261, which leaves 5.
    QTest::addColumn<uint>("globalId");
    QTest::addColumn<int>("packetId");
    QTest::newRow("0 gives 1") << 0u << 1;
    QTest::newRow("4 gives 5") << 4u << 5;
    QTest::newRow("254 gives 255") << 254u << 255;
    QTest::newRow("255 gives 0") << 255u << 0;
    QTest::newRow("260 gives 5") << 260u << 5;
}

void tst_themesensorlist::packetIds()
{
    QFETCH(uint, globalId);
    QFETCH(int, packetId);
    const QList<SensorEntry> list =
        roundTrip(sensorWidget(5, globalId, 0, "Usage", "Ryzen 9", "Total CPU Usage"));
    // Checked before first() is used, because first() must not be called on an empty list.
    QCOMPARE(list.size(), 1);
    QCOMPARE(int(list.first().packetId), packetId);
}

void tst_themesensorlist::widgetsInFileOrder()
{
    // The text widget adds no entry, so four widgets give three. The global ids 3, 1, 2 are out of
    // order on purpose: the ids 4, 2, 3 below show that the list follows the file and is not
    // sorted.
    const QList<SensorEntry> list = roundTrip(
        textWidget(0) + sensorWidget(5, 3, 0, "Temperature", "Ryzen 9", "CPU Package")
        + sensorWidget(3, 1, 0, "Usage", "GeForce", "GPU Core Load")
        + sensorWidget(5, 2, 0, "Fan", "nct6798", "CPU Fan"));
    QCOMPARE(list.size(), 3);
    const QStringList devices{"Ryzen 9", "GeForce", "nct6798"};
    const QStringList readings{"CPU Package", "GPU Core Load", "CPU Fan"};
    const QList<int> classes{1, 7, 3};
    const QList<int> ids{4, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const SensorEntry &e = list.at(i);
        QCOMPARE(e.deviceName, devices.at(i));
        QCOMPARE(e.readingName, readings.at(i));
        QCOMPARE(e.classCode, classes.at(i));
        QCOMPARE(int(e.packetId), ids.at(i));
        QCOMPARE(e.fastSensor, 0);
        // For an ordinary sensor only the names, the class and the id come from the theme; unit
        // and value stay unset although the first widget names the same reading as sensorList.
        QVERIFY(e.unit.isEmpty());
        QCOMPARE(e.value, 0.0);
    }
}

void tst_themesensorlist::quickSensorTakesResolvedReading()
{
    // Whatever the widget names, index 1 is the cpu temperature reading.
    const QList<SensorEntry> list =
        roundTrip(sensorWidget(5, 7, 1, "Fan", "Some Board", "Some Fan"));
    // Everything but the id is taken from the entry in sensorList, so the widget's Fan class and
    // board name vanish. The id is still the widget's own: 7 + 1 = 8.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().deviceName, QString("Ryzen 9"));
    QCOMPARE(list.first().readingName, QString("CPU Package"));
    QCOMPARE(list.first().classCode, int(SensorClassTemperature));
    QCOMPARE(list.first().fastSensor, 1);
    QCOMPARE(int(list.first().packetId), 8);
}

void tst_themesensorlist::unresolvedQuickSensorIsLeftOut()
{
    // No gpu reading exists: the gpu-temperature widget drops out and the
    // widget after it moves up.
    const QList<SensorEntry> list =
        roundTrip(sensorWidget(5, 1, 5, "", "", "") + sensorWidget(3, 2, 0, "Usage", "A", "B"));
    QCOMPARE(list.size(), 1);
    // Moving up changes only the place in the list. The id is 2 + 1 = 3, from the widget's global
    // id and not from its position.
    QCOMPARE(int(list.first().packetId), 3);
}

void tst_themesensorlist::unitlessQuickSensorIsKept()
{
    // An empty unit must not be mistaken for a quick sensor without a reading, which would drop
    // the widget.
    sensorList.first().unit.clear();
    const QList<SensorEntry> list = roundTrip(sensorWidget(5, 7, 1, "", "", ""));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().readingName, QString("CPU Package"));
    QCOMPARE(list.first().classCode, int(SensorClassTemperature));
}

void tst_themesensorlist::unknownClassName()
{
    const QList<SensorEntry> list = roundTrip(sensorWidget(5, 1, 0, "Humidity", "A", "B"));
    QCOMPARE(list.size(), 1);
    // A class name missing from the table gives -1, but the widget keeps its entry.
    QCOMPARE(list.first().classCode, -1);
}

void tst_themesensorlist::notATheme_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // The explicit length keeps the bytes as they are; 12 is the eleven visible bytes plus the
    // literal's closing NUL.
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff not xml", 12);
    QTest::newRow("truncated") << themeXml(sensorWidget(5, 1, 0, "Usage", "A", "B")).left(150);
}

void tst_themesensorlist::notATheme()
{
    QFETCH(QByteArray, content);
    // Takes the bytes directly, without file or cipher, so only the parser decides. A document
    // that breaks off gives an empty list.
    QCOMPARE(themeSensorListOf(content).size(), 0);
}

void tst_themesensorlist::plainFileIsNotRead()
{
    // A theme file that was not enciphered deciphers to bytes that do not parse.
    const QString path = dir.filePath("plain.ui");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(themeXml(sensorWidget(5, 1, 0, "Usage", "A", "B")));
    // Closing flushes the bytes to disk before the file is read under the same path.
    file.close();
    QCOMPARE(readThemeSensorList(path).size(), 0);
    QCOMPARE(readThemeSensorList(dir.filePath("missing.ui")).size(), 0);
}

void tst_themesensorlist::themeSavedByTheWidgets()
{
    SensorEntry usage = sensorList.first();
    usage.classCode = SensorClassUsage;
    usage.readingName = "Total CPU Usage";
    usage.unit = "%";
    sensorList.append(usage);

    // A theme as the editor saves it: a text, a number showing quick sensor
    // 1 and a progress bar showing the cpu usage reading.
    Canvas canvas(nullptr, false);
    bool placed = false;
    QVERIFY(createWidgetByTypeName("StaticText", &canvas, QPoint(0, 0), &canvas, &placed));
    QWidget *number = createWidgetByTypeName("Number", &canvas, QPoint(0, 40), &canvas, &placed);
    QWidget *bar = createWidgetByTypeName("ProgressBar", &canvas, QPoint(0, 80), &canvas, &placed);
    QVERIFY(number && bar);
    // The two widgets refer to readings in different ways: the number by its quick sensor index,
    // the bar by positions in lists of choices built from sensorList. Adding or reordering
    // readings above would therefore change what the bar's indexes mean.
    number->setProperty("iFastSensor", 1);
    bar->setProperty("iSensorTypeName", 1); // the second class present: Usage
    bar->setProperty("iSensorName", 0);
    bar->setProperty("iReadingName", 0);
    qobject_cast<kvProgressBar *>(bar)->refreshSensorChoices();

    QDomDocument doc;
    QDomElement root = doc.createElement("ui");
    doc.appendChild(root);
    // The canvas element goes first and the children follow in creation order, which is the order
    // the list is checked in.
    canvas.saveXml(&doc, &root);
    for (QObject *child : canvas.children())
        writeWidgetXml(child, &doc, &root);
    QByteArray bytes = doc.toByteArray();
    const QString path = dir.filePath("saved.ui");
    QVERIFY(writeCipherFile(path, bytes));

    const QList<SensorEntry> list = readThemeSensorList(path);
    // Three widgets were saved, but the static text shows no sensor.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).readingName, QString("CPU Package"));
    QCOMPARE(list.at(0).classCode, int(SensorClassTemperature));
    QCOMPARE(list.at(0).fastSensor, 1);
    // The id is worked out from the widget's own property, so the test does not depend on which
    // global ids the canvas gave out.
    QCOMPARE(int(list.at(0).packetId), number->property("globalID").toInt() + 1);
    QCOMPARE(list.at(1).deviceName, QString("Ryzen 9"));
    QCOMPARE(list.at(1).readingName, QString("Total CPU Usage"));
    QCOMPARE(list.at(1).classCode, int(SensorClassUsage));
    QCOMPARE(int(list.at(1).packetId), bar->property("globalID").toInt() + 1);
}

QTEST_MAIN(tst_themesensorlist)
#include "tst_themesensorlist.moc"
