/*
 * Checks how text and fonts turn into identifiers, style suffixes and font file names, and how an
 * English family name is read from a font's naming table. Table-driven tests fill rows in a _data
 * slot, and the slot of the same name runs once per row. The naming-table tests assemble tables in
 * memory with buildNameTable and hand them to parse, so they need no installed font. The last
 * slots work on real fonts, either an installed Chinese one or a renamed DejaVu, and skip when it
 * is absent.
 */
#include <QFontDatabase>
#include <QtTest>
#include <vector>

#include "build/getfontenglishname.h"
#include "build/sourcenames.h"
#include "sourcefixture.h"

namespace {

// One naming-table entry. Length and string offset are not held here, because buildNameTable
// derives them from `string`, whose bytes it copies unchanged; callers therefore encode the text
// themselves.
struct NameRecord
{
    uint16_t platform, encoding, language, nameId;
    QByteArray string;
};

} // namespace

// Must stand at global scope, so the unnamed namespace closes above it and opens again below. It
// lets a QList of records pass through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(NameRecord)
Q_DECLARE_METATYPE(std::vector<uint8_t>)

namespace {

void put16(std::vector<uint8_t> &bytes, uint16_t value)
{
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value & 0xFF));
}

// A naming table of the records, strings stored in record order, followed
// by `tail` more bytes.
std::vector<uint8_t> buildNameTable(const QList<NameRecord> &records, int tail = 1, uint16_t format = 0)
{
    std::vector<uint8_t> bytes;
    put16(bytes, format);
    put16(bytes, uint16_t(records.size()));
    // The header takes 6 bytes and a record 12, so the strings begin right behind the last record:
    // with two records at 6 + 24 = 30.
    put16(bytes, uint16_t(6 + 12 * records.size()));
    uint16_t offset = 0;
    for (const NameRecord &r : records) {
        put16(bytes, r.platform);
        put16(bytes, r.encoding);
        put16(bytes, r.language);
        put16(bytes, r.nameId);
        put16(bytes, uint16_t(r.string.size()));
        // Offsets count from the start of the string storage, not of the table: "Mac Name" takes 8
        // bytes, so a record after it gets offset 8.
        put16(bytes, offset);
        offset = uint16_t(offset + r.string.size());
    }
    for (const NameRecord &r : records)
        bytes.insert(bytes.end(), r.string.begin(), r.string.end());
    // The extra byte matters: the parser gives no name when a string ends exactly on the table's
    // last byte, as the row built with tail 0 shows.
    bytes.insert(bytes.end(), size_t(tail), uint8_t(0));
    return bytes;
}

QString parse(const std::vector<uint8_t> &table)
{
    // an exact-size copy on the heap, so that any read past it is caught
    std::vector<uint8_t> exact(table);
    exact.shrink_to_fit();
    // An empty table goes in as a null pointer with length 0, so the parser has to look at the
    // length before it reads.
    return GetFontEnglishName::parseNameTable(exact.empty() ? nullptr : exact.data(), uint32_t(exact.size()));
}

// Platform 1 is Macintosh, 3 Windows and 0 Unicode; 0x0409 is US English, 0x0804 Simplified
// Chinese, and name id 1 is the family. The four texts differ, so a result tells which record won.
const NameRecord macEnglish { 1, 0, 0, 1, QByteArray("Mac Name") };
const NameRecord windowsEnglish { 3, 1, 0x0409, 1, utf16be("Win Name") };
const NameRecord windowsChinese { 3, 1, 0x0804, 1, utf16be(QStringLiteral("中文名")) };
const NameRecord unicodeName { 0, 3, 0, 1, utf16be("Uni Name") };

} // namespace

class tst_sourcenames : public QObject
{
    Q_OBJECT

private slots:
    void identifiers_data();
    void identifiers();
    void styleSuffix_data();
    void styleSuffix();
    void fileName_data();
    void fileName();
    void plainAscii_data();
    void plainAscii();

    void nameTable_data();
    void nameTable();
    void shortAndBrokenTables_data();
    void shortAndBrokenTables();
    void readUInt16BE();

    void englishNames();
    void chineseFamilyName();
    void foreignNameFromFontData();
    void digitLeadingFamily();
};

