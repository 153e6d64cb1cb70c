/*
 * Checks the generator that turns a font and a string into C source for a glyph library, with the
 * glyph bytes either written as arrays in the source or collected in a separate blob. Expected
 * texts are built from rasterizeGlyph, so the layout tests do not depend on how a font happens to
 * be drawn. The blob calls advance the global fontBlobOffset, which outlives each test; tests
 * therefore read it first and compare relative to that value. The last slots check the character
 * sets and the collecting of characters per font.
 */
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include "build/fontcharsets.h"
#include "build/fontmaker.h"
#include "build/sourcenames.h"

namespace {

QFont dejaVu(int pointSize)
{
    return QFont(QStringLiteral("DejaVu Sans"), pointSize);
}

// The file is opened without text mode, so CR LF pairs arrive unchanged. A file that can't be
// opened reads as empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_fontmaker : public QObject
{
    Q_OBJECT

private slots:
    void headerText();
    void glyphBytes_data();
    void glyphBytes();
    void pixelSizedFontHasInk();
    void arrayVariant();
    void emptyChars();
    void zeroAdvance();
    void duplicatesAndSurrogates();
    void blobOffsetsAcrossCalls();
    void greyLevels();

    void filesWithCrlfAndOneSignalEach();
    void unwritableFolder();
    void oversizeRefused_data();
    void oversizeRefused();

    void characterSets();
    void commonCharacters();
    void collectsDistinctCharsPerFont();
};

void tst_fontmaker::headerText()
{
    FontMaker maker;
    QFont font(QStringLiteral("Arial"), 12);
    // The result holds two texts: the source at index 0 and the header at index 1. Guard, include
    // and library names all derive from the family and the size.
    QCOMPARE(maker.writeFontSource(QStringLiteral("A"), font, 1).value(1),
             QStringLiteral("#ifndef _ARIAL_12_H_\n#define _ARIAL_12_H_\n\n#ifdef __cplusplus\nextern \"C\" {\n"
                            "#endif\n\n#include \"KV_General.h\"\n\nextern kvLatticeLibraryInfo Arial_12_Lib;\n\n"
                            "#ifdef __cplusplus\n}\n#endif\n\n#endif // _ARIAL_12_H_\n"));
}

void tst_fontmaker::glyphBytes_data()
{
    QTest::addColumn<int>("bpp");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("8") << 8 << 8;
    // An unsupported depth still sets the code and the size of the glyph but gives no bytes, hence
    // 0 bits per pixel.
    QTest::newRow("3 gives nothing") << 3 << 0;
    QTest::newRow("0 gives nothing") << 0 << 0;
}

void tst_fontmaker::glyphBytes()
{
    QFETCH(int, bpp);
    QFETCH(int, bitsPerPixel);
    const QFont font = dejaVu(12);
    GlyphRecord glyph;
    // Old content must be replaced, not added to; at an unsupported depth the array has to end up
    // empty.
    glyph.bytes = "stale";
    FontMaker::rasterizeGlyph(QLatin1Char('W'), font, glyph, uint8_t(bpp));
    const QFontMetrics metrics(font);
    QCOMPARE(glyph.code, uint16_t('W'));
    QCOMPARE(glyph.width, metrics.horizontalAdvance(QStringLiteral("W")));
    QCOMPARE(glyph.height, metrics.height());
    QVERIFY(!glyph.italic);
    // Each row is padded to whole bytes. A glyph 11 pixels wide takes 2 bytes a row at 1 bit, 3 at
    // 2 bits and 6 at 4 bits.
    QCOMPARE(glyph.bytes.size(), glyph.height * ((glyph.width * bitsPerPixel + 7) / 8));
    if (bitsPerPixel)
        QVERIFY(glyph.bytes.count('\0') < glyph.bytes.size()); // ink was drawn

    QFont italic = font;
    italic.setItalic(true);
    // The same record is used again, so the flag has to change from false to true.
    FontMaker::rasterizeGlyph(QLatin1Char('W'), italic, glyph, uint8_t(bpp));
    QVERIFY(glyph.italic);
}

// A font sized in pixels is drawn at its size, not at one point.
void tst_fontmaker::pixelSizedFontHasInk()
{
    QFont font = dejaVu(12);
    // Setting a pixel size makes pointSize() return -1. The generated names then use 24px, and the
    // library's last field holds the -1.
    font.setPixelSize(24);
    GlyphRecord glyph;
    FontMaker::rasterizeGlyph(QLatin1Char('M'), font, glyph, 8);
    int dark = 0;
    // Bytes are converted to uchar first, because where char is signed a dark value such as 255
    // would compare as -1.
    for (const char byte : qAsConst(glyph.bytes))
        dark += uchar(byte) > 128;
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    FontMaker maker;
    const QString c = maker.writeFontSource(QStringLiteral("M"), font, 8).value(0);
    QVERIFY(c.contains(
        QStringLiteral("kvLatticeLibraryInfo DejaVu_Sans_24px_Lib={\n    DejaVu_Sans_24px,8,1,-1\n};\n")));
}

// Compares the whole source text. Arrays are numbered in the order of the characters, and a row
// holds the code's high and low byte, the width, the height, the array and a blob offset of 0.
void tst_fontmaker::arrayVariant()
{
    FontMaker maker;
    const QFont font = dejaVu(12);
    const QString c = maker.writeFontSource(QStringLiteral("A."), font, 1).value(0);
    GlyphRecord a, dot;
    FontMaker::rasterizeGlyph(QLatin1Char('A'), font, a, 1);
    FontMaker::rasterizeGlyph(QLatin1Char('.'), font, dot, 1);
    // Writes one glyph array the way the generator should: two-digit lower-case hex values, all on
    // one line.
    auto array = [](const QString &name, const QByteArray &bytes) {
        QStringList hex;
        for (const char b : bytes)
            hex << QStringLiteral("0x%1").arg(uchar(b), 2, 16, QLatin1Char('0'));
        return QStringLiteral("const static uint8_t %1[]={\n    %2\n};\n\n").arg(name, hex.join(", "));
    };
    // Placeholder %2 serves both rows because glyphs of one font share its height. The library
    // entry ends with 1 bit per pixel, 2 glyphs and 12 points.
    const QString expected = QStringLiteral("#include \"DejaVu_Sans_12.h\"\n\n")
        + array("DejaVu_Sans_12_Data_0", a.bytes) + array("DejaVu_Sans_12_Data_1", dot.bytes)
        + QStringLiteral("const static kvLatticeInfo DejaVu_Sans_12[]={\n"
                         "    {0x00,0x41,%1,%2,(uint8_t*)DejaVu_Sans_12_Data_0,0}, /* A */\n"
                         "    {0x00,0x2e,%3,%2,(uint8_t*)DejaVu_Sans_12_Data_1,0}, /* . */\n};\n\n"
                         "kvLatticeLibraryInfo DejaVu_Sans_12_Lib={\n    DejaVu_Sans_12,1,2,12\n};\n")
              .arg(a.width).arg(a.height).arg(dot.width);
    QCOMPARE(c, expected);
}

// No characters is valid input and gives a complete source with an empty table, unlike a refused
// request, which gives empty texts. Both variants give the same text here, since they differ only
// in the glyph rows and arrays.
void tst_fontmaker::emptyChars()
{
    FontMaker maker;
    const QFont font(QStringLiteral("Arial"), 12);
    const QString c = QStringLiteral("#include \"Arial_12.h\"\n\nconst static kvLatticeInfo Arial_12[0]={};\n\n"
                                     "kvLatticeLibraryInfo Arial_12_Lib={\n    Arial_12,4,0,12\n};\n");
    QCOMPARE(maker.writeFontSource(QString(), font, 4).value(0), c);
    const uint32_t offset = fontBlobOffset;
    QByteArray blob("stale");
    QCOMPARE(maker.writeFontSourceWithBlob(QString(), font, 4, blob).value(0), c);
    // The blob is cleared even when there is nothing to put in it, and the running offset stays
    // where it was.
    QVERIFY(blob.isEmpty());
    QCOMPARE(fontBlobOffset, offset);
}

void tst_fontmaker::zeroAdvance()
{
    const QFont font = dejaVu(12);
    const QChar zeroWidth(0x200B);
    // Whether this character has an advance depends on the installed font, and the test means
    // something only when it has none.
    if (QFontMetrics(font).horizontalAdvance(QString(zeroWidth)) != 0)
        QSKIP("the font gives the zero-width space an advance");
    FontMaker maker;
    const QString c = maker.writeFontSource(QString(zeroWidth), font, 1).value(0);
    // A glyph without width still gets its array, with an empty body, and its row, so array
    // numbers and table rows stay in step.
    QVERIFY(c.contains(QStringLiteral("const static uint8_t DejaVu_Sans_12_Data_0[]={\n  \n};\n\n")));
    QVERIFY(c.contains(QStringLiteral("    {0x20,0x0b,0,")));
}

void tst_fontmaker::duplicatesAndSurrogates()
{
    FontMaker maker;
    // The text is taken by UTF-16 unit: two letters and the surrogates 0xD83D and 0xDE00 make four
    // glyphs. Duplicates are kept here; dropping them is left to collectFontChars.
    const QString chars = QStringLiteral("aa") + QString::fromUcs4(U"\U0001F600");
    const QString c = maker.writeFontSource(chars, dejaVu(10), 2).value(0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(c.contains(QStringLiteral("const static uint8_t DejaVu_Sans_10_Data_%1[]").arg(i)));
    QVERIFY(!c.contains(QStringLiteral("DejaVu_Sans_10_Data_4")));
    QCOMPARE(c.count(QStringLiteral("    {0x00,0x61,")), 2);
    QVERIFY(c.contains(QStringLiteral("    {0xd8,0x3d,")));
    QVERIFY(c.contains(QStringLiteral("    {0xde,0x00,")));
    QVERIFY(c.endsWith(QStringLiteral("    DejaVu_Sans_10,2,4,10\n};\n")));
}

// Each row stores where its glyph starts, counted from the global offset. If that is 100 and the
// glyphs take 15 and 30 bytes, the rows hold 100 and 115 and the next call starts at 145. The
// returned blobs must therefore be joined in the order of the calls.
void tst_fontmaker::blobOffsetsAcrossCalls()
{
    FontMaker maker;
    const QFont font = dejaVu(12);
    const uint32_t start = fontBlobOffset;
    QByteArray first, second;
    const QString c1 = maker.writeFontSourceWithBlob(QStringLiteral("iW"), font, 1, first).value(0);
    GlyphRecord i, w;
    FontMaker::rasterizeGlyph(QLatin1Char('i'), font, i, 1);
    FontMaker::rasterizeGlyph(QLatin1Char('W'), font, w, 1);
    QCOMPARE(first, i.bytes + w.bytes);
    QVERIFY(c1.contains(QStringLiteral("    {0x00,0x69,%1,%2,0,%3}, /* i */\n").arg(i.width).arg(i.height).arg(start)));
    QVERIFY(c1.contains(QStringLiteral("    {0x00,0x57,%1,%2,0,%3}, /* W */\n")
                            .arg(w.width).arg(w.height).arg(start + uint32_t(i.bytes.size()))));
    QVERIFY(!c1.contains(QStringLiteral("_Data_")));
    QCOMPARE(fontBlobOffset, start + uint32_t(first.size()));

    // The second call fills its own array from the beginning while its offset goes on after the
    // first blob.
    const QString c2 = maker.writeFontSourceWithBlob(QStringLiteral("i"), font, 1, second).value(0);
    QCOMPARE(second, i.bytes);
    QVERIFY(c2.contains(QStringLiteral(",0,%1}, /* i */").arg(start + uint32_t(first.size()))));
    QCOMPARE(fontBlobOffset, start + uint32_t(first.size() + second.size()));
}

void tst_fontmaker::greyLevels()
{
    FontMaker maker;
    // The weights 38, 75 and 15 add up to 128, so the shift by 7 brings white back to exactly 255.
    QCOMPARE(maker.grayLevel(255, 255, 255), 255);
    // Only the low 8 bits of a channel count: 0x1FF is taken as 255, giving 9690 >> 7 = 75.
    QCOMPARE(maker.grayLevel(0x1FF, 0, 0), (38 * 255) >> 7);
    QCOMPARE(maker.grayLevelOfRgb(qRgb(10, 20, 30)), (38 * 10 + 75 * 20 + 15 * 30) >> 7);
    // The level is 3 minus the value divided by 64, so it changes at 64, 128 and 192.
    QCOMPARE(FontMaker::inkLevel2(63), 3);
    QCOMPARE(FontMaker::inkLevel2(64), 2);
    QCOMPARE(FontMaker::inkLevel2(191), 1);
    QCOMPARE(FontMaker::inkLevel2(192), 0);
}

void tst_fontmaker::filesWithCrlfAndOneSignalEach()
{
    QTemporaryDir dir;
    FontMaker maker;
    QSignalSpy spy(&maker, &FontMaker::emitNewFilePath);
    const QFont font = dejaVu(12);
    // The line break and the Chinese character put the CR LF conversion and the UTF-8 encoding to
    // the test.
    const QString chars = QStringLiteral("A\n文");
    // Building the texts alone announces nothing: the two signals counted below come from writing
    // the files.
    const QStringList texts = maker.writeFontSource(chars, font, 1);
    maker.makeFontSource(font, chars, dir.path(), 1);
    QCOMPARE(spy.size(), 2);
    const QString c = dir.path() + QStringLiteral("/DejaVu_Sans_12.c");
    const QString h = dir.path() + QStringLiteral("/DejaVu_Sans_12.h");
    // The source is announced before the header.
    QCOMPARE(spy.at(0).at(0).toString(), c);
    QCOMPARE(spy.at(1).at(0).toString(), h);
    QByteArray expectedC = texts.at(0).toUtf8();
    expectedC.replace("\n", "\r\n");
    QByteArray expectedH = texts.at(1).toUtf8();
    expectedH.replace("\n", "\r\n");
    QCOMPARE(fileBytes(c), expectedC);
    QCOMPARE(fileBytes(h), expectedH);
    QVERIFY(!fileBytes(c).startsWith("\xEF\xBB\xBF"));

    // the blob variant replaces both files and returns the glyph bytes
    spy.clear();
    const uint32_t start = fontBlobOffset;
    const QByteArray blob = maker.makeFontSourceWithBlob(font, QStringLiteral("A"), dir.path() + "/", 1);
    QCOMPARE(spy.size(), 2);
    // Folder and file name are joined with a slash in any case, so a folder given with a trailing
    // slash yields two in the announced path.
    QCOMPARE(spy.at(0).at(0).toString(), dir.path() + QStringLiteral("//DejaVu_Sans_12.c"));
    QCOMPARE(fontBlobOffset, start + uint32_t(blob.size()));
    QVERIFY(!blob.isEmpty());
    QVERIFY(fileBytes(c).contains(QByteArray(",0,") + QByteArray::number(start) + "}, /* A */\r\n"));
    // The files were overwritten under the same names, and the blob is only returned, not written
    // to the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void tst_fontmaker::unwritableFolder()
{
    QTemporaryDir dir;
    FontMaker maker;
    QSignalSpy spy(&maker, &FontMaker::emitNewFilePath);
    // The folder is not created when it is missing; nothing is written and no signal is sent.
    maker.makeFontSource(dejaVu(12), QStringLiteral("A"), dir.path() + QStringLiteral("/missing"), 1);
    QCOMPARE(spy.size(), 0);

    // a folder standing where the header would go: the source is written
    // and announced, the header is not
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DejaVu_Sans_12.h")));
    maker.makeFontSource(dejaVu(12), QStringLiteral("A"), dir.path(), 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), dir.path() + QStringLiteral("/DejaVu_Sans_12.c"));
}

void tst_fontmaker::oversizeRefused_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("bpp");
    // The limits concern the size of the result, so the rows reach it in different ways: many
    // large glyphs, too many characters, a few huge glyphs and a long name.
    const QString wqy = QStringLiteral("WenQuanYi Micro Hei");
    QTest::newRow("GB 2312 at 72 pt, 8 bits") << wqy << fontCharsetGb2312() << 72 << 8;
    QTest::newRow("more than 65,536 characters")
        << wqy << QString(FontMaker::maxChars + 1, QLatin1Char('.')) << 1 << 1;
    QTest::newRow("one glyph at 1000 pt, repeated") << wqy << QString(40, QChar(0x6587)) << 1000 << 8;
    // the family name stands in every glyph's array name and row
    QTest::newRow("long family name, many characters")
        << QString(5000, QLatin1Char('A')) << QString(FontMaker::maxChars, QLatin1Char('.')) << 1 << 1;
}

void tst_fontmaker::oversizeRefused()
{
    QFETCH(QString, family);
    QFETCH(QString, chars);
    QFETCH(int, pointSize);
    QFETCH(int, bpp);
    QTemporaryDir dir;
    FontMaker maker;
    QSignalSpy spy(&maker, &FontMaker::emitNewFilePath);
    const QFont font(family, pointSize);
    const uint32_t offset = fontBlobOffset;
    QByteArray blob("stale");
    // A refusal still returns two entries, both empty, so callers can read index 0 and 1 as usual.
    QCOMPARE(maker.writeFontSource(chars, font, uint8_t(bpp)), QStringList({ QString(), QString() }));
    QCOMPARE(maker.writeFontSourceWithBlob(chars, font, uint8_t(bpp), blob), QStringList({ QString(), QString() }));
    QVERIFY(blob.isEmpty());
    maker.makeFontSource(font, chars, dir.path(), uint8_t(bpp));
    QVERIFY(maker.makeFontSourceWithBlob(font, chars, dir.path(), uint8_t(bpp)).isEmpty());
    QCOMPARE(spy.size(), 0);
    QVERIFY(QDir(dir.path()).isEmpty());
    // A refused call must not move the offset, or the glyphs of later calls would point past their
    // bytes.
    QCOMPARE(fontBlobOffset, offset);

    // the same characters at a small size are made
    if (chars.size() <= FontMaker::maxChars)
        QVERIFY(!maker.writeFontSource(chars.left(200), QFont(font.family(), 9), 1).value(0).isEmpty());
}

void tst_fontmaker::characterSets()
{
    // The printable characters run from 0x20 to 0x7E: 126 - 32 + 1 = 95.
    QCOMPARE(fontCharsetAscii().size(), 95);
    QCOMPARE(fontCharsetAscii().front(), QLatin1Char(' '));
    QCOMPARE(fontCharsetAscii().back(), QLatin1Char('~'));

    const QString gb = fontCharsetGb2312();
    QCOMPARE(gb.size(), 6763);
    QCOMPARE(gb.front(), QChar(0x554A)); // 啊
    QCOMPARE(gb.at(3754), QChar(0x5EA7)); // 座, last of level 1
    QCOMPARE(gb.back(), QChar(0x9F44)); // 齄
    // Equality shows that there are no duplicates, as dropping them changes nothing.
    QCOMPARE(distinctUnits(gb), gb);
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    QVERIFY(codec);
    const QByteArray codes = codec->fromUnicode(gb);
    // Every character has to have a two-byte code; one that the codec can't express would break
    // the count.
    QCOMPARE(codes.size(), 2 * gb.size());
    // Strictly rising codes prove the order of the standard. The casts to uchar keep bytes above
    // 0x7F from turning negative before they are joined.
    for (int i = 2; i < codes.size(); i += 2) {
        const int previous = (uchar(codes[i - 2]) << 8) | uchar(codes[i - 1]);
        const int code = (uchar(codes[i]) << 8) | uchar(codes[i + 1]);
        QVERIFY2(code > previous, qPrintable(QString::number(code, 16)));
    }

    QCOMPARE(fontCharsetPunctuation(),
             QString::fromUtf16(u"\uFF0C\u3002\uFF1F\uFF01\uFF1A\uFF1B\u00B7\u2026\u3001\uFF5E\uFF06\uFF20\uFF03"
                                u"\u201C\u201D\u2018\u2019\u301D\u301E\u3010\u3011\u300A\u300B\uFF1C\uFF1E\uFF08\uFF09"));
}

void tst_fontmaker::commonCharacters()
{
    const QString common = fontCharsetCommon();
    QCOMPARE(common.size(), 3508);
    QCOMPARE(distinctUnits(common), common);
    QVERIFY(common.startsWith(QStringLiteral("一乙二十丁厂七卜人入八九")));
    QVERIFY(common.endsWith(QStringLiteral("镶瓤矗醛阈圳妍哦噢喔")));
    const QString gb = fontCharsetGb2312();
    QString outsideGb2312;
    for (const QChar c : common) {
        if (!gb.contains(c))
            outsideGb2312 += c;
    }
    // Two of the common characters are not in GB 2312, so that set alone does not cover this one.
    QCOMPARE(outsideGb2312, QStringLiteral("啰瞭"));
    // the most used characters of every reading are in
    for (const QChar c : QStringLiteral("的是不了中这做走字最"))
        QVERIFY2(common.contains(c), qPrintable(QString(c)));
}

void tst_fontmaker::collectsDistinctCharsPerFont()
{
    QList<FontChars> fontChars;
    const QFont font(QStringLiteral("Arial"), 9);
    // Characters are kept in the order in which they first appear, so the second "a" is dropped.
    collectFontChars(fontChars, QStringLiteral("abca"), font);
    QCOMPARE(fontChars.size(), 1);
    QCOMPARE(fontChars.at(0).chars, QStringLiteral("abc"));
    // An equal font extends its existing entry: "c" is known already and only "d" is added.
    collectFontChars(fontChars, QStringLiteral("cd"), font);
    QCOMPARE(fontChars.size(), 1);
    QCOMPARE(fontChars.at(0).chars, QStringLiteral("abcd"));
    QFont bold = font;
    bold.setBold(true);
    // Fonts are told apart by the whole QFont, so bold opens a second entry and leaves the first
    // as it was.
    collectFontChars(fontChars, QStringLiteral("zz"), bold);
    QCOMPARE(fontChars.size(), 2);
    QCOMPARE(fontChars.at(1).chars, QStringLiteral("z"));
    QCOMPARE(fontChars.at(1).font, bold);
    QCOMPARE(fontChars.at(0).chars, QStringLiteral("abcd"));
}

QTEST_MAIN(tst_fontmaker)
#include "tst_fontmaker.moc"
