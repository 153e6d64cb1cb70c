/*
 * Runs a PropertyBrowser against a Canvas and checks both directions: show() builds rows from an
 * object's properties, and a value set through the browser's manager or typed into its tree goes
 * back to the object. init() and cleanup() run around each data row, so a case starts with a new
 * folder, canvas and browser. Rows are found by label; propMap holds the labels of the rows that
 * write back, and nameMap turns a label into a property name. Many edits rebuild the sheet while
 * they are being handled, so the tests look rows up again afterwards.
 */
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

#include "app/projectdirectory.h"
#include "app/settings.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "editor/propertysheet.h"
#include "propertyrows.h"
#include "propertybrowser/qtbrowseritem.h"
#include "propertybrowser/qtproperty.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "widgets/kvnumber.h"
#include "widgets/kvprogressbar.h"
#include "widgets/themedata.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"

// The property browser with the sheets of the canvas and the five display
// widgets, wired to a real canvas as the editor wires them.
class tst_propertysheets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyBrowser();
    void sheets_data();
    void sheets();
    void buildingWritesNothing_data();
    void buildingWritesNothing();
    void choices_data();
    void choices();
    void choiceWritesIndex();
    void rowWritesItsProperty_data();
    void rowWritesItsProperty();
    void imageDelayRange_data();
    void imageDelayRange();
    void layoutSwitches_data();
    void layoutSwitches();
    void readOnlyRows_data();
    void readOnlyRows();
    void colourChannel();
    void checkBoxRow();
    void labelFollowsLastSheet();
    void secondRowOfGroup();
    void uniqueName_data();
    void uniqueName();
    void objectGone();
    void classMismatch_data();
    void classMismatch();
    void editWidthInTree();
    void editDataTypeInTree();
    void fontFamilyNotInstalled();
    void language_data();
    void language();
    void labelsDistinct_data();
    void labelsDistinct();
    void chineseSheets_data();
    void chineseSheets();

private:
    QWidget* make(const QString& kind);
    QtProperty* row(const QString& label) const;
    void show(QWidget* w);

    // The test owns these three from init() to cleanup(); they are valid only while a case runs.
    WorkingFolder* dir = nullptr;
    Canvas* canvas = nullptr;
    PropertyBrowser* browser = nullptr;
};

void tst_propertysheets::init()
{
    fillFixtureSensors();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    // The trailing slash belongs to the value, as in the "./" that cleanup() puts back.
    projectDirectory = dir->path() + "/";
    writeLanguage("English");
    canvas = new Canvas(nullptr, false);
    canvas->resize(480, 320);
    browser = new PropertyBrowser;
    browser->setCanvas(canvas);
    // The first connection rebuilds the sheet whenever the canvas reports a selection, which the
    // tree edit tests depend on. The second passes a property change on as the canvas's own
    // signal, so a spy on emitNeedSave sees edits made in the browser.
    connect(canvas, &Canvas::emitSelectedWidget, browser, &PropertyBrowser::slotShowProperty);
    connect(browser, &PropertyBrowser::emitPropertyChange, canvas, &Canvas::emitNeedSave);
    browser->resize(300, 600);
    browser->show();
    canvas->show();
}

void tst_propertysheets::cleanup()
{
    // The browser was given the canvas in init(), so it goes before it, and the folder goes last.
    // The globals are then put back, so that positions, sensors and the project directory of one
    // case do not reach the next.
    delete browser;
    delete canvas;
    delete dir;
    projectDirectory = "./";
    selectionPositions.clear();
    sensorList.clear();
}

QWidget* tst_propertysheets::make(const QString& kind)
{
    return createWidgetByTypeName(kind, canvas, QPoint(20, 30), canvas, nullptr);
}

// Does by hand what a selection does: it sets the canvas's current widget and calls the slot that
// emitSelectedWidget is connected to. The signal itself is not sent here, so spies on it count
// only what a test causes later.
void tst_propertysheets::show(QWidget* w)
{
    canvas->currentWidget = w;
    browser->slotShowProperty(w);
}

// Finds rows inside groups too, such as "Text Color" under "Text", and also finds a group by its
// title. The result is null when the sheet has no such label. Since a rebuild replaces the sheet,
// ask again after an edit instead of keeping the pointer.
QtProperty* tst_propertysheets::row(const QString& label) const
{
    return findRow(browser->properties(), label);
}

// The rows as "Label", groups as "Title{...}", compound rows marked
// folded "-" or open "+".
static QString layoutOf(PropertyBrowser* browser, const QList<QtBrowserItem*>& items)
{
    QStringList parts;
    for (QtBrowserItem* item : items) {
        QtProperty* p = item->property();
        QString text = p->propertyName();
        // The group test comes first, so a group is written with its content and gets no fold
        // mark, even though it has children. A colour row also has children, its channels, but is
        // no group, so a folded one reads "Text Color-".
        const bool group =
            browser->manager->propertyType(p) == QtVariantPropertyManager::groupPropertyTypeId();
        if (group)
            text += "{" + layoutOf(browser, item->children()) + "}";
        else if (!item->children().isEmpty())
            text += browser->isItemExpanded(item) ? "+" : "-";
        parts << text;
    }
    return parts.join(", ");
}

