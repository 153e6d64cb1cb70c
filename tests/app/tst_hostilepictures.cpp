#include <QBuffer>
#include <QDomDocument>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include "app/device/themesensorlist.h"
#include "app/projectdirectory.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/themepreview.h"
#include "build/buildrecords.h"
#include "build/pictureencoder.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/scalelabel.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "fifofeeder.h"
#include "messagecapture.h"
#include "modalanswers.h"
#include "widgets/picturestore.h"
#include "widgets/pictureheaderwalk.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"
#include "widgets/themepaths.h"
#include "widgets/themepicture.h"
#include "widgets/widgetfactory.h"

namespace {

QDomElement parseElement(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

// Whether a progress bar paints the test's picture, blue unless told:
// without one it paints nothing at its top left, with one over its filled
// part or whole. The colour within what a JPEG keeps of it.
bool showsPicture(QWidget *bar, const QColor &colour = Qt::blue)
{
    const QColor shown = bar->grab().toImage().pixel(5, 5);
    return qAbs(shown.blue() - colour.blue()) < 32 && qAbs(shown.red() - colour.red()) < 32
        && qAbs(shown.green() - colour.green()) < 32;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    out.writeRawData(type.constData(), 4);
    out.writeRawData(data.constData(), data.size());
    out << crc32(type + data);
    return chunk;
}

// A PNG of the given size, colour type, bits a channel and interlacing
// whose pixel data unpacks to the bytes its rows take and extra bytes
// more, all 0: black, or blue, the first colour of a picture of colours.
QByteArray pngOfKind(const QSize &size, int type, int depth, bool interlaced, int extra = 0)
{
    static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int bits = channels[type] * depth;
    // each row a filter byte, then its pixels; passes of no pixels have no rows
    const auto rows = [bits](int width, int height) { return width > 0 ? height * (1 + (width * bits + 7) / 8) : 0; };
    int bytes = rows(size.width(), size.height());
    if (interlaced) {
        // the seven passes: first column and row, then the steps between them
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        bytes = 0;
        for (const auto &pass : passes)
            bytes += rows((size.width() - pass[0] + pass[2] - 1) / pass[2],
                          (size.height() - pass[1] + pass[3] - 1) / pass[3]);
    }
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << quint32(size.width()) << quint32(size.height()) << quint8(depth) << quint8(type) << quint8(0) << quint8(0)
        << quint8(interlaced ? 1 : 0);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header);
    if (type == 3)
        png += pngChunk("PLTE", QByteArray::fromHex("0000ff"));
    // the zlib stream, without the size qCompress puts first
    png += pngChunk("IDAT", qCompress(QByteArray(bytes + extra, '\0'), 9).mid(4));
    return png + pngChunk("IEND", QByteArray());
}

// An XPM of the given size whose table holds count colours, all blue,
// their keys of chars characters; its pixels all take the first.
QByteArray xpmOf(const QSize &size, int count, int chars)
{
    const QByteArray symbols("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-");
    const auto key = [&](int colour) {
        QByteArray bytes;
        for (int i = 0; i < chars; ++i, colour /= symbols.size())
            bytes += symbols.at(colour % symbols.size());
        return bytes;
    };
    QByteArray xpm = "/* XPM */\nstatic char *p[] = {\n\"" + QByteArray::number(size.width()) + ' '
        + QByteArray::number(size.height()) + ' ' + QByteArray::number(count) + ' ' + QByteArray::number(chars)
        + "\",\n";
    for (int colour = 0; colour < count; ++colour)
        xpm += '"' + key(colour) + " c #0000ff\",\n";
    const QByteArray row = '"' + key(0).repeated(size.width()) + "\",\n";
    return xpm + row.repeated(size.height()) + "};\n";
}

// An XBM of the given size, white, of its first bytes only.
QByteArray xbmOf(const QSize &size, int bytes)
{
    const QByteArray head = "#define p_width " + QByteArray::number(size.width()) + "\n#define p_height "
        + QByteArray::number(size.height()) + "\nstatic char p_bits[] = {\n";
    return head + QByteArray("0x00, ").repeated(bytes) + "};\n";
}

// A blue picture, of the test's 64 x 48 unless told, in format as Qt writes it.
QByteArray bluePicture(const char *format, bool progressive = false, const QSize &size = QSize(64, 48))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

// A blue PNG of 64 x 48 with count zTXt chunks of text, which libpng
// unpacks when reading its size and again when decoding.
QByteArray pngWithText(int count, const QByteArray &text)
{
    QByteArray png = bluePicture("PNG");
    // keyword, its ending zero, deflate, then the zlib stream
    const QByteArray data = QByteArray("Comment\0\0", 9) + qCompress(text, 9).mid(4);
    QByteArray chunks;
    for (int i = 0; i < count; ++i)
        chunks += pngChunk("zTXt", data);
    // after the signature and the header chunk
    return png.insert(8 + 25, chunks);
}

// A GIF of a blue frame of frame's size at the top left of a screen of
// screen's size. Codes stay at 3 bits: a clear code every two pixels.
QByteArray gifOf(const QSize &screen, const QSize &frame)
{
    QByteArray gif("GIF89a");
    QDataStream out(&gif, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    // two colours, blue and black
    out << quint16(screen.width()) << quint16(screen.height()) << quint8(0x80) << quint8(0) << quint8(0);
    out.writeRawData("\0\0\xff\0\0\0", 6);
    out << quint8(',') << quint16(0) << quint16(0) << quint16(frame.width()) << quint16(frame.height()) << quint8(0);
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto emitCode = [&](quint32 code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            codes += char(bits & 0xFF);
    };
    for (int i = 0; i < frame.width() * frame.height(); ++i) {
        if (i % 2 == 0)
            emitCode(4);
        emitCode(0);
    }
    emitCode(5);
    if (count > 0)
        codes += char(bits & 0xFF);
    out << quint8(2);
    for (int at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out << quint8(block.size());
        out.writeRawData(block.constData(), block.size());
    }
    out << quint8(0) << quint8(';');
    return gif;
}

// A GIF of a 64 x 48 blue frame and count - 1 frames of a pixel after it,
// each of these with its own copy of the two colours when ownColours.
QByteArray gifOfFrames(int count, bool ownColours = false)
{
    // a pixel's frame, after the header, the screen and its two colours, before the end
    QByteArray pixel = gifOf(QSize(1, 1), QSize(1, 1)).mid(19).chopped(1);
    QByteArray gif = gifOf(QSize(64, 48), QSize(64, 48));
    if (ownColours) {
        pixel[9] = char(0x80);
        pixel.insert(10, gif.mid(13, 6));
    }
    return gif.insert(gif.size() - 1, pixel.repeated(count - 1));
}

// The JPEG with its last scan, and the tables just before it, repeated
// to make count scans in all.
QByteArray jpegOfScans(const QByteArray &jpeg, int count)
{
    int scans = 0;
    int last = -1;
    int tables = -1;
    int at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg.at(at + 1)) != 0xD9) {
        const int marker = uchar(jpeg.at(at + 1));
        const int begin = at;
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker == 0xDA) {
            ++scans;
            last = tables >= 0 ? tables : begin;
            // the coded data runs to the next marker that is no restart
            while (at + 1 < jpeg.size()
                   && !(uchar(jpeg.at(at)) == 0xFF && jpeg.at(at + 1) != 0
                        && (uchar(jpeg.at(at + 1)) < 0xD0 || uchar(jpeg.at(at + 1)) > 0xD7)))
                ++at;
        }
        tables = marker == 0xC4 ? begin : marker == 0xDA ? -1 : tables;
    }
    const QByteArray scan = jpeg.mid(last, at - last);
    return jpeg.left(at) + scan.repeated(count - scans) + jpeg.mid(at);
}

