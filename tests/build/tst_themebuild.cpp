/*
 * Builds small themes in a fixture folder and checks the binary image they compile to, often byte
 * by byte. An image starts with a 4096-byte header of 64 records of 64 bytes: record 0 holds the
 * display direction, then come a startup picture if there is one, the canvas and the widgets in
 * theme order. Pictures, text bitmaps and glyph sets follow from address 4096, and the records
 * hold their big-endian addresses. Slots that inspect a result build through compile or
 * buildImage, which note an item lying outside the image so that cleanup can fail the slot.
 */
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "app/projectdirectory.h"
#include "app/sensors/sensorcatalogue.h"
#include "build/pictureencoder.h"
#include "build/textencoder.h"
#include "build/themebuild.h"
#include "widgets/themepicture.h"
#include "messagecapture.h"
#include "themefixture.h"

class tst_themebuild : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordBytes_data();
    void recordBytes();
    void recordZero();
    void sixteenBitFields_data();
    void sixteenBitFields();
    void debugLineOnlyWhenAsked();
    void elementsWithoutRecords();
    void wholeImage();
    void writesProgramFolderImage();

    void failedBuildAndEarlierImage_data();
    void failedBuildAndEarlierImage();
    void shortWriteLeavesNoImage();
    void oversizedTextIsRefused();
    void elementLimit();
    void sizeLimit();
    void undecodablePictureIsMissing();
    void pictureFilesAllowance_data();
    void pictureFilesAllowance();
    void frameAndSideLimits_data();
    void frameAndSideLimits();
    void previewSideLimit_data();
    void previewSideLimit();
    void framesStayContiguous();
    void picturesResolveAgainstThemeFolder();
    void unsafePathsAreNotRead();
    void staticTextLines();
    void fontsKeyOnWeightAndStyle();
    void dateTimeDigitCells();

private:
    // Every theme of these tests is built through these: an image whose
    // records point outside it fails the test that built it.
    ThemeBuildResult compile(const QString &path)
    {
        return checked(compileTheme(path));
    }
    ThemeBuildResult buildImage(const QString &path, const QString &imagePath)
    {
        return checked(buildThemeImage(path, imagePath));
    }
    // Keeps the first item found outside and does not overwrite it, since a slot may build several
    // times and cleanup looks once at the end. A failed build is passed over, as its image is
    // empty.
    ThemeBuildResult checked(const ThemeBuildResult &result)
    {
        if (result.ok && itemOutside.isEmpty())
            itemOutside = itemOutsideImage(result.image);
        return result;
    }
    QString itemOutside;

    // What a picture file should look like inside the image, taken from the encoder itself at 16
    // bits a pixel. The width and height it also hands back are not needed here.
    static QByteArray fileItem(const QString &path)
    {
        uint16_t width = 0;
        uint16_t height = 0;
        return imageToPixelData(path, 16, width, height);
    }
    static QFont font12() { return QFont("DejaVu Sans", 12); }
};

// QtTest calls this before each slot, and for a slot with data before each row. The project
// directory is one without the theme's pictures, so they are found just when they resolve against
// the theme's own folder. The direction is reset because recordZero changes that global.
void tst_themebuild::init()
{
    projectDirectory = "/nowhere/";
    displayDirection = 0;
    itemOutside.clear();
}

// Runs after each row as well, which extends the address check to slots that never look at
// addresses themselves.
void tst_themebuild::cleanup()
{
    QVERIFY2(itemOutside.isEmpty(), qPrintable(itemOutside));
}

// Expected records as hex, with <h> for the line height of DejaVu Sans 12
// and <w:X> for the advance of X in it.
static QByteArray expandRecord(QString hex)
{
    const QFontMetrics metrics(QFont("DejaVu Sans", 12));
    // One 16-bit field as four hex digits with leading zeros: 18 becomes 0012.
    const auto word = [](int value) { return QString("%1").arg(value, 4, 16, QChar('0')); };
    hex.replace("<h>", word(metrics.height()));
    const QRegularExpression width("<w:([^>]+)>");
    // The pattern is matched afresh after each replacement, because the inserted digits shift the
    // text behind them.
    for (auto m = width.match(hex); m.hasMatch(); m = width.match(hex))
        hex.replace(m.capturedStart(), m.capturedLength(), word(metrics.horizontalAdvance(m.captured(1))));
    // Blanks must go last: <w: > asks for the advance of a blank, and removing that blank sooner
    // would leave <w:>, which the pattern does not match.
    hex.remove(' ');
    // The padding asserts something too: the bytes of a record behind the listed fields have to be
    // zero.
    return QByteArray::fromHex(hex.toLatin1()).leftJustified(64, '\0');
}

