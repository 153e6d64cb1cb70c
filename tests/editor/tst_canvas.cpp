/*
 * Exercises the editor's canvas: its defaults, reading and writing its XML element, the background
 * picture, and deleting, stacking and clearing the widgets on it. Each test gets a new canvas
 * inside a host widget and a project folder path in a temporary directory. Canvas operations act
 * on currentWidget, which the tests set by hand, and report through signals that are counted or
 * put in order. The project directory and the remembered selection positions are globals, so
 * cleanup empties them between tests.
 */
#include <QApplication>
#include <QDomDocument>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "editor/selection.h"
#include "widgets/widgetfactory.h"

class tst_canvas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshCanvas();
    void imageDelay_data();
    void imageDelay();
    void saveElement();
    void loadGeometry_data();
    void loadGeometry();
    void loadValues();
    void backgroundPicture_data();
    void backgroundPicture();
    void deleteWidgetSignals();
    void deleteNothing();
    void raiseAndLower();
    void clearCanvas();
    void previewPaintsNothing();

private:
    QWidget* host = nullptr;
    Canvas* canvas = nullptr;
    QTemporaryDir* dir = nullptr;
};

void tst_canvas::init()
{
    dir = new QTemporaryDir;
    // Only the path is set; the folder is not created here. The trailing slash matters because the
    // tests build file names by plain joining.
    projectDirectory = dir->path() + QStringLiteral("/theme_t/");
    host = new QWidget;
    host->resize(600, 500);
    canvas = new Canvas(host, false);
}

void tst_canvas::cleanup()
{
    // The canvas is a child of host, so this deletes it and the widgets on it too. It must not be
    // deleted separately.
    delete host;
    delete dir;
    projectDirectory.clear();
    selectionPositions.clear();
}

static QDomElement element(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    // The document is local, but QDom nodes are shared by reference, so the returned element keeps
    // its children after the document is gone.
    return doc.documentElement();
}

void tst_canvas::freshCanvas()
{
    // These are the values of a canvas that has loaded no theme. Its size differs from the sizes
    // the loading tests use, so a size left unread would show.
    QCOMPARE(canvas->size(), QSize(300, 300));
    QCOMPARE(canvas->objectName(), QStringLiteral("background"));
    QCOMPARE(canvas->property("widgetType").toInt(), 1);
    QCOMPARE(canvas->getBackgroundColor(), QColor(240, 240, 240));
    QCOMPARE(canvas->getBackgroundType(), 0);
    QVERIFY(canvas->getBackgroundImagePath().isEmpty());
    QCOMPARE(canvas->getImageDelay(), 0);
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
}

void tst_canvas::imageDelay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("loaded");
    QTest::newRow("300") << "300" << 300;
    QTest::newRow("negative is no unsigned number") << "-5" << 0;
    QTest::newRow("not a number") << "soon" << 0;
    // The delay is kept within 0 to 65535, so 70000 loads as 65535. A text that is no unsigned
    // number loads as 0.
    QTest::newRow("past 16 bits") << "70000" << 65535;
}

void tst_canvas::imageDelay()
{
    QFETCH(QString, text);
    QFETCH(int, loaded);
    canvas->setImageDelay(-5);
    QCOMPARE(canvas->getImageDelay(), 0);
    // A value other than 0 is set first, so that a loaded 0 shows the old delay was overwritten
    // and not merely left alone.
    canvas->setImageDelay(120);
    canvas->loadXml(element(QStringLiteral("<widgetParent><imageDelay>%1</imageDelay></widgetParent>").arg(text)));
    QCOMPARE(canvas->getImageDelay(), loaded);
}

void tst_canvas::saveElement()
{
    canvas->setGeometry(10, 10, 480, 320);
    // The alpha of 10 is there to be lost: 241 is f1 in hex, and the colour is written as
    // fff1f1f1, fully opaque.
    canvas->setBackgroundColor(QColor(241, 241, 241, 10));
    canvas->setImageDelay(70);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    canvas->saveXml(&doc, &root);
    QString text;
    QTextStream stream(&text);
    doc.save(stream, 4);
    // attributes come in any order
    QStringList lines = text.split(QLatin1Char('\n'));
    // QDom gives no fixed order of attributes, so the opening tag is checked by its parts. The
    // equal length then rules out any further attribute, and the line is replaced by a bare tag so
    // the rest can be compared as one text.
    QVERIFY(lines.value(1).startsWith(QLatin1String("    <widgetParent ")));
    QVERIFY(lines.value(1).contains(QLatin1String(" objectName=\"background\"")));
    QVERIFY(lines.value(1).contains(QLatin1String(" type=\"1\"")));
    QCOMPARE(lines.value(1).size(), QStringLiteral("    <widgetParent objectName=\"background\" type=\"1\">").size());
    lines[1] = QStringLiteral("    <widgetParent>");
    text = lines.join(QLatin1Char('\n'));
    QCOMPARE(text, QStringLiteral("<ui>\n"
                                  "    <widgetParent>\n"
                                  "        <geometry>\n"
                                  "            <x>10</x>\n"
                                  "            <y>10</y>\n"
                                  "            <width>480</width>\n"
                                  "            <height>320</height>\n"
                                  "        </geometry>\n"
                                  "        <backgroundType>0</backgroundType>\n"
                                  "        <backgroundColor>fff1f1f1</backgroundColor>\n"
                                  "        <backgroundImagePath></backgroundImagePath>\n"
                                  "        <imageDelay>70</imageDelay>\n"
                                  "    </widgetParent>\n"
                                  "</ui>\n"));
}