// A BMP of the given header and pixels, with gap bytes before its pixels.
QByteArray bmpOf(const QByteArray &header, const QByteArray &pixels, int gap = 0)
{
    QByteArray bytes("BM");
    QDataStream head(&bytes, QIODevice::Append);
    head.setByteOrder(QDataStream::LittleEndian);
    head << quint32(14 + header.size() + gap + pixels.size()) << quint32(0) << quint32(14 + header.size() + gap);
    return bytes + header + QByteArray(gap, '\0') + pixels;
}

// The picture's size read from its header, as choosing a picture checks it first.
bool pictureHeaderReads(const QString &path)
{
    return pictureFileSize(toAbsolutePath(path)).isValid();
}

} // namespace

// Pictures a theme may name that must never be decoded, or opened at all,
// through every reader of a theme's pictures; and themes with more widgets
// than any screen holds.
class tst_hostilepictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyReader_data();
    void everyReader();
    void fifoHoldingPicture_data();
    void fifoHoldingPicture();
    void sideAtTheLimit_data();
    void sideAtTheLimit();
    void pngDataAtTheEdge_data();
    void pngDataAtTheEdge();
    void widgetCap();
    void unknownKindsUncounted();

private:
    using Readers = QMap<QString, std::function<bool(const QString &)>>;
    // The readers of a theme's pictures, each true when it took the picture
    // at path (a theme's "./images/" path).
    Readers readers() const;
    // Those, the picture reader's own functions, the build's, and the
    // editor's choosing of a picture of another theme's (which copies it).
    Readers everyReaderOfFiles() const;

    QTemporaryDir hugeDir;
    QString hugePicture;
    ThemeFixture *theme = nullptr;
    // The colour of the picture a row writes.
    QColor pictureColour;
    // The debug lines of picture files decoded, one a decode.
    QScopedPointer<MessageCapture> pictureReads;
};