void tst_sourcenames::identifiers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("object name") << "StaticText 0" << true << "STATICTEXT_0";
    QTest::newRow("picture name") << "my pic-1" << false << "my_pic_1";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("dot and digit kept") << "1a.b" << false << "1a.b";
    QTest::newRow("non-ASCII kept") << QStringLiteral("文本 x") << true << QStringLiteral("文本_X");
}

void tst_sourcenames::identifiers()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(QString, identifier);
    QCOMPARE(toIdentifier(text, upper), identifier);
}

// Weights are on Qt's 0 to 99 scale. The parts come in a fixed order, Bold, Italic, Underline,
// StrikeOut, Weight, and the normal weight of 50 adds no part.
void tst_sourcenames::styleSuffix_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("plain") << 50 << int(QFont::StyleNormal) << false << false << "";
    QTest::newRow("italic") << 50 << int(QFont::StyleItalic) << false << false << "Italic";
    QTest::newRow("oblique") << 50 << int(QFont::StyleOblique) << false << false << "Italic";
    QTest::newRow("bold") << 75 << int(QFont::StyleNormal) << false << false << "Bold_Weight75";
    QTest::newRow("63 italic") << 63 << int(QFont::StyleItalic) << false << false << "Bold_Italic_Weight63";
    // 57 is QFont::Medium, and a font counts as bold above it: 57 gives just Weight57, while 58
    // adds Bold.
    QTest::newRow("57 is not bold") << 57 << int(QFont::StyleNormal) << false << false << "Weight57";
    QTest::newRow("58 is bold") << 58 << int(QFont::StyleNormal) << false << false << "Bold_Weight58";
    QTest::newRow("light underlined") << 25 << int(QFont::StyleNormal) << true << false << "Underline_Weight25";
    QTest::newRow("underline, strike-out") << 50 << int(QFont::StyleNormal) << true << true << "Underline_StrikeOut";
}

void tst_sourcenames::styleSuffix()
{
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(QString, suffix);
    QFont font(QStringLiteral("Arial"), 10);
    font.setWeight(weight);
    font.setStyle(QFont::Style(style));
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    QCOMPARE(fontStyleSuffix(font), suffix);
}

void tst_sourcenames::fileName_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("name");
    QTest::newRow("Arial 12") << QFont("Arial", 12) << "Arial_12";
    QTest::newRow("bold") << QFont("Arial", 12, QFont::Bold) << "Arial_Bold_Weight75_12";
    QTest::newRow("italic, blanks") << QFont("Times New Roman", 9, QFont::Normal, true) << "Times_New_Roman_Italic_9";
    // A font sized in pixels has a pointSize of -1, so the name has to use the pixel size, marked
    // with px to keep 20 pixels apart from 20 points.
    QFont pixels(QStringLiteral("Arial"));
    pixels.setPixelSize(20);
    QTest::newRow("sized in pixels") << pixels << "Arial_20px";
    pixels.setBold(true);
    QTest::newRow("bold, sized in pixels") << pixels << "Arial_Bold_Weight75_20px";
}

void tst_sourcenames::fileName()
{
    QFETCH(QFont, font);
    QFETCH(QString, name);
    QCOMPARE(fontFileName(font), name);
}

void tst_sourcenames::plainAscii_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("plain");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("letters, blank, hyphen") << "Times New-Roman" << true;
    QTest::newRow("digit") << "Font1" << false;
    QTest::newRow("dot") << "a.b" << false;
    QTest::newRow("accent") << QStringLiteral("Café") << false;
    QTest::newRow("hanzi") << QStringLiteral("宋体") << false;
    // The length 5 keeps the dot and the digit behind the zero in the string. Either would make
    // the answer false, so true shows that the check ends at the zero.
    QTest::newRow("stops at zero") << QString::fromLatin1("ab\0.1", 5) << true;
}

void tst_sourcenames::plainAscii()
{
    QFETCH(QString, family);
    QFETCH(bool, plain);
    QCOMPARE(GetFontEnglishName::isPlainAsciiName(family), plain);
}

