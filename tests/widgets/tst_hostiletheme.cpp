/*
 * Loads one damaged or hostile theme fragment per data row into a fresh canvas and checks what is
 * left of it. For each row init builds a temporary folder with a theme inside it and pictures just
 * outside it, hostileFile loads the fragment, and cleanup removes it all. The row says which
 * property, next global id and canvas size to expect; the remaining checks hold for every row
 * alike. Those cover the parents of widgets, pictures that must stay unloaded, path texts that
 * must survive saving, and clearing the canvas afterwards.
 */
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "themedata.h"
#include "themefixture.h"
#include "widgets/kvimage.h"
#include "widgets/kvprogressbar.h"
#include "widgets/themedocument.h"

// Theme files that are damaged or made to harm: they load without a crash,
// a runaway allocation, a stray window or a file read from outside the theme.
class tst_hostiletheme : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostileFile_data();
    void hostileFile();

private:
    // The only top-level widget of the test. It owns the canvas, so cleanup deletes host alone.
    QWidget* host = nullptr;
    Canvas* canvas = nullptr;
    QTemporaryDir* dir = nullptr;
    // Path of the theme folder with a slash at its end, since file names are appended directly.
    QString theme;
};

void tst_hostiletheme::init()
{
    fillFixtureSensors();
    dir = new QTemporaryDir;
    theme = dir->path() + QStringLiteral("/theme_a/");
    // These lie one level above the theme folder, where the absolute and the climbing paths of the
    // rows lead.
    writePicture(dir->path() + QStringLiteral("/secret.png"), QSize(7, 5));
    writePicture(dir->path() + QStringLiteral("/secret.jpg"), QSize(7, 5));
    // writePicture does not report a failed save. If the file were missing, the checks that
    // nothing outside was read would pass without testing anything.
    QVERIFY(QFileInfo::exists(dir->path() + QStringLiteral("/secret.jpg")));
    QDir().mkpath(theme + QStringLiteral("images"));
    // The file exists and has a picture suffix but no picture data, so its row tests failed
    // decoding and not a missing file.
    QFile bad(theme + QStringLiteral("images/bad.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no picture at all");
    bad.close();
    projectDirectory = theme;
    host = new QWidget;
    canvas = new Canvas(host, false);
}

void tst_hostiletheme::cleanup()
{
    // The widgets go first, while the theme folder still exists; deleting the QTemporaryDir
    // removes the folder with its contents.
    delete host;
    delete dir;
    projectDirectory.clear();
}

void tst_hostiletheme::hostileFile_data()
{
    // An empty widget means the canvas itself, and an empty property skips the property check. A
    // nextGlobal of -1 and an invalid QSize() skip theirs too, but QSize(0, 0) is valid, so the
    // negative canvas row does check the size.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("nextGlobal");
    QTest::addColumn<QSize>("canvasSize");

    const QString text = QStringLiteral("<widget objectName=\"w\" parentName=\"background\" type=\"2\" globalID=\"%1\" sameTypeID=\"%2\"/>");
    // The geometry is not free to change: hostileFile expects 1, 2, 30, 40 of the image widget in
    // whichever row has one.
    const QString image = QStringLiteral("<widget objectName=\"w\" parentName=\"background\" type=\"4\">"
                                         "<geometry><x>1</x><y>2</y><width>30</width><height>40</height></geometry>"
                                         "<imagePath>%1</imagePath></widget>");
    // The id is kept as written, yet the next number handed out is still 0, so a huge id must not
    // push the numbering up.
    QTest::newRow("huge globalID") << text.arg(2000000000).arg(2000000000) << "w" << "globalID" << QVariant(2000000000) << 0 << QSize();
    QTest::newRow("negative globalID") << text.arg(-1).arg(-7) << "w" << "sameTypeID" << QVariant(-7) << 0 << QSize();
    // Both sides are cut down to maxSide; in the next row negative sides become 0.
    QTest::newRow("huge canvas") << "<widgetParent type=\"1\"><geometry><width>100000000</width><height>2147483647</height></geometry></widgetParent>"
                                 << "" << "" << QVariant() << -1 << QSize(Canvas::maxSide, Canvas::maxSide);
    QTest::newRow("negative canvas") << "<widgetParent type=\"1\"><geometry><width>-5</width><height>-2147483648</height></geometry></widgetParent>"
                                     << "" << "" << QVariant() << -1 << QSize(0, 0);
    // The widget names the canvas by the name the file gave it, while the canvas has to stay
    // "background". Global id 0 is taken here, so 1 comes next; in the row with id 1 and no parent
    // name, 0 is still free and comes next.
    QTest::newRow("renamed canvas")
        << "<widgetParent objectName=\"evil\" type=\"1\"><geometry><width>48</width><height>32</height></geometry></widgetParent>"
           "<widget objectName=\"w\" parentName=\"evil\" type=\"5\" globalID=\"0\"/>"
        << "w" << "globalID" << QVariant(0) << 1 << QSize(48, 32);
    QTest::newRow("unknown parent") << "<widget objectName=\"w\" parentName=\"nowhere\" type=\"6\" globalID=\"0\"/>"
                                    << "w" << "globalID" << QVariant(0) << 1 << QSize();
    QTest::newRow("no parent name") << "<widget objectName=\"w\" type=\"3\" globalID=\"1\"/>"
                                    << "w" << "globalID" << QVariant(1) << 0 << QSize();
    QTest::newRow("quick sensor past the table")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"5\"><sensor><fastSensor>21</fastSensor>"
           "<sensorTypeName>Voltage</sensorTypeName><sensorName>PSU</sensorName><readingName>5V</readingName></sensor></widget>"
        << "w" << "iFastSensor" << QVariant(0) << -1 << QSize();
    QTest::newRow("quick sensor far negative")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"3\"><sensor><fastSensor>-2147483648</fastSensor></sensor></widget>"
        << "w" << "iFastSensor" << QVariant(0) << -1 << QSize();
    // Qt Test calls the data function before init, so the temporary folder is not known yet.
    // hostileFile puts its path in place of SECRET, in the fragment and in the expected text.
    QTest::newRow("absolute picture path") << image.arg("SECRET/secret.png") << "w" << "imagePath" << QVariant("SECRET/secret.png") << -1 << QSize();
    // From the theme folder this goes into images, back out, and up once more, which ends at the
    // secret.png that init wrote. The path in the next row reaches the same file without passing
    // through images.
    QTest::newRow("picture path climbing out")
        << image.arg("./images/../../secret.png") << "w" << "imagePath" << QVariant("./images/../../secret.png") << -1 << QSize();
    QTest::newRow("picture path without images")
        << image.arg("./../secret.png") << "w" << "imagePath" << QVariant("./../secret.png") << -1 << QSize();
    QTest::newRow("unreadable picture") << image.arg("./images/bad.png") << "w" << "imagePath" << QVariant("./images/bad.png") << -1 << QSize();
    // The property check covers only the background picture; the foreground path, which climbs
    // out, is covered by the style sheet check in hostileFile.
    QTest::newRow("bar pictures outside")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"3\"><style><showType>1</showType>"
           "<bgImagePath>SECRET/secret.png</bgImagePath><fgImagePath>./images/../../secret.png</fgImagePath></style></widget>"
        << "w" << "bgImagePath" << QVariant("SECRET/secret.png") << -1 << QSize();
    QTest::newRow("canvas background outside")
        << "<widgetParent type=\"1\"><backgroundType>1</backgroundType><backgroundImagePath>SECRET/secret.jpg</backgroundImagePath></widgetParent>"
        << "" << "backgroundImagePath" << QVariant("SECRET/secret.jpg") << -1 << QSize();
    // Each number is bounded by itself: x and width to maxSide, y to -maxSide, and the negative
    // height to 0.
    QTest::newRow("huge widget geometry")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"6\"><geometry><x>2147483647</x>"
           "<y>-2147483648</y><width>2147483647</width><height>-5</height></geometry></widget>"
        << "w" << "geometry" << QVariant(QRect(Canvas::maxSide, -Canvas::maxSide, Canvas::maxSide, 0)) << -1 << QSize();
    // A missing name is made from the widget kind and sameTypeID, here type 5 and 3, giving
    // "Number 3". The second widget has an empty name, which has to be replaced as well.
    QTest::newRow("unnamed widget")
        << "<widget parentName=\"background\" type=\"5\" globalID=\"2\" sameTypeID=\"3\"/><widget objectName=\"\" type=\"2\"/>"
        << "Number 3" << "globalID" << QVariant(2) << 1 << QSize();
    QTest::newRow("widget named like the canvas")
        << "<widget objectName=\"background\" parentName=\"background\" type=\"4\" sameTypeID=\"2\">"
           "<geometry><x>1</x><y>2</y><width>30</width><height>40</height></geometry></widget>"
        << "Image 2" << "sameTypeID" << QVariant(2) << 1 << QSize();
    // The text is 1000 characters over the bound, and exactly maxThemeTextLength of them must
    // remain: long texts are cut, not refused.
    const QString longText(maxThemeTextLength + 1000, QLatin1Char('x'));
    const QString shortened(maxThemeTextLength, QLatin1Char('x'));
    QTest::newRow("text past the length bound")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"2\"><font><text>" + longText
               + "</text></font></widget>"
        << "w" << "showText" << QVariant(shortened) << -1 << QSize();
    QTest::newRow("number text past the length bound")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"5\"><font><text>" + longText
               + "</text></font></widget>"
        << "w" << "showText" << QVariant(shortened) << -1 << QSize();
    QTest::newRow("date-time format past the length bound")
        << "<widget objectName=\"w\" parentName=\"background\" type=\"6\"><dateTimeFormat>" + longText
               + "</dateTimeFormat></widget>"
        << "w" << "dateTimeFormat" << QVariant(shortened) << -1 << QSize();
    // loadTheme skips elements with other tag names, so no widget is made and global id 0 is still
    // free.
    QTest::newRow("not a theme at all") << "<foo><bar/></foo>" << "" << "" << QVariant() << 0 << QSize();
}

void tst_hostiletheme::hostileFile()
{
    QFETCH(QString, xml);
    QFETCH(QString, widget);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QFETCH(int, nextGlobal);
    QFETCH(QSize, canvasSize);
    xml.replace(QLatin1String("SECRET"), dir->path());
    // Only text is converted; toString would turn a rectangle into an empty string and lose the
    // expected value.
    if (expected.userType() == QMetaType::QString)
        expected = expected.toString().replace(QLatin1String("SECRET"), dir->path());
    // Some rows hold two sibling elements, and an XML document may have only one root.
    const QDomDocument doc = parseXml(QStringLiteral("<ui>") + xml + QStringLiteral("</ui>"));
    loadTheme(canvas, doc);

    QCOMPARE(canvas->objectName(), QStringLiteral("background"));
    // A widget created without a parent would be listed here as a window of its own.
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList { host });
    for (QWidget* w : canvas->findChildren<QWidget*>())
        QCOMPARE(findCanvas(w), canvas);
    if (!property.isEmpty()) {
        QObject* target = widget.isEmpty() ? static_cast<QObject*>(canvas) : findWidgetByName(canvas, widget);
        QVERIFY(target);
        QVariant value = target->property(property.toUtf8().constData());
        // Brings the property to plain int, so the comparison does not depend on the type it is
        // declared with.
        if (expected.userType() == QMetaType::Int)
            value = value.toInt();
        QCOMPARE(value, expected);
    }
    if (nextGlobal >= 0)
        QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), nextGlobal);
    if (canvasSize.isValid())
        QCOMPARE(canvas->size(), canvasSize);

    // nothing outside the theme was read or copied in
    QVERIFY(!QFileInfo::exists(theme + QStringLiteral("images/secret.png")));
    QVERIFY(!QFileInfo::exists(theme + QStringLiteral("images/secret.jpg")));
    // In each row with an image widget the picture is outside the theme, unreadable or not named,
    // so the pixmap must be null and the size must still be the one from the file.
    if (auto* image = canvas->findChild<kvImage*>()) {
        QVERIFY(image->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(image->geometry(), QRect(1, 2, 30, 40));
        QCOMPARE(image->palette().color(image->backgroundRole()), QColor(85, 170, 255, 76));
    }
    if (auto* bar = canvas->findChild<kvProgressBar*>()) {
        if (bar->getShowType() == kvProgressBar::image)
            QVERIFY(!bar->styleSheet().contains(QLatin1String("secret")));
    }
    QVERIFY(canvas->backgroundPicture().isNull());

    // and the file's texts are written back as they were
    const QString saved = canonical(saveTheme(canvas).documentElement());
    // A path that was refused for loading must still be saved unchanged. canonical puts the text
    // of a leaf element in brackets, so the match covers the whole text and not just a part of it.
    if (property.endsWith(QLatin1String("Path")))
        QVERIFY2(saved.contains(QStringLiteral("[") + expected.toString() + QStringLiteral("]")), qPrintable(saved));

    // every widget of the file is named, so clearing for the next theme
    // leaves none of them behind
    for (QWidget* w : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Children of the canvas without a widgetType, or with 0, do not come from the theme and
        // may be unnamed.
        if (objectPropertyByName(w, QStringLiteral("widgetType")).toInt() != 0)
            QVERIFY(!w->objectName().isEmpty());
    }
    // The children are read right after this call without returning to the event loop, so the
    // widgets have to be gone from the canvas when clearCanvas returns.
    canvas->clearCanvas();
    for (QObject* child : canvas->children())
        QCOMPARE(objectPropertyByName(child, QStringLiteral("widgetType")).toInt(), 0);
}

// Creates the QApplication that widgets need before running the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_hostiletheme)
#include "tst_hostiletheme.moc"
