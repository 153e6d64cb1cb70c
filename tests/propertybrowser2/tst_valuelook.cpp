/*
 * Checks how values are worded and drawn for display: texts for colours and fonts, small swatches
 * and samples, date and time formats, and the table of cursor shapes. Texts are compared with
 * literals, while pictures are turned into images and examined pixel by pixel. Tests with a
 * companion function ending in _data run once for each of its rows. Each cursor test builds its
 * own database object, and the position of a shape in its name list is the value that the lookups
 * take and return.
 */
#include "qtcursordatabase.h"
#include "qtpropertybrowserutils.h"

#include <QtTest>

class TestValueLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void colorText();
    void fontText();
    void brushSwatch_data();
    void brushSwatch();
    void fontSample();
    void formats();
    void cursorTable();
    void cursorLookups_data();
    void cursorLookups();
    void cursorPictures();
};

void TestValueLook::initTestCase()
{
    // The format checks build their expected strings from the default locale, so it is fixed
    // first.
    QLocale::setDefault(QLocale::c());
}

void TestValueLook::colorText()
{
    QCOMPARE(QtPropertyBrowserUtils::colorValueText(QColor(255, 0, 0)), QStringLiteral("[255, 0, 0] (255)"));
    QCOMPARE(QtPropertyBrowserUtils::colorValueText(QColor(1, 22, 133, 7)), QStringLiteral("[1, 22, 133] (7)"));
    // An invalid colour is shown as opaque black, not as an empty text.
    QCOMPARE(QtPropertyBrowserUtils::colorValueText(QColor()), QStringLiteral("[0, 0, 0] (255)"));
}

void TestValueLook::fontText()
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    QCOMPARE(QtPropertyBrowserUtils::fontValueText(font), QStringLiteral("[DejaVu Sans, 11]"));
    // A font sized in pixels has no point size; Qt reports -1, and the text passes that on.
    font.setPixelSize(20);
    QCOMPARE(QtPropertyBrowserUtils::fontValueText(font), QStringLiteral("[DejaVu Sans, -1]"));
    // a family from a theme file is shown as it is
    QCOMPARE(QtPropertyBrowserUtils::fontValueText(QFont(QStringLiteral("a%1b"), 11)), QStringLiteral("[a%1b, 11]"));
}

void TestValueLook::brushSwatch_data()
{
    // The three rows cover full, partial and zero opacity, because the border of the swatch
    // depends on alpha and its centre doesn't.
    QTest::addColumn<QColor>("color");
    QTest::newRow("opaque") << QColor(10, 200, 30);
    QTest::newRow("half") << QColor(10, 200, 30, 128);
    QTest::newRow("clear") << QColor(10, 200, 30, 0);
}

void TestValueLook::brushSwatch()
{
    QFETCH(QColor, color);
    const QImage img = QtPropertyBrowserUtils::brushValuePixmap(QBrush(color)).toImage();
    QCOMPARE(img.size(), QSize(16, 16));
    // The centre shows the colour without its transparency. In the half row, alpha is 255 here but
    // 128 at the border.
    const QColor centre = img.pixelColor(8, 8);
    QCOMPARE(centre.alpha(), 255);
    // QColor::rgb() leaves out the alpha of the colour and returns an opaque value, so this
    // compares red, green and blue only.
    QCOMPARE(centre.rgb(), color.rgb());
    const QColor border = img.pixelColor(1, 1);
    QCOMPARE(border.alpha(), color.alpha());
    // The centre square runs from 4 to 11.
    QCOMPARE(img.pixelColor(4, 4).alpha(), 255);
    // The pixels just outside the square, 3 and 12, pin its edges, so a shift by one pixel is
    // noticed.
    QCOMPARE(img.pixelColor(3, 3).alpha(), color.alpha());
    QCOMPARE(img.pixelColor(12, 12).alpha(), color.alpha());
    QVERIFY(!QtPropertyBrowserUtils::brushValueIcon(QBrush(color)).isNull());
}

void TestValueLook::fontSample()
{
    const QImage img = QtPropertyBrowserUtils::fontValuePixmap(QFont()).toImage();
    QCOMPARE(img.size(), QSize(16, 16));
    // Glyph shapes depend on the installed fonts, so the test only asks that something is drawn
    // and that it doesn't fill all 16 x 16 = 256 pixels.
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            inked += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    QVERIFY(inked > 0);
    QVERIFY(inked < 256);
}