// An expected string starts with the type byte. For widgets the id plus 1 follows, then one more
// byte, then x, y, width and height as 16-bit fields, high byte first. Colours are packed into 5,
// 6 and 5 bits. With no startup picture in these themes, slot 1 is the canvas and slot 2 the first
// widget.
void tst_themebuild::recordBytes_data()
{
    QTest::addColumn<QStringList>("pictures"); // name:width:height
    QTest::addColumn<QString>("elements");
    QTest::addColumn<int>("slotIndex");
    QTest::addColumn<QString>("expected");
    const QString colour = canvasXml(0, "ff000000");
    // ff8040 packs to 31, 32 and 8, which is fc08; 01e0 by 0140 is 480 by 320.
    QTest::newRow("background colour") << QStringList() << canvasXml(0, "ffff8040") << 1
                                       << "81 000000000000 01e0 0140 01 fc08 00000000 01 00 0000";
    QTest::newRow("background picture") << QStringList{"bg.png:2:2"} << canvasXml(1, "ff000000", "./images/bg.png", 100)
                                        << 1 << "81 000000000000 01e0 0140 00 0000 00001000 01 01 0064";
    // The background stays a colour, flag 01, yet the record carries the picture's address, since
    // the image widget has it stored anyway.
    QTest::newRow("colour background names a used picture")
        << QStringList{"p.bmp:1:1"} << canvasXml(0, "ff000000", "./images/p.bmp") + imageXml(0, "./images/p.bmp")
        << 1 << "81 000000000000 01e0 0140 01 0000 00001000 01 00 0000";
    QTest::newRow("image") << QStringList{"a.bmp:2:2"} << colour + imageXml(4, "./images/a.bmp", 250) << 2
                           << "84 05 00 000a 0014 001e 0028 00001000 01 00 00fa";
    // Naming an0.png takes in an1 and an2 by their numbers: the count byte is 3 and the flag
    // behind it is set.
    QTest::newRow("animation") << QStringList{"an0.png:1:1", "an1.png:1:1", "an2.png:1:1"}
                               << colour + imageXml(0, "./images/an0.png") << 2
                               << "84 01 00 000a 0014 001e 0028 00001000 03 01 0000";
    // Id 255 plus 1 wraps to 0 in its byte, and -5 is stored in two's complement as fffb. The
    // picture does not exist, so its address is 0.
    QTest::newRow("id 0 and negative x") << QStringList()
                                         << colour + imageXml(255, "./images/none.bmp", 0, geometryXml(-5, 0, 1, 1))
                                         << 2 << "84 00 00 fffb 0000 0001 0001 00000000 01 00 0000";
    // The first picture takes 3 x 2 pixels of 2 bytes, 12 in all, which puts the second at 4096 +
    // 12 = 0x100c. Each address has the picture's width and height in front of it.
    QTest::newRow("progress bar") << QStringList{"pb.bmp:3:2", "pf.png:4:1"}
                                  << colour + progressXml(9, 0, "./images/pb.bmp", "./images/pf.png") << 2
                                  << "8b 0a 07 0007 0008 005a 000a 01 f800 07e0 001f 0003 0002 00001000 0004 0001 0000100c";
    QTest::newRow("progress bar, picture style, no pictures")
        << QStringList() << colour + progressXml(0, 1, "", "") << 2
        << "8b 01 07 0007 0008 005a 000a 00 f800 07e0 001f 0000 0000 00000000 0000 0000 00000000";
    // 80102030 splits into alpha 80 and colour 102030, which packs to 2, 8 and 6, or 1106.
    QTest::newRow("text") << QStringList() << colour + textXml(0, "Hi", "80102030") << 2
                          << "93 01 00 0001 0002 <w:Hi> <h> 00001000 1106 80";
    QTest::newRow("empty text") << QStringList() << colour + textXml(1, "", "ff102030") << 2
                                << "93 02 00 0001 0002 0000 0000 00000000 1106 ff";
    QTest::newRow("number") << QStringList() << colour + numberXml(2) << 2
                            << "92 03 03 0003 0004 0032 0014 02 fc08 01 ff 00001000 <h>"
                               " <w:0> <w:1> <w:2> <w:3> <w:4> <w:5> <w:6> <w:7> <w:8> <w:9> <w:.> <w:->";
    // The trailing bytes are the format in a short code: year is 1, month 2 and day 3, so
    // yyyy-mm-dd becomes the characters 1-2-3.
    QTest::newRow("date-time") << QStringList() << colour + dateTimeXml(0, "yyyy-mm-dd") << 2
                               << QString::fromUtf8("8e 01 15 0005 0006 0046 001e 01 07e0 ff 00001000 <h> <w:0>"
                                                    " <w:.> <w:-> <w:/> <w: > <w::> <w:年> <w:月> <w:日> <w:时>"
                                                    " <w:分> <w:秒> 312d322d33");
    // The theme holds a backslash and an n, which turn into the single byte 0a; hour is 4 and
    // minute 5, so the codes read 4:5, line break, 1.
    QTest::newRow("date-time, escaped line break") << QStringList() << colour + dateTimeXml(0, "hh:nn\\nyyyy") << 2
                               << QString::fromUtf8("8e 01 15 0005 0006 0046 001e 01 07e0 ff 00001000 <h> <w:0>"
                                                    " <w:.> <w:-> <w:/> <w: > <w::> <w:年> <w:月> <w:日> <w:时>"
                                                    " <w:分> <w:秒> 343a350a31");
}

void tst_themebuild::recordBytes()
{
    QFETCH(QStringList, pictures);
    QFETCH(QString, elements);
    QFETCH(int, slotIndex);
    QFETCH(QString, expected);
    ThemeFixture theme;
    for (const QString &picture : pictures) {
        const QStringList parts = picture.split(':');
        theme.picture(parts[0], parts[1].toInt(), parts[2].toInt());
    }
    QVERIFY(theme.writeTheme(elements));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(imageRecord(result.image, slotIndex).toHex(' '), expandRecord(expected).toHex(' '));
}

void tst_themebuild::recordZero()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    // The direction is a global and not part of the theme file, so the same file gives 9602 here
    // and 9600 further down.
    displayDirection = 2;
    ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(result.image.size(), 4096);
    QCOMPARE(imageRecord(result.image, 0), QByteArray::fromHex("9602").leftJustified(64, '\0'));

    // A startup picture comes first.
    theme.picture("s.bmp", 5, 4);
    // 3000 and 100 are stored as 0bb8 and 0064, and 1e90ff packs to 3, 36 and 31, which is 1c9f.
    theme.startup("./images/s.bmp", 3000, 100, "1e90ff");
    displayDirection = 0;
    result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(imageRecord(result.image, 0), QByteArray::fromHex("9600").leftJustified(64, '\0'));
    QCOMPARE(imageRecord(result.image, 1).toHex(' '),
             expandRecord("94 000000000000 0005 0004 00001000 01 0bb8 0064 1c9f").toHex(' '));
    // The startup picture takes slot 1, so the canvas moves on to slot 2.
    QCOMPARE(imageRecord(result.image, 2).left(1).toHex(), QByteArray("81"));
    QCOMPARE(result.image.size(), 4096 + 5 * 4 * 2);
}