void tst_hostilepictures::initTestCase()
{
    // 12000 x 12000 in one bit per pixel: a small file whose header gives
    // a size far over any canvas.
    QImage huge(12000, 12000, QImage::Format_Mono);
    huge.fill(0);
    hugePicture = hugeDir.filePath("huge.png");
    QVERIFY(huge.save(hugePicture, "PNG"));
    QCOMPARE(QImageReader(hugePicture).size(), QSize(12000, 12000));
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.pictures.reads.debug=true"));
    pictureReads.reset(new MessageCapture([](QtMsgType, const QMessageLogContext &context, const QString &) {
        return qstrcmp(context.category, "orvane.pictures.reads") == 0;
    }));
}

void tst_hostilepictures::cleanupTestCase()
{
    pictureReads.reset();
    QLoggingCategory::setFilterRules(QString());
}

void tst_hostilepictures::init()
{
    theme = new ThemeFixture;
    setProjectFolder(theme->folder);
    pictureColour = Qt::blue;
}

void tst_hostilepictures::cleanup()
{
    delete theme;
    theme = nullptr;
}

tst_hostilepictures::Readers tst_hostilepictures::readers() const
{
    Readers all;
    const auto canvasReader = [](int type) {
        return [type](const QString &path) {
            Canvas canvas(nullptr, false);
            QDomDocument doc;
            canvas.loadXml(parseElement(doc, canvasXml(type, "ff00ff00", path)));
            return !canvas.backgroundPicture().isNull();
        };
    };
    all["canvas background type 1"] = canvasReader(1);
    all["canvas background type 2"] = canvasReader(2);
    all["image widget"] = [](const QString &path) {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        auto *image = qobject_cast<QLabel *>(
            createWidgetFromXml(4, &canvas, parseElement(doc, imageXml(1, path)), false, false));
        return image && !image->pixmap(Qt::ReturnByValue).isNull();
    };
    all["image frames in the build"] = [](const QString &path) {
        return readPictureData(themePictureFile(path), maxThemeImageSize).status == PictureStatus::Ok;
    };
    all["progress bar"] = [this](const QString &path) {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QWidget *bar = createWidgetFromXml(3, &canvas, parseElement(doc, progressXml(1, 1, path, path)), false, false);
        return bar && showsPicture(bar, pictureColour);
    };
    all["startup picture"] = [](const QString &path) {
        StartupImageDialog dialog;
        PictureStore pictures;
        dialog.setValues(pictures, path, 100, 1000, Qt::black);
        return !dialog.findChild<QLineEdit *>("lineEdit_startupPicPath")->text().isEmpty();
    };
    all["scaling dialog"] = [](const QString &path) {
        ScalePictureDialog dialog;
        PictureStore pictures;
        dialog.setPicture(pictures, path, 480, 320);
        return !dialog.findChild<scaleLabel *>()->pixmap(Qt::ReturnByValue).isNull();
    };
    all["preview"] = [this](const QString &path) {
        const bool written = theme->writeTheme(canvasXml(1, "ff00ff00", path));
        const QImage shown = themePreviewPicture(theme->themePath).toImage();
        // the sound picture is blue; without one the background is green
        return written && !shown.isNull() && QColor(shown.pixel(0, 0)) != QColor(Qt::green);
    };
    return all;
}