// The rows fix the order of preference: the first Windows English record, else the last Macintosh
// one, else the Unicode one. A Windows record in Chinese does not count.
void tst_sourcenames::nameTable_data()
{
    QTest::addColumn<QList<NameRecord>>("records");
    QTest::addColumn<QString>("name");
    const NameRecord secondMac { 1, 0, 0, 1, QByteArray("Mac Two\xE9") };
    QTest::newRow("Windows English after Macintosh") << QList<NameRecord> { macEnglish, windowsEnglish } << "Win Name";
    QTest::newRow("first Windows English") << QList<NameRecord> { windowsEnglish, { 3, 0, 0x0809, 1, utf16be("UK") } }
                                           << "Win Name";
    QTest::newRow("UK English counts") << QList<NameRecord> { unicodeName, { 3, 0, 0x0809, 1, utf16be("UK") } } << "UK";
    QTest::newRow("last Macintosh, Latin-1 bytes") << QList<NameRecord> { macEnglish, secondMac }
                                                   << QStringLiteral("Mac Twoé");
    QTest::newRow("Unicode after Windows Chinese") << QList<NameRecord> { windowsChinese, unicodeName } << "Uni Name";
    QTest::newRow("Macintosh before Unicode") << QList<NameRecord> { unicodeName, macEnglish } << "Mac Name";
    QTest::newRow("only Windows Chinese") << QList<NameRecord> { windowsChinese } << "";
    // Each of the five records misses by one field: name id 4, platform 2, or an encoding of 10, 1
    // or 4 that is not accepted for its platform.
    QTest::newRow("other name ids and platforms")
        << QList<NameRecord> { { 3, 1, 0x0409, 4, utf16be("Full") }, { 2, 0, 0, 1, "iso" }, { 3, 10, 0x0409, 1, "x" },
                               { 1, 1, 0, 1, "jp" }, { 0, 4, 0, 1, utf16be("U4") } }
        << "";
    QTest::newRow("odd length drops the last byte") << QList<NameRecord> { { 3, 1, 0x0409, 1, utf16be("Ab") + 'x' } }
                                                    << "Ab";
    // An English Windows record wins even with an empty string; the Unicode name behind it does
    // not step in.
    QTest::newRow("empty string") << QList<NameRecord> { { 3, 1, 0x0409, 1, QByteArray() }, unicodeName } << "";
}

void tst_sourcenames::nameTable()
{
    QFETCH(QList<NameRecord>, records);
    QFETCH(QString, name);
    QCOMPARE(parse(buildNameTable(records)), name);
}

void tst_sourcenames::shortAndBrokenTables_data()
{
    QTest::addColumn<std::vector<uint8_t>>("table");
    // Sizes 0 to 5 end before the 6-byte header is complete.
    for (int size = 0; size < 6; ++size) {
        std::vector<uint8_t> bytes(size_t(size), uint8_t(0));
        QTest::addRow("%d bytes", size) << bytes;
    }
    QTest::newRow("format 1") << buildNameTable({ windowsEnglish }, 1, 1);
    QTest::newRow("count 0") << buildNameTable({});
    QTest::newRow("string ends on the last byte") << buildNameTable({ windowsEnglish }, 0);
    std::vector<uint8_t> overlapping = buildNameTable({ windowsEnglish });
    // The storage offset goes from 18 to 17, one byte short of the end of the single record at 6 +
    // 12.
    overlapping[5] = uint8_t(overlapping[5] - 1); // records reach into the strings
    QTest::newRow("records overlap the strings") << overlapping;
    std::vector<uint8_t> beyond = buildNameTable({ windowsEnglish });
    // Bytes 4 and 5 hold the storage offset, 0x0012; it becomes 0xFF12, or 65298, in a table of 35
    // bytes.
    beyond[4] = 0xFF; // string storage past the end
    QTest::newRow("storage past the end") << beyond;
    std::vector<uint8_t> longString = buildNameTable({ windowsEnglish });
    // The record begins at byte 6 and its length field 8 bytes in. "Win Name" takes 16 bytes, so
    // 0x0010 becomes 0xFF10, or 65296.
    longString[6 + 8] = 0xFF; // length far past the end
    QTest::newRow("string past the end") << longString;
}