void tst_propertysheets::emptyBrowser()
{
    QWidget* n = make("Number");
    show(n);
    QVERIFY(!browser->properties().isEmpty());
    const int names = browser->nameMap.size();
    browser->slotShowProperty(nullptr);
    QVERIFY(browser->properties().isEmpty());
    QVERIFY(browser->propMap.isEmpty());
    // Only the rows and propMap are emptied. The label to property entries stay behind, and a
    // later sheet that uses the same label overwrites them.
    QCOMPARE(browser->nameMap.size(), names);
    QCOMPARE(browser->shownObject(), nullptr);
}

void tst_propertysheets::sheets_data()
{
    // "property" and "value" bring the object into the state that selects the layout, before the
    // sheet is built. An empty property leaves the object as it was made.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("layout");
    QTest::newRow("canvas with colour")
        << "Canvas" << "backgroundType" << 0
        << "Geometry+, Background Type, Background Color{Background Color-}";
    QTest::newRow("canvas with picture")
        << "Canvas" << "backgroundType" << 1 << "Geometry+, Background Type, Background Image{Path, Image Delay(ms)}";
    // 5 is neither colour (0) nor picture (1): the sheet must then stop after the type row instead
    // of falling back to one of the two groups.
    QTest::newRow("canvas with another type") << "Canvas" << "backgroundType" << 5 << "Geometry+, Background Type";
    QTest::newRow("text") << "StaticText" << "" << 0 << "Geometry+, Text{Show Text, Font-, Text Color-}";
    QTest::newRow("number")
        << "Number" << "" << 0
        << "Geometry+, Text{Font-, Text Color-}, Horizontal Align, "
           "Data{Quick Sensor, Data Type, Hardware, Data Name, Units, 1024x Reduction}";
    QTest::newRow("image") << "Image" << "" << 0 << "Geometry+, Path, Image Delay(ms)";
    QTest::newRow("bar in colours")
        << "ProgressBar" << "showType" << 0
        << "Geometry+, Show Type, Color{Background Color-, Foreground Color-, Frame Color-}, "
           "Data{Quick Sensor, Data Type, Hardware, Data Name, Units}";
    QTest::newRow("bar in pictures")
        << "ProgressBar" << "showType" << 1
        << "Geometry+, Show Type, Image{Background Image, Foreground Image}, "
           "Data{Quick Sensor, Data Type, Hardware, Data Name, Units}";
    // The last label is Chinese although init() set the language to English; it is the row's fixed
    // label and the key other tests look it up by.
    QTest::newRow("date-time")
        << "DateTime" << "" << 0 << "Geometry+, Date Time{Format, Font-, Text Color-, 水平对齐}";
}

void tst_propertysheets::sheets()
{
    QFETCH(QString, kind);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(QString, layout);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    if (!property.isEmpty())
        w->setProperty(property.toLatin1(), value);
    show(w);
    // One string compares the order of the rows, their grouping and which compound rows start
    // open. In these layouts only Geometry does.
    QCOMPARE(layoutOf(browser, browser->topLevelItems()), layout);
    // every written-back row is bound to a property the object has
    for (auto it = browser->propMap.cbegin(); it != browser->propMap.cend(); ++it) {
        // propMap leads to the label and nameMap from there to the property. A label without an
        // entry gives an empty name, which the next check rejects because no property has it.
        const QString name = browser->nameMap.value(it.value());
        QVERIFY2(w->metaObject()->indexOfProperty(name.toLatin1()) >= 0, qPrintable(name));
        // These three identify an object, so no sheet may offer them for editing.
        QVERIFY(name != "objectName" && name != "globalID" && name != "widgetType");
    }
}

void tst_propertysheets::buildingWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : { "Canvas", "StaticText", "Number", "Image", "ProgressBar", "DateTime" })
        QTest::newRow(kind) << kind;
}

void tst_propertysheets::buildingWritesNothing()
{
    QFETCH(QString, kind);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    // The spies are set up before the first build, because filling rows with values could be
    // mistaken for edits by the user. Nothing may be reported as changed, marked for saving or
    // sent to the status bar.
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    QSignalSpy status(browser, &PropertyBrowser::emitSetStatusBar);
    const QRect geometry = w->geometry();
    show(w);
    // The second call replaces a sheet that is already up, so clearing old rows is covered as well
    // as filling new ones.
    show(w);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(needSave.count(), 0);
    QCOMPARE(status.count(), 0);
    QCOMPARE(w->geometry(), geometry);
}

void tst_propertysheets::choices_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("value");
    QTest::newRow("canvas background") << "Canvas" << "Background Type" << QStringList { "Color", "Image" } << 0;
    QTest::newRow("number alignment") << "Number" << "Horizontal Align" << QStringList { "Left", "Center", "Right" } << 1;
    // The three sensor lists depend on each other: with "Voltage" chosen the hardware is "Board"
    // and "PSU", and with "Board" chosen the data names are "Vcore" and "12V". A change to the
    // sensor fixture shows up here first.
    QTest::newRow("number data type") << "Number" << "Data Type" << QStringList { "Voltage", "Usage" } << 0;
    QTest::newRow("number hardware") << "Number" << "Hardware" << QStringList { "Board", "PSU" } << 0;
    QTest::newRow("number data name") << "Number" << "Data Name" << QStringList { "Vcore", "12V" } << 0;
    QTest::newRow("bar show type") << "ProgressBar" << "Show Type" << QStringList { "Color", "Image" } << 0;
    QTest::newRow("date-time alignment") << "DateTime" << "水平对齐" << QStringList { "Left", "Center", "Right" } << 1;
}

