/*
 * Checks the encoders that turn pictures, text and date formats into bytes, against values worked
 * out by hand or taken from the font's own metrics. A slot ending in _data fills a table, and Qt
 * Test runs the slot of the same stem once per row, fetching the columns by name. The picture
 * tests write a file into a shared temporary directory and read it back through the encoder. The
 * text tests compare bitmaps with QFontMetrics and with each other, so their expected sizes follow
 * whatever font is resolved.
 */
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <limits>

#include "build/pictureencoder.h"
#include "build/textencoder.h"
#include "build/themebuild.h"
#include "themefixture.h"

class tst_buildencoders : public QObject
{
    Q_OBJECT

private slots:
    void pixelPlanes_data();
    void pixelPlanes();
    void unusablePictures_data();
    void unusablePictures();

    // This slot and inkLevel4 carry the names of the free functions they test and hide them inside
    // the class, so their bodies have to call ::packInk and ::inkLevel4.
    void packInk_data();
    void packInk();
    void inkLevel4_data();
    void inkLevel4();
    void packerLeavesNoBits();

    void textBitmapStructure_data();
    void textBitmapStructure();
    void multiLineText();
    void hugeTextSize();
    void glyphCell();

    void dateTimeFormat_data();
    void dateTimeFormat();

private:
    // One directory serves all rows of the picture tests, so a file left by one row is still there
    // for the next. It is deleted with the test object.
    QTemporaryDir dir;
};

void tst_buildencoders::pixelPlanes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("expected");
    // The pixels are opaque red and half-transparent blue. Their alpha gives ff 80; in 5-6-5 bits
    // red is 0xF800 and blue 0x001F, stored low byte first as 00 f8 1f 00.
    QTest::newRow("png: alpha plane first") << "a.png" << QByteArray("PNG") << QByteArray::fromHex("ff8000f81f00");
    QTest::newRow("PNG suffix in capitals") << "b.PNG" << QByteArray("PNG") << QByteArray::fromHex("ff8000f81f00");
    QTest::newRow("bmp: colour plane only") << "c.bmp" << QByteArray("BMP") << QByteArray::fromHex("00f81f00");
    // The suffix decides whether there is an alpha plane, not the content: PNG data under a .bmp
    // name still decodes, but its alpha of 0x80 is dropped.
    QTest::newRow("png content named bmp") << "d.bmp" << QByteArray("PNG") << QByteArray::fromHex("00f81f00");
}

void tst_buildencoders::pixelPlanes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, expected);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, format == "PNG" ? 0x80 : 255));
    const QString path = dir.filePath(name);
    QVERIFY(image.save(path, format));
    // Both start at a wrong value, so the size checks pass only if the encoder really sets them.
    uint16_t width = 9;
    uint16_t height = 9;
    QCOMPARE(imageToPixelData(path, 16, width, height).toHex(), expected.toHex());
    QCOMPARE(width, uint16_t(2));
    QCOMPARE(height, uint16_t(1));

    // 0xFF8040 is 0xFC08, low byte first in a plane; rows from the top.
    QImage two(1, 2, QImage::Format_RGB32);
    // The channels keep their top 5, 6 and 5 bits: 31, 32 and 8, and 31 << 11 | 32 << 5 | 8 is
    // 0xFC08.
    two.setPixel(0, 0, qRgb(0xFF, 0x80, 0x40));
    two.setPixel(0, 1, qRgb(0, 0, 0));
    QCOMPARE(encodePixels(two, false).toHex(), QByteArray("08fc0000"));
}

void tst_buildencoders::unusablePictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << QByteArray() << int(PictureStatus::Missing);
    QTest::newRow("not a picture") << QByteArray("not a picture at all") << int(PictureStatus::Undecodable);
    QTest::newRow("truncated") << bmpHeader(4, 4) << int(PictureStatus::Undecodable);
    // 70000 does not fit a 16-bit width; cut to 16 bits it would pass for 4464.
    QTest::newRow("side above 65535") << bmpHeader(70000, 1) << int(PictureStatus::SideTooLarge);
    // At two bytes a pixel this picture would need 8,000,000 bytes.
    QTest::newRow("larger than an image") << bmpHeader(2000, 2000) << int(PictureStatus::TooLarge);
}

void tst_buildencoders::unusablePictures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    const QString path = dir.filePath("u.bmp");
    // All rows use the same file name, so the old file must go first; an empty content column then
    // means that no file exists.
    QFile::remove(path);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const PictureData data = readPictureData(path, maxThemeImageSize);
    QCOMPARE(int(data.status), status);
    QVERIFY(data.bytes.isEmpty());
    // A picture too large to keep still tells its size, from the header.
    QCOMPARE(data.width, uint16_t(status == int(PictureStatus::TooLarge) ? 2000 : 0));
    uint16_t width = 1;
    uint16_t height = 1;
    QVERIFY(imageToPixelData(path, 0, width, height).isEmpty());
    // This call gives no size for any row, not even the too large picture whose width
    // readPictureData keeps.
    QCOMPARE(width + height, 0);
}