// Numbers past what a record's 16 bits hold are held, not wrapped.
void tst_themebuild::sixteenBitFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    // Delays are unsigned: above 65535 they stay at 0xFFFF and below 0 at 0. Wrapped, 65536 would
    // have become 0 and 70000 would have become 4464.
    for (const QString field : {"image delay", "background delay"}) {
        QTest::addRow("%s 65535", qPrintable(field)) << field << 65535 << 0xFFFF;
        QTest::addRow("%s 65536", qPrintable(field)) << field << 65536 << 0xFFFF;
        QTest::addRow("%s 70000", qPrintable(field)) << field << 70000 << 0xFFFF;
        QTest::addRow("%s -1", qPrintable(field)) << field << -1 << 0;
    }
    QTest::newRow("width 70000") << "width" << 70000 << 0xFFFF;
    QTest::newRow("width -1") << "width" << -1 << 0;
    // positions keep their sign: a widget may lie partly left of the screen
    QTest::newRow("x -5") << "x" << -5 << 0xFFFB;
    // A signed field ends at 32767 and at -32768, which is stored as 0x8000.
    QTest::newRow("x 70000") << "x" << 70000 << 0x7FFF;
    QTest::newRow("x -70000") << "x" << -70000 << 0x8000;
    QTest::newRow("y 40000") << "y" << 40000 << 0x7FFF;
}

void tst_themebuild::sixteenBitFields()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, stored);
    ThemeFixture theme;
    theme.picture("p.bmp", 1, 1);
    const bool background = field == "background delay";
    const QString geometry = geometryXml(field == "x" ? value : 10, field == "y" ? value : 20,
                                         field == "width" ? value : 30, 40);
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/p.bmp", background ? value : 0)
                             + imageXml(0, "./images/p.bmp", field == "image delay" ? value : 0, geometry)));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY2(result.ok, qPrintable(result.message));
    // Byte offsets in the record of an image widget, here slot 2. The background's delay sits in
    // the canvas record instead, slot 1, at byte 20.
    const QHash<QString, int> offsets = {{"image delay", 17}, {"width", 7}, {"x", 3}, {"y", 5}};
    const QByteArray record = imageRecord(result.image, background ? 1 : 2);
    QCOMPARE(int(be16(record, background ? 20 : offsets.value(field))), stored);
}

// The build's debug line stays silent unless its category is turned on.
void tst_themebuild::debugLineOnlyWhenAsked()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    struct LoggedLine
    {
        QtMsgType type;
        QString category;
        QString text;
    };
    QList<LoggedLine> loggedLines;
    // Takes the number of lines after the first build and is compared once the capture has ended.
    // The start value of -1 cannot be mistaken for a silent build.
    int silent = -1;
    {
        const auto keep = [&loggedLines](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            loggedLines.append({type, QString::fromLatin1(context.category), text});
            return true;
        };
        const MessageCapture log(keep);
        QVERIFY(compile(theme.themePath).ok);
        silent = loggedLines.size();
        // Turns on the debug level for categories beginning with "orvane."; the empty rules set
        // after the second build keep later slots quiet.
        QLoggingCategory::setFilterRules(QStringLiteral("orvane.*.debug=true"));
        QVERIFY(compile(theme.themePath).ok);
        QLoggingCategory::setFilterRules(QString());
    }
    QCOMPARE(silent, 0);
    // One line in total: none from the first build, one from the second.
    QCOMPARE(loggedLines.size(), 1);
    QCOMPARE(loggedLines.at(0).type, QtDebugMsg);
    QCOMPARE(loggedLines.at(0).category, QStringLiteral("orvane.build"));
    QCOMPARE(loggedLines.at(0).text, QStringLiteral("build dir:0"));
}

// None of these elements gets a record, so the image is record 0 and zeros. The image widget is
// passed over because it stands inside a group; directly in the theme it gets a record, as other
// slots show.
void tst_themebuild::elementsWithoutRecords()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme("<widgetParent type=\"2\"/>" + widgetXml(0, 0, "") + widgetXml(1, 1, "")
                             + widgetXml(7, 2, "") + "<other type=\"4\"/><group>" + imageXml(3, "") + "</group>"));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(result.image, QByteArray::fromHex("9600").leftJustified(4096, '\0'));

    // Five numbered frames make a startup animation of five.
    for (int i = 0; i < 5; ++i)
        theme.picture(QString("s%1.bmp").arg(i), 1, 1);
    // The theme file is not written again: the next build picks up the changed startup settings by
    // itself.
    theme.startup("./images/s0.bmp", 0, 0, "0");
    QCOMPARE(int(uchar(imageRecord(compile(theme.themePath).image, 1)[15])), 5);
    // A startup picture that does not exist adds no data, and the image shrinks back to its
    // header.
    theme.startup("./images/gone.bmp", 0, 0, "0");
    QCOMPARE(compile(theme.themePath).image.size(), 4096);
}