void tst_propertysheets::choices()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QStringList, names);
    QFETCH(int, value);
    show(kind == "Canvas" ? canvas : make(kind));
    QtProperty* p = row(label);
    QVERIFY(p);
    // The type is checked before the names, since only an enum row carries the "enumNames"
    // attribute.
    QCOMPARE(browser->manager->propertyType(p), QtVariantPropertyManager::enumPropertyTypeId());
    QCOMPARE(browser->manager->variantAttributeValue(p, "enumNames").toStringList(), names);
    QCOMPARE(browser->manager->variantValue(p).toInt(), value);
}

void tst_propertysheets::choiceWritesIndex()
{
    QWidget* d = make("DateTime");
    show(d);
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    // The value of a choice row is the position in its list of names: 2 stands for "Right" and
    // must reach hAlign as 2.
    browser->manager->setValue(row("水平对齐"), 2);
    QCOMPARE(d->property("hAlign").toInt(), 2);
    QCOMPARE(changed.count(), 1);
}

// The object's own properties and those its sheet shows, with their values.
static QVariantMap boundValues(QObject* object, const PropertyBrowser* browser)
{
    // The names come from two places. nameMap adds inherited properties that the sheet shows, such
    // as geometry and font; the loop from propertyOffset() adds those declared by the object's own
    // class, shown or not. A name found in both is harmless, because the map keeps one entry per
    // name.
    QStringList names = browser->nameMap.values();
    const QMetaObject* meta = object->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    QVariantMap values;
    // qAsConst keeps the loop from detaching the list, which would copy it if it were shared.
    for (const QString& name : qAsConst(names))
        values.insert(name, object->property(name.toLatin1()));
    return values;
}

void tst_propertysheets::rowWritesItsProperty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("showType");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("value");
    // "changed" must list every watched property that the edit alters, not just the row's own. The
    // order does not matter, since the test sorts it.
    QTest::addColumn<QStringList>("changed");
    const QVariant colour = QColor(1, 2, 3);
    // Differs from the place where make() puts a widget, (20, 30), and lies well inside the 480 by
    // 320 canvas: it ends at x 100 and y 90.
    const QVariant rect = QRect(40, 50, 60, 40);
    const QVariant font = QFont(QStringLiteral("DejaVu Sans"), 21);
    // Not a usable path yet: rowWritesItsProperty() recognises this text, saves a real picture and
    // puts its full path in place of it.
    const QVariant picture = QStringLiteral("pic.bmp");
    QTest::newRow("canvas type") << "Canvas" << 0 << "Background Type" << QVariant(1) << QStringList { "backgroundType" };
    QTest::newRow("canvas colour") << "Canvas" << 0 << "Background Color" << colour << QStringList { "backgroundColor" };
    QTest::newRow("canvas picture") << "Canvas" << 1 << "Path" << picture << QStringList { "backgroundImagePath" };
    QTest::newRow("canvas delay") << "Canvas" << 1 << "Image Delay(ms)" << QVariant(500) << QStringList { "imageDelay" };
    QTest::newRow("text geometry") << "StaticText" << 0 << "Geometry" << rect << QStringList { "geometry" };
    QTest::newRow("text shown") << "StaticText" << 0 << "Show Text" << QVariant("abc") << QStringList { "showText" };
    QTest::newRow("text font") << "StaticText" << 0 << "Font" << font << QStringList { "font" };
    QTest::newRow("text colour") << "StaticText" << 0 << "Text Color" << colour << QStringList { "fontColor" };
    QTest::newRow("number geometry") << "Number" << 0 << "Geometry" << rect << QStringList { "geometry" };
    QTest::newRow("number font") << "Number" << 0 << "Font" << font << QStringList { "font" };
    QTest::newRow("number colour") << "Number" << 0 << "Text Color" << colour << QStringList { "fontColor" };
    QTest::newRow("number alignment") << "Number" << 0 << "Horizontal Align" << QVariant(2) << QStringList { "hAlign" };
    // A quick sensor sets the data type and the units along with its own index, so three
    // properties differ after one edit.
    QTest::newRow("number quick sensor") << "Number" << 0 << "Quick Sensor" << QVariant(3)
                                         << QStringList { "iFastSensor", "iSensorTypeName", "readingUnits" };
    // Only the type and the units are expected to differ. The hardware and data name indexes must
    // read the same after the edit as before it.
    QTest::newRow("number data type") << "Number" << 0 << "Data Type" << QVariant(1)
                                      << QStringList { "iSensorTypeName", "readingUnits" };
    QTest::newRow("number hardware") << "Number" << 0 << "Hardware" << QVariant(1) << QStringList { "iSensorName" };
    QTest::newRow("number data name") << "Number" << 0 << "Data Name" << QVariant(1) << QStringList { "iReadingName" };
    QTest::newRow("number reduction") << "Number" << 0 << "1024x Reduction" << QVariant(true) << QStringList { "isDiv1204" };
    QTest::newRow("image geometry") << "Image" << 0 << "Geometry" << rect << QStringList { "geometry" };
    QTest::newRow("image path") << "Image" << 0 << "Path" << picture << QStringList { "imagePath" };
    QTest::newRow("image delay") << "Image" << 0 << "Image Delay(ms)" << QVariant(500) << QStringList { "imageDelay" };
    QTest::newRow("bar geometry") << "ProgressBar" << 0 << "Geometry" << rect << QStringList { "geometry" };
    QTest::newRow("bar show type") << "ProgressBar" << 0 << "Show Type" << QVariant(1) << QStringList { "showType" };
    QTest::newRow("bar background") << "ProgressBar" << 0 << "Background Color" << colour << QStringList { "bgColor" };
    QTest::newRow("bar foreground") << "ProgressBar" << 0 << "Foreground Color" << colour << QStringList { "fgColor" };
    QTest::newRow("bar frame") << "ProgressBar" << 0 << "Frame Color" << colour << QStringList { "frameColor" };
    QTest::newRow("bar background picture") << "ProgressBar" << 1 << "Background Image" << picture
                                            << QStringList { "bgImagePath" };
    QTest::newRow("bar foreground picture") << "ProgressBar" << 1 << "Foreground Image" << picture
                                            << QStringList { "fgImagePath" };
    QTest::newRow("bar quick sensor") << "ProgressBar" << 0 << "Quick Sensor" << QVariant(3)
                                      << QStringList { "iFastSensor", "iSensorTypeName", "readingUnits" };
    QTest::newRow("bar data type") << "ProgressBar" << 0 << "Data Type" << QVariant(1)
                                   << QStringList { "iSensorTypeName", "readingUnits" };
    QTest::newRow("bar hardware") << "ProgressBar" << 0 << "Hardware" << QVariant(1) << QStringList { "iSensorName" };
    QTest::newRow("bar data name") << "ProgressBar" << 0 << "Data Name" << QVariant(1) << QStringList { "iReadingName" };
    QTest::newRow("date-time geometry") << "DateTime" << 0 << "Geometry" << rect << QStringList { "geometry" };
    QTest::newRow("date-time format") << "DateTime" << 0 << "Format" << QVariant("hh") << QStringList { "dateTimeFormat" };
    QTest::newRow("date-time font") << "DateTime" << 0 << "Font" << font << QStringList { "font" };
    QTest::newRow("date-time colour") << "DateTime" << 0 << "Text Color" << colour << QStringList { "fontColor" };
    QTest::newRow("date-time alignment") << "DateTime" << 0 << "水平对齐" << QVariant(2) << QStringList { "hAlign" };
}