void tst_canvas::loadGeometry_data()
{
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QRect>("expected");
    // A coordinate in the file only decides between two places: if it is present, whatever its
    // value, the canvas goes to 10, and if it is missing, to 0. So 35 and 70 both become 10, and a
    // missing size becomes 0.
    QTest::newRow("position is not taken") << "<x>35</x><y>70</y><width>480</width><height>320</height>" << QRect(10, 10, 480, 320);
    QTest::newRow("no x") << "<y>70</y><width>320</width><height>480</height>" << QRect(0, 10, 320, 480);
    QTest::newRow("no size") << "<x>1</x><y>1</y>" << QRect(10, 10, 0, 0);
    QTest::newRow("size clamped") << "<width>99999</width><height>5000000</height>"
                                  << QRect(0, 0, Canvas::maxSide, Canvas::maxSide);
}

void tst_canvas::loadGeometry()
{
    QFETCH(QString, geometry);
    QFETCH(QRect, expected);
    canvas->loadXml(element(QStringLiteral("<widgetParent><geometry>%1</geometry></widgetParent>").arg(geometry)));
    QCOMPARE(canvas->geometry(), expected);
}

void tst_canvas::loadValues()
{
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    // The colour is read with alpha first: 80102030 is alpha 80, red 10, green 20, blue 30. The
    // object name in the file is ignored, as is an element the canvas does not know.
    canvas->loadXml(element(QStringLiteral(
        "<widgetParent objectName=\"renamed\" type=\"1\"><backgroundColor>80102030</backgroundColor>"
        "<backgroundType>1</backgroundType><backgroundImagePath>./images/a.png</backgroundImagePath>"
        "<unknown>1</unknown></widgetParent>")));
    QCOMPARE(canvas->objectName(), QStringLiteral("background"));
    QCOMPARE(canvas->getBackgroundColor(), QColor(0x10, 0x20, 0x30, 0x80));
    QCOMPARE(canvas->getBackgroundType(), 1);
    QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/a.png"));
    QCOMPARE(selected.count(), 0);
    // Loading takes the picture path as it stands and copies nothing, unlike setting the property,
    // which backgroundPicture covers.
    QVERIFY(!QFileInfo::exists(projectDirectory + QStringLiteral("images")));
}

void tst_canvas::backgroundPicture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("jpeg in upper case") << "back.JPEG" << true;
    QTest::newRow("bmp") << "back.bmp" << true;
    QTest::newRow("png is refused") << "back.png" << false;
    QTest::newRow("PNG is refused") << "back.PNG" << false;
    QTest::newRow("no suffix") << "back" << false;
}