void TestValueLook::formats()
{
    const QLocale locale;
    QCOMPARE(QtPropertyBrowserUtils::localeDateFormat(), locale.dateFormat(QLocale::ShortFormat));
    QCOMPARE(QtPropertyBrowserUtils::localeTimeFormat(), locale.timeFormat(QLocale::LongFormat));
    QCOMPARE(QtPropertyBrowserUtils::localeDateTimeFormat(),
             QtPropertyBrowserUtils::localeDateFormat() + QLatin1Char(' ') + QtPropertyBrowserUtils::localeTimeFormat());
}

void TestValueLook::cursorTable()
{
    QtCursorDatabase db;
    const QStringList names = db.cursorShapeNames();
    QCOMPARE(names.count(), 19);
    QCOMPARE(names.first(), QStringLiteral("Arrow"));
    QCOMPARE(names.at(7), QStringLiteral("Size Backslash"));
    QCOMPARE(names.at(8), QStringLiteral("Size Slash"));
    QCOMPARE(names.at(15), QStringLiteral("Open Hand"));
    QCOMPARE(names.last(), QStringLiteral("Busy"));
    // Appending a shape already listed changes nothing.
    db.appendCursor(Qt::CrossCursor, QStringLiteral("again"), QIcon());
    QCOMPARE(db.cursorShapeNames().count(), 19);
    db.clear();
    QVERIFY(db.cursorShapeNames().isEmpty());
    // Once the table is empty, even the arrow has no position, and the lookup answers -1.
    QCOMPARE(db.cursorToValue(QCursor(Qt::ArrowCursor)), -1);
}

void TestValueLook::cursorLookups_data()
{
    // The shape is passed as an int and cast back in the test. A value of -1 with an empty name
    // marks a shape that the table doesn't list.
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("arrow") << int(Qt::ArrowCursor) << 0 << "Arrow";
    QTest::newRow("cross") << int(Qt::CrossCursor) << 2 << "Cross";
    QTest::newRow("fdiag") << int(Qt::SizeFDiagCursor) << 7 << "Size Backslash";
    QTest::newRow("bdiag") << int(Qt::SizeBDiagCursor) << 8 << "Size Slash";
    QTest::newRow("blank") << int(Qt::BlankCursor) << 10 << "Blank";
    QTest::newRow("openhand") << int(Qt::OpenHandCursor) << 15 << "Open Hand";
    QTest::newRow("whatsthis") << int(Qt::WhatsThisCursor) << 17 << "What's This";
    QTest::newRow("dragcopy") << int(Qt::DragCopyCursor) << -1 << "";
}

void TestValueLook::cursorLookups()
{
    QFETCH(int, shape);
    QFETCH(int, value);
    QFETCH(QString, name);
    QtCursorDatabase db;
    const QCursor cursor(static_cast<Qt::CursorShape>(shape));
    QCOMPARE(db.cursorToValue(cursor), value);
    QCOMPARE(db.cursorToShapeName(cursor), name);
    // A listed shape must survive the way to its position and back; an unlisted one has no
    // picture.
    if (value >= 0)
        QCOMPARE(int(db.valueToCursor(value).shape()), shape);
    else
        QVERIFY(db.cursorToShapeIcon(cursor).isNull());
}

void TestValueLook::cursorPictures()
{
    QtCursorDatabase db;
    // Positions run from 0 to 18, so 19 is the first one past the end. It and -1 both give the
    // arrow.
    QCOMPARE(db.valueToCursor(19).shape(), Qt::ArrowCursor);
    QCOMPARE(db.valueToCursor(-1).shape(), Qt::ArrowCursor);
    const QMap<int, QIcon> icons = db.cursorShapeIcons();
    QCOMPARE(icons.count(), 19);
    // The blank cursor counts among the 19 entries, but its icon is null.
    QVERIFY(icons.value(10).isNull());
    // Maps a position in the table to the side length of its picture in pixels.
    const QMap<int, int> sizes = {{0, 25}, {9, 25}, {14, 25}, {15, 16}, {16, 16}, {17, 32}, {18, 32}};
    for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it) {
        const QIcon icon = icons.value(it.key());
        QVERIFY(!icon.isNull());
        // value(0) returns an invalid size when the list is empty, so an icon without sizes fails
        // the comparison instead of stopping the program.
        QCOMPARE(icon.availableSizes().value(0), QSize(it.value(), it.value()));
        // Each picture is drawn: some pixels are inked, not all.
        const QImage img = icon.pixmap(it.value(), it.value()).toImage();
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
        // For a 25 x 25 picture, between 11 and 624 pixels must be inked. The position is added to
        // the failure message, since the loop covers several icons.
        QVERIFY2(inked > 10 && inked < img.width() * img.height(), qPrintable(QString::number(it.key())));
    }
}

QTEST_MAIN(TestValueLook)
#include "tst_valuelook.moc"