// Writing one row changes its own property (and what that property
// derives), no other one the object has or its sheet shows.
void tst_propertysheets::rowWritesItsProperty()
{
    QFETCH(QString, kind);
    QFETCH(int, showType);
    QFETCH(QString, label);
    QFETCH(QVariant, value);
    QFETCH(QStringList, changed);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    // The state has to be set before show(), because the picture rows exist only in the sheet
    // built for state 1. For the canvas the column stands for backgroundType.
    if (showType)
        w->setProperty(kind == "Canvas" ? "backgroundType" : "showType", showType);
    show(w);
    // a picture of the widget's own size, so that taking it resizes nothing
    if (value.toString() == QLatin1String("pic.bmp")) {
        // The size is read from the widget at this point, so the picture has to be made after the
        // widget and before the first snapshot.
        QImage image(w->size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir->filePath(QStringLiteral("pic.bmp"));
        QVERIFY(image.save(path));
        value = path;
    }
    QtProperty* p = row(label);
    // a group may carry its row's label: the row is the one inside
    if (p && browser->manager->propertyType(p) == QtVariantPropertyManager::groupPropertyTypeId())
        p = findRow(p->subProperties(), label);
    QVERIFY2(p, qPrintable(label));
    // The first snapshot needs a built sheet, since boundValues() takes part of its names from
    // nameMap. Taking it after show() also keeps anything the build does out of the comparison.
    const QVariantMap before = boundValues(w, browser);
    browser->manager->setValue(p, value);
    const QVariantMap after = boundValues(w, browser);
    QStringList differ;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A name that only the second snapshot has counts as changed too, because value() gives an
        // invalid QVariant for a missing key. Edits of a type row can bring in such names, since
        // they rebuild the sheet with other labels.
        if (before.value(it.key()) != it.value())
            differ << it.key();
    }
    // The names found come out of the map in key order, while a data row lists them as its writer
    // liked; sorting both makes the lists comparable.
    differ.sort();
    changed.sort();
    QCOMPARE(differ, changed);
}

// The delay rows take what the display's 16 bits hold.
void tst_propertysheets::imageDelayRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    // The expected values tell clamping from cutting off to 16 bits. Cut off, 65536 would become
    // 0, 70000 would become 4464 and -1 would become 65535; clamped, the first two end at 65535
    // and the last at 0.
    for (const char* kind : {"Canvas", "Image"}) {
        QTest::addRow("%s 65535", kind) << kind << 65535 << 65535;
        QTest::addRow("%s 65536", kind) << kind << 65536 << 65535;
        QTest::addRow("%s 70000", kind) << kind << 70000 << 65535;
        QTest::addRow("%s -1", kind) << kind << -1 << 0;
    }
}