// Puts each kind of record into one theme and works out the layout by hand. The slots are: 0
// direction, 1 startup, 2 canvas, 3 to 5 images, 6 progress bar, 7 text, 8 and 9 numbers, 10
// date-time.
void tst_themebuild::wholeImage()
{
    ThemeFixture theme;
    theme.picture("logo.png", 3, 2, qRgba(10, 20, 30, 0x40));
    theme.picture("photo.bmp", 4, 3, qRgb(200, 100, 50));
    for (int i = 0; i < 4; ++i)
        theme.picture(QString("spin%1.png").arg(i), 2, 2, qRgba(i * 60, 0, 0, 255));
    theme.picture("boot0.bmp", 2, 1);
    theme.picture("boot1.bmp", 2, 1);
    theme.startup("./images/boot0.bmp", 2000, 50, "ff000000");
    const QString elements = canvasXml(1, "ff202020", "./images/photo.bmp", 0)
        + imageXml(0, "./images/logo.png") + imageXml(1, "./images/spin0.png", 80)
        + imageXml(2, "./images/logo.png") + progressXml(3, 1, "./images/photo.bmp", "./images/spin2.png")
        + textXml(4, "Temp") + numberXml(5) + numberXml(6) + dateTimeXml(7, "hh:nn");
    QVERIFY(theme.writeTheme(elements));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY2(result.ok, qPrintable(result.message));
    QVERIFY(result.warnings.isEmpty());
    // A second build has to give the same bytes, so the layout may not depend on hash order or on
    // state left by the first.
    QCOMPARE(compile(theme.themePath).image, result.image);
    const QByteArray &image = result.image;

    // Data area: startup frames, background, logo, spin frames, then the
    // text, one number glyph set and the date-time glyph set.
    const QString images = theme.folder + "/images/";
    QByteArray pictures;
    QList<int> offsets;
    // The files in order of first use. An offset is 4096 plus the encoded sizes of the files
    // before it, so no size is written down by hand.
    for (const char *name : {"boot0.bmp", "boot1.bmp", "photo.bmp", "logo.png", "spin0.png", "spin1.png",
                                "spin2.png", "spin3.png"}) {
        offsets << 4096 + pictures.size();
        pictures += fileItem(images + QString(name));
    }
    QCOMPARE(image.mid(4096, pictures.size()), pictures);
    QCOMPARE(be32(imageRecord(image, 1), 11), quint32(offsets[0])); // startup
    QCOMPARE(int(uchar(imageRecord(image, 1)[15])), 2);
    QCOMPARE(be32(imageRecord(image, 2), 14), quint32(offsets[2])); // background
    QCOMPARE(be32(imageRecord(image, 3), 11), quint32(offsets[3])); // logo
    QCOMPARE(be32(imageRecord(image, 4), 11), quint32(offsets[4])); // spin, 4 frames
    QCOMPARE(int(uchar(imageRecord(image, 4)[15])), 4);
    QCOMPARE(be32(imageRecord(image, 5), 11), quint32(offsets[3])); // logo shared
    QCOMPARE(be32(imageRecord(image, 6), 22), quint32(offsets[2])); // progress bar pictures
    // The bar's second picture, spin2.png, is already stored as the third frame of the animation,
    // and the record points into that run instead of storing it again.
    QCOMPARE(be32(imageRecord(image, 6), 30), quint32(offsets[6]));
    QCOMPARE(be16(imageRecord(image, 6), 26), quint16(2));

    // From here `at` walks over the rest of the data item by item. The comparison with
    // image.size() at the end shows that nothing else was stored.
    int at = 4096 + pictures.size();
    const TextBitmap text = renderTextBitmap(font12(), "Temp");
    QCOMPARE(be32(imageRecord(image, 7), 11), quint32(at));
    QCOMPARE(image.mid(at, text.bytes.size()), text.bytes);
    at += text.bytes.size();
    QCOMPARE(be32(imageRecord(image, 8), 16), quint32(at)); // both numbers share one set
    QCOMPARE(be32(imageRecord(image, 9), 16), quint32(at));
    const QFontMetrics metrics(font12());
    for (const char *glyph : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-"}) {
        const TextBitmap bitmap = renderTextBitmap(font12(), QString(glyph));
        QCOMPARE(image.mid(at, bitmap.bytes.size()), bitmap.bytes);
        at += bitmap.bytes.size();
    }
    QCOMPARE(be32(imageRecord(image, 10), 15), quint32(at));
    // Ten digits in cells as wide as "0", one byte a pixel. The separators and hanzi that follow
    // keep their own advances.
    at += metrics.height() * (10 * metrics.horizontalAdvance("0"));
    for (const QChar glyph : QString::fromUtf8(".-/ :年月日时分秒"))
        at += metrics.height() * metrics.horizontalAdvance(QString(glyph));
    QCOMPARE(image.size(), at);
    QCOMPARE(imageRecord(image, 11), QByteArray(64, '\0'));
}

void tst_themebuild::writesProgramFolderImage()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, "x")));
    const QString imagePath = QCoreApplication::applicationDirPath() + "/img.dat";
    QCOMPARE(themeImagePath(), imagePath);
    // The outcome is judged by the file in the program's folder, compared with a separate compile
    // of the same theme.
    buildTheme(theme.themePath, "./");
    QFile file(imagePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), compile(theme.themePath).image);
    file.close();
    // A theme file that is gone builds nothing: the image stays.
    buildTheme(theme.folder + "/none.ui", "./");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), compile(theme.themePath).image);
}

// A theme file that is missing or cannot be read builds nothing and leaves
// the earlier image as it was; a build that fails later removes it, so no
// stale image is sent.
void tst_themebuild::failedBuildAndEarlierImage_data()
{
    QTest::addColumn<QString>("content"); // "missing", "plain", "empty", "garbage", "oversized"
    QTest::addColumn<bool>("kept");
    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("plain XML") << "plain" << true;
    QTest::newRow("empty file") << "empty" << true;
    QTest::newRow("not XML") << "garbage" << true;
    QTest::newRow("text too large") << "oversized" << false;
}

void tst_themebuild::failedBuildAndEarlierImage()
{
    QFETCH(QString, content);
    QFETCH(bool, kept);
    ThemeFixture theme;
    theme.picture("s.bmp", 1, 1);
    // The startup picture is there in every row, so a build that went on without a readable theme
    // would still have something to write. The rows that keep the earlier image show that it
    // stops.
    theme.startup("./images/s.bmp", 1, 1, "ff000000");
    if (content == "oversized") {
        // This theme can be read; the build fails later, over the size of the text bitmap.
        QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, QString(2000, 'W'), "ff000000", 1000)));
    } else if (content != "missing") {
        // The "empty" row opens the file and writes nothing, which leaves a file of 0 bytes; the
        // "missing" row creates none.
        QFile file(theme.themePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (content == "plain")
            file.write("<ui><widgetParent type=\"1\"/></ui>");
        else if (content == "garbage")
            file.write(QByteArray(100, 'x'));
    }
    const QString imagePath = theme.dir.path() + "/img.dat";
    QFile earlier(imagePath);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier image");
    earlier.close();
    const ThemeBuildResult result = buildImage(theme.themePath, imagePath);
    QVERIFY(!result.ok);
    QVERIFY(result.image.isEmpty());
    QVERIFY(!result.message.isEmpty());
    if (kept) {
        QVERIFY(result.message.contains(theme.themePath));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier image"));
        earlier.close();
    } else {
        QVERIFY(!QFile::exists(imagePath));
    }

    // A write that fails is a failed build as well.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    // The folder "no" does not exist, so the image file cannot be created there.
    const ThemeBuildResult unwritten = buildImage(theme.themePath, theme.dir.path() + "/no/img.dat");
    QVERIFY(!unwritten.ok);
    QVERIFY(!unwritten.message.isEmpty());
    QVERIFY(buildImage(theme.themePath, imagePath).ok);
    QCOMPARE(QFileInfo(imagePath).size(), qint64(4096 + 2)); // the startup picture
}

