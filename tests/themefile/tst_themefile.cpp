/*
 * Checks how a theme is stored and read back: the cipher over the file's bytes, the text forms of
 * colours, flags and fonts, the XML document with its limits, and the paths and copies of its
 * pictures. What writeThemeDocument writes can be opened with readCipherFile, so several tests use
 * both levels on one file. init makes a temporary folder per row and sets the global
 * projectDirectory to an invented path; tests that copy pictures set it to a real one. Failed
 * operations are judged by what is left on disk.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "app/projectdirectory.h"
#include "fifofeeder.h"
#include "writefaults.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "widgets/themepaths.h"
#include "widgets/themepicture.h"

class tst_themefile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rc4KnownAnswers_data();
    void rc4KnownAnswers();
    void storedKeyKeystream();
    void cryptIsItsOwnInverse();
    void writeAndReadCipherFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void unreadableFileLeavesArray_data();
    void unreadableFileLeavesArray();
    void fileAtSizeLimitIsRead();

    void colorCodec_data();
    void colorCodec();
    void colorParsing_data();
    void colorParsing();
    void flagCodec_data();
    void flagCodec();
    void fontBlockRoundTrip_data();
    void fontBlockRoundTrip();
    void fontSizeBounds_data();
    void fontSizeBounds();
    void fontNameBound_data();
    void fontNameBound();
    void lineBreakEscapes();

    void documentLayout();
    void documentDropsCharactersXmlCannotCarry();
    void unparsableDocumentIsNotWritten();
    void documentAtSizeLimit_data();
    void documentAtSizeLimit();
    void documentTypeIsRefused_data();
    void documentTypeIsRefused();
    void nodeBudget_data();
    void nodeBudget();

    void toAbsolutePath_data();
    void toAbsolutePath();
    void toRelativePath_data();
    void toRelativePath();
    void themePicturePath_data();
    void themePicturePath();
    void themePictureLinks_data();
    void themePictureLinks();
    void copyImageToTheme();
    void copyKeepsOtherPictures_data();
    void copyKeepsOtherPictures();
    void copyFollowsUmask_data();
    void copyFollowsUmask();

private:
    // Owned here: made by init, deleted by cleanup. Qt Test calls both around each data row, so
    // rows share no files.
    QTemporaryDir *dir = nullptr;
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray fileBytes(const QString &path);
};

void tst_themefile::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    // This folder need not exist, since the path conversions work on the text alone. It ends in a
    // slash because the rest of a path is appended directly.
    projectDirectory = QStringLiteral("D:/t/theme_x/");
}

void tst_themefile::cleanup()
{
    // A row may have left the folder without write permission, and then its files could not be
    // deleted. The rights therefore come back before the folder is removed.
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete dir;
    dir = nullptr;
}

// The file is closed when this returns, so the bytes are on disk before the code under test opens
// it.
void tst_themefile::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray tst_themefile::fileBytes(const QString &path)
{
    QFile file(path);
    // A missing file gives the same empty array as an empty one. A test that has to tell them
    // apart must ask QFileInfo, as writeAndReadCipherFile does for the size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_themefile::rc4KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    // Well-known RC4 pairs of key, text and result. They tie the code to the standard algorithm,
    // which a test that merely encrypts and decrypts again could not do.
    QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext") << QByteArray::fromHex("BBF316E8D940AF0AD3");
    QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia") << QByteArray::fromHex("1021BF0420");
    QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                            << QByteArray::fromHex("45A01F645FC35B383552544B9BF5");
}

void tst_themefile::rc4KnownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    uint8_t state[256];
    // The state is filled from the key and then changes with every byte that is processed, so each
    // message needs its own rc4Init. The key length travels in eight bits, which limits a key to
    // 255 bytes.
    rc4Init(state, key.constData(), uint8_t(key.size()));
    rc4Crypt(state, reinterpret_cast<uint8_t *>(plain.data()), uint32_t(plain.size()));
    QCOMPARE(plain.toHex(), cipher.toHex());
}

void tst_themefile::storedKeyKeystream()
{
    QCOMPARE(int(rc4KeyLength), 73);
    QByteArray zeros(16, '\0');
    // RC4 combines data and keystream by exclusive or, so zero bytes come out as the keystream
    // itself. Its first 16 bytes are fixed here: if the stored key or its length changed, theme
    // files already written could no longer be read.
    cryptByteArray(zeros);
    QCOMPARE(zeros.toHex(), QByteArray("1ee9207d3e597ffecab39497fad54e06"));
}

void tst_themefile::cryptIsItsOwnInverse()
{
    // 28 bytes repeated 50 times make 1400, well past the 256 entries of the cipher's state, so
    // the keystream is tested over several rounds.
    const QByteArray text = QByteArray("<?xml version=\"1.0\"?>\n<ui/>\n").repeated(50);
    QByteArray once = text;
    const QByteArray shared = once; // an implicitly shared copy stays plain
    cryptByteArray(once);
    QCOMPARE(shared, text);
    QVERIFY(once != text);
    QByteArray again = text;
    // Each call starts the keystream anew, so two separate calls on the same text give the same
    // bytes. Applying it twice to one array therefore gives the text back.
    cryptByteArray(again);
    QCOMPARE(again, once);
    cryptByteArray(once);
    QCOMPARE(once, text);
}

void tst_themefile::writeAndReadCipherFile()
{
    const QString path = dir->filePath("a.ui");
    const QByteArray plain("<ui>\n    <widgetParent/>\n</ui>\n");
    QByteArray data = plain;
    // The array is encrypted in place: after a successful write it holds what is on disk, not the
    // text. A caller that still needs the text must keep a copy, as this test does with plain.
    QVERIFY(writeCipherFile(path, data));
    QVERIFY(data != plain);
    QCOMPARE(fileBytes(path), data);
    QByteArray back;
    readCipherFile(path, back);
    QCOMPARE(back, plain);

    QByteArray empty;
    QVERIFY(writeCipherFile(path, empty));
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    // An empty file is a valid result and replaces what the array held. A file that cannot be read
    // leaves the array alone, as unreadableFileLeavesArray shows.
    back = "stale";
    readCipherFile(path, back);
    QVERIFY(back.isEmpty());

    data = plain;
    // When the write fails, the caller gets the plain text back in the array, not the encrypted
    // form, so it can try another path with the same data.
    QVERIFY(!writeCipherFile(dir->filePath("missing/a.ui"), data));
    QCOMPARE(data, plain);
}

void tst_themefile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("disk full") << "full";
}

void tst_themefile::failedWriteKeepsOldFile()
{
    QFETCH(QString, how);
    const QString path = dir->filePath("theme.ui");
    QByteArray old("old theme");
    QVERIFY(writeCipherFile(path, old));
    const QByteArray oldBytes = fileBytes(path);
    // 10000 bytes, far more than the 100 that the disk-full row allows, so the write has to break
    // off partway.
    QByteArray data = QByteArray("new theme ").repeated(1000);
    // Starts as true, so the check below needs a failure that was really reported.
    bool written = true;
    if (how == "readonly") {
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        const WithoutPermissionOverride asOwner; // so that the folder binds root too
        written = writeCipherFile(path, data);
    } else {
        // The limit ends with its block, before the test compares the file's bytes.
        const FileSizeLimit limit(100);
        written = writeCipherFile(path, data);
    }
    QVERIFY(!written);
    QCOMPARE(fileBytes(path), oldBytes);
    // Besides the old file, nothing may remain: a temporary file left by the broken write would
    // show up in this listing.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList("theme.ui"));
}

void tst_themefile::unreadableFileLeavesArray_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a byte over the limit") << "large";
    QTest::newRow("without end") << "endless";
}

void tst_themefile::unreadableFileLeavesArray()
{
    QFETCH(QString, how);
    const QString path = dir->filePath("theme.ui");
    if (how == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing the contents, so the file is one byte too long
        // at little cost.
        QVERIFY(file.resize(maxThemeFileSize + 1));
    } else if (how == "endless") {
        // The device reports no useful size and never ends. Looking at the size beforehand would
        // not stop such a read; this row shows that the reader gives up all the same.
        QVERIFY(QFile::link("/dev/zero", path));
    }
    QByteArray out("kept");
    readCipherFile(path, out);
    QCOMPARE(out, QByteArray("kept"));
}

void tst_themefile::fileAtSizeLimitIsRead()
{
    const QString path = dir->filePath("theme.ui");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The limit is inclusive: a file of exactly this size is read in full, one byte more is
        // refused.
        QVERIFY(file.resize(maxThemeFileSize));
    }
    QByteArray out;
    readCipherFile(path, out);
    QCOMPARE(qint64(out.size()), maxThemeFileSize);
}

void tst_themefile::colorCodec_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("withAlpha");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque black") << QColor(0, 0, 0) << true << "ff000000";
    // The text is a plain hexadecimal number, alpha first, without leading zeros. Transparent
    // black is therefore "0", and blue with alpha 15, 0x0f0000ff, has seven digits: "f0000ff".
    QTest::newRow("transparent black, alpha kept") << QColor(0, 0, 0, 0) << true << "0";
    // Without alpha the field is written as opaque whatever the colour says, so a fully
    // transparent black becomes "ff000000".
    QTest::newRow("transparent black, opaque field") << QColor(0, 0, 0, 0) << false << "ff000000";
    QTest::newRow("grey") << QColor(241, 241, 241) << false << "fff1f1f1";
    QTest::newRow("half red, alpha kept") << QColor(255, 0, 0, 128) << true << "80ff0000";
    QTest::newRow("half red, opaque field") << QColor(255, 0, 0, 128) << false << "ffff0000";
    QTest::newRow("alpha 15 blue") << QColor(0, 0, 255, 15) << true << "f0000ff";
}

void tst_themefile::colorCodec()
{
    QFETCH(QColor, color);
    QFETCH(bool, withAlpha);
    QFETCH(QString, text);
    QCOMPARE(colorToText(color, withAlpha), text);
    const QColor back = colorFromText(text);
    // A field written without alpha comes back opaque, so the original alpha is expected just
    // where it was kept.
    QCOMPARE(back.alpha(), withAlpha ? color.alpha() : 255);
    // rgb() leaves the alpha out, so this line compares red, green and blue alone.
    QCOMPARE(back.rgb(), color.rgb());
}

void tst_themefile::colorParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("argb");
    QTest::newRow("with alpha") << "ff102030" << 0xff102030u;
    // Six digits are read as 0x00102030, which makes the colour fully transparent. The start-up
    // picture's setting differs here: it reads such a text as opaque.
    QTest::newRow("six digits: alpha 0") << "102030" << 0x00102030u;
    // Text that is no hexadecimal number counts as 0, which is transparent black and not an error.
    QTest::newRow("not hexadecimal") << "blue" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void tst_themefile::colorParsing()
{
    QFETCH(QString, text);
    QFETCH(uint, argb);
    QCOMPARE(uint(::colorFromText(text).rgba()), argb);
}

void tst_themefile::flagCodec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    // Any number other than 0 sets the flag, but writing gives just "1" or "0". A "2" in a file
    // thus becomes "1" when the theme is saved again.
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    // The text is read as a number, so the word "true" does not set the flag.
    QTest::newRow("true is no number") << "true" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_themefile::flagCodec()
{
    QFETCH(QString, text);
    QFETCH(bool, flag);
    QCOMPARE(flagFromText(text), flag);
    QCOMPARE(flagToText(flag), QString(flag ? "1" : "0"));
}

void tst_themefile::fontBlockRoundTrip_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("texts"); // fontName, fontSize, bold, italic
    QFont plain("DejaVu Sans", 12);
    QFont bold("DejaVu Serif", 20, QFont::Bold);
    QFont demiBold("DejaVu Sans", 9, QFont::DemiBold, true);
    QFont oblique("DejaVu Sans", 9);
    oblique.setStyle(QFont::StyleOblique);
    QFont pixels("DejaVu Sans");
    // A font sized in pixels has no point size; pointSize() then returns -1, and that is what the
    // block stores.
    pixels.setPixelSize(30);
    QTest::newRow("plain") << plain << QStringList{"DejaVu Sans", "12", "0", "0"};
    QTest::newRow("bold") << bold << QStringList{"DejaVu Serif", "20", "1", "0"};
    // Weight and slant are stored as flags. Demibold counts as bold and oblique as italic, so the
    // finer difference is lost in the file.
    QTest::newRow("demibold italic") << demiBold << QStringList{"DejaVu Sans", "9", "1", "1"};
    QTest::newRow("oblique") << oblique << QStringList{"DejaVu Sans", "9", "0", "1"};
    QTest::newRow("pixel size") << pixels << QStringList{"DejaVu Sans", "-1", "0", "0"};
}

void tst_themefile::fontBlockRoundTrip()
{
    QFETCH(QFont, font);
    QFETCH(QStringList, texts);
    QDomDocument doc;
    // The text is passed already escaped and must arrive unchanged. The colour (1, 2, 3, 4) is
    // stored as 0x04010203 without its leading zero, hence "4010203".
    const QDomElement block = fontBlockElement(doc, "a\\nb", font, QColor(1, 2, 3, 4), true);
    QStringList names;
    QStringList values;
    for (QDomElement e = block.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        names << e.tagName();
        values << e.text();
    }
    // Names and order of the children are both fixed, since this is the layout that goes into the
    // theme file.
    QCOMPARE(names, QStringList({"text", "fontName", "fontColor", "fontSize", "bold", "italic"}));
    QCOMPARE(values, QStringList({"a\\nb", texts[0], "4010203", texts[1], texts[2], texts[3]}));

    QFont back;
    // A size the block cannot use must leave this 7 in place, which the pixel-size row relies on.
    back.setPointSize(7);
    // Starts at 1 to skip the text itself. The return value says whether the name is one the font
    // takes; for fontColor it is false, so the caller has to handle the colour.
    for (int i = 1; i < names.size(); ++i)
        QCOMPARE(applyFontChild(back, names[i], values[i]), names[i] != "fontColor");
    QCOMPARE(back.family(), font.family());
    QCOMPARE(back.weight() > 57, texts[2] == "1");
    // The flag gives back one of two weights: the demibold font returns as bold, not as demibold.
    QCOMPARE(back.weight(), texts[2] == "1" ? int(QFont::Bold) : int(QFont::Normal));
    QCOMPARE(back.italic(), texts[3] == "1");
    QCOMPARE(back.pointSize(), texts[1] == "-1" ? 7 : font.pointSize());
}

void tst_themefile::fontSizeBounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("largest") << QString::number(maxThemeFontPointSize) << maxThemeFontPointSize;
    // A size past the bound is ignored rather than cut to the bound: the font keeps the 11 points
    // it had. The rows below expect the same for zero and for text.
    QTest::newRow("too large") << QString::number(maxThemeFontPointSize + 1) << 11;
    QTest::newRow("huge") << "2147483647" << 11;
    QTest::newRow("zero") << "0" << 11;
    QTest::newRow("not a number") << "big" << 11;
}

void tst_themefile::fontSizeBounds()
{
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFont font;
    font.setPointSize(11);
    // True even when the value is refused, because it tells that the name was recognised, not that
    // the font changed.
    QVERIFY(applyFontChild(font, "fontSize", text));
    QCOMPARE(font.pointSize(), pointSize);
}

void tst_themefile::fontNameBound_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    // The bound counts characters and includes its last value. A longer name is dropped whole, not
    // shortened, and the family stays as it was.
    QTest::newRow("at the bound") << maxThemeTextLength << true;
    QTest::newRow("one past it") << maxThemeTextLength + 1 << false;
    QTest::newRow("8 MiB") << 8 * 1024 * 1024 << false;
}

void tst_themefile::fontNameBound()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    QFont font;
    font.setFamily("Kept");
    const QString name(length, QLatin1Char('n'));
    QVERIFY(applyFontChild(font, "fontName", name));
    QCOMPARE(font.family(), taken ? name : QString("Kept"));
}

void tst_themefile::lineBreakEscapes()
{
    // A line break becomes the two characters backslash and n, so a text of several lines stays on
    // one line in the document.
    QCOMPARE(escapeLineBreaks("one\ntwo\n"), QString("one\\ntwo\\n"));
    QCOMPARE(unescapeLineBreaks("one\\ntwo"), QString("one\ntwo"));
    // A typed backslash-n comes back as a line break; other backslashes stay.
    QCOMPARE(unescapeLineBreaks(escapeLineBreaks("a\\nb\\t")), QString("a\nb\\t"));
}

void tst_themefile::documentLayout()
{
    QDomDocument doc;
    QDomElement root = doc.createElement("ui");
    doc.appendChild(root);
    QDomElement canvas = doc.createElement("widgetParent");
    canvas.setAttribute("type", 1);
    root.appendChild(canvas);
    QDomElement x = doc.createElement("x");
    x.appendChild(doc.createTextNode("10"));
    canvas.appendChild(x);
    canvas.appendChild(doc.createElement("backgroundImagePath"));
    // The first line comes from themeDocumentBytes, since the document built here has no
    // declaration. Indentation by four blanks, the short form of an empty element and the closing
    // line break are part of the expected layout.
    QCOMPARE(themeDocumentBytes(doc),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<ui>\n"
                        "    <widgetParent type=\"1\">\n"
                        "        <x>10</x>\n"
                        "        <backgroundImagePath/>\n"
                        "    </widgetParent>\n"
                        "</ui>\n"));
    const QString path = dir->filePath("t.ui");
    QVERIFY(writeThemeDocument(path, doc));
    QDomDocument back;
    QVERIFY(readThemeDocument(path, back));
    QCOMPARE(back.documentElement().firstChildElement().firstChildElement("x").text(), QString("10"));
}

void tst_themefile::documentDropsCharactersXmlCannotCarry()
{
    // The bad ones are U+FFFE, U+0001, a lone surrogate and the vertical tab. Tab, line break and
    // the emoji are allowed. The emoji is itself a pair of surrogates, so a filter that looked at
    // each unit alone would tear it apart.
    const QString bad = QString("A") + QChar(0xFFFE) + QChar(0x1) + "\t" + QChar(0xD800) + "B"
                      + QString::fromUcs4(U"\U0001F600") + QChar(0xB) + "\n";
    QDomDocument doc;
    QDomElement root = doc.createElement("ui");
    root.setAttribute("name", bad);
    doc.appendChild(root);
    QDomElement text = doc.createElement("text");
    text.appendChild(doc.createTextNode(bad));
    root.appendChild(text);
    const QString path = dir->filePath("t.ui");
    QVERIFY(writeThemeDocument(path, doc));
    QDomDocument back;
    QVERIFY(readThemeDocument(path, back));
    const QString expected = QString("A\tB") + QString::fromUcs4(U"\U0001F600") + "\n";
    QCOMPARE(back.documentElement().firstChildElement("text").text(), expected);
    // An XML reader turns a bare tab or line break in an attribute into a blank. That both come
    // back here means they were written in escaped form.
    QCOMPARE(back.documentElement().attribute("name"), expected);
    // The caller's document is left as it was.
    QCOMPARE(text.text(), bad);
}

void tst_themefile::unparsableDocumentIsNotWritten()
{
    const QString path = dir->filePath("t.ui");
    QByteArray old("old");
    QVERIFY(writeCipherFile(path, old));
    // An empty document has no root element and would not parse again, so the write refuses it and
    // the earlier file stays.
    QVERIFY(!writeThemeDocument(path, QDomDocument()));
    QByteArray back;
    readCipherFile(path, back);
    QCOMPARE(back, QByteArray("old"));
    QDomDocument doc;
    // Decrypted, the file holds "old", which is not XML. The read fails and leaves the document
    // without a root.
    QVERIFY(!readThemeDocument(path, doc));
    QVERIFY(doc.documentElement().isNull());

    // Nothing a reader would refuse is written either.
    QDomElement element = doc.createElement("ui");
    doc.appendChild(element);
    // The root is the first level and the loop adds maxThemeNestingDepth more, so the document is
    // one level deeper than a reader accepts.
    for (int depth = 1; depth <= maxThemeNestingDepth; ++depth)
        element = element.appendChild(doc.createElement("x")).toElement();
    QVERIFY(!writeThemeDocument(path, doc));
    readCipherFile(path, back);
    QCOMPARE(back, QByteArray("old"));
    // Removing the root's first child takes the whole chain with it. The same document and path
    // then succeed, which shows that the depth was the reason for the refusal.
    doc.documentElement().removeChild(doc.documentElement().firstChild());
    QVERIFY(writeThemeDocument(path, doc));
}

void tst_themefile::documentAtSizeLimit_data()
{
    QTest::addColumn<int>("over");
    QTest::addColumn<bool>("saved");
    QTest::newRow("exactly the limit") << 0 << true;
    QTest::newRow("one byte more") << 1 << false;
}

// The largest document that reads again is saved; one byte more is not.
void tst_themefile::documentAtSizeLimit()
{
    QFETCH(int, over);
    QFETCH(bool, saved);
    const QString path = dir->filePath("t.ui");
    QByteArray old("old");
    QVERIFY(writeCipherFile(path, old));

    // one processing instruction whose data brings the document's bytes to
    // the limit: passed on as it is, where a text's every character is
    // looked at, which takes long under the sanitizers
    const auto document = [](int dataLength) {
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        doc.appendChild(root);
        root.appendChild(doc.createProcessingInstruction("x", QString(dataLength, QLatin1Char('x'))));
        return doc;
    };
    // Everything except the instruction's data takes a fixed number of bytes, found by measuring a
    // document with one character of data and subtracting it. Were that 70, the limit less 70
    // characters would fill the document exactly, since each x is one byte.
    const qint64 rest = themeDocumentBytes(document(1)).size() - 1;
    const QDomDocument doc = document(int(maxThemeFileSize - rest + over));

    // set to the wrong answer: the write must give the right one
    bool tooLarge = saved;
    QCOMPARE(writeThemeDocument(path, doc, &tooLarge), saved);
    // The flag has to be set in both directions: true on refusal for size, and false again when
    // the save succeeds.
    QCOMPARE(tooLarge, !saved);
    QByteArray back;
    readCipherFile(path, back);
    if (saved)
        QCOMPARE(qint64(back.size()), maxThemeFileSize);
    else
        QCOMPARE(back, QByteArray("old"));
}

void tst_themefile::documentTypeIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parsed");
    QByteArray chain; // each entity names the next, the last a text
    // e0 names e1, and so on up to e2000, which holds the text. Resolving the single &e0; would
    // mean following 2000 references one inside the other.
    for (int i = 0; i < 2000; ++i)
        chain += "<!ENTITY e" + QByteArray::number(i) + " \"&e" + QByteArray::number(i + 1) + ";\">\n";
    chain += "<!ENTITY e2000 \"t\">\n";
    QTest::newRow("none") << QByteArray("<?xml version=\"1.0\"?>\n<ui><x/></ui>\n") << true;
    // The document type alone is enough for refusal, without any entity in it.
    QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE ui>\n<ui><x/></ui>\n") << false;
    QTest::newRow("entity chain") << "<!DOCTYPE ui [\n" + chain + "]>\n<ui>&e0;</ui>\n" << false;
}

void tst_themefile::documentTypeIsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parsed);
    QDomDocument doc;
    QCOMPARE(parseThemeXml(text, doc), parsed);
    QCOMPARE(doc.documentElement().isNull(), !parsed);
}

void tst_themefile::nodeBudget_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parsed");
    const int n = maxThemeNodes;
    const auto inRoot = [](const QByteArray &nodes) { return "<ui>" + nodes + "</ui>"; };
    // The root counts as a node too, so n - 1 children bring the total to exactly the budget.
    QTest::newRow("elements at the budget") << inRoot(QByteArray("<a/>").repeated(n - 1)) << true;
    // the DOM drops texts of blanks only
    QTest::newRow("blank texts between them") << inRoot(QByteArray("<a/>\n ").repeated(n - 1)) << true;
    // Each pair is an element and a text. With an even budget, n / 2 pairs are n nodes, and the
    // root makes one too many.
    QTest::newRow("texts between them") << inRoot(QByteArray("<a/>x").repeated(n / 2)) << false;
    // The elements alone would just fit; the namespace declaration on the root counts as one more
    // node and tips the balance.
    QTest::newRow("namespace declarations")
        << "<ui xmlns:p=\"u\">" + QByteArray("<a/>").repeated(n - 1) + "</ui>" << false;
    QTest::newRow("comments") << inRoot(QByteArray("<!---->").repeated(n)) << false;
    QTest::newRow("processing instructions") << inRoot(QByteArray("<?p?>").repeated(n)) << false;
    // A section that holds a single blank counts as a node, whereas a blank text between elements
    // does not.
    QTest::newRow("character data sections") << inRoot(QByteArray("<![CDATA[ ]]>").repeated(n)) << false;
    // attributes of one tag, told before the stream reader compares them
    const auto attributes = [](int count) {
        // Each value holds "=" and ">" inside its quotes. Code that counts attributes by their
        // signs must neither take the first for a further attribute nor the second for the end of
        // the tag.
        QByteArray tag = "<a";
        for (int i = 0; i < count; ++i)
            tag += " a" + QByteArray::number(i) + "='=>'";
        return tag + "/>";
    };
    QTest::newRow("attributes of a tag at the bound") << inRoot(attributes(maxTagAttributes)) << true;
    QTest::newRow("attributes of a tag past the bound") << inRoot(attributes(maxTagAttributes + 1)) << false;
    // A thousand signs each in a comment, a section, an instruction and a text: none of them is an
    // attribute, so none may count toward the bound.
    QTest::newRow("signs in comments, sections, instructions and texts")
        << inRoot("<!--" + QByteArray("=>").repeated(1000) + "--><![CDATA[" + QByteArray("=>").repeated(1000)
                  + "]]><?p " + QByteArray("=>").repeated(1000) + "?><t>" + QByteArray("=").repeated(1000)
                  + "</t>")
        << true;
    // with no '>' in them that would end a tag
    const QByteArray signs = QByteArray("=").repeated(1000);
    QTest::newRow("signs alone in a comment") << inRoot("<!--" + signs + "-->") << true;
    QTest::newRow("signs alone in a section") << inRoot("<![CDATA[" + signs + "]]>") << true;
    QTest::newRow("signs alone in an instruction") << inRoot("<?p " + signs + "?>") << true;
}

// A text of more nodes than a theme has is refused before the DOM is built,
// and said to be so.
void tst_themefile::nodeBudget()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parsed);
    QDomDocument doc;
    // Starts with the opposite of the expected answer, so a call that never set it would fail the
    // comparison.
    bool tooManyNodes = parsed;
    QCOMPARE(parseThemeXml(text, doc, &tooManyNodes), parsed);
    QCOMPARE(tooManyNodes, !parsed);
    QCOMPARE(doc.documentElement().isNull(), !parsed);
}

void tst_themefile::toAbsolutePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("absolute");
    // The leading "./" is replaced by the project directory, which brings its own closing slash.
    QTest::newRow("relative") << "./images/a.png" << "D:/t/theme_x/images/a.png";
    // The path does not begin with "./", so it is not taken as relative to the theme and comes
    // back unchanged.
    QTest::newRow("dot inside") << "images/./a.png" << "images/./a.png";
    QTest::newRow("absolute") << "D:/p/a.png" << "D:/p/a.png";
    QTest::newRow("two dots") << "./a/./b.png" << "D:/t/theme_x/a/D:/t/theme_x/b.png";
    QTest::newRow("empty") << "" << "";
}

void tst_themefile::toAbsolutePath()
{
    QFETCH(QString, path);
    QFETCH(QString, absolute);
    QCOMPARE(::toAbsolutePath(path), absolute);
    // The same rows serve for a folder passed in: the expected text is derived by exchanging the
    // one prefix for the other.
    QCOMPARE(::toAbsolutePath(path, "/else/"), QString(absolute).replace("D:/t/theme_x/", "/else/"));
}

void tst_themefile::toRelativePath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("relative");
    QTest::newRow("inside") << "D:/t/theme_x/" << "D:/t/theme_x/images/a.png" << "./images/a.png";
    // The comparison with the directory is case-sensitive: D:/T is not D:/t, so the path stays
    // absolute.
    QTest::newRow("other case") << "D:/t/theme_x/" << "D:/T/theme_x/images/a.png" << "D:/T/theme_x/images/a.png";
    QTest::newRow("outside") << "D:/t/theme_x/" << "D:/p/a.png" << "D:/p/a.png";
    // A path that already holds "./" is returned as it is, even though it lies under the
    // directory.
    QTest::newRow("already relative") << "D:/t/theme_x/" << "D:/t/theme_x/./a.png" << "D:/t/theme_x/./a.png";
    // Every path begins with an empty text, so an empty directory needs its own rule: nothing is
    // made relative to it.
    QTest::newRow("empty directory") << "" << "D:/p/a.png" << "D:/p/a.png";
}

void tst_themefile::toRelativePath()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    QFETCH(QString, relative);
    projectDirectory = directory;
    // Without a second argument the global is used; both forms have to give the same result.
    QCOMPARE(::toRelativePath(path), relative);
    QCOMPARE(::toRelativePath(path, directory), relative);
}

void tst_themefile::themePicturePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("readable");
    // Accepted is "./images/" followed by one file name. The file need not exist and the suffix is
    // optional, since this check looks at the text alone.
    QTest::newRow("plain") << "./images/a.png" << true;
    QTest::newRow("no suffix") << "./images/a" << true;
    QTest::newRow("empty name") << "./images/" << false;
    QTest::newRow("parent") << "./images/../../etc/passwd" << false;
    QTest::newRow("dot dot name") << "./images/.." << false;
    QTest::newRow("dot name") << "./images/." << false;
    // A name made of dots and blanks alone is refused, but dots inside or at the end of a real
    // name are fine, as the next two rows show.
    QTest::newRow("only dots and blanks") << "./images/. . ." << false;
    QTest::newRow("dots inside a name") << "./images/logo..png" << true;
    QTest::newRow("name ending in dots") << "./images/shot..." << true;
    QTest::newRow("sub folder") << "./images/sub/a.png" << false;
    // A backslash separates folders on Windows, so this name could lead out of images/ there.
    QTest::newRow("backslash") << "./images/..\\a.png" << false;
    // characters the theme file cannot keep
    QTest::newRow("control character") << QString("./images/a") + QChar(0x1b) + "b.png" << false;
    // Half a surrogate pair has no valid encoding in the file. Saved, the name would lose it and
    // then point to a different picture.
    QTest::newRow("lone surrogate") << QString("./images/a") + QChar(0xd800) + ".png" << false;
    QTest::newRow("CJK and a blank") << QString::fromUtf8("./images/图 片.png") << true;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("other folder") << "./backup/a.ui" << false;
    QTest::newRow("no dot") << "images/a.png" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_themefile::themePicturePath()
{
    QFETCH(QString, path);
    QFETCH(bool, readable);
    QCOMPARE(isThemePicturePath(path), readable);
    // mid(2) takes off the "./". A refused path gives an empty string, so callers can test for
    // that instead of opening anything.
    QCOMPARE(themePictureFile(path, "/t/"), readable ? "/t/" + path.mid(2) : QString());
    QCOMPARE(themePictureFile(path), readable ? "D:/t/theme_x/" + path.mid(2) : QString());
}

void tst_themefile::themePictureLinks_data()
{
    // In dir: t/images/a.png, out/o.png, and "via", a link to t.
    QTest::addColumn<QString>("link");   // made in t/images/, "name>target"; empty for none
    QTest::addColumn<QString>("folder"); // the theme folder as given, inside dir
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("readable");
    QTest::newRow("plain picture") << "" << "t/" << "./images/a.png" << true;
    // A picture that does not exist is still accepted, because nothing there leads elsewhere. The
    // dangling link further down is refused, although its target is missing just the same.
    QTest::newRow("missing picture") << "" << "t/" << "./images/none.png" << true;
    QTest::newRow("link to a picture beside it") << "b.png>a.png" << "t/" << "./images/b.png" << true;
    // What counts is where the link ends, not how it is written: this one climbs out of images/
    // and comes back into it.
    QTest::newRow("link through the theme folder") << "b.png>../images/a.png" << "t/" << "./images/b.png" << true;
    QTest::newRow("theme folder reached through a link") << "" << "via/" << "./images/a.png" << true;
    QTest::newRow("link out of the theme") << "b.png>../../out/o.png" << "t/" << "./images/b.png" << false;
    // Link and theme folder must both be resolved before they are compared. Otherwise a theme
    // opened through "via/" would accept or refuse pictures differently from the same theme opened
    // as "t/".
    QTest::newRow("link out, theme reached through a link") << "b.png>../../out/o.png" << "via/" << "./images/b.png" << false;
    // The target lies in no other place than the theme, but it is the theme folder itself and not
    // a picture in it.
    QTest::newRow("link to the theme folder itself") << "b.png>.." << "t/" << "./images/b.png" << false;
    QTest::newRow("dangling link") << "b.png>gone.png" << "t/" << "./images/b.png" << false;
    QTest::newRow("link loop") << "b.png>b.png" << "t/" << "./images/b.png" << false;
}

void tst_themefile::themePictureLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(bool, readable);
    const QString root = dir->path() + "/";
    QVERIFY(QDir().mkpath(root + "t/images"));
    QVERIFY(QDir().mkpath(root + "out"));
    writeFile(root + "t/images/a.png", "a");
    writeFile(root + "out/o.png", "o");
    QVERIFY(QFile::link(root + "t", root + "via"));
    if (!link.isEmpty())
        QVERIFY(QFile::link(link.section('>', 1), root + "t/images/" + link.section('>', 0, 0)));
    // The result keeps the folder as the caller gave it, with "via/" in it where that was passed;
    // links are followed for the check, not for the returned path.
    QCOMPARE(themePictureFile(path, root + folder), readable ? root + folder + path.mid(2) : QString());
}

void tst_themefile::copyImageToTheme()
{
    const QString root = dir->path();
    projectDirectory = root + "/theme_x/";
    QDir().mkpath(root + "/pics");
    QDir().mkpath(root + "/other");
    QDir().mkpath(root + "/theme_x/images/sub");
    writeFile(root + "/pics/a.png", "first");
    writeFile(root + "/other/a.png", "second");
    writeFile(root + "/theme_x/images/sub/b.png", "sub");
    // images/ goes away again, so the first copy below has to create it.
    QDir(root + "/theme_x/images").removeRecursively();
    QDir().mkpath(root + "/theme_x");

    // Creates images/ and copies.
    QString absolute = "x";
    QString relative = "y";
    bool written = false;
    ::copyImageToTheme(root + "/pics/a.png", absolute, relative, &written);
    QCOMPARE(absolute, root + "/theme_x/images/a.png");
    QCOMPARE(relative, QString("./images/a.png"));
    QCOMPARE(fileBytes(absolute), QByteArray("first"));
    QVERIFY(written);

    // Another a.png does not overwrite the first.
    ::copyImageToTheme(root + "/other/a.png", absolute, relative, &written);
    QCOMPARE(fileBytes(root + "/theme_x/images/a.png"), QByteArray("first"));
    // The number goes between the name and its suffix. The caller has to use the returned path,
    // since it can differ from the source's name.
    QCOMPARE(absolute, root + "/theme_x/images/a_1.png");
    QVERIFY(written);

    // The theme's own picture is not copied onto itself, nor a copy of it again.
    ::copyImageToTheme(root + "/theme_x/images/a.png", absolute, relative, &written);
    QCOMPARE(relative, QString("./images/a.png"));
    QCOMPARE(fileBytes(absolute), QByteArray("first"));
    // This flag tells whether a new file was made. The call still succeeds and returns the path
    // when a picture is reused, so the two answers are separate.
    QVERIFY(!written);
    ::copyImageToTheme(root + "/other/a.png", absolute, relative, &written);
    // a_1.png already holds these bytes from the earlier copy, so it is found again and no a_2.png
    // appears.
    QCOMPARE(relative, QString("./images/a_1.png"));
    QVERIFY(!written);

    // A picture in a sub-folder of images/ is copied, so the path names a real file.
    QDir().mkpath(root + "/theme_x/images/sub");
    writeFile(root + "/theme_x/images/sub/b.png", "sub");
    ::copyImageToTheme(root + "/theme_x/images/sub/b.png", absolute, relative);
    // A theme path may not name a sub-folder, so the picture is copied up one level instead of
    // being referred to where it lies.
    QCOMPARE(relative, QString("./images/b.png"));
    QCOMPARE(fileBytes(root + "/theme_x/images/b.png"), QByteArray("sub"));

    // A theme folder whose own path holds "./" still gets the relative form.
    projectDirectory = root + "/v1./theme_y/";
    ::copyImageToTheme(root + "/pics/a.png", absolute, relative);
    QCOMPARE(absolute, root + "/v1./theme_y/images/a.png");
    QCOMPARE(relative, QString("./images/a.png"));
    QCOMPARE(fileBytes(absolute), QByteArray("first"));

    // Nothing is written through an images/ folder that is a link leading
    // out of the theme, whether its target is there or not; a link to a
    // folder of the theme is followed.
    writeFile(root + "/pics/c.png", "third");
    // The first part of each pair is the end of the theme folder's name, the second the target of
    // its images link: another folder, a missing one, and one inside the theme itself.
    const QList<QPair<QString, QString>> links{{"out", root + "/other"}, {"gone", root + "/gone"},
                                               {"in", root + "/theme_in/pictures"}};
    QVERIFY(QDir().mkpath(root + "/theme_in/pictures"));
    for (const auto &link : links) {
        projectDirectory = root + "/theme_" + link.first + "/";
        QVERIFY(QDir().mkpath(projectDirectory));
        QVERIFY(QFile::link(link.second, projectDirectory + "images"));
        // A refused copy must leave this value alone, so a caller that ignores the return value
        // does not get a path to a file that was never written.
        relative = "kept";
        QCOMPARE(::copyImageToTheme(root + "/pics/c.png", absolute, relative), link.first == "in");
        QCOMPARE(relative, link.first == "in" ? QString("./images/c.png") : QString("kept"));
        // Looks at the link's target directly, where a copy through the link would have landed.
        QCOMPARE(QFileInfo::exists(link.second + "/c.png"), link.first == "in");
    }
    // The dangling link must not lead to the creation of its missing folder.
    QVERIFY(!QFileInfo::exists(root + "/gone"));
}

// What images/ holds: "name=contents" for a file, "name/" for a folder,
// hidden entries included.
static QStringList imagesListing(const QString &folder)
{
    QStringList listing;
    // Hidden entries are included so that a temporary file left by a failed copy shows up, and the
    // system filter adds broken links, pipes and the like. The order is by name, which the
    // expected lists have to follow.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        listing << (entry.isDir() ? entry.fileName() + "/"
                                  : entry.fileName() + "=" + (file.open(QIODevice::ReadOnly) ? file.readAll() : "?"));
    }
    return listing;
}

void tst_themefile::copyKeepsOtherPictures_data()
{
    QTest::addColumn<QStringList>("existing"); // "name=contents" or "name/"
    QTest::addColumn<QString>("source");       // its contents are "chosen picture"
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QStringList>("after");

    const QString chosen = "logo.png=chosen picture";
    QTest::newRow("free name") << QStringList() << "logo.png" << "" << true << "./images/logo.png"
                               << QStringList{chosen};
    QTest::newRow("same name, same contents: reused")
        << QStringList{chosen} << "logo.png" << "" << true << "./images/logo.png" << QStringList{chosen};
    QTest::newRow("same name, other contents: _1")
        << QStringList{"logo.png=old"} << "logo.png" << "" << true << "./images/logo_1.png"
        << QStringList{"logo.png=old", "logo_1.png=chosen picture"};
    // Both contents are 14 bytes long and differ in the last one, so a comparison of sizes alone
    // would wrongly reuse the old picture.
    QTest::newRow("same size, other bytes: _1")
        << QStringList{"logo.png=chosen pictura"} << "logo.png" << "" << true << "./images/logo_1.png"
        << QStringList{"logo.png=chosen pictura", "logo_1.png=chosen picture"};
    QTest::newRow("_1 also taken: _2")
        << QStringList{"logo.png=old", "logo_1.png=older"} << "logo.png" << "" << true << "./images/logo_2.png"
        << QStringList{"logo.png=old", "logo_1.png=older", "logo_2.png=chosen picture"};
    // Each name that is tried is also compared by contents. The search ends at the first free name
    // or at the first file that already holds the picture.
    QTest::newRow("_1 holds the same: reused")
        << QStringList{"logo.png=old", "logo_1.png=chosen picture"} << "logo.png" << "" << true
        << "./images/logo_1.png" << QStringList{"logo.png=old", "logo_1.png=chosen picture"};
    QTest::newRow("name taken by a folder: _1")
        << QStringList{"logo.png/"} << "logo.png" << "" << true << "./images/logo_1.png"
        << QStringList{"logo.png/", "logo_1.png=chosen picture"};
    QTest::newRow("no suffix") << QStringList{"logo=old"} << "logo" << "" << true << "./images/logo_1"
                               << QStringList{"logo=old", "logo_1=chosen picture"};
    // The number goes before the last dot, giving a.b_1.png, although frame numbers are looked for
    // before the first dot.
    QTest::newRow("two dots") << QStringList{"a.b.png=old"} << "a.b.png" << "" << true << "./images/a.b_1.png"
                              << QStringList{"a.b.png=old", "a.b_1.png=chosen picture"};
    // a new file never changes another picture's animation
    QTest::newRow("_1 would be a frame after x_0: _2")
        << QStringList{"x.png=old", "x_0.png=frame"} << "x.png" << "" << true << "./images/x_2.png"
        << QStringList{"x.png=old", "x_0.png=frame", "x_2.png=chosen picture"};
    // Saved as fan2.png, the picture would become the third frame of the animation fan0, fan1.
    // "fan2_1" has the stem "fan2_", for which there is no frame 0, so it stays a picture of its
    // own.
    QTest::newRow("own name the next frame: _1")
        << QStringList{"fan0.png=a", "fan1.png=b"} << "fan2.png" << "" << true << "./images/fan2_1.png"
        << QStringList{"fan0.png=a", "fan1.png=b", "fan2_1.png=chosen picture"};
    // The whole number at the end is looked at: f10 belongs to the sequence of f0 even though f1
    // to f8 are missing, because the gap could be filled later.
    QTest::newRow("own name the next frame, two digits: _1")
        << QStringList{"f0.png=a", "f9.png=b"} << "f10.png" << "" << true << "./images/f10_1.png"
        << QStringList{"f0.png=a", "f10_1.png=chosen picture", "f9.png=b"};
    // The other direction: anim1.png is a picture by itself until an anim0.png appears beside it
    // and turns both into an animation.
    QTest::newRow("own name would start frames there: _1")
        << QStringList{"anim1.png=b"} << "anim0.png" << "" << true << "./images/anim0_1.png"
        << QStringList{"anim0_1.png=chosen picture", "anim1.png=b"};
    // Without fan0.png there is no sequence, so fan2.png joins nothing and may keep its name.
    QTest::newRow("a frame with no first frame there: own name")
        << QStringList{"fan1.png=b"} << "fan2.png" << "" << true << "./images/fan2.png"
        << QStringList{"fan1.png=b", "fan2.png=chosen picture"};
    // Reuse takes precedence over the rule about frames, since no new file is made.
    QTest::newRow("same contents as a frame: reused")
        << QStringList{"fan0.png=a", "fan1.png=chosen picture"} << "fan1.png" << "" << true
        << "./images/fan1.png" << QStringList{"fan0.png=a", "fan1.png=chosen picture"};
    // names no reader of a theme takes back
    QTest::newRow("name with a backslash") << QStringList{"logo.png=old"} << "a\\b.png" << "" << false << ""
                                           << QStringList{"logo.png=old"};
    QTest::newRow("name of dots") << QStringList() << "..." << "" << false << "" << QStringList();
    // saved, the name would lose the character and name ab.png
    QTest::newRow("name with a control character")
        << QStringList{"ab.png=old"} << QString("a") + QChar(0x1b) + "b.png" << "" << false << ""
        << QStringList{"ab.png=old"};
    QTest::newRow("name of dots and spaces") << QStringList() << ". ." << "" << false << "" << QStringList();
    QTest::newRow("images/ is a file") << QStringList() << "logo.png" << "images file" << false
                                       << "" << QStringList();
    QTest::newRow("read-only images/") << QStringList{"logo.png=old"} << "logo.png" << "read-only" << false
                                       << "" << QStringList{"logo.png=old"};
    QTest::newRow("disk full: no part left") << QStringList{"logo.png=old"} << "logo.png" << "full" << false
                                             << "" << QStringList{"logo.png=old"};
    QTest::newRow("source missing") << QStringList() << "gone.png" << "" << false << ""
                                    << QStringList();
    // The link is not reused, although reading through it gives the same bytes: its target lies
    // outside the theme. The listing reads through it too, hence the first entry.
    QTest::newRow("name taken by a link out of the theme to the same: _1")
        << QStringList() << "logo.png" << "link out" << true << "./images/logo_1.png"
        << QStringList{chosen, "logo_1.png=chosen picture"};
    QTest::newRow("FIFO holding a picture") << QStringList() << "logo.png" << "fifo" << false << ""
                                            << QStringList();
    QTest::newRow("source too large") << QStringList() << "logo.png" << "large" << false << ""
                                      << QStringList();
    // logo.png and logo_1.png ... logo_998.png taken by others; the names
    // ending in 0 by folders, so that the files start no frame sequence
    QTest::newRow("last name tried is free")
        << QStringList() << "logo.png" << "taken up to 998" << true
        << QString("./images/logo_%1.png").arg(maxPictureNameTries - 1) << QStringList();
    // One name more is taken than in the row before, so the search ends without a result and
    // nothing is written. The lists for both rows are too long for the table and are built in the
    // test.
    QTest::newRow("every name tried taken") << QStringList() << "logo.png" << "taken up to 999" << false << ""
                                            << QStringList();
}

void tst_themefile::copyKeepsOtherPictures()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, source);
    QFETCH(QString, fault);
    QFETCH(bool, ok);
    QFETCH(QString, relative);
    QFETCH(QStringList, after);

    const QString root = dir->path();
    projectDirectory = root + "/theme_x/";
    const QString images = projectDirectory + "images";
    QVERIFY(QDir().mkpath(images));
    for (const QString &entry : existing) {
        if (entry.endsWith('/'))
            QVERIFY(QDir().mkpath(images + "/" + entry));
        else
            writeFile(images + "/" + entry.section('=', 0, 0), entry.section('=', 1).toUtf8());
    }
    QVERIFY(QDir().mkpath(root + "/pics"));
    // The row for a missing source is recognised by this name; for it no file is made.
    if (source != "gone.png")
        writeFile(root + "/pics/" + source, "chosen picture");
    if (fault == "images file") {
        QVERIFY(QDir(images).removeRecursively());
        writeFile(images, "not a folder");
    } else if (fault == "link out") {
        // The link replaces nothing, as this row starts with an empty images/. It points to the
        // source itself, so the contents are certain to match.
        QVERIFY(QFile::link(root + "/pics/" + source, images + "/" + source));
    } else if (fault == "large") {
        // Makes the source one byte larger than allowed without writing that much data.
        QVERIFY(QFile::resize(root + "/pics/" + source, maxPictureFileSize + 1));
    } else if (fault.startsWith("taken up to ")) {
        const int last = fault.section(' ', -1).toInt();
        // n = 0 is the plain name, the others are numbered. With last = 998 the name with 999
        // remains free; with 999 none does.
        for (int n = 0; n <= last; ++n) {
            const QString name = n == 0 ? QString("logo.png") : QString("logo_%1.png").arg(n);
            if (n % 10 == 0 && n > 0) {
                QVERIFY(QDir().mkpath(images + "/" + name));
                existing << name + "/";
            } else {
                writeFile(images + "/" + name, "other");
                existing << name + "=other";
            }
        }
        after = existing;
        // mid(9) takes "./images/" off, leaving the file name for the listing.
        if (ok)
            after << relative.mid(9) + "=chosen picture";
        // The loop adds names in the order of their numbers, but the listing is by name, where
        // logo_10 comes before logo_2.
        after.sort();
    }
    // a FIFO that holds the picture: a reader that takes it would copy it
    QScopedPointer<FifoFeeder> fifo;
    if (fault == "fifo") {
        // The plain source file has to go first, since the FIFO takes its name.
        QVERIFY(QFile::remove(root + "/pics/" + source));
        fifo.reset(new FifoFeeder(root + "/pics/" + source, "chosen picture"));
        QVERIFY(fifo->valid());
    }

    QString absolute;
    QString relativeOut;
    bool copied = false;
    {
        // Each guard is set up just for the row that needs it, and both end with this block. The
        // checks that follow are then free to read and write as usual.
        QScopedPointer<WithoutPermissionOverride> asUser;
        QScopedPointer<FileSizeLimit> limit;
        if (fault == "read-only") {
            // Dropped before the permissions change, because a process that overrides them, such
            // as root, could still write to the folder.
            asUser.reset(new WithoutPermissionOverride);
            QVERIFY(QFile::setPermissions(images, QFile::ReadOwner | QFile::ExeOwner));
        } else if (fault == "full") {
            // Four bytes are fewer than the picture's 14, so the copy begins and then breaks off.
            // The listing shows whether a part of it was left.
            limit.reset(new FileSizeLimit(4));
        }
        copied = ::copyImageToTheme(root + "/pics/" + source, absolute, relativeOut);
    }
    if (fifo) {
        // Opening is checked apart from reading: opening a FIFO can already block until the other
        // end is there, so the kind of file has to be known before that.
        QVERIFY2(!fifo->wasOpened(), "opened the FIFO");
        QVERIFY2(!fifo->wasRead(), "read the FIFO");
    }
    // cleanup restores the rights of the temporary folder itself but not of images/ inside it, so
    // this is done here, before any check can end the test.
    QFile::setPermissions(images, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(copied, ok);
    QCOMPARE(relativeOut, relative);
    // On failure both paths stay empty; on success the absolute one is the project directory
    // followed by the relative one without its "./".
    QCOMPARE(absolute, ok ? projectDirectory + relative.mid(2) : QString());
    if (fault == "images file")
        QCOMPARE(fileBytes(images), QByteArray("not a folder"));
    else
        QCOMPARE(imagesListing(images), after);
}

// A copied picture gets the permissions of any file the user makes there.
void tst_themefile::copyFollowsUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // A new file starts from 0666 and loses the bits of the mask: 0666 without 022 is 0644. A copy
    // that went through a temporary file with mode 0600 would keep that narrower mode unless it
    // were adjusted.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("027") << 027 << 0640;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
}

void tst_themefile::copyFollowsUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    const QString root = dir->path();
    projectDirectory = root + "/theme_x/";
    writeFile(root + "/logo.png", "picture");
    // The mask belongs to the whole process, so the old one is put back right after the copy,
    // before a failed check could leave the test early.
    const mode_t old = ::umask(mode_t(mask));
    QString absolute;
    QString relative;
    const bool copied = ::copyImageToTheme(root + "/logo.png", absolute, relative);
    ::umask(old);
    QVERIFY(copied);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(absolute).constData(), &status), 0);
    // Keeps the nine permission bits and drops the file type that st_mode also carries.
    QCOMPARE(int(status.st_mode & 0777), mode);
}

QTEST_GUILESS_MAIN(tst_themefile)
#include "tst_themefile.moc"