void tst_propertysheets::imageDelayRange()
{
    QFETCH(QString, kind);
    QFETCH(int, typed);
    QFETCH(int, kept);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    // The canvas shows its delay row only with a picture background, so without this the lookup
    // below would find nothing.
    if (kind == "Canvas")
        w->setProperty("backgroundType", 1);
    show(w);
    QtProperty* p = row("Image Delay(ms)");
    QVERIFY(p);
    QCOMPARE(browser->manager->variantAttributeValue(p, "minimum").toInt(), 0);
    QCOMPARE(browser->manager->variantAttributeValue(p, "maximum").toInt(), 65535);
    // The limits checked above belong to the row, so the manager holds the value to them before it
    // is written to the object. What arrives in imageDelay is the value already clamped.
    browser->manager->setValue(p, typed);
    QCOMPARE(w->property("imageDelay").toInt(), kept);
    // the object's setter holds a value set past the sheet too
    w->setProperty("imageDelay", typed);
    QCOMPARE(w->property("imageDelay").toInt(), kept);
}

void tst_propertysheets::layoutSwitches_data()
{
    // "group" is a title that only the second layout has, so finding it proves that the other
    // sheet was built.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");
    QTest::newRow("canvas to picture") << "Canvas" << "Background Type" << "Background Image";
    QTest::newRow("bar to pictures") << "ProgressBar" << "Show Type" << "Image";
}

void tst_propertysheets::layoutSwitches()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QString, group);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    show(w);
    // Without this check a group that is there from the start would let the test pass with no
    // switch at all.
    QVERIFY(!row(group));
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    // The write replaces the sheet this row belongs to, while setValue() is still running. The row
    // is looked up again below for that reason, and the rebuild must not add a second change
    // signal.
    browser->manager->setValue(row(label), 1);
    QVERIFY(row(group));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(browser->manager->variantValue(row(label)).toInt(), 1);
    QCOMPARE(browser->shownObject(), w);
}

void tst_propertysheets::readOnlyRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("canvas geometry") << "Canvas" << "Geometry" << QVariant(QRect(5, 5, 100, 100));
    QTest::newRow("number units") << "Number" << "Units" << QVariant(QString("K"));
    QTest::newRow("bar units") << "ProgressBar" << "Units" << QVariant(QString("K"));
}

void tst_propertysheets::readOnlyRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QVariant, value);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    show(w);
    const QRect geometry = w->geometry();
    // An object without this property gives an empty text here and again below, so the comparison
    // also holds for the canvas row if it has none.
    const QString units = w->property("readingUnits").toString();
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    // Read-only concerns the way back to the object, not the row. The manager accepts a value set
    // from code and the row then holds it, while the object, the change signal and the save signal
    // stay untouched.
    browser->manager->setValue(row(label), value);
    QCOMPARE(browser->manager->variantValue(row(label)), value);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->property("readingUnits").toString(), units);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(needSave.count(), 0);
}

void tst_propertysheets::colourChannel()
{
    QWidget* t = make("StaticText");
    t->setProperty("fontColor", QColor(10, 20, 30));
    show(t);
    QtProperty* colour = row("Text Color");
    // The parts of a colour row are in the order red, green, blue, alpha, so index 1 is green.
    QtProperty* green = colour->subProperties().at(1);
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    // Editing one channel has to go through the whole colour: (10, 20, 30) becomes (10, 99, 30),
    // written once. A change signal for the channel and another for the colour would make the
    // count 2.
    browser->manager->setValue(green, 99);
    QCOMPARE(t->property("fontColor").value<QColor>(), QColor(10, 99, 30));
    QCOMPARE(changed.count(), 1);
}

void tst_propertysheets::checkBoxRow()
{
    QWidget* n = make("Number");
    show(n);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    browser->manager->setValue(row("1024x Reduction"), true);
    QCOMPARE(n->property("isDiv1204").toBool(), true);
    // The browser's signal reaches the canvas through the connection made in init(), so a single
    // edit asks for saving once.
    QCOMPARE(needSave.count(), 1);
}

// "Background Color" is the canvas's backgroundColor and a bar's bgColor:
// an edit goes to the property of the sheet built last.
void tst_propertysheets::labelFollowsLastSheet()
{
    QWidget* bar = make("ProgressBar");
    show(canvas);
    QCOMPARE(browser->nameMap.value("Background Color"), QStringLiteral("backgroundColor"));
    // Both sheets use this label, and building the bar's sheet overwrites the entry the canvas's
    // sheet left in nameMap. If the old entry survived, the edit below would be written under a
    // property name that belongs to the canvas.
    show(bar);
    QCOMPARE(browser->nameMap.value("Background Color"), QStringLiteral("bgColor"));
    browser->manager->setValue(row("Background Color"), QColor(1, 2, 3));
    QCOMPARE(bar->property("bgColor").value<QColor>(), QColor(1, 2, 3));
    QVERIFY(canvas->property("backgroundColor").value<QColor>() != QColor(1, 2, 3));
}

void tst_propertysheets::secondRowOfGroup()
{
    QWidget* t = make("StaticText");
    browser->slotShowProperty(nullptr);
    // The group is made by hand to see what addPlainProperty() returns: true for the first row put
    // into a group and false for the second. False is not a failure, as both rows are in the group
    // at the end.
    QtProperty* group = browser->addGroup("G");
    QVERIFY(browser->addPlainProperty(group, t, "showText", "A", false));
    QVERIFY(!browser->addPlainProperty(group, t, "fontColor", "B", false));
    // a property the object lacks makes no row
    QVERIFY(!browser->addPlainProperty(nullptr, t, "noSuchProperty", "C", false));
    QCOMPARE(group->subProperties().size(), 2);
    // There is no result to check; the call only has to cope with a null argument.
    browser->collapseAll(nullptr);
}