void tst_themebuild::shortWriteLeavesNoImage()
{
    ThemeFixture theme;
    // 100 x 100 pixels take 20000 bytes, so with the header the image has 24096 and crosses the
    // limit of 10000 set below.
    theme.picture("p.bmp", 100, 100);
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/p.bmp")));
    const QString imagePath = theme.dir.path() + "/img.dat";
    QFile stale(imagePath);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale image");
    stale.close();
    // A file size limit makes every write past 10000 bytes fail, as a full disk would.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would
    // end the test program.
    rlimit oldLimit;
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    // Just the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again.
    limit.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &limit);
    const ThemeBuildResult result = buildImage(theme.themePath, imagePath);
    // Limit and handler go back before the first QVERIFY, because a failing QVERIFY leaves the
    // function and the limit would then hold for the later slots.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(imagePath));
    QVERIFY(!QFile::exists(imagePath));
    // No temporary or partly written file may stay beside the image either.
    QCOMPARE(QDir(theme.dir.path()).entryList(QDir::Files), QStringList());
}

void tst_themebuild::oversizedTextIsRefused()
{
    // 1000 points is the largest size a theme may set; larger ones are ignored.
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, QString(2000, 'W'), "ff000000", 1000)));
    ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains("WWWW"));
    // A size this far out is ignored, not clamped to 1000: the text comes out as high as in the
    // font's default size.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, "W", "ff000000", 2000000000)));
    result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(int(be16(imageRecord(result.image, 2), 9)), QFontMetrics(QFont("DejaVu Sans")).height());
    // A number needs no long text to be refused at 1000 points: its twelve glyphs are too large by
    // themselves.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + numberXml(0, 1000)));
    QVERIFY(!compile(theme.themePath).ok);
}

void tst_themebuild::elementLimit()
{
    ThemeFixture theme;
    QString elements = canvasXml(0, "ff000000");
    // 61 images, the progress bar and the canvas make 63 records, and record 0 fills the 64th
    // slot. The picture they name does not exist, so no data is added.
    for (int i = 0; i < 61; ++i)
        elements += imageXml(i, "./images/none.bmp");
    QVERIFY(theme.writeTheme(elements + progressXml(61, 0, "", "")));
    ThemeBuildResult result = compile(theme.themePath);
    QVERIFY2(result.ok, qPrintable(result.message)); // 63 element records fill the header
    QCOMPARE(result.image.size(), 4096);
    // The progress bar lands in the last slot: type 8b, then id 61 + 1 = 62, which is 3e.
    QCOMPARE(imageRecord(result.image, 63).left(2).toHex(), QByteArray("8b3e"));

    // One widget more is refused even though its empty text would add no data: it is the slots
    // that run out, not the space.
    QVERIFY(theme.writeTheme(elements + progressXml(61, 0, "", "") + textXml(62, "")));
    result = compile(theme.themePath);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains("64"));
    QVERIFY(result.image.isEmpty());
}

void tst_themebuild::sizeLimit()
{
    // 4190208 is the header of 4096 plus 2044 x 1024 x 2 bytes, exactly the theme built below.
    QVERIFY(themeImageFits(4190208));
    QVERIFY(!themeImageFits(4190209));
    // 2044 x 1024 pixels of two bytes fill the image to its last byte.
    ThemeFixture theme;
    theme.picture("big.bmp", 2044, 1024);
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/big.bmp")));
    ThemeBuildResult result = compile(theme.themePath);
    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(qint64(result.image.size()), maxThemeImageSize);

    QCOMPARE(result.size, maxThemeImageSize);

    // One byte more is refused, and the whole size is still reported: the
    // text and one glyph set past the limit count once, the shared picture
    // not again.
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/big.bmp") + textXml(0, ".")
                             + numberXml(1) + numberXml(2) + imageXml(3, "./images/big.bmp")));
    result = compile(theme.themePath);
    QVERIFY(!result.ok);
    QVERIFY(result.image.isEmpty());
    const QFontMetrics metrics(font12());
    // Twelve glyphs at one byte a pixel, added once although two number widgets use them.
    qint64 glyphs = 0;
    for (const char *glyph : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-"})
        glyphs += metrics.horizontalAdvance(glyph) * metrics.height();
    const qint64 size = maxThemeImageSize + metrics.horizontalAdvance(".") * metrics.height() + glyphs;
    QCOMPARE(result.size, size);
    // The message gives the size in units of 1048576 bytes with six significant digits.
    QVERIFY2(result.message.contains(QString::number(size / 1048576.0, 'g', 6) + " MB"), qPrintable(result.message));

    // A picture past the limit is measured from its header, not decoded.
    QFile header(theme.folder + "/images/huge.bmp");
    QVERIFY(header.open(QIODevice::WriteOnly));
    // There are no pixels behind this header, so a decoder would fail on the file. That the size
    // still grows by 3000 x 3000 x 2 = 18000000 shows where it was taken from.
    header.write(bmpHeader(3000, 3000));
    header.close();
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/big.bmp") + imageXml(0, "./images/huge.bmp")));
    result = compile(theme.themePath);
    QVERIFY(!result.ok);
    QCOMPARE(result.size, maxThemeImageSize + 3000 * 3000 * 2);
}