void tst_hostilepictures::everyReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("sound picture") << "sound" << true;
    QTest::newRow("12000 x 12000 picture") << "huge" << false;
    QTest::newRow("truncated picture") << "truncated" << false;
    QTest::newRow("link out of the theme") << "link" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("PNG of text unpacking to 32 MB") << "text bomb" << false;
    QTest::newRow("icon holding that PNG") << "icon bomb" << false;
    QTest::newRow("PNG of a small text") << "small text" << true;
    QTest::newRow("PNG of one large text") << "large text" << true;
    QTest::newRow("PNG of a chunk longer than the file") << "overlong chunk" << false;
    // headers that give less than decoding costs
    QTest::newRow("icon of a PNG") << "icon" << true;
    QTest::newRow("icon of a PNG larger than its entry") << "icon of a larger PNG" << false;
    QTest::newRow("GIF") << "gif" << true;
    QTest::newRow("GIF of a frame past its screen") << "gif past its screen" << false;
    QTest::newRow("GIF of a screen of no size") << "gif of no screen" << true;
    QTest::newRow("GIF of a screen past the largest side, of a small frame") << "gif of a huge screen" << false;
    QTest::newRow("GIF of 8192 frames") << "gif of most frames" << true;
    QTest::newRow("GIF of 8193 frames") << "gif of too many frames" << false;
    QTest::newRow("GIF of 8192 frames of their own colours") << "gif of most frames, own colours" << true;
    QTest::newRow("GIF of 8193 frames of their own colours") << "gif of too many frames, own colours" << false;
    QTest::newRow("JPEG") << "jpeg" << true;
    QTest::newRow("progressive JPEG") << "progressive jpeg" << true;
    QTest::newRow("progressive JPEG of 256 scans") << "jpeg of 256 scans" << true;
    QTest::newRow("progressive JPEG of 257 scans") << "jpeg of 257 scans" << false;
    QTest::newRow("progressive JPEG of 257 scans after a stray byte") << "jpeg of 257 scans, stray byte" << false;
    QTest::newRow("progressive JPEG of 257 scans after a fill byte") << "jpeg of 257 scans, fill byte" << false;
    QTest::newRow("BMP") << "bmp" << true;
    QTest::newRow("BMP stored top row first") << "top-down bmp" << true;
    QTest::newRow("BMP cut short of its pixels") << "bmp cut short" << false;
    QTest::newRow("BMP one byte short of its pixels") << "bmp one byte short" << false;
    QTest::newRow("BMP without its last row's padding") << "bmp without last padding" << true;
    QTest::newRow("BMP stored top row first, cut short") << "top-down bmp cut short" << false;
    QTest::newRow("BMP of bit fields") << "bit fields bmp" << true;
    QTest::newRow("BMP of bit fields one byte short") << "bit fields bmp one byte short" << false;
    QTest::newRow("OS/2 BMP") << "os/2 bmp" << true;
    QTest::newRow("OS/2 BMP one byte short") << "os/2 bmp one byte short" << false;
    QTest::newRow("BMP of a gap before its pixels") << "bmp after a gap" << true;
    QTest::newRow("BMP of a gap before its pixels, one byte short") << "bmp after a gap, one byte short" << false;
    QTest::newRow("PNG whose pixel data unpacks to its rows") << "png of its rows" << true;
    QTest::newRow("PNG whose pixel data unpacks a byte past its rows") << "png a byte past its rows" << false;
    QTest::newRow("PNG whose pixel data unpacks 16 MiB past its rows") << "png far past its rows" << false;
    QTest::newRow("interlaced PNG whose pixel data unpacks to its rows") << "interlaced png of its rows" << true;
    QTest::newRow("interlaced PNG whose pixel data unpacks a byte past its rows")
        << "interlaced png a byte past its rows" << false;
    QTest::newRow("icon of a PNG whose pixel data unpacks past its rows") << "icon of a png past its rows" << false;
    QTest::newRow("XPM") << "xpm" << true;
    QTest::newRow("XPM of as many colours as pixels") << "xpm of a colour a pixel" << true;
    QTest::newRow("XPM of more colours than pixels") << "xpm of more colours than pixels" << false;
    QTest::newRow("XPM of 256 colours, fewer pixels") << "xpm of 256 colours" << true;
    QTest::newRow("XPM of 257 colours, fewer pixels") << "xpm of 257 colours" << false;
    QTest::newRow("XPM of 65536 colours") << "xpm of 65536 colours" << true;
    QTest::newRow("XPM of 65537 colours, more pixels") << "xpm of 65537 colours" << false;
    QTest::newRow("XPM of 8 characters a pixel") << "xpm of 8 characters a pixel" << true;
    QTest::newRow("XPM of 9 characters a pixel") << "xpm of 9 characters a pixel" << false;
    QTest::newRow("XBM") << "xbm" << true;
    QTest::newRow("XBM one byte short of its pixels") << "xbm one byte short" << false;
}