void tst_propertysheets::uniqueName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    // "Number 0" is the name the first number gets on a new canvas, so this row depends on the
    // test making exactly that widget before it renames the text.
    QTest::newRow("another widget's") << "Number 0" << true;
    QTest::newRow("the canvas's") << "background" << true;
    // The name belongs to a plain QObject below the renamed text itself, so the search has to go
    // deeper than the canvas's direct children and include objects that are no widgets.
    QTest::newRow("a name of a nested object") << "inner" << true;
    QTest::newRow("a free one") << "Clock" << false;
    // An empty name is not treated as a clash, so the object really ends up without a name.
    QTest::newRow("empty") << "" << false;
}

void tst_propertysheets::uniqueName()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    make("Number");
    QWidget* t = make("StaticText");
    auto* inner = new QObject(t);
    inner->setObjectName("inner");
    const QString old = t->objectName();
    browser->slotShowProperty(t);
    // The regular sheets have no row for objectName, so one is added by hand to the sheet just
    // built.
    browser->addPlainProperty(nullptr, t, "objectName", "Name", false);
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    QSignalSpy status(browser, &PropertyBrowser::emitSetStatusBar);
    browser->manager->setValue(row("Name"), name);
    QCOMPARE(t->objectName(), taken ? old : name);
    // The change signal is sent even when the name is refused and the object keeps its old one.
    // Anything that listens to it cannot take it as proof of a new name.
    QCOMPARE(changed.count(), 1);
    // Each attempt sends one status message: the warning when the name is taken, or an empty text
    // with time 0 when it is free, which clears an earlier warning.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.last().at(0).toString(), taken ? QStringLiteral("have two object with the same name") : QString());
    QCOMPARE(status.last().at(1).toInt(), taken ? 3000 : 0);
}

// The shown object may go away while its rows are still up.
void tst_propertysheets::objectGone()
{
    QWidget* t = make("StaticText");
    show(t);
    // The row has to be fetched while the object lives. It belongs to the browser and stays usable
    // after the delete, so the edit below reaches a sheet whose object is gone: it must be dropped
    // without a signal.
    QtProperty* text = row("Show Text");
    delete t;
    QSignalSpy changed(browser, &PropertyBrowser::emitPropertyChange);
    browser->manager->setValue(text, "after");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(browser->shownObject(), nullptr);
}

// A widget that claims a type code its class does not have.
class Impostor : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int widgetType MEMBER type)

public:
    // Backs widgetType through MEMBER, so assigning it changes the code the property system
    // reports while the C++ class stays a QLabel without the properties the sheets expect.
    int type = 0;
};

void tst_propertysheets::classMismatch_data()
{
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 6; ++type)
        QTest::addRow("type %d", type) << type;
}

// An object whose class does not match its type code gets no row.
void tst_propertysheets::classMismatch()
{
    QFETCH(int, type);
    Impostor impostor;
    impostor.setObjectName("impostor");
    impostor.type = type;
    // The slot is called directly, not through show(), so that the canvas's current widget is not
    // left pointing at an object on the stack.
    browser->slotShowProperty(&impostor);
    QVERIFY(browser->properties().isEmpty());
    QVERIFY(browser->propMap.isEmpty());
    // a number's type code is its own: a text's sheet is not built for it
    show(make("Number"));
    QVERIFY(row("Data Type"));
}

// A property can have several items in a browser; the first one serves for editing. The result is
// null for a row that is not in the tree.
static QtBrowserItem* itemOf(PropertyBrowser* browser, QtProperty* p)
{
    const QList<QtBrowserItem*> items = browser->items(p);
    return items.isEmpty() ? nullptr : items.first();
}

// A width typed into the tree's own spin box resizes the widget, which
// rebuilds the whole sheet inside the edit.
void tst_propertysheets::editWidthInTree()
{
    QWidget* n = make("Number");
    show(n);
    QtProperty* geometry = row("Geometry");
    // The parts of a rectangle row are X, Y, Width and Height, so index 2 is the width; the name
    // check guards against another order.
    QtProperty* width = geometry->subProperties().at(2);
    QCOMPARE(width->propertyName(), QStringLiteral("Width"));
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    // The spin box comes into being only when the row is put into editing, so this call has to
    // come before findChild().
    browser->editItem(itemOf(browser, width));
    QSpinBox* spin = browser->findChild<QSpinBox*>();
    QVERIFY(spin);
    // All of the following happens before setValue() returns: the row writes the new geometry, the
    // resized widget makes the canvas report the selection, and the browser rebuilds the sheet.
    // The rows fetched above and the spin box belong to the former sheet from here on and must not
    // be used again.
    spin->setValue(77);
    QCOMPARE(n->width(), 77);
    QVERIFY(selected.count() >= 1);
    QCOMPARE(browser->manager->variantValue(row("Geometry")).toRect().width(), 77);
    // Objects given to deleteLater() wait for an event loop that this test does not enter. Sending
    // the deferred deletes by hand runs their destructors now, so trouble with the old editor
    // shows up in this case and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(browser->shownObject(), n);
}