void tst_themebuild::undecodablePictureIsMissing()
{
    ThemeFixture theme;
    QFile bad(theme.folder + "/images/bad.png");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no picture here");
    bad.close();
    theme.picture("good.bmp", 1, 1);
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/bad.png")
                             + imageXml(1, "./images/good.bmp")));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    // A file that exists but holds no picture gets address 0 and one warning. It takes no space
    // either, so good.bmp starts right at 4096.
    QCOMPARE(be32(imageRecord(result.image, 2), 11), quint32(0));
    QCOMPARE(be32(imageRecord(result.image, 3), 11), quint32(4096));
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY(result.warnings.first().contains("./images/bad.png"));
}

// Pictures of few pixels in large files: the files read for one build stay
// within an allowance, and pictures past it are left out as the preview
// leaves them out. Links to one file count once a name; a name that fails
// counts once however many widgets name it.
void tst_themebuild::pictureFilesAllowance_data()
{
    QTest::addColumn<bool>("animation");
    // of the image widgets in turn, or of the frames
    QTest::addColumn<QStringList>("names");
    // the one picture that does not decode, a pixel in 70 MiB; empty when none
    QTest::addColumn<QString>("broken");
    // the other names are links to a pixel in a file of this many MiB
    QTest::addColumn<int>("fileMiB");
    QTest::addColumn<QList<bool>>("stored");
    QTest::addColumn<QString>("warning"); // or the message of a failed build
    const QString leftOut = "Past 32 M pixels/256 MiB; not shown: ./images/";
    // Four files of 64 MiB make exactly 256 MiB, which is still within the allowance; the fifth
    // goes past it.
    QTest::newRow("image widgets") << false << QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"} << QString()
                                   << 64 << QList<bool>{true, true, true, true, false} << leftOut + "e.bmp";
    // The same excess in an animation fails the whole build, where a single picture is just left
    // out.
    QTest::newRow("animation frames") << true << QStringList{"f0.bmp", "f1.bmp", "f2.bmp", "f3.bmp", "f4.bmp"}
                                      << QString() << 64 << QList<bool>() << leftOut + "f4.bmp";
    // The broken file counts 70 MiB once, which with the 60 of g.bmp makes 130. Counted at each
    // mention it would be 210 + 60 = 270, and g.bmp would be left out as well.
    QTest::newRow("a broken picture named thrice")
        << false << QStringList{"broken.png", "broken.png", "broken.png", "g.bmp"} << "broken.png" << 60
        << QList<bool>{false, false, false, true} << "The picture ./images/broken.png cannot be read and was left out.";
}

void tst_themebuild::pictureFilesAllowance()
{
    QFETCH(bool, animation);
    QFETCH(QStringList, names);
    QFETCH(QString, broken);
    QFETCH(int, fileMiB);
    QFETCH(QList<bool>, stored);
    QFETCH(QString, warning);
    QCOMPARE(maxThemePictureFileBytes, qint64(256) * 1024 * 1024);
    ThemeFixture theme;
    if (!broken.isEmpty()) {
        // a sound header over pixels that fail their check, then empty bytes
        theme.picture(broken, 1, 1);
        QFile file(theme.folder + "/images/" + broken);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // IDAT is the type of the PNG chunk with the compressed pixels, whose data begins 4 bytes
        // on. If it is not found, indexOf gives -1 and the sum is 3, which the next check catches.
        const int pixels = bytes.indexOf("IDAT") + 4;
        QVERIFY(pixels > 4);
        // Inverting one byte leaves the picture's header readable, but the chunk no longer matches
        // its checksum.
        bytes[pixels] = char(bytes.at(pixels) ^ 0xFF);
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size() && file.resize(qint64(70) * 1024 * 1024));
        file.close();
        QVERIFY(readPictureFile(file.fileName()).isNull());
    }
    QStringList linked = names;
    // The broken file is already in place and must not be made as a link to the sound pixel.
    linked.removeAll(broken);
    QVERIFY(theme.linkedPictures(linked, qint64(fileMiB) * 1024 * 1024));
    QString elements = canvasXml(0, "ff000000");
    if (animation) {
        // Naming the first frame is enough; f1 to f4 are found by their numbers.
        elements += imageXml(0, "./images/f0.bmp");
    } else {
        for (int i = 0; i < names.size(); ++i)
            elements += imageXml(i, "./images/" + names.at(i));
    }
    QVERIFY(theme.writeTheme(elements));
    const ThemeBuildResult result = compile(theme.themePath);
    if (animation) {
        QVERIFY(!result.ok);
        QCOMPARE(result.message, warning);
        QVERIFY(result.image.isEmpty());
        return;
    }
    QVERIFY2(result.ok, qPrintable(result.message));
    quint32 address = 4096;
    for (int i = 0; i < stored.size(); ++i) {
        // A stored picture is one pixel of 2 bytes, so the expected address moves on by 2. One
        // that is left out has address 0 and moves nothing.
        QCOMPARE(be32(imageRecord(result.image, 2 + i), 11), stored.at(i) ? address : quint32(0));
        address += stored.at(i) ? 2 : 0;
    }
    // Exactly one warning, also for the broken picture that three widgets name.
    QCOMPARE(result.warnings, QStringList{warning});
}

void tst_themebuild::frameAndSideLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fragment"); // of the message
    // an empty fragment: it builds
    QTest::newRow("255 frames") << "255 frames" << "";
    QTest::newRow("256 frames") << "256 frames" << "Too many frames (more than 255): ./images/f0.bmp";
    QTest::newRow("300 frames") << "300 frames" << "Too many frames (more than 255): ./images/f0.bmp";
    QTest::newRow("side above 65535") << "side" << "65535 pixels";
    QTest::newRow("picture larger than an image") << "large" << "4MB";
    QTest::newRow("broken frame of an animation")
        << "frame" << "Cannot read an animation frame: ./images/f1.bmp";
    // A single picture of this width is left out with a warning, as previewSideLimit shows; as a
    // frame it fails the build.
    QTest::newRow("frame of an animation over 4096 a side")
        << "wide frame" << "Animation frame over 4096 pixels: ./images/f1.bmp";
}