void tst_buildencoders::packInk_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<int>>("blues"); // one row; -1 is exact opaque white
    QTest::addColumn<QByteArray>("expected");
    // The first pixel takes the lowest bit: ink at positions 0 and 2 gives 1 + 4 = 0x05.
    QTest::newRow("1 bit: ink paper ink") << 1 << QList<int>{0, -1, 0} << QByteArray::fromHex("05");
    QTest::newRow("1 bit: near white is ink") << 1 << QList<int>{254, -1} << QByteArray::fromHex("01");
    QTest::newRow("1 bit: nine pixels") << 1 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}
                                         << QByteArray::fromHex("ff01");
    // The levels are 3, 2, 1 and 0, packed from the low bits up: 3 + 2 * 4 + 1 * 16 = 0x1b.
    QTest::newRow("2 bits") << 2 << QList<int>{0, 100, 150, 255} << QByteArray::fromHex("1b");
    QTest::newRow("4 bits") << 4 << QList<int>{0, 255} << QByteArray::fromHex("0f");
    // Two full-ink pixels fill the first byte; 120 has level 8, which sits in the low half of the
    // second byte with the high half left zero.
    QTest::newRow("4 bits, odd width") << 4 << QList<int>{0, 0, 120} << QByteArray::fromHex("ff08");
    // Eight bits store the inverted value: 255 - 55 = 200 = 0xc8.
    QTest::newRow("8 bits") << 8 << QList<int>{0, 255, 55} << QByteArray::fromHex("ff00c8");
    QTest::newRow("other depth adds nothing") << 3 << QList<int>{0, 255} << QByteArray();
}

void tst_buildencoders::packInk()
{
    QFETCH(int, bits);
    QFETCH(QList<int>, blues);
    QFETCH(QByteArray, expected);
    // The same row twice: each row starts on a fresh byte.
    QImage image(blues.size(), 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < blues.size(); ++x)
            image.setPixel(x, y, blues[x] < 0 ? 0xFFFFFFFFu : qRgb(blues[x], blues[x], blues[x]));
    QCOMPARE(::packInk(image, bits).toHex(), (expected + expected).toHex());
}

void tst_buildencoders::inkLevel4_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level");
    // The level is 15 minus the value divided by 16, so it drops at each multiple of 16: 127 gives
    // 15 - 7 = 8 and 128 gives 15 - 8 = 7.
    QTest::newRow("0") << 0 << 15;
    QTest::newRow("15") << 15 << 15;
    QTest::newRow("16") << 16 << 14;
    QTest::newRow("112") << 112 << 8;
    QTest::newRow("127") << 127 << 8;
    QTest::newRow("128") << 128 << 7;
    QTest::newRow("143") << 143 << 7;
    QTest::newRow("255") << 255 << 0;
}

void tst_buildencoders::inkLevel4()
{
    QFETCH(int, value);
    QFETCH(int, level);
    QCOMPARE(int(::inkLevel4(uint8_t(value))), level);
}

// Bits wait outside the array until eight have come or a call passes true, which flushes them. A
// bit left pending would end up in the next caller's data.
void tst_buildencoders::packerLeavesNoBits()
{
    QByteArray bytes;
    putBit(bytes, 1, false);
    putBit(bytes, 0, false);
    putBit(bytes, 1, false);
    QVERIFY(bytes.isEmpty());
    putBit(bytes, 0, true);
    QCOMPARE(bytes.toHex(), QByteArray("05"));
    putBit(bytes, 0, true); // nothing pending: nothing appended
    QCOMPARE(bytes.size(), 1);
    // The eighth bit completes the byte without a flush. Only that last bit is set, so it lands at
    // the top: 0x80.
    for (int i = 0; i < 8; ++i)
        putBit(bytes, i == 7, false);
    QCOMPARE(bytes.toHex(), QByteArray("0580"));
}

void tst_buildencoders::textBitmapStructure_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 pt") << 12 << "Hello 42";
    QTest::newRow("30 pt") << 30 << "Ag";
    QTest::newRow("1 pt") << 1 << "x";
    QTest::newRow("blank") << 20 << "  ";
}

void tst_buildencoders::textBitmapStructure()
{
    QFETCH(int, pointSize);
    QFETCH(QString, text);
    const QFont font("DejaVu Sans", pointSize);
    const QFontMetrics metrics(font);
    const TextBitmap bitmap = renderTextBitmap(font, text);
    QCOMPARE(bitmap.width, metrics.horizontalAdvance(text));
    QCOMPARE(bitmap.height, metrics.height());
    // An 8-bit bitmap has one byte per pixel and no row padding, which is what lets the other
    // tests cut rows out by width.
    QCOMPARE(bitmap.bytes.size(), bitmap.width * bitmap.height);
    uchar ink = 0;
    for (char byte : bitmap.bytes)
        ink = std::max(ink, uchar(byte));
    if (text.trimmed().isEmpty()) {
        QCOMPARE(int(ink), 0); // all paper
    } else {
        // At 1 pt the strokes are thinner than a pixel and come out grey, so there any ink at all
        // is enough.
        QVERIFY(ink > (pointSize >= 12 ? 200 : 0)); // black ink is near 255
        // The top row stays paper.
        if (pointSize >= 12)
            QCOMPARE(bitmap.bytes.left(bitmap.width), QByteArray(bitmap.width, '\0'));
    }
    TextBitmap empty;
    // Empty text has no width and no bytes but keeps the height of a line.
    rasterizeText(QString(), font, empty, 8);
    QCOMPARE(empty.width, 0);
    QCOMPARE(empty.height, metrics.height());
    QVERIFY(empty.bytes.isEmpty());
}