void tst_sourcenames::shortAndBrokenTables()
{
    QFETCH(std::vector<uint8_t>, table);
    QCOMPARE(parse(table), QString());
}

void tst_sourcenames::readUInt16BE()
{
    // The low byte has its top bit set, so joining the two with sign extension would spoil the
    // high byte.
    const uint8_t bytes[] = { 0x12, 0xAB };
    QCOMPARE(GetFontEnglishName::readUInt16BE(bytes), uint16_t(0x12AB));
}

void tst_sourcenames::englishNames()
{
    QCOMPARE(GetFontEnglishName::englishFontName(QStringLiteral("Times New Roman")), QStringLiteral("Times_New_Roman"));
    QCOMPARE(GetFontEnglishName::englishFontName(QString()), QString());
    // a digit sends the name to the font data: the font drawn in its place
    const QString drawn = GetFontEnglishName::englishFontName(QStringLiteral("Nofont9"));
    QVERIFY(drawn != QLatin1String("Nofont9"));
    // Which font stands in depends on the machine, so the test asks just for ASCII letters, digits
    // and underscores; an empty name passes too.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\w*$")).match(drawn).hasMatch(), qPrintable(drawn));
}

void tst_sourcenames::chineseFamilyName()
{
    // Six characters, which the comparison at the end relies on: 6 + 25 is exactly 31, and 6 + 40
    // is cut back to the same 31.
    const QString family = QStringLiteral("文泉驿微米黑");
    // The font may be listed under its Chinese or its English family name, so either is enough to
    // run the test.
    if (!QFontDatabase().families().contains(family) && !QFontDatabase().families().contains("WenQuanYi Micro Hei"))
        QSKIP("fonts-wqy-microhei is not installed");
    QCOMPARE(GetFontEnglishName::englishFontName(family), QStringLiteral("WenQuanYi_Micro_Hei"));
    QCOMPARE(fontFileName(QFont(family, 16, QFont::Bold)), QStringLiteral("WenQuanYi_Micro_Hei_Bold_Weight75_16"));
    // only the first 31 units of a family reach the font request
    QCOMPARE(GetFontEnglishName::englishFontName(family + QString(40, QLatin1Char('x'))),
             GetFontEnglishName::englishFontName(family + QString(25, QLatin1Char('x'))));
}

// A font whose naming table holds path and quote characters gives a name
// of letters, digits and "_" only.
void tst_sourcenames::foreignNameFromFontData()
{
    // The punctuation makes the name fail the plain ASCII check, so it has to come from the font
    // data. One underscore replaces each mark and the blank: four after D, two after x, one after
    // y.
    const QString hostile = QStringLiteral("D../\"x*;y z");
    const int id = addRenamedDejaVu(hostile);
    if (id < 0)
        QSKIP("fonts-dejavu-core is not installed");
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Without this check the next comparison could be answered by another font drawn in place of
    // the renamed one.
    QVERIFY(families.contains(hostile));
    QCOMPARE(GetFontEnglishName::englishFontName(hostile), QStringLiteral("D____x__y_z"));
    // Application fonts belong to the whole process, so the renamed one is taken out again before
    // the next slot.
    QFontDatabase::removeApplicationFont(id);
}

// A family beginning with a digit keeps its English name; the library name
// built from it still begins as an identifier must.
void tst_sourcenames::digitLeadingFamily()
{
    const QString family = QStringLiteral("3ejaVu Sans");
    const int id = addRenamedDejaVu(family);
    if (id < 0)
        QSKIP("fonts-dejavu-core is not installed");
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
    QCOMPARE(GetFontEnglishName::englishFontName(family), QStringLiteral("3ejaVu_Sans"));
    // An identifier cannot begin with a digit, so fontFileName puts an underscore in front, while
    // englishFontName leaves the name as it is.
    QCOMPARE(fontFileName(QFont(family, 12)), QStringLiteral("_3ejaVu_Sans_12"));
    QCOMPARE(fontFileName(QFont(family, 9, QFont::Bold)), QStringLiteral("_3ejaVu_Sans_Bold_Weight75_9"));
    QFontDatabase::removeApplicationFont(id);
}

QTEST_MAIN(tst_sourcenames)
#include "tst_sourcenames.moc"