void tst_themebuild::frameAndSideLimits()
{
    QFETCH(QString, kind);
    QFETCH(QString, fragment);
    ThemeFixture theme;
    // Writes a header and no pixels, so a file can claim 70000 pixels a side without holding them.
    const auto writeHeader = [&theme](const QString &name, qint32 width, qint32 height) {
        QFile file(theme.folder + "/images/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bmpHeader(width, height));
    };
    QString path = "./images/f0.bmp";
    // Matches the rows with a count. "frame" and "wide frame" end in the singular and reach the
    // last branch.
    if (kind.endsWith("frames")) {
        for (int i = 0, frames = kind.section(' ', 0, 0).toInt(); i < frames; ++i)
            theme.picture(QString("f%1.bmp").arg(i), 1, 1);
    } else if (kind == "side") {
        writeHeader("f0.bmp", 70000, 1);
    } else if (kind == "large") {
        // Both sides are under 4096, so this is refused for its 18000000 bytes and not for a side.
        writeHeader("f0.bmp", 3000, 3000);
    } else {
        theme.picture("f0.bmp", 1, 1);
        // The sound f0 and f2 put the bad frame inside the animation. It claims 4097 x 1 pixels in
        // the "wide frame" row and 0 x 0 in the other, which cannot be read as a picture.
        writeHeader("f1.bmp", kind == "wide frame" ? 4097 : 0, kind == "wide frame" ? 1 : 0);
        theme.picture("f2.bmp", 1, 1);
    }
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, path)));
    const ThemeBuildResult result = compile(theme.themePath);
    if (fragment.isEmpty()) {
        QVERIFY2(result.ok, qPrintable(result.message));
        // The frame count is a single byte, so 255 is the highest it can hold.
        QCOMPARE(int(uchar(imageRecord(result.image, 2)[15])), 255);
        return;
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(fragment), qPrintable(result.message));
    QVERIFY(result.image.isEmpty());
}

// A picture the preview does not show is left out of the image too.
void tst_themebuild::previewSideLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("built");
    QTest::addColumn<QString>("name");
    QTest::newRow("4096 x 1") << QSize(4096, 1) << true << "wide.bmp";
    QTest::newRow("1 x 4096") << QSize(1, 4096) << true << "wide.bmp";
    QTest::newRow("4097 x 1") << QSize(4097, 1) << false << "wide.bmp";
    QTest::newRow("1 x 4097") << QSize(1, 4097) << false << "wide.bmp";
    // The name must reach the warning unchanged; a further arg() call on a text that already held
    // the name would replace its %1.
    QTest::newRow("4097 x 1, %1 in the name") << QSize(4097, 1) << false << "a%1.bmp";
}

void tst_themebuild::previewSideLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, built);
    QFETCH(QString, name);
    ThemeFixture theme;
    theme.picture(name, size.width(), size.height());
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/" + name)));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    const quint32 address = be32(imageRecord(result.image, 2), 11);
    if (built) {
        QVERIFY(result.warnings.isEmpty());
        QCOMPARE(address, quint32(4096));
        // For 4096 x 1 this is 4096 + 8192 = 12288 bytes.
        QCOMPARE(result.image.size(), 4096 + size.width() * size.height() * 2);
    } else {
        QCOMPARE(result.warnings.size(), 1);
        QVERIFY2(result.warnings.first().contains("./images/" + name + " is larger than 4096 x 4096 pixels"),
                 qPrintable(result.warnings.first()));
        QCOMPARE(address, quint32(0));
        QCOMPARE(result.image.size(), 4096);
    }
}

void tst_themebuild::framesStayContiguous()
{
    ThemeFixture theme;
    // Three different reds, so that the comparison of the run also notices frames in the wrong
    // order.
    for (int i = 0; i < 3; ++i)
        theme.picture(QString("x%1.bmp").arg(i), 1, 1, qRgb(i * 100, 0, 0));
    const QString images = theme.folder + "/images/";
    // x1 is stored alone first; the animation from x0 is then stored whole.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/x1.bmp")
                             + imageXml(1, "./images/x0.bmp") + imageXml(2, "./images/x0.bmp")));
    ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(be32(imageRecord(result.image, 2), 11), quint32(4096));
    const quint32 run = be32(imageRecord(result.image, 3), 11);
    // The run starts behind the 2 bytes of the lone x1. A record has one address and a frame
    // count, so the frames must lie side by side, and x1 is stored a second time within the run.
    QCOMPARE(run, quint32(4098));
    QCOMPARE(result.image.mid(int(run), 6),
             fileItem(images + "x0.bmp") + fileItem(images + "x1.bmp") + fileItem(images + "x2.bmp"));
    QCOMPARE(be32(imageRecord(result.image, 4), 11), run); // the whole run is shared
    QCOMPARE(result.image.size(), 4096 + 2 + 6);

    // Without a partial overlap every frame is stored once.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/x0.bmp")
                             + imageXml(1, "./images/x1.bmp") + progressXml(2, 0, "./images/x2.bmp", "")));
    result = compile(theme.themePath);
    QCOMPARE(result.image.size(), 4096 + 6);
    // This time the run is stored first, so x1 and x2 are found inside it at 4096 + 2 and 4096 +
    // 4.
    QCOMPARE(be32(imageRecord(result.image, 3), 11), quint32(4098));
    QCOMPARE(be32(imageRecord(result.image, 4), 22), quint32(4100));
}

void tst_themebuild::picturesResolveAgainstThemeFolder()
{
    ThemeFixture theme;
    theme.picture("a.bmp", 1, 1);
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/a.bmp")));
    projectDirectory.clear();
    const ThemeBuildResult result = compile(theme.themePath);
    QCOMPARE(be32(imageRecord(result.image, 2), 11), quint32(4096));
    // The build has to leave the global as it found it, here empty.
    QCOMPARE(projectDirectory, QString());
}