void tst_canvas::backgroundPicture()
{
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    const QString source = dir->path() + QLatin1Char('/') + file;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The content is BMP data whatever the file is called, so the suffix alone decides whether a
    // picture is accepted.
    QVERIFY(image.save(source, "BMP"));
    QString warning;
    QTimer closer;
    // Refusing a picture opens a modal box, which holds up the setProperty call below in its own
    // event loop. The timer fires inside that loop, notes the text and accepts the box; without it
    // the test would hang.
    connect(&closer, &QTimer::timeout, [&warning] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    closer.start(10);
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    canvas->setProperty("backgroundImagePath", source);
    if (accepted) {
        // An accepted picture is copied into the project's images folder, and the property then
        // holds the path relative to the project.
        QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/") + file);
        QVERIFY(QFileInfo::exists(projectDirectory + QStringLiteral("images/") + file));
        QVERIFY(warning.isEmpty());
        QCOMPARE(selected.count(), 0);
        // The picture is painted only with background type 1, so the type is set before the canvas
        // is grabbed.
        canvas->setBackgroundType(1);
        QVERIFY(!canvas->backgroundPicture().isNull());
        QCOMPARE(canvas->grab().toImage().pixel(5, 5), qRgb(255, 0, 0));
    } else {
        QVERIFY(canvas->getBackgroundImagePath().isEmpty());
        QCOMPARE(warning, QStringLiteral("Only bmp, jpg and jpeg file can be used for background."));
        // A refusal announces the canvas itself as the selected widget once and leaves the path
        // empty.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<QWidget*>(), canvas);
    }
}

void tst_canvas::deleteWidgetSignals()
{
    QWidget* a = createWidgetByTypeName(QStringLiteral("Number"), canvas, QPoint(), canvas, nullptr);
    QWidget* b = createWidgetByTypeName(QStringLiteral("Number"), canvas, QPoint(), canvas, nullptr);
    QPointer<QWidget> gone = a;
    canvas->selection->addWidget(a);
    QStringList order;
    connect(canvas, &Canvas::emitDeleteWidget, [&order](const QString& name) { order << "delete " + name; });
    connect(canvas, &Canvas::emitSelectedWidget, [&order](QWidget* w) { order << (w ? "select" : "select none"); });
    connect(canvas, &Canvas::emitNeedSave, [&order] { order << "save"; });
    canvas->currentWidget = a;
    canvas->deleteWidget();
    // The order is part of the contract: the name goes out first, then the selection is emptied,
    // and the request to save comes last, once the widget is out of the canvas.
    QCOMPARE(order, (QStringList { "delete Number 0", "select none", "save" }));
    QVERIFY(!canvas->currentWidget);
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
    // The widget may be deleted later from the event loop, so this waits for it.
    QTRY_VERIFY(!gone);
    // The deleted widget held number 0 in both counts. Both must hand out 0 again although 1 is
    // still taken, and the widget that remains keeps its name.
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("Number")), 0);
    QCOMPARE(b->objectName(), QStringLiteral("Number 1"));
}

void tst_canvas::deleteNothing()
{
    QSignalSpy saves(canvas, &Canvas::emitNeedSave);
    // With no current widget, or with the canvas itself as the current one, deleting must do
    // nothing. Raising and lowering need a current widget too, and none of these calls may ask for
    // a save.
    canvas->deleteWidget();
    canvas->currentWidget = canvas;
    canvas->deleteWidget();
    canvas->currentWidget = nullptr;
    canvas->slotRaise();
    canvas->slotLower();
    QCOMPARE(saves.count(), 0);
}

void tst_canvas::raiseAndLower()
{
    QWidget* a = createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), canvas, nullptr);
    QWidget* b = createWidgetByTypeName(QStringLiteral("Image"), canvas, QPoint(), canvas, nullptr);
    QSignalSpy saves(canvas, &Canvas::emitNeedSave);
    canvas->currentWidget = a;
    canvas->slotRaise();
    // Qt keeps the children in stacking order, so the topmost widget is the last child.
    QCOMPARE(canvas->children().last(), a);
    canvas->currentWidget = b;
    canvas->slotLower();
    QVERIFY(canvas->children().indexOf(b) < canvas->children().indexOf(a));
    QCOMPARE(saves.count(), 2);

    // the surface's raise and lower requests reach the canvas
    emit canvas->emitRaise();
    QCOMPARE(canvas->children().last(), b);
    canvas->currentWidget = a;
    emit canvas->emitLower();
    QVERIFY(canvas->children().indexOf(a) < canvas->children().indexOf(b));
    QCOMPARE(saves.count(), 4);
}

void tst_canvas::clearCanvas()
{
    QWidget* a = createWidgetByTypeName(QStringLiteral("StaticText"), canvas, QPoint(), canvas, nullptr);
    canvas->selection->addWidget(a);
    // Fills the global table of positions, so that clearing has something to remove.
    Grid::rememberPosition(a, true);
    canvas->clearCanvas();
    // Looked up at once, without waiting: after clearing, the widget must no longer be found among
    // the children. The counters start from 0 again.
    QVERIFY(canvas->findChildren<QWidget*>(QStringLiteral("StaticText 0")).isEmpty());
    QVERIFY(selectionPositions.isEmpty());
    QVERIFY(!canvas->currentWidget);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("StaticText")), 0);
}

void tst_canvas::previewPaintsNothing()
{
    Canvas preview(nullptr, true);
    preview.resize(40, 30);
    preview.setBackgroundColor(Qt::red);
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Paints without the window background flag, so whatever appears in the image comes from the
    // canvas's own painting. A preview must leave it transparent even though a background colour
    // is set.
    preview.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::transparent));
    QCOMPARE(image.pixelColor(15, 15), QColor(Qt::transparent));

    canvas->resize(40, 30);
    canvas->setBackgroundColor(Qt::red);
    image.fill(Qt::transparent);
    canvas->render(&image);
    // The editing canvas, drawn with the default flags, has a grey pixel in the corner and its red
    // background further in.
    QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
    QCOMPARE(image.pixelColor(15, 15), QColor(Qt::red));
}

QTEST_MAIN(tst_canvas)
#include "tst_canvas.moc"