// Choosing a Data Type in the tree's combo box rebuilds the sheet; the
// lower lists and the units follow the new choice.
void tst_propertysheets::editDataTypeInTree()
{
    QWidget* n = make("Number");
    show(n);
    QCOMPARE(browser->manager->variantAttributeValue(row("Hardware"), "enumNames").toStringList(),
             QStringList({ "Board", "PSU" }));
    browser->editItem(itemOf(browser, row("Data Type")));
    auto* combo = browser->findChild<QComboBox*>();
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // Moves from "Voltage" to "Usage" through the editor itself, so the combo box is still
    // handling its own signal when the sheet is rebuilt.
    combo->setCurrentIndex(1);
    QCOMPARE(n->property("iSensorTypeName").toInt(), 1);
    QCOMPARE(browser->manager->variantValue(row("Data Type")).toInt(), 1);
    // The hardware list shrinks from two names to one, and the data names and the unit must follow
    // it. A list left over from "Voltage" would offer indexes that the new type does not have.
    QCOMPARE(browser->manager->variantAttributeValue(row("Hardware"), "enumNames").toStringList(),
             QStringList { "CPU" });
    QCOMPARE(browser->manager->variantAttributeValue(row("Data Name"), "enumNames").toStringList(),
             QStringList { "Total CPU Usage" });
    QCOMPARE(browser->manager->variantValue(row("Units")).toString(), QStringLiteral("%"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A font whose family is not installed shows that family in its Family
// row, and keeps it when another part of the font is edited.
void tst_propertysheets::fontFamilyNotInstalled()
{
    const QString missing = QStringLiteral("No Such Family Here");
    // A precondition: if some machine had a family of this name, the test would prove nothing.
    QVERIFY(!QFontDatabase().families().contains(missing));
    QWidget* text = make("StaticText");
    text->setFont(QFont(missing, 9));
    show(text);
    QVERIFY(row("Family"));
    QCOMPARE(row("Family")->valueText(), missing);
    QVERIFY(row("Point Size"));
    // The edit writes back the whole font, not just its size. The size goes from 9 to 14, and the
    // name must come through although it is in no list of installed families.
    browser->manager->setValue(row("Point Size"), 14);
    QCOMPARE(text->font().family(), missing);
    QCOMPARE(text->font().pointSize(), 14);
    QCOMPARE(row("Family")->valueText(), missing);
}

void tst_propertysheets::language_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << "English" << true;
    // Only the exact spelling "English" gives the English lists. Another case, another language or
    // no setting at all ends in Chinese.
    QTest::newRow("english") << "english" << false;
    QTest::newRow("Chinese") << "Chinese" << false;
    QTest::newRow("no key") << QString() << false;
}

void tst_propertysheets::language()
{
    QFETCH(QString, setting);
    QFETCH(bool, english);
    // init() has already written English, so the file is removed to let the last row run without
    // the key. The null text of that row marks "write nothing", which is why isNull() is asked.
    // The sheets built below follow the new setting, so it is read after init() and not just when
    // the browser is created.
    QFile::remove("config.ini");
    if (!setting.isNull())
        writeLanguage(setting);
    for (const char* kind : { "Number", "ProgressBar" }) {
        show(make(kind));
        // The labels are looked up in English even under the Chinese setting: this setting picks
        // the names in the lists, while the labels follow the installed translator.
        const QStringList quick = browser->manager->variantAttributeValue(row("Quick Sensor"), "enumNames").toStringList();
        const QStringList types = browser->manager->variantAttributeValue(row("Data Type"), "enumNames").toStringList();
        QCOMPARE(quick.size(), 21);
        QCOMPARE(quick.mid(0, 2), english ? QStringList({ "none", "cpu temperature" }) : QStringList({ "无", "CPU温度" }));
        QCOMPARE(types, english ? QStringList({ "Voltage", "Usage" }) : QStringList({ "电压", "使用率" }));
        // the lower lists are never translated
        QCOMPARE(browser->manager->variantAttributeValue(row("Hardware"), "enumNames").toStringList(),
                 QStringList({ "Board", "PSU" }));
    }
    show(make("DateTime"));
    QVERIFY(row("水平对齐"));
}

static void collectLabels(const QList<QtProperty*>& rows, PropertyBrowser* browser, QStringList& labels)
{
    for (QtProperty* p : rows) {
        // Goes down into groups but not into compound rows, so X or Red are not collected. Group
        // titles are left out, since nothing is written back under them; the canvas even has a
        // group and a row that are both called "Background Color".
        if (browser->manager->propertyType(p) == QtVariantPropertyManager::groupPropertyTypeId())
            collectLabels(p->subProperties(), browser, labels);
        else
            labels << p->propertyName();
    }
}

void tst_propertysheets::labelsDistinct_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("geometry");
    // Geometry is the first row of each sheet, so its translated label also shows whether the
    // translator took effect.
    const QString translated = QStringLiteral("位置尺寸");
    for (bool chinese : { false, true }) {
        const char* language = chinese ? "Chinese" : "English";
        QTest::addRow("canvas with colour, %s", language) << "Canvas" << 0 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("canvas with picture, %s", language) << "Canvas" << 1 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("text, %s", language) << "StaticText" << 0 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("number, %s", language) << "Number" << 0 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("image, %s", language) << "Image" << 0 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("bar in colours, %s", language) << "ProgressBar" << 0 << chinese << (chinese ? translated : "Geometry");
        QTest::addRow("bar in pictures, %s", language) << "ProgressBar" << 1 << chinese << (chinese ? translated : "Geometry");
        // the date-time sheet is never translated
        QTest::addRow("date-time, %s", language) << "DateTime" << 0 << chinese << "Geometry";
    }
}

// Labels are the keys edits are written back under: within one sheet they
// differ, in English and in Chinese.
void tst_propertysheets::labelsDistinct()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(bool, chinese);
    QFETCH(QString, geometry);
    QTranslator translator;
    if (chinese) {
        // The path is joined to a string literal at compile time, so the macro has to be one too.
        // The translator must be in place before the sheet is built, because the labels are made
        // then.
        QVERIFY(translator.load(ORVANE_PROGRAM_DIR "/zh_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    // On a widget that declares no showType this adds a dynamic property, which its meta-object
    // does not list and no sheet shows.
    w->setProperty(kind == "Canvas" ? "backgroundType" : "showType", state);
    show(w);
    QStringList labels;
    collectLabels(browser->properties(), browser, labels);
    // Removed before the comparisons, because a failed one leaves the function at once. In the
    // English rows nothing was installed and the call has no effect.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(labels.first(), geometry);
    // The set drops duplicates, so equal sizes mean that no label occurs twice.
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    // The 1 stands for the one row that is not written back: the canvas's geometry, and the units
    // of a number or a bar. A number has ten labels and so nine entries in propMap. Two rows
    // sharing a label would break the way from the label to a single property.
    QCOMPARE(browser->propMap.size() + (kind == "Canvas" || kind == "Number" || kind == "ProgressBar" ? 1 : 0),
             labels.size());
}

void tst_propertysheets::chineseSheets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("names");
    // Here the group title stays English while the row inside it is translated, and the canvas's
    // choice names stay English too, unlike those of the bar below. A row with an empty "choice"
    // has no list of names checked.
    QTest::newRow("canvas with colour") << "Canvas" << 0 << QStringLiteral("位置尺寸+, 背景类型, Background Color{背景颜色-}")
                                        << QStringLiteral("背景类型") << QStringList { "Color", "Image" };
    QTest::newRow("canvas with picture") << "Canvas" << 1 << QStringLiteral("位置尺寸+, 背景类型, 背景图片{路径, 图片间隔(毫秒)}")
                                         << QString() << QStringList();
    QTest::newRow("text") << "StaticText" << 0 << QStringLiteral("位置尺寸+, 文本{显示文本, 字体-, 文字颜色-}") << QString()
                          << QStringList();
    QTest::newRow("number") << "Number" << 0
                            << QStringLiteral("位置尺寸+, 文本{字体-, 文字颜色-}, 水平对齐, "
                                              "数据{快捷传感器, 数据类型, 硬件, 数据名称, 单位, 除以1024}")
                            << QStringLiteral("水平对齐") << QStringList { QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐") };
    QTest::newRow("image") << "Image" << 0 << QStringLiteral("位置尺寸+, 路径, 图片间隔(毫秒)") << QString() << QStringList();
    QTest::newRow("bar in colours") << "ProgressBar" << 0
                                    << QStringLiteral("位置尺寸+, 显示方式, 颜色{背景颜色-, 前景颜色-, 边框颜色-}, "
                                                      "数据{快捷传感器, 数据类型, 硬件, 数据名称, 单位}")
                                    << QStringLiteral("显示方式") << QStringList { QStringLiteral("颜色"), QStringLiteral("图片") };
    QTest::newRow("bar in pictures") << "ProgressBar" << 1
                                     << QStringLiteral("位置尺寸+, 显示方式, 图片{背景图片, 前景图片}, "
                                                       "数据{快捷传感器, 数据类型, 硬件, 数据名称, 单位}")
                                     << QString() << QStringList();
    // The whole date-time sheet stays as it is under the translator; its one Chinese label is the
    // same as in the English sheet.
    QTest::newRow("date-time") << "DateTime" << 0 << QStringLiteral("Geometry+, Date Time{Format, Font-, Text Color-, 水平对齐}")
                               << QStringLiteral("水平对齐") << QStringList { "Left", "Center", "Right" };
}

// Under the Chinese translation: which labels, group titles and choice
// names are translated and which stay as they are.
void tst_propertysheets::chineseSheets()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(QString, layout);
    QFETCH(QString, choice);
    QFETCH(QStringList, names);
    QTranslator translator;
    QVERIFY(translator.load(ORVANE_PROGRAM_DIR "/zh_CN.qm"));
    QCoreApplication::installTranslator(&translator);
    QWidget* w = kind == "Canvas" ? canvas : make(kind);
    w->setProperty(kind == "Canvas" ? "backgroundType" : "showType", state);
    show(w);
    QCoreApplication::removeTranslator(&translator);
    // The translator is already gone, yet the Chinese labels are still expected: each row keeps
    // the text it was built with.
    QCOMPARE(layoutOf(browser, browser->topLevelItems()), layout);
    if (!choice.isEmpty())
        QCOMPARE(browser->manager->variantAttributeValue(row(choice), "enumNames").toStringList(), names);
}

// The include below brings in the meta-object code for the test class and for Impostor, which have
// their Q_OBJECT in a source file and not in a header.
QTEST_MAIN(tst_propertysheets)
#include "tst_propertysheets.moc"