void tst_themebuild::unsafePathsAreNotRead()
{
    ThemeFixture theme;
    theme.picture("ok..bmp", 1, 1); // dots inside a name are no way out
    QImage outside(1, 1, QImage::Format_RGB32);
    outside.fill(Qt::red);
    // The outside pictures exist and can be decoded, so an address of 0 below means that the path
    // was refused, not that no file was there.
    QVERIFY(outside.save(theme.folder + "/secret.bmp", "BMP"));
    QDir().mkpath(theme.folder + "/images/sub");
    QVERIFY(outside.save(theme.folder + "/images/sub/s.bmp", "BMP"));
    const QString absolute = theme.folder + "/secret.bmp";
    // Four paths that do not name a file directly in the images folder: ".." in the middle, an
    // absolute path, a subfolder, and ".." at the start. The fifth, with dots inside its name, has
    // to pass.
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/../secret.bmp")
                             + imageXml(0, absolute) + imageXml(1, "./images/sub/s.bmp")
                             + progressXml(2, 0, "../secret.bmp", "./images/ok..bmp")));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(result.image.size(), 4096 + 2); // only ok..bmp
    QCOMPARE(be32(imageRecord(result.image, 1), 14), quint32(0));
    QCOMPARE(be32(imageRecord(result.image, 2), 11), quint32(0));
    QCOMPARE(be32(imageRecord(result.image, 3), 11), quint32(0));
    QCOMPARE(be32(imageRecord(result.image, 4), 22), quint32(0));
    QCOMPARE(be32(imageRecord(result.image, 4), 30), quint32(4096));
    // One warning for each refused path.
    QCOMPARE(result.warnings.size(), 4);
}

void tst_themebuild::staticTextLines()
{
    ThemeFixture theme;
    // A backslash and an n in the theme's text break the line. The bitmap is as wide as the widest
    // of the three lines and three line heights high.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, "ab\\ncd\\nwide text")));
    const ThemeBuildResult result = compile(theme.themePath);
    const QFontMetrics metrics(font12());
    QCOMPARE(int(be16(imageRecord(result.image, 2), 7)), metrics.horizontalAdvance("wide text"));
    QCOMPARE(int(be16(imageRecord(result.image, 2), 9)), 3 * metrics.height());
    QCOMPARE(result.image.mid(4096), renderTextBitmap(font12(), "ab\ncd\nwide text").bytes);
}

void tst_themebuild::fontsKeyOnWeightAndStyle()
{
    ThemeFixture theme;
    // Numbers take slots 2 to 4 and texts slots 5 to 8, yet in the data the text bitmaps lie
    // before the glyph sets.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + numberXml(0, 12, true) + numberXml(1, 12, false)
                             + numberXml(2, 12, true) + textXml(3, "T", "ff000000", 12, true)
                             + textXml(4, "T", "ff000000", 12, false, true) + textXml(5, "T")
                             + textXml(6, "T", "ff000000", 12, true)));
    const ThemeBuildResult result = compile(theme.themePath);
    QVERIFY(result.ok);
    const QByteArray &image = result.image;
    QFont bold = font12();
    bold.setBold(true);
    QFont italic = font12();
    italic.setItalic(true);
    // Text bitmaps in element order; the second bold "T" points at the first.
    quint32 at = 4096;
    for (int i = 0; i < 4; ++i) {
        const QFont font = i == 1 ? italic : i == 2 ? font12() : bold;
        const TextBitmap bitmap = renderTextBitmap(font, "T");
        QCOMPARE(image.mid(int(at), bitmap.bytes.size()), bitmap.bytes);
        // The second bold "T" has its bitmap in the data too, so `at` moves past four of them, but
        // its record holds the address of the first.
        QCOMPARE(be32(imageRecord(image, 5 + i), 11), i == 3 ? quint32(4096) : at);
        at += quint32(bitmap.bytes.size());
    }
    // Bold and regular numbers get a glyph set each.
    QCOMPARE(be32(imageRecord(image, 2), 16), at);
    // The third number is bold like the first and shares its set, while the regular one between
    // them gets a set further on.
    QCOMPARE(be32(imageRecord(image, 4), 16), at);
    QCOMPARE(image.mid(int(at), renderTextBitmap(bold, "0").bytes.size()), renderTextBitmap(bold, "0").bytes);
    const quint32 regular = be32(imageRecord(image, 3), 16);
    QVERIFY(regular > at);
    QCOMPARE(image.mid(int(regular), renderTextBitmap(font12(), "0").bytes.size()), renderTextBitmap(font12(), "0").bytes);
}

void tst_themebuild::dateTimeDigitCells()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + dateTimeXml(0, "hh") + dateTimeXml(1, "ss")));
    const ThemeBuildResult result = compile(theme.themePath);
    const QByteArray &image = result.image;
    const QFontMetrics metrics(font12());
    const int cell = metrics.horizontalAdvance("0");
    // Both records share the set; each digit is a cell the width of "0".
    QCOMPARE(be32(imageRecord(image, 2), 15), quint32(4096));
    QCOMPARE(be32(imageRecord(image, 3), 15), quint32(4096));
    int at = 4096;
    for (int d = 0; d < 10; ++d) {
        // A digit narrower than "0" still fills a cell of that width, so the record can do with
        // one advance for all ten.
        const TextBitmap digit = renderGlyphCell(font12(), QString::number(d), cell);
        QCOMPARE(digit.width, cell);
        QCOMPARE(image.mid(at, digit.bytes.size()), digit.bytes);
        at += digit.bytes.size();
    }
    // The format begins at byte 45, behind 21 bytes of fields and 12 advances of 2 bytes. "hh" is
    // reduced to the single code 4, and a zero follows it.
    QCOMPARE(imageRecord(image, 2).mid(45, 2), QByteArray("4\0", 2));
}

QTEST_MAIN(tst_themebuild)
#include "tst_themebuild.moc"
