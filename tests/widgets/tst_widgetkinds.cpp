/*
 * Covers the five widget kinds a theme can hold, types 2 to 6, from creation through property
 * changes to saved XML. Each test gets an empty canvas on a host that is not shown, plus a
 * temporary theme folder that the global project directory points to. Widgets are made either from
 * XML elements or by kind name, as a drop does, and are then checked through their properties,
 * their painted pixels or the document they write. Both ways of creating draw on the canvas's
 * number allocator, so several tests call allocNumber to see which numbers are free; each such
 * call also takes the number it returns.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "editor/selection.h"
#include "editor/widgethandle.h"
#include "themedata.h"
#include "themefixture.h"
#include "widgets/kvdatetime.h"
#include "widgets/kvimage.h"
#include "widgets/kvnumber.h"
#include "widgets/kvprogressbar.h"
#include "widgets/kvtext.h"
#include "widgets/themedocument.h"

// A slot with a matching _data slot runs once per row, and init and cleanup run around each row,
// so no row sees widgets or numbers left by another.
class tst_widgetkinds : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip();
    void anyChildOrder();
    void laterDuplicateWins();
    void missingChildrenKeepDefaults_data();
    void missingChildrenKeepDefaults();
    void typesOutsideTheKindsCreateNothing_data();
    void typesOutsideTheKindsCreateNothing();

    void parentByName();
    void identityKeptAndMarked();
    void freshIdentity();
    void dropDefaults_data();
    void dropDefaults();
    void unknownKindName();
    void neverParentless_data();
    void neverParentless();
    void writeSkipsNonWidgets();

    void textEscapesAndAlignment();
    void textTransparency();
    void translucentPreview_data();
    void translucentPreview();

    void dateTimeSample_data();
    void dateTimeSample();
    void dateTimeLineBreakInFile();

    void progressColourStyle();
    void progressPictureStyle();
    void progressDefaultPercent_data();
    void progressDefaultPercent();
    void progressBackgroundPictureSize();

    void imageTakesPictureSize();
    void imageMissingOrUnreadable_data();
    void imageMissingOrUnreadable();
    void imageDelayNeverNegative();

private:
    QWidget* host = nullptr;
    Canvas* canvas = nullptr;
    QTemporaryDir* dir = nullptr;
    // Ends in a slash and equals projectDirectory during a test, so relative names can be appended
    // directly.
    QString theme;
    template<typename W> W* only() const;
};

// Gives null both when no W is on the canvas and when there are several, so a QVERIFY on the
// result also proves that there is exactly one. Widgets nested deeper than the canvas's direct
// children are not counted.
template<typename W>
W* tst_widgetkinds::only() const
{
    const QList<W*> found = canvas->findChildren<W*>(QString(), Qt::FindDirectChildrenOnly);
    return found.size() == 1 ? found.first() : nullptr;
}

void tst_widgetkinds::init()
{
    fillFixtureSensors();
    dir = new QTemporaryDir;
    theme = dir->path() + QStringLiteral("/theme_a/");
    QDir().mkpath(theme);
    projectDirectory = theme;
    host = new QWidget;
    host->resize(600, 500);
    canvas = new Canvas(host, false);
}

void tst_widgetkinds::cleanup()
{
    // Takes the canvas and its widgets along. Tests that put a widget on the stack are done with
    // it by now, as it left the canvas when the test function returned.
    delete host;
    delete dir;
    projectDirectory.clear();
    selectionPositions.clear();
}

void tst_widgetkinds::roundTrip()
{
    writeThemePictures(theme);
    const QDomDocument original = parseXml(fullThemeXml());
    loadTheme(canvas, original);
    // Counted while nothing is selected, since selection handles are children of the canvas too
    // and would add to the number.
    QCOMPARE(canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 5);

    const QDomDocument saved = saveTheme(canvas);
    QCOMPARE(canonical(saved.documentElement()), canonical(original.documentElement()));

    // and once more through the theme file's own bytes
    const QDomDocument reread = parseXml(QString::fromUtf8(themeDocumentBytes(saved)));
    QCOMPARE(canonical(reread.documentElement()), canonical(original.documentElement()));

    auto* number = only<kvNumber>();
    QVERIFY(number);
    // The host is not shown, so isVisible() would be false for every widget here; isHidden() gives
    // the widget's own state.
    QVERIFY(number->isHidden());
    QCOMPARE(number->getReadingUnits(), QStringLiteral("V"));
    QCOMPARE(number->getFontColor().alpha(), 0);
    auto* text = qobject_cast<kvText*>(findWidgetByName(canvas, QStringLiteral("StaticText 0")));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Hello\nWorld"));
    QVERIFY(text->font().bold() && text->font().italic());
    QCOMPARE(text->getFontColor(), QColor(0x10, 0x20, 0x30, 0x7f));
    // the background picture of the theme is shown
    QCOMPARE(canvas->backgroundPicture().size(), QSize(48, 32));
}

// Reverses the children at every level below e, so a, b, c becomes c, b, a. QDomElement is a
// handle to shared data: passing it by value still changes the caller's document.
static void reverseChildren(QDomElement e)
{
    // The children are gathered first because a removed node has no next sibling to go on from.
    // The handles in this list also keep the detached nodes alive until they are appended again.
    QList<QDomNode> kids;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        kids.append(n);
    for (QDomNode n : kids)
        e.removeChild(n);
    for (int i = kids.size() - 1; i >= 0; --i) {
        e.appendChild(kids.at(i));
        if (kids.at(i).isElement())
            reverseChildren(kids.at(i).toElement());
    }
}

void tst_widgetkinds::anyChildOrder()
{
    writeThemePictures(theme);
    const QDomDocument original = parseXml(fullThemeXml());
    QDomDocument shuffled = parseXml(fullThemeXml());
    // Only the insides of each widget are reversed. The widgets keep their order in the document,
    // and so the order in which they are created.
    for (QDomElement w = shuffled.documentElement().firstChildElement(QStringLiteral("widget")); !w.isNull();
         w = w.nextSiblingElement(QStringLiteral("widget")))
        reverseChildren(w);
    // The shuffled document is loaded but the result is compared with the untouched one, so the
    // order of children must have no effect on what is saved.
    loadTheme(canvas, shuffled);
    QCOMPARE(canonical(saveTheme(canvas).documentElement()), canonical(original.documentElement()));
}

// Repeated children are applied in document order. Here hAlign goes from 2 to 1, x from 5 to 7 and
// the font size from 20 to 13, and the last value of each must stand.
void tst_widgetkinds::laterDuplicateWins()
{
    const QDomDocument doc = parseXml(QStringLiteral(
        "<ui><widget objectName=\"StaticText 0\" parentName=\"background\" type=\"2\">"
        "<hAlign>2</hAlign><geometry><x>5</x></geometry><hAlign>1</hAlign>"
        "<geometry><x>7</x><y>9</y><width>50</width><height>20</height></geometry>"
        "<font><fontSize>20</fontSize><fontSize>13</fontSize></font></widget></ui>"));
    loadTheme(canvas, doc);
    auto* text = only<kvText>();
    QVERIFY(text);
    QCOMPARE(int(text->getHAlign()), 1);
    QCOMPARE(text->geometry(), QRect(7, 9, 50, 20));
    QCOMPARE(text->font().pointSize(), 13);
}

// Each row loads a widget element without any children and names one property that must still hold
// the value its kind starts with.
void tst_widgetkinds::missingChildrenKeepDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("text stays transparent") << 2 << "isTransparent" << QVariant(true);
    QTest::newRow("text stays enabled") << 2 << "isEnable" << QVariant(true);
    QTest::newRow("text keeps an empty text") << 2 << "showText" << QVariant(QString());
    QTest::newRow("number stays centred") << 5 << "hAlign" << QVariant(1);
    QTest::newRow("number isDiv1204 false") << 5 << "isDiv1204" << QVariant(false);
    QTest::newRow("date-time keeps its format") << 6 << "dateTimeFormat" << QVariant("yyyy-mm-dd hh:nn:ss");
    QTest::newRow("date-time stays centred vertically") << 6 << "vAlign" << QVariant(1);
    QTest::newRow("bar keeps its colour") << 3 << "fgColor" << QVariant(QColor(6, 176, 37));
    QTest::newRow("bar default percent") << 3 << "defaultPercent" << QVariant(10);
    QTest::newRow("image delay") << 4 << "imageDelay" << QVariant(0);
}

void tst_widgetkinds::missingChildrenKeepDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    const QDomDocument doc = parseXml(
        QStringLiteral("<ui><widget objectName=\"w\" parentName=\"background\" type=\"%1\"/></ui>").arg(type));
    loadTheme(canvas, doc);
    QWidget* w = findWidgetByName(canvas, QStringLiteral("w"));
    QVERIFY(w);
    QVariant value = w->property(property.toUtf8().constData());
    if (expected.userType() == QMetaType::Int)
        value = value.toInt(); // enumerations read as their code
    QCOMPARE(value, expected);
    QVERIFY(w->isVisible() || !host->isVisible());
    // A new child widget counts as hidden until it is shown, even under a host that is not on
    // screen, so this proves that loading showed it.
    QVERIFY(!w->isHidden());
}

void tst_widgetkinds::typesOutsideTheKindsCreateNothing_data()
{
    // The valid kinds run from 2 to 6; the rows take the numbers just outside that range, and 0.
    QTest::addColumn<int>("type");
    QTest::newRow("canvas type") << 1;
    QTest::newRow("type 7") << 7;
    QTest::newRow("type 0") << 0;
}

void tst_widgetkinds::typesOutsideTheKindsCreateNothing()
{
    QFETCH(int, type);
    const QDomDocument doc = parseXml(
        QStringLiteral("<ui><widget objectName=\"w\" parentName=\"background\" type=\"%1\"/></ui>").arg(type));
    QVERIFY(!createWidgetFromXml(type, canvas, doc.documentElement().firstChildElement(), false, false));
    QVERIFY(canvas->findChildren<QWidget*>().isEmpty());
}

void tst_widgetkinds::parentByName()
{
    QWidget* text = createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), canvas, nullptr);
    // The handles have no object name, so an empty parentName would match one of them if it were
    // looked up like any other name.
    canvas->selection->addWidget(text); // handles: unnamed children of the canvas
    const QDomDocument doc = parseXml(QStringLiteral(
        "<ui><widget parentName=\"\" type=\"4\"/><widget parentName=\"StaticText 0\" type=\"4\"/>"
        "<widget parentName=\"background\" type=\"4\"/><widget type=\"4\"/></ui>"));
    QList<QWidget*> parents;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        parents << widgetParentFor(canvas, e);
    // Only the name of an existing widget leads to that widget. An empty name, "background" and a
    // missing attribute all lead to the canvas.
    QCOMPARE(parents, (QList<QWidget*> { canvas, text, canvas, canvas }));
}

void tst_widgetkinds::identityKeptAndMarked()
{
    const QDomDocument doc = parseXml(QStringLiteral(
        "<ui><widget objectName=\"Image 3\" parentName=\"background\" type=\"4\" globalID=\"3\" sameTypeID=\"3\"/>"
        "<widget objectName=\"Mine\" parentName=\"background\" type=\"2\" globalID=\"7\" sameTypeID=\"1\"/></ui>"));
    loadTheme(canvas, doc);
    auto* image = only<kvImage>();
    QVERIFY(image);
    QCOMPARE(image->objectName(), QStringLiteral("Image 3"));
    QCOMPARE(image->globalID, 3);
    QCOMPARE(only<kvText>()->objectName(), QStringLiteral("Mine"));
    // Loading marked the global numbers 3 and 7 as taken, so the allocator gives 0, 1 and 2 and
    // then skips to 4.
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 1);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 2);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 4);
    // The widget named "Mine" holds number 1 of its kind although its name does not show it, so 2
    // follows 0.
    QCOMPARE(canvas->allocNumber(QStringLiteral("StaticText")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("StaticText")), 2);

    // a drop after the open gets the lowest free numbers
    bool out = true;
    auto* dropped = createWidgetByTypeName(QStringLiteral("Image"), canvas, QPoint(0, 0), canvas, &out);
    // The calls above used up 0, 1, 2 and 4, and the file holds 3, which leaves 5. Numbers per
    // kind are counted separately: only Image 3 is taken, so the drop becomes Image 0.
    QCOMPARE(dropped->property("globalID").toInt(), 5);
    QCOMPARE(dropped->objectName(), QStringLiteral("Image 0"));
    // Success writes false here; unknownKindName shows that a failed call leaves the flag as it
    // was.
    QCOMPARE(out, false);
}

void tst_widgetkinds::freshIdentity()
{
    const QDomDocument doc = parseXml(QStringLiteral(
        "<ui><widget objectName=\"DateTime 9\" parentName=\"background\" type=\"6\" globalID=\"9\" sameTypeID=\"9\"/>"
        "<widget objectName=\"DateTime 9\" parentName=\"background\" type=\"6\" globalID=\"9\" sameTypeID=\"9\"/>"
        "<widget objectName=\"x\" parentName=\"background\" type=\"5\" globalID=\"9\" sameTypeID=\"9\"/></ui>"));
    // With true as the last argument the names and numbers in the file are ignored, which lets the
    // same identity appear three times without a clash.
    loadTheme(canvas, doc, true);
    const QList<QWidget*> made = canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(made.size(), 3);
    // Children are listed in the order they were created, which is document order. Names are built
    // from the kind and its own count, so the Number starts again at 0 while the global number
    // runs on to 2.
    QCOMPARE(made.at(0)->objectName(), QStringLiteral("DateTime 0"));
    QCOMPARE(made.at(1)->objectName(), QStringLiteral("DateTime 1"));
    QCOMPARE(made.at(2)->objectName(), QStringLiteral("Number 0"));
    QCOMPARE(made.at(0)->property("globalID").toInt(), 0);
    QCOMPARE(made.at(1)->property("globalID").toInt(), 1);
    QCOMPARE(made.at(2)->property("globalID").toInt(), 2);
    QCOMPARE(made.at(1)->property("sameTypeID").toInt(), 1);

    // deleting one gives both its numbers back
    canvas->currentWidget = made.at(0);
    canvas->deleteWidget();
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("DateTime")), 0);
}

void tst_widgetkinds::dropDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    // Compared only for kinds that are labels; the progress bar's entry is not looked at.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("text") << "StaticText" << QSize(80, 30) << "text" << 2;
    QTest::newRow("number") << "Number" << QSize(80, 30) << "42.0" << 5;
    QTest::newRow("image") << "Image" << QSize(100, 100) << "" << 4;
    QTest::newRow("progress bar") << "ProgressBar" << QSize(120, 20) << "" << 3;
    QTest::newRow("date-time") << "DateTime" << QSize(200, 30) << "2022-01-01 12:00:00" << 6;
}

void tst_widgetkinds::dropDefaults()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(int, type);
    // This first widget takes global number 0 and the name "StaticText 0". The one under test
    // therefore always has global number 1, but gets the suffix 1 only in the row that makes a
    // second StaticText.
    createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(0, 0), canvas, nullptr);
    QWidget* w = createWidgetByTypeName(kind, canvas, QPoint(40, 60), canvas, nullptr);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), canvas);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->pos(), QPoint(40, 60));
    QCOMPARE(w->property("widgetType").toInt(), type);
    QCOMPARE(w->objectName(), kind + (type == 2 ? QStringLiteral(" 1") : QStringLiteral(" 0")));
    QCOMPARE(w->property("globalID").toInt(), 1);
    if (auto* label = qobject_cast<QLabel*>(w))
        QCOMPARE(label->text(), text);
    if (auto* bar = qobject_cast<kvProgressBar*>(w)) {
        // A fresh bar shows 50 although its default percent reads 10; the two differ until a
        // default percent is set.
        QCOMPARE(bar->value(), 50);
        // drawn in the colours its properties name: the fill, then the rest
        const QImage shot = bar->grab().toImage();
        // At 50 percent the 120 pixel bar is filled up to about x = 60, so x = 30 lies in the fill
        // and x = 90 in the rest. Pixel (0, 0) belongs to the one pixel border.
        QCOMPARE(QColor(shot.pixel(size.width() / 4, size.height() / 2)), bar->getFgColor());
        QCOMPARE(QColor(shot.pixel(size.width() * 3 / 4, size.height() / 2)), bar->getBgColor());
        QCOMPARE(QColor(shot.pixel(0, 0)), bar->getFrameColor());
    }
    // Every kind but the progress bar starts out painted in this translucent marker colour.
    if (type == 2 || type == 4 || type == 5 || type == 6)
        QCOMPARE(w->palette().color(w->backgroundRole()), QColor(85, 170, 255, 76));
    if (type == 5) {
        auto* number = static_cast<kvNumber*>(w);
        QCOMPARE(number->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(number->sensorBinding().sensorTypeNames.isEmpty());
    }
    if (type == 6)
        QCOMPARE(static_cast<QLabel*>(w)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);

    // the canvas filters the new widget's events: a click selects it
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { w });
}

void tst_widgetkinds::unknownKindName()
{
    bool out = true;
    QVERIFY(!createWidgetByTypeName(QStringLiteral("Label"), canvas, QPoint(), canvas, &out));
    // Kind names are matched with case.
    QVERIFY(!createWidgetByTypeName(QStringLiteral("statictext"), canvas, QPoint(), canvas, &out));
    QCOMPARE(out, true);
    // A known kind without a parent is refused as well, and none of the refused calls may use up a
    // number, as the next check shows.
    QVERIFY(!createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), nullptr, &out));
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
}

void tst_widgetkinds::neverParentless_data()
{
    QTest::addColumn<int>("type");
    for (int type = 2; type <= 6; ++type)
        QTest::newRow(qPrintable(widgetKindMap().value(type))) << type;
}

// Without a parent a display widget would be a stray window of its own.
void tst_widgetkinds::neverParentless()
{
    QFETCH(int, type);
    // The host is a window itself, so the list is compared before and after instead of being
    // expected empty.
    const QWidgetList before = QApplication::topLevelWidgets();
    const QDomDocument doc = parseXml(QStringLiteral("<widget objectName=\"w\" type=\"%1\"/>").arg(type));
    // Both ways of loading are tried, with the last two flags swapped, because neither may get
    // past the missing parent.
    QVERIFY(!createWidgetFromXml(type, nullptr, doc.documentElement(), false, true));
    QVERIFY(!createWidgetFromXml(type, nullptr, doc.documentElement(), true, false));
    QVERIFY(!createWidgetByTypeName(widgetKindMap().value(type), canvas, QPoint(), nullptr, nullptr));
    QCOMPARE(QApplication::topLevelWidgets(), before);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
}

void tst_widgetkinds::writeSkipsNonWidgets()
{
    QWidget* w = createWidgetByTypeName(QStringLiteral("Number"), canvas, QPoint(), canvas, nullptr);
    canvas->selection->addWidget(w);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    // The handle exists only because the widget was selected above.
    auto* handle = canvas->findChild<WidgetHandle*>();
    QVERIFY(handle);
    // The return value is the type that was written, or 0 when nothing was. Handles and the canvas
    // itself must leave the root without children.
    QCOMPARE(writeWidgetXml(handle, &doc, &root), 0);
    QCOMPARE(writeWidgetXml(canvas, &doc, &root), 0);
    QVERIFY(!root.hasChildNodes());
    QCOMPARE(writeWidgetXml(w, &doc, &root), 5);
    QCOMPARE(root.firstChildElement().attribute(QStringLiteral("type")), QStringLiteral("5"));
}

void tst_widgetkinds::textEscapesAndAlignment()
{
    auto* text = static_cast<kvText*>(createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), canvas, nullptr));
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The literal holds a backslash followed by n, not a line break. The label shows a real break,
    // while showText and the saved file keep the two characters.
    text->setShowText(QStringLiteral("a\\nb"));
    QCOMPARE(text->text(), QStringLiteral("a\nb"));
    QCOMPARE(text->showText(), QStringLiteral("a\\nb"));

    // 5 is outside the known alignments: it is shown as centred but kept as 5, and saved as 5
    // further down, so a file with such a value is not altered by opening and saving it.
    text->setHAlign(5);
    QCOMPARE(text->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    text->setVAlign(2);
    QCOMPARE(text->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
    QVERIFY(text->setProperty("hAlign", 2));
    QCOMPARE(text->alignment(), Qt::AlignRight | Qt::AlignBottom);
    text->setHAlign(5);
    QCOMPARE(text->property("hAlign").toInt(), 5);

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    text->saveXml(&doc, &root);
    const QDomElement e = root.firstChildElement();
    QCOMPARE(e.firstChildElement(QStringLiteral("hAlign")).text(), QStringLiteral("5"));
    QCOMPARE(e.firstChildElement(QStringLiteral("font")).firstChildElement(QStringLiteral("text")).text(),
             QStringLiteral("a\\nb"));
    // Eight digits, so the alpha is written along with the colour.
    QCOMPARE(e.firstChildElement(QStringLiteral("font")).firstChildElement(QStringLiteral("fontColor")).text().size(), 8);
}

void tst_widgetkinds::textTransparency()
{
    auto* text = static_cast<kvText*>(createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), canvas, nullptr));
    QSignalSpy reselected(canvas, &Canvas::emitSelectedWidget);
    text->setIsTransparent(false);
    QCOMPARE(text->palette().color(text->backgroundRole()), QColor(Qt::white));
    // Changing the transparency announces the widget as selected again, once and with itself as
    // the argument.
    QCOMPARE(reselected.count(), 1);
    QCOMPARE(reselected.at(0).at(0).value<QWidget*>(), text);
    text->setIsTransparent(true);
    // A colour set on a transparent text is shown at once in place of the marker, though the text
    // stays transparent.
    text->setBackgroundColor(QColor(1, 2, 3));
    QCOMPARE(text->palette().color(text->backgroundRole()), QColor(1, 2, 3));

    // reopening shows the marker again
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    text->saveXml(&doc, &root);
    // Loading the saved element brings the marker colour back into view, while the chosen colour
    // survives as a property.
    auto* again = static_cast<kvText*>(createWidgetFromXml(2, canvas, root.firstChildElement(), true, false));
    QCOMPARE(again->palette().color(again->backgroundRole()), QColor(85, 170, 255, 76));
    QCOMPARE(again->getBackgroundColor(), QColor(1, 2, 3));
}

// Only text, number and date-time can become translucent, and only when their own isTransparent is
// set; images and bars do not react to it.
void tst_widgetkinds::translucentPreview_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("translucent");
    QTest::newRow("transparent text") << 2 << true << true;
    QTest::newRow("opaque text") << 2 << false << false;
    QTest::newRow("transparent number") << 5 << true << true;
    QTest::newRow("transparent date-time") << 6 << true << true;
    QTest::newRow("image never") << 4 << true << false;
    QTest::newRow("progress bar never") << 3 << true << false;
}

void tst_widgetkinds::translucentPreview()
{
    QFETCH(int, type);
    QFETCH(bool, transparent);
    QFETCH(bool, translucent);
    const QDomDocument doc = parseXml(QStringLiteral("<widget type=\"%1\"><isTransparent>%2</isTransparent></widget>")
                                          .arg(type)
                                          .arg(transparent ? 1 : 0));
    QWidget* w = createWidgetFromXml(type, canvas, doc.documentElement(), false, true);
    QVERIFY(w);
    QCOMPARE(w->testAttribute(Qt::WA_TranslucentBackground), translucent);
    // The same element is loaded again with only the last flag changed, so that flag alone decides
    // whether translucency is used at all.
    QWidget* editorOne = createWidgetFromXml(type, canvas, doc.documentElement(), false, false);
    QVERIFY(!editorOne->testAttribute(Qt::WA_TranslucentBackground));
}

void tst_widgetkinds::dateTimeSample_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("sample");
    QTest::newRow("default") << "yyyy-mm-dd hh:nn:ss" << "2022-01-01 12:00:00";
    QTest::newRow("two y are no token") << "dd.mm.yy" << "01.01.yy";
    // Tokens are replaced in pairs from the left: the first two m give 01 and the single one left
    // over stays as a letter.
    QTest::newRow("three m") << "mmm" << "01m";
    QTest::newRow("upper case stays") << "HH:MM" << "HH:MM";
    QTest::newRow("line break") << "hh:nn\\nyyyy" << "12:00\n2022";
    QTest::newRow("empty") << "" << "";
}

void tst_widgetkinds::dateTimeSample()
{
    QFETCH(QString, format);
    QFETCH(QString, sample);
    // Lives on the stack with the canvas as its parent. It is destroyed at the end of this
    // function, which takes it off the canvas before cleanup deletes that.
    kvDateTime w(canvas);
    w.setDateTimeFormat(format);
    QCOMPARE(w.text(), sample);
    QCOMPARE(w.getDateTimeFormat(), format);
}

void tst_widgetkinds::dateTimeLineBreakInFile()
{
    auto* w = static_cast<kvDateTime*>(createWidgetByTypeName(QStringLiteral("DateTime"), canvas, QPoint(), canvas, nullptr));
    w->setDateTimeFormat(QStringLiteral("hh\\nss"));
    w->setFontColor(QColor(10, 20, 30, 128));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    w->saveXml(&doc, &root);
    const QDomElement e = root.firstChildElement();
    // The format is saved with its backslash and n, but the text under font is the sample as
    // drawn, so it holds a real line break: hh gives 12 and ss gives 00.
    QCOMPARE(e.firstChildElement(QStringLiteral("dateTimeFormat")).text(), QStringLiteral("hh\\nss"));
    QCOMPARE(e.firstChildElement(QStringLiteral("font")).firstChildElement(QStringLiteral("text")).text(),
             QStringLiteral("12\n00"));
    // 10, 20 and 30 are 0a, 14 and 1e in hex. The alpha of 128 is not kept: this kind writes ff,
    // unlike the text above that keeps its alpha on a round trip.
    QCOMPARE(e.firstChildElement(QStringLiteral("fontColor")).text(), QStringLiteral("ff0a141e"));
}

void tst_widgetkinds::progressColourStyle()
{
    auto* bar = static_cast<kvProgressBar*>(createWidgetByTypeName(QStringLiteral("ProgressBar"), canvas, QPoint(), canvas, nullptr));
    // The alpha of 10 must not reach the sheet: the chunk colour comes out as ff06b025, where 06,
    // b0 and 25 are 6, 176 and 37. The sheet is compared as an exact string, including the upper
    // case of the border colour.
    bar->setFgColor(QColor(6, 176, 37, 10));
    QCOMPARE(bar->styleSheet(),
             QStringLiteral("QProgressBar {border: 1px solid #FFBCBCBC;background-color: #ffe6e6e6;}"
                            "QProgressBar::chunk {background-color: #ff06b025;}"));
    bar->setFrameColor(QColor(0xab, 0xcd, 0xef));
    // Show type 2 still draws with colours; the next test uses 1, which switches to pictures.
    bar->setShowType(2);
    QCOMPARE(bar->styleSheet(),
             QStringLiteral("QProgressBar {border: 1px solid #FFABCDEF;background-color: #ffe6e6e6;}"
                            "QProgressBar::chunk {background-color: #ff06b025;}"));
}

void tst_widgetkinds::progressPictureStyle()
{
    auto* bar = static_cast<kvProgressBar*>(createWidgetByTypeName(QStringLiteral("ProgressBar"), canvas, QPoint(), canvas, nullptr));
    // the bar paints its pictures itself: the sheet names no file, which Qt would decode again
    const QString sheet = QStringLiteral("QProgressBar {border: 0;background: transparent;}"
                                         "QProgressBar::chunk {background: transparent;}");
    // setProperty returns false when the property does not exist or does not accept the value, so
    // this also checks that a plain number is taken for it.
    QVERIFY(bar->setProperty("showType", 1));
    QCOMPARE(bar->styleSheet(), sheet);
    // a picked file whose name holds blanks and parentheses
    const QString outside = dir->path() + QStringLiteral("/pick (1).png");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(outside));
    // Choosing a file outside the theme copies it into the images folder, and the bar then holds
    // the path relative to the theme.
    bar->setFgImagePath(outside);
    QCOMPARE(bar->getFgImagePath(), QStringLiteral("./images/pick (1).png"));
    QVERIFY(QFileInfo::exists(theme + QStringLiteral("images/pick (1).png")));
    QCOMPARE(bar->styleSheet(), sheet);
    // shown over the filled half only, with no background picture
    const QImage shown = bar->grab().toImage();
    QCOMPARE(shown.size(), QSize(120, 20));
    // Half of 120 pixels is 60, so 2 and 57 lie inside the fill and 62 just past it, where nothing
    // may be painted.
    QCOMPARE(QColor(shown.pixel(2, 10)), QColor(Qt::blue));
    QCOMPARE(QColor(shown.pixel(57, 10)), QColor(Qt::blue));
    QCOMPARE(qAlpha(shown.pixel(62, 10)), 0);
}

void tst_widgetkinds::progressDefaultPercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("value");
    QTest::newRow("0 empties the bar") << 0 << 0;
    QTest::newRow("100") << 100 << 100;
    // A value outside 0 to 100 changes nothing: the bar stays at 50 and its default percent at 10.
    QTest::newRow("101 is refused") << 101 << 50;
    QTest::newRow("-1 is refused") << -1 << 50;
}

void tst_widgetkinds::progressDefaultPercent()
{
    QFETCH(int, percent);
    QFETCH(int, value);
    kvProgressBar bar(canvas);
    bar.setDefaultPercent(percent);
    QCOMPARE(bar.value(), value);
    // A shown value of 50 stands for a refused row here, so a row that sets an accepted 50 would
    // need a different check.
    QCOMPARE(bar.getDefaultPercent(), value == 50 ? 10 : percent);
}

void tst_widgetkinds::progressBackgroundPictureSize()
{
    auto* bar = static_cast<kvProgressBar*>(createWidgetByTypeName(QStringLiteral("ProgressBar"), canvas, QPoint(), canvas, nullptr));
    const QString picture = dir->path() + QStringLiteral("/bar.png");
    // The pixels are left unset because only the size counts: the bar goes from 120 x 20 to the
    // picture's 140 x 16.
    QImage(140, 16, QImage::Format_RGB32).save(picture);
    bar->setBgImagePath(picture);
    QCOMPARE(bar->size(), QSize(140, 16));
    QCOMPARE(bar->getBgImagePath(), QStringLiteral("./images/bar.png"));
    // a missing picture keeps the size
    bar->setBgImagePath(dir->path() + QStringLiteral("/none.png"));
    QCOMPARE(bar->size(), QSize(140, 16));
}

void tst_widgetkinds::imageTakesPictureSize()
{
    auto* image = static_cast<kvImage*>(createWidgetByTypeName(QStringLiteral("Image"), canvas, QPoint(), canvas, nullptr));
    QCOMPARE(image->size(), QSize(100, 100));
    const QString picked = dir->path() + QStringLiteral("/logo.png");
    QImage(33, 21, QImage::Format_RGB32).save(picked);
    image->setImagePath(picked);
    QCOMPARE(image->getImagePath(), QStringLiteral("./images/logo.png"));
    QVERIFY(QFileInfo::exists(theme + QStringLiteral("images/logo.png")));
    QCOMPARE(image->size(), QSize(33, 21));
    // Once a picture is shown the marker colour gives way to a fully transparent background.
    QCOMPARE(image->palette().color(image->backgroundRole()).alpha(), 0);

    // a picture already inside the theme is not copied again
    image->setImagePath(QStringLiteral("./images/logo.png"));
    QCOMPARE(image->getImagePath(), QStringLiteral("./images/logo.png"));
    QCOMPARE(image->size(), QSize(33, 21));
}

void tst_widgetkinds::imageMissingOrUnreadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("missing file") << "/no/such/file.png";
    // A placeholder that the test replaces. The rows are built before init has run, so the
    // temporary folder has no path yet.
    QTest::newRow("not a picture") << "NOTPICTURE";
}

void tst_widgetkinds::imageMissingOrUnreadable()
{
    QFETCH(QString, path);
    auto* image = static_cast<kvImage*>(createWidgetByTypeName(QStringLiteral("Image"), canvas, QPoint(), canvas, nullptr));
    const QString picked = dir->path() + QStringLiteral("/logo.png");
    QImage(33, 21, QImage::Format_RGB32).save(picked);
    image->setImagePath(picked);
    if (path == QLatin1String("NOTPICTURE")) {
        path = dir->path() + QStringLiteral("/bad.png");
        // Its scope ends with this block, which closes the file and flushes the text before the
        // image tries to read it.
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("this is no picture");
    }
    image->setImagePath(path);
    // A failed pick keeps the earlier path and size but drops the displayed picture, so the marker
    // colour returns. A file that cannot be read as a picture is not copied into the theme either.
    QCOMPARE(image->getImagePath(), QStringLiteral("./images/logo.png"));
    QCOMPARE(image->size(), QSize(33, 21));
    QVERIFY(image->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(image->palette().color(image->backgroundRole()), QColor(85, 170, 255, 76));
    QVERIFY(!QFileInfo::exists(theme + QStringLiteral("images/bad.png")));
}

void tst_widgetkinds::imageDelayNeverNegative()
{
    kvImage image(canvas);
    image.setImageDelay(-5);
    QCOMPARE(image.getImageDelay(), 0);
    // The limits have to hold for values read from a file as well as for the setter, so each end
    // is tried both ways.
    const QDomDocument doc = parseXml(QStringLiteral("<widget type=\"4\"><imageDelay>-5</imageDelay></widget>"));
    auto* loaded = static_cast<kvImage*>(createWidgetFromXml(4, canvas, doc.documentElement(), false, false));
    QCOMPARE(loaded->getImageDelay(), 0);
    // nor past what the display's 16 bits hold
    image.setImageDelay(70000);
    // Clamped to the largest 16-bit value; cutting off the upper bits would give 70000 - 65536 =
    // 4464 instead.
    QCOMPARE(image.getImageDelay(), 65535);
    const QDomDocument far = parseXml(QStringLiteral("<widget type=\"4\"><imageDelay>70000</imageDelay></widget>"));
    loaded = static_cast<kvImage*>(createWidgetFromXml(4, canvas, far.documentElement(), false, false));
    QCOMPARE(loaded->getImageDelay(), 65535);
}

QTEST_MAIN(tst_widgetkinds)
#include "tst_widgetkinds.moc"