void tst_buildencoders::multiLineText()
{
    const QFont font("DejaVu Sans", 14);
    const QFontMetrics metrics(font);
    const TextBitmap one = renderTextBitmap(font, "wide line");
    const TextBitmap two = renderTextBitmap(font, "i\nwide line");
    QCOMPARE(two.width, metrics.horizontalAdvance("wide line"));
    // The width is that of the widest line and each line adds one font height. Since "wide line"
    // sets the width in both bitmaps, their rows have equal length and can be compared byte for
    // byte.
    QCOMPARE(two.height, 2 * metrics.height());
    // The second line is drawn as it would be alone.
    QCOMPARE(two.bytes.mid(two.width * metrics.height()), one.bytes);
    QCOMPARE(textBitmapSize(font, "a\nbb\nc"), QSize(metrics.horizontalAdvance("bb"), 3 * metrics.height()));
}

void tst_buildencoders::hugeTextSize()
{
    // Sizes past what the font engine or an int can count come out as the
    // largest int or their true size, never wrapped to a small or negative one.
    QFont font("DejaVu Sans");
    font.setPointSize(1000);
    const QFontMetrics metrics(font);
    // This makes 5,000,001 lines; from 430 pixels a line the total height no longer fits an int.
    const QSize lines = textBitmapSize(font, QString("W\n").repeated(5000000) + "W");
    QCOMPARE(lines.height(), std::numeric_limits<int>::max());
    QCOMPARE(lines.width(), metrics.horizontalAdvance("W"));
    // a line of 30000 "W" is about 40 million pixels wide (each run rounds apart)
    const QString run(250, 'W');
    const int width = textBitmapSize(font, run.repeated(120)).width();
    QVERIFY2(qAbs(width - 120 * metrics.horizontalAdvance(run)) <= 120, qPrintable(QString::number(width)));
}

void tst_buildencoders::glyphCell()
{
    const QFont font("DejaVu Sans", 16);
    const int cell = QFontMetrics(font).horizontalAdvance("0");
    // Digits of equal width come out as they would alone.
    QCOMPARE(renderGlyphCell(font, "7", cell).bytes, renderTextBitmap(font, "7").bytes);
    // A glyph in a wide cell is centred and takes the cell's width.
    const TextBitmap wide = renderGlyphCell(font, "1", 3 * cell);
    QCOMPARE(wide.width, 3 * cell);
    QCOMPARE(wide.height, QFontMetrics(font).height());
    int inkInside = 0;
    for (int y = 0; y < wide.height; ++y) {
        const QByteArray row = wide.bytes.mid(y * wide.width, wide.width);
        // "1" is as wide as "0" in this font, so centring it in three cells leaves exactly one
        // cell of paper on either side.
        QCOMPARE(row.left(cell), QByteArray(cell, '\0'));
        QCOMPARE(row.right(cell), QByteArray(cell, '\0'));
        for (char byte : row.mid(cell, cell))
            inkInside += uchar(byte);
    }
    QVERIFY(inkInside > 0);
}

void tst_buildencoders::dateTimeFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");
    // The units become the digits 1 to 6, other ASCII characters stay, and zeros fill the result
    // up to 19 bytes.
    QTest::newRow("tokens") << "yyyy-mm-dd hh:nn:ss" << QByteArray("1-2-3 4:5:6").append(8, '\0');
    // Each of the six Chinese unit signs has its own code, 7 to 9 and then a to c.
    QTest::newRow("chinese units") << QString::fromUtf8("yyyy年mm月dd日hh时nn分ss秒")
                                   << QByteArray("1728394a5b6c").append(7, '\0');
    // The literal is split so that the 4 is not read as part of the octal escape, and the length
    // is given because the text starts with a zero byte.
    QTest::newRow("other wide character") << QString::fromUtf8("星hh") << QByteArray("\0" "4", 2).append(17, '\0');
    // A text that fills all 19 bytes has no terminating zero.
    QTest::newRow("cut at 19") << "abcdefghijklmnopqrstuvwxy" << QByteArray("abcdefghijklmnopqrs");
    QTest::newRow("line break") << "hh:nn\nyyyy" << QByteArray("4:5\n1").append(14, '\0');
    QTest::newRow("empty") << "" << QByteArray(19, '\0');
}

void tst_buildencoders::dateTimeFormat()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);
    QCOMPARE(encodeDateTimeFormat(format).toHex(), expected.toHex());
}

// Fonts need a GUI application object, which this macro creates before running the slots. The moc
// output is included below it because the class is declared in this source file.
QTEST_MAIN(tst_buildencoders)
#include "tst_buildencoders.moc"
