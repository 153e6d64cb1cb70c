/*
 * Writes small theme files through ThemeFixture, has themePreviewPicture() read them and compares
 * the size and a few pixels of the result. Qt Test runs init() and cleanup() around every test
 * function and every data row, so each row starts with a fixture of its own. Most tests go through
 * preview(), which writes the elements and hands back the image and, on request, the unreadable
 * note; unreadableFile() writes raw bytes itself instead. The global projectDirectory is shared
 * with the application code: init() points it at an unrelated folder and cleanup() checks that it
 * was left alone.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "app/themepreview.h"
#include "build/themefixture.h"

// The preview of enciphered theme files, read as the main window reads them.
class tst_themepreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureBackground();
    void colourBackground();
    void widgetsAboveBackground();
    void unreadableFile_data();
    void unreadableFile();
    void hostile_data();
    void hostile();

private:
    QImage preview(const QString &elements, bool *unreadable = nullptr);

    ThemeFixture *theme = nullptr;
};

void tst_themepreview::init()
{
    theme = new ThemeFixture;
    // Pictures such as "./images/bg.bmp" exist in the fixture's folder and not here, so a preview
    // that resolved them against this global would not find them and pictureBackground() would
    // fail.
    projectDirectory = "/elsewhere/open theme/";
}

void tst_themepreview::cleanup()
{
    // The editor's open theme keeps its folder whatever the preview read.
    QCOMPARE(projectDirectory, QString("/elsewhere/open theme/"));
    delete theme;
    theme = nullptr;
}

// Returns a null image when the theme cannot be written, and then leaves *unreadable as the caller
// set it.
QImage tst_themepreview::preview(const QString &elements, bool *unreadable)
{
    if (!theme->writeTheme(elements))
        return QImage();
    ThemePreviewNotes notes;
    const QImage picture = themePreviewPicture(theme->themePath, &notes).toImage();
    if (unreadable)
        *unreadable = notes.unreadable;
    return picture;
}

void tst_themepreview::pictureBackground()
{
    // Left half red, right half blue: the picture, not a tiling or a fill.
    QImage picture(480, 320, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 320; ++y)
        for (int x = 240; x < 480; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    QVERIFY(picture.save(theme->folder + "/images/bg.bmp", "BMP"));
    // The canvas also carries a green colour, so a picture that was not used would show up as
    // green in the two pixels below.
    const QImage shown = preview(canvasXml(1, "ff00ff00", "./images/bg.bmp"));
    QCOMPARE(shown.size(), QSize(480, 320));
    // One point near each of two opposite corners: x = 10 lies in the red half and x = 470 in the
    // blue half, which starts at x = 240.
    QCOMPARE(QColor(shown.pixel(10, 10)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(470, 310)), QColor(0, 0, 255));
}

void tst_themepreview::colourBackground()
{
    // Taller than wide, unlike the 480 x 320 canvas of the other tests, so swapped width and
    // height would be noticed. The colour text is alpha first: ff, then red 12, green 34, blue 56.
    const QImage shown = preview(canvasXml(0, "ff123456", QString(), 0, 320, 480));
    QCOMPARE(shown.size(), QSize(320, 480));
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor(0x12, 0x34, 0x56));
    // The last pixel of the canvas, to show that the fill reaches the far corner.
    QCOMPARE(QColor(shown.pixel(319, 479)), QColor(0x12, 0x34, 0x56));

    // Without a colour: opaque black.
    const QImage black = preview("<widgetParent type=\"1\">" + geometryXml(0, 0, 40, 30) + "</widgetParent>");
    QCOMPARE(black.size(), QSize(40, 30));
    QCOMPARE(QColor(black.pixel(20, 15)), QColor(Qt::black));
}

void tst_themepreview::widgetsAboveBackground()
{
    theme->picture("white.bmp", 10, 10, qRgb(255, 255, 255));
    // The widgets come before the canvas element: the background still
    // lies beneath them.
    const QString image = imageXml(1, "./images/white.bmp", 0, geometryXml(100, 100, 10, 10));
    const QImage shown = preview(image + canvasXml(0, "ff000000"));
    // The white image covers 100 to 109 in both directions, so (105, 105) is inside it and (50,
    // 50) shows bare background. Painting in file order would lay the black canvas over the image
    // and turn the first pixel black.
    QCOMPARE(QColor(shown.pixel(105, 105)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(50, 50)), QColor(Qt::black));
}

void tst_themepreview::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("content"); // written as is, not enciphered
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not enciphered") << QByteArray("<ui><widgetParent type=\"1\"/></ui>");
    QTest::newRow("garbage") << QByteArray(300, 'x');
}

void tst_themepreview::unreadableFile()
{
    QFETCH(QByteArray, content);
    QFile file(theme->themePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the bytes to disk, so the preview below reads the whole content.
    file.close();
    // Besides the written file, each row also tries a path that does not exist and a path that is
    // a folder. All three must give no picture and set the note.
    for (const QString &path : {theme->themePath, theme->folder + "/missing.ui", theme->folder}) {
        ThemePreviewNotes notes;
        QVERIFY(themePreviewPicture(path, &notes).isNull());
        QVERIFY(notes.unreadable);
    }
}

// Each row gives the elements, the expected picture size and one pixel to check. A default QSize()
// is -1 x -1 and so invalid, which makes hostile() expect a null picture and skip the pixel.
void tst_themepreview::hostile_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QSize>("size"); // invalid: no picture at all
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    const QColor none; // the pixel is not looked at
    QTest::newRow("no canvas") << textXml(0, "x") << QSize() << QPoint() << none;
    QTest::newRow("canvas of another type")
        << "<widgetParent type=\"2\">" + geometryXml(0, 0, 40, 30) + "</widgetParent>" << QSize() << QPoint() << none;
    // A width of 100000 comes out as 4096 while the height of 20 stays. The pixel at x = 4000 is
    // near the clamped right edge, so the fill must cover the reduced width too.
    QTest::newRow("huge canvas is clamped") << canvasXml(0, "ff0000ff", QString(), 0, 100000, 20) << QSize(4096, 20)
                                            << QPoint(4000, 10) << QColor(0, 0, 255);
    QTest::newRow("negative size") << canvasXml(0, "ff0000ff", QString(), 0, -5, -5) << QSize() << QPoint() << none;
    QTest::newRow("zero width") << canvasXml(0, "ff0000ff", QString(), 0, 0, 20) << QSize() << QPoint() << none;
    // hostile() fills outside.bmp with red, so following this path would give a red pixel. Green
    // is the canvas colour, shown when the picture is refused.
    QTest::newRow("picture outside the theme") << canvasXml(1, "ff00ff00", "./../outside.bmp") << QSize(480, 320)
                                               << QPoint(5, 5) << QColor(Qt::green);
    QTest::newRow("absolute picture path") << canvasXml(1, "ff00ff00", "/etc/outside.bmp") << QSize(480, 320)
                                           << QPoint(5, 5) << QColor(Qt::green);
    // The file lies inside the theme's images folder, so its location gives no reason to refuse
    // it; the claimed size does.
    QTest::newRow("picture claiming 60000 x 60000") << canvasXml(1, "ff00ff00", "./images/huge.bmp")
                                                    << QSize(480, 320) << QPoint(5, 5) << QColor(Qt::green);
    QTest::newRow("missing picture") << canvasXml(1, "ff00ff00", "./images/none.bmp") << QSize(480, 320)
                                     << QPoint(5, 5) << QColor(Qt::green);
    // The image's parent name is replaced by one that no element has. White at (105, 105) shows
    // that the image is still drawn, at its place on the canvas.
    QTest::newRow("unknown parent gets the canvas")
        << canvasXml(0, "ff000000")
               + QString(imageXml(1, "./images/white.bmp", 0, geometryXml(100, 100, 10, 10)))
                     .replace("parentName=\"background\"", "parentName=\"nobody\"")
        << QSize(480, 320) << QPoint(105, 105) << QColor(Qt::white);
    // The second canvas is red and 10 x 10. Both the size and the blue pixel would change if it
    // replaced the first.
    QTest::newRow("second canvas ignored") << canvasXml(0, "ff0000ff") + canvasXml(0, "ffff0000", QString(), 0, 10, 10)
                                           << QSize(480, 320) << QPoint(100, 100) << QColor(0, 0, 255);
    // The pixel at (10, 10) lies within the 50 x 50 area of the unknown widget and must keep the
    // canvas colour.
    QTest::newRow("unknown widget type") << canvasXml(0, "ff0000ff") + widgetXml(99, 1, geometryXml(0, 0, 50, 50))
                                         << QSize(480, 320) << QPoint(10, 10) << QColor(0, 0, 255);
}

void tst_themepreview::hostile()
{
    QFETCH(QString, elements);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    // A picture beside the theme folder, and one whose header claims a
    // size no canvas has (it holds no pixels).
    QImage outside(480, 320, QImage::Format_RGB32);
    outside.fill(Qt::red);
    QVERIFY(outside.save(theme->dir.path() + "/outside.bmp", "BMP"));
    QFile huge(theme->folder + "/images/huge.bmp");
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // At four bytes a pixel, 60000 x 60000 would need 14.4 billion bytes, so the preview must give
    // up on it without reserving that much.
    huge.write(bmpHeader(60000, 60000));
    huge.close();
    theme->picture("white.bmp", 10, 10, qRgb(255, 255, 255));

    // Starts as true so that a theme that could not be written, where preview() leaves it
    // untouched, fails the check below.
    bool unreadable = true;
    const QImage shown = preview(elements, &unreadable);
    // each reads: one with nothing to show is not unreadable
    QVERIFY(!unreadable);
    if (!size.isValid()) {
        QVERIFY(shown.isNull());
        return;
    }
    // The size goes first: QCOMPARE leaves the function on a mismatch, so the pixel is read only
    // from an image of the expected size.
    QCOMPARE(shown.size(), size);
    QCOMPARE(QColor(shown.pixel(at)), colour);
}

QTEST_MAIN(tst_themepreview)
#include "tst_themepreview.moc"