void tst_hostilepictures::everyReader()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);

    QImage sound(64, 48, QImage::Format_RGB32);
    sound.fill(Qt::blue);
    const QString file = theme->folder + "/images/p.png";
    const QString outside = theme->dir.filePath("outside.png");
    QVERIFY(sound.save(outside, "PNG"));
    bool headerRow = false;
    if (kind == "sound") {
        QVERIFY(QFile::copy(outside, file));
    } else if (kind == "huge") {
        QVERIFY(QFile::copy(hugePicture, file));
    } else if (kind == "truncated") {
        QFile whole(outside);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() / 2));
    } else if (kind == "link") {
        QVERIFY(QFile::link(outside, file));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (kind.endsWith("text") || kind.endsWith("bomb")) {
        // libpng unpacks up to 8 MB a chunk; the small text is of the kind and
        // size a picture's metadata has, that deflate packs to some 4 KB
        QRandomGenerator random(1);
        QByteArray metadata(4000, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(metadata.data()), metadata.size() / 4);
        // the large text packs to some 40 KB, as a big metadata profile does
        QByteArray profile(40000, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(profile.data()), profile.size() / 4);
        const QByteArray png = kind == "small text"   ? pngWithText(1, metadata.toHex())
                               : kind == "large text" ? pngWithText(1, profile.toHex())
                                                      : pngWithText(4, QByteArray(7900000, 'a'));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(kind == "icon bomb" ? iconHolding(png) : png);
    } else if (kind == "overlong chunk") {
        // after the header chunk, a text chunk claiming 2 GB that ends at once
        QFile whole(outside);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QByteArray bytes = whole.read(8 + 25);
        QDataStream head(&bytes, QIODevice::Append);
        head << quint32(0x7FFFFFFF);
        head.writeRawData("zTXta", 5);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else {
        const QByteArray png = bluePicture("PNG");
        const QByteArray jpeg = bluePicture("JPEG", true);
        QVERIFY(jpeg.contains("\xFF\xC2")); // progressive
        const QByteArray bmp = bluePicture("BMP");
        // where its pixels start; stored top row first, the height is -48 (its rows are alike)
        const int pixels = qFromLittleEndian<quint32>(bmp.constData() + 10);
        // before the first scan, after the tables
        QByteArray fillByteBeforeScan = jpegOfScans(jpeg, maxJpegScans + 1);
        fillByteBeforeScan.insert(fillByteBeforeScan.indexOf("\xFF\xDA"), '\xFF');
        // 32 bits a pixel through masks, blue
        const QByteArray bitFields =
            bmpOf(QByteArray(bmp.mid(14, 40)).replace(14, 10, QByteArray::fromHex("20000300000000000000"))
                      + QByteArray::fromHex("0000ff0000ff0000ff000000"),
                  QByteArray::fromHex("ff000000").repeated(64 * 48));
        // the 12-byte header: sides, planes and bits a pixel in 16 bits each
        const QByteArray os2 = bmpOf(QByteArray::fromHex("0c0000004000300001001800"), bmp.mid(pixels));
        const QByteArray afterGap = bmpOf(bmp.mid(14, pixels - 14), bmp.mid(pixels), 4096);
        const QMap<QString, QByteArray> pictures = {
            {"icon", iconHolding(png)},
            {"icon of a larger PNG", iconHolding(bluePicture("PNG", false, QSize(128, 96)))},
            {"gif", gifOf(QSize(64, 48), QSize(64, 48))},
            {"gif past its screen", gifOf(QSize(64, 48), QSize(64, 49))},
            {"gif of no screen", gifOf(QSize(0, 0), QSize(64, 48))},
            // a frame a tenth of the screen or less, whose size the reader gives
            {"gif of a huge screen", gifOf(QSize(maxPictureSide + 1, maxPictureSide + 1), QSize(64, 48))},
            {"gif of most frames", gifOfFrames(int(maxGifBlocks))},
            {"gif of too many frames", gifOfFrames(int(maxGifBlocks) + 1)},
            {"gif of most frames, own colours", gifOfFrames(int(maxGifBlocks), true)},
            {"gif of too many frames, own colours", gifOfFrames(int(maxGifBlocks) + 1, true)},
            {"jpeg", bluePicture("JPEG")},
            {"progressive jpeg", jpeg},
            {"jpeg of 256 scans", jpegOfScans(jpeg, maxJpegScans)},
            {"jpeg of 257 scans", jpegOfScans(jpeg, maxJpegScans + 1)},
            // a byte after the first segment, which the decoder skips
            {"jpeg of 257 scans, stray byte",
             jpegOfScans(jpeg, maxJpegScans + 1).insert(4 + qFromBigEndian<quint16>(jpeg.constData() + 4), '\0')},
            {"bmp", bmp},
            {"top-down bmp", QByteArray(bmp).replace(22, 4, QByteArray::fromHex("d0ffffff"))},
            {"bmp cut short", bmp.left(pixels)},
            {"bmp one byte short", bmp.left(bmp.size() - 1)},
            // rows of 63 x 3 bytes, each padded to 192
            {"bmp without last padding", bluePicture("BMP", false, QSize(63, 48)).chopped(3)},
            {"jpeg of 257 scans, fill byte", fillByteBeforeScan},
            {"top-down bmp cut short", QByteArray(bmp).replace(22, 4, QByteArray::fromHex("d0ffffff")).left(pixels + 100)},
            {"bit fields bmp", bitFields},
            {"bit fields bmp one byte short", bitFields.chopped(1)},
            {"os/2 bmp", os2},
            {"os/2 bmp one byte short", os2.chopped(1)},
            {"bmp after a gap", afterGap},
            {"bmp after a gap, one byte short", afterGap.chopped(1)},
            {"png of its rows", pngOfKind(QSize(64, 48), 3, 8, false)},
            {"png a byte past its rows", pngOfKind(QSize(64, 48), 3, 8, false, 1)},
            {"png far past its rows", pngOfKind(QSize(64, 48), 3, 8, false, 16 * 1024 * 1024)},
            {"interlaced png of its rows", pngOfKind(QSize(64, 48), 3, 8, true)},
            {"interlaced png a byte past its rows", pngOfKind(QSize(64, 48), 3, 8, true, 1)},
            {"icon of a png past its rows", iconHolding(pngOfKind(QSize(64, 48), 3, 8, false, 16 * 1024 * 1024))},
            {"xpm", xpmOf(QSize(64, 48), 2, 1)},
            {"xpm of a colour a pixel", xpmOf(QSize(32, 32), 1024, 2)},
            {"xpm of more colours than pixels", xpmOf(QSize(32, 32), 1025, 2)},
            {"xpm of 256 colours", xpmOf(QSize(8, 8), 256, 2)},
            {"xpm of 257 colours", xpmOf(QSize(8, 8), 257, 2)},
            {"xpm of 65536 colours", xpmOf(QSize(512, 256), 65536, 3)},
            {"xpm of 65537 colours", xpmOf(QSize(512, 256), 65537, 3)},
            {"xpm of 8 characters a pixel", xpmOf(QSize(64, 48), 2, 8)},
            {"xpm of 9 characters a pixel", xpmOf(QSize(64, 48), 2, 9)},
            // rows of 63 pixels in 8 bytes each
            {"xbm", xbmOf(QSize(63, 48), 8 * 48)},
            {"xbm one byte short", xbmOf(QSize(63, 48), 8 * 48 - 1)},
        };
        if (kind.startsWith("xbm"))
            pictureColour = Qt::white;
        QVERIFY2(pictures.contains(kind), qPrintable(kind));
        // the header of each reads; those that give less than decoding
        // costs are refused when decoded, after their size counts
        headerRow = taken;
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pictures.value(kind));
    }

    QStringList wrong;
    auto all = readers();
    if (headerRow)
        all["pictureFileSize"] = pictureHeaderReads;
    // a picture refused is refused before it is decoded, but for one cut
    // short, which only decoding finds out
    const auto decodes = [this] { return pictureReads->messages.size(); };
    pictureReads->messages.clear();
    for (auto reader = all.cbegin(); reader != all.cend(); ++reader) {
        const int before = decodes();
        const bool took = reader.value()("./images/p.png");
        if (took != taken)
            wrong << reader.key() + (took ? ": took it" : ": refused it");
        else if (!took && kind != "truncated" && decodes() > before)
            wrong << reader.key() + ": decoded it first";
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    // each decode names its file
    QVERIFY(!taken || (decodes() > 0 && pictureReads->messages.last().contains("p.png")));
}

// A picture a theme names, read as the editor's picture store reads it.
static bool themePictureReads(const QString &path)
{
    const QString file = themePictureFile(path);
    return !file.isEmpty() && !readPictureFile(file).isNull();
}

tst_hostilepictures::Readers tst_hostilepictures::everyReaderOfFiles() const
{
    Readers all = readers();
    all["readPictureFile"] = [](const QString &path) { return !readPictureFile(toAbsolutePath(path)).isNull(); };
    all["pictureFileSize"] = pictureHeaderReads;
    all["themePictureFile"] = themePictureReads;
    all["theme build"] = [this](const QString &path) {
        if (!theme->writeTheme(canvasXml(0, "ff000000") + imageXml(1, path)))
            return false;
        const ThemeBuildResult built = compileTheme(theme->themePath);
        return built.ok && built.warnings.isEmpty();
    };
    all["startup picture in the build"] = [this](const QString &path) {
        theme->startup(path, 1000, 100, "#ff000000");
        return buildStartupRecord(theme->folder).value(4).toUInt() > 0;
    };

    // Chosen in the editor while another theme is open: copied into that
    // theme, and taken when the copy is a picture that widget shows.
    const auto chosen = [this](const std::function<bool(const QString &)> &choose) {
        return [this, choose](const QString &path) {
            const QString file = toAbsolutePath(path);
            ThemeFixture other;
            setProjectFolder(other.folder);
            const bool took = choose(file);
            setProjectFolder(theme->folder);
            return took;
        };
    };
    all["image widget, picture chosen"] = chosen([](const QString &file) {
        Canvas canvas(nullptr, false);
        auto *image = qobject_cast<QLabel *>(createWidgetByTypeName("Image", &canvas, QPoint(), &canvas, nullptr));
        image->setProperty("imagePath", file);
        return !image->pixmap(Qt::ReturnByValue).isNull();
    });
    for (const char *property : {"bgImagePath", "fgImagePath"}) {
        all[QString("progress bar, %1 chosen").arg(property)] = chosen([this, property](const QString &file) {
            Canvas canvas(nullptr, false);
            QWidget *bar = createWidgetByTypeName("ProgressBar", &canvas, QPoint(), &canvas, nullptr);
            bar->setProperty("showType", 1);
            bar->setProperty(property, file);
            return showsPicture(bar, pictureColour);
        });
    }
    all["canvas background chosen"] = chosen([](const QString &file) {
        Canvas canvas(nullptr, false);
        canvas.setProperty("backgroundType", 1);
        canvas.setProperty("backgroundImagePath", file);
        return !canvas.backgroundPicture().isNull();
    });
    all["startup picture chosen"] = chosen([](const QString &file) {
        StartupImageDialog dialog;
        ModalAnswers answers({chooseFile(file)});
        dialog.findChild<QAbstractButton *>("toolButton_startupPic")->click();
        return answers.seen.size() == 1
            && themePictureReads(dialog.findChild<QLineEdit *>("lineEdit_startupPicPath")->text());
    });
    return all;
}

void tst_hostilepictures::fifoHoldingPicture_data()
{
    QTest::addColumn<QString>("reader");
    for (const QString &reader : everyReaderOfFiles().keys())
        QTest::newRow(qPrintable(reader)) << reader;
}

void tst_hostilepictures::fifoHoldingPicture()
{
    QFETCH(QString, reader);
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray picture;
    QBuffer buffer(&picture);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && small.save(&buffer, "BMP"));

    // a name every reader takes, the canvas's background one too
    const QString file = theme->folder + "/images/p.bmp";
    const auto read = everyReaderOfFiles().value(reader);
    {
        FifoFeeder fifo(file, picture);
        QVERIFY(fifo.valid());
        const bool took = read("./images/p.bmp");
        QVERIFY2(!took, "took the picture in the FIFO");
        QVERIFY2(!fifo.wasRead(), "read the FIFO");
        QVERIFY2(!fifo.wasOpened(), "opened the FIFO");
    }
    // the same bytes in a regular file are taken: the refusal above is the FIFO's
    QFile regular(file);
    QVERIFY(regular.open(QIODevice::WriteOnly) && regular.write(picture) == picture.size());
    regular.close();
    QVERIFY2(read("./images/p.bmp"), "refused the picture in a regular file");
}

void tst_hostilepictures::sideAtTheLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4096 x 1") << QSize(maxPictureSide, 1) << true;
    QTest::newRow("1 x 4096") << QSize(1, maxPictureSide) << true;
    QTest::newRow("4097 x 1") << QSize(maxPictureSide + 1, 1) << false;
    QTest::newRow("1 x 4097") << QSize(1, maxPictureSide + 1) << false;
}

void tst_hostilepictures::sideAtTheLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, taken);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(theme->folder + "/images/p.png", "PNG"));

    QStringList wrong;
    const auto all = readers();
    for (auto reader = all.cbegin(); reader != all.cend(); ++reader) {
        // the build holds to the display's limits instead
        if (reader.key().contains("build"))
            continue;
        const bool took = reader.value()("./images/p.png");
        if (took != taken)
            wrong << reader.key() + (took ? ": took it" : ": refused it");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

void tst_hostilepictures::pngDataAtTheEdge_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("interlaced");
    // every colour type and its depths
    const QMap<int, QList<int>> depths{{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    // sides that leave some passes of an interlaced picture empty
    for (const QSize &size : {QSize(13, 11), QSize(3, 1), QSize(1, 5)}) {
        for (auto kind = depths.cbegin(); kind != depths.cend(); ++kind) {
            for (const int depth : kind.value()) {
                for (const bool interlaced : {false, true})
                    QTest::addRow("%dx%d, type %d, %d bits%s", size.width(), size.height(), kind.key(), depth,
                                  interlaced ? ", interlaced" : "")
                        << size << kind.key() << depth << interlaced;
            }
        }
    }
}

// A PNG whose pixel data unpacks to its rows is decoded, one that unpacks
// a byte more is not.
void tst_hostilepictures::pngDataAtTheEdge()
{
    QFETCH(QSize, size);
    QFETCH(int, type);
    QFETCH(int, depth);
    QFETCH(bool, interlaced);
    const QByteArray rows = pngOfKind(size, type, depth, interlaced);
    // the decoder takes those rows and no fewer
    QCOMPARE(QImage::fromData(rows).size(), size);
    QVERIFY(QImage::fromData(pngOfKind(size, type, depth, interlaced, -1)).isNull());

    const QString file = theme->folder + "/images/p.png";
    const auto written = [&file](const QByteArray &bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    QVERIFY(written(rows));
    QCOMPARE(readPictureFile(file).size(), size);
    QVERIFY(written(pngOfKind(size, type, depth, interlaced, 1)));
    QCOMPARE(pictureFileSize(file), size);
    QVERIFY(readPictureFile(file).isNull());
}

void tst_hostilepictures::widgetCap()
{
    // Far more widgets than Qt paints without running out of stack; of no
    // children, so that they stay within the theme's node budget.
    const int count = 30000;
    QString widgets = canvasXml(0, "ff000000");
    for (int i = 0; i < count; ++i)
        widgets += QString("<widget objectName=\"Number %1\" parentName=\"background\" type=\"5\" globalID=\"%1\" "
                           "sameTypeID=\"%1\"/>\n").arg(i);
    QVERIFY(theme->writeTheme(widgets));
    sensorList.clear();

    ThemePreviewNotes notes;
    QVERIFY(!themePreviewPicture(theme->themePath, &notes).isNull());
    QVERIFY(notes.widgetsLeftOut);

    bool leftOut = false;
    QCOMPARE(readThemeSensorList(theme->themePath, &leftOut).size(), maxThemeWidgets);
    QVERIFY(leftOut);

    Designer designer;
    QSignalSpy status(&designer, SIGNAL(emitSetStatusBar(QString,int)));
    QVERIFY(designer.slotOpenFile(theme->themePath));
    const auto *canvas = designer.findChild<Canvas *>();
    QVERIFY(canvas);
    int shown = 0;
    for (const QObject *child : canvas->children())
        shown += child->objectName().startsWith("Number ") ? 1 : 0;
    QCOMPARE(shown, maxThemeWidgets);
    QVERIFY(!designer.grab().isNull());
    QVERIFY(!status.isEmpty());
    QCOMPARE(status.last().first().toString(), QString("Opened %1 widgets only").arg(maxThemeWidgets));

    // saving would drop the widgets left out: refused with a message, also
    // when closing asks first; the changes stay, a backup is still written
    const auto fileBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes(theme->themePath);
    emit designer.canvas->emitNeedSave();
    {
        ModalAnswers answers({press(QMessageBox::Ok), press(QMessageBox::Yes), press(QMessageBox::Ok)});
        designer.slotSaveFile();
        QVERIFY(!designer.confirmUnsaved());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.seen.size(), 3);
        for (int i : {0, 2})
            QVERIFY2(answers.seen.at(i).text.contains("the theme is not saved"), qPrintable(answers.seen.at(i).text));
    }
    QVERIFY(designer.isModified());
    QCOMPARE(fileBytes(theme->themePath), before);
    designer.slotBackupSave();
    QVERIFY(!designer.isBackupPending());
    QCOMPARE(QDir(theme->folder + "/backup").entryList({"*.ui"}, QDir::Files).size(), 1);
    QCOMPARE(fileBytes(theme->themePath), before);

    // a theme at the cap loses nothing, says nothing and is saved
    widgets = canvasXml(0, "ff000000");
    for (int i = 0; i < maxThemeWidgets; ++i)
        widgets += QString("<widget objectName=\"Number %1\" parentName=\"background\" type=\"5\" globalID=\"%1\" "
                           "sameTypeID=\"%1\"/>\n").arg(i);
    QVERIFY(theme->writeTheme(widgets));
    QVERIFY(!themePreviewPicture(theme->themePath, &notes).isNull());
    QVERIFY(!notes.widgetsLeftOut);
    {
        ModalAnswers answers({press(QMessageBox::No)});
        QVERIFY(designer.slotOpenFile(theme->themePath));
        QCOMPARE(answers.seen.size(), 1); // the unsaved changes above, let go
    }
    emit designer.canvas->emitNeedSave();
    ModalAnswers none;
    designer.slotSaveFile();
    QCOMPARE(none.seen.size(), 0);
    QVERIFY(!designer.isModified());
}

// Elements of kinds the program does not know are left out without
// counting towards the cap: the widgets after them are still read.
void tst_hostilepictures::unknownKindsUncounted()
{
    QString elements = canvasXml(0, "ff000000");
    for (int i = 0; i < maxThemeWidgets + 1; ++i)
        elements += widgetXml(9, i, QString());
    elements += textXml(5000, "after") + widgetXml(5, 5001, "<sensor><fastSensor>0</fastSensor></sensor>");
    QVERIFY(theme->writeTheme(elements));
    sensorList.clear();

    ThemePreviewNotes notes;
    notes.widgetsLeftOut = true;
    QVERIFY(!themePreviewPicture(theme->themePath, &notes).isNull());
    QVERIFY(!notes.widgetsLeftOut);
    bool leftOut = true;
    QCOMPARE(readThemeSensorList(theme->themePath, &leftOut).size(), 1);
    QVERIFY(!leftOut);

    Designer designer;
    QSignalSpy status(&designer, SIGNAL(emitSetStatusBar(QString,int)));
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QVERIFY(designer.canvas->findChild<QWidget *>("w 5000"));
    QVERIFY(designer.canvas->findChild<QWidget *>("w 5001"));
    QCOMPARE(status.size(), 0);
    emit designer.canvas->emitNeedSave();
    ModalAnswers none;
    designer.slotSaveFile();
    QCOMPARE(none.seen.size(), 0);
    QVERIFY(!designer.isModified());
}

QTEST_MAIN(tst_hostilepictures)
#include "tst_hostilepictures.moc"
