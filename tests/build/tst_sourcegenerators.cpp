/*
 * Feeds XML elements to the generateCode methods of the canvas and the widgets and checks the C
 * calls they return, together with what they report on the side: used characters, the font and
 * image addresses. generate() picks the generator by tag and type number, and badLines() compares
 * each line it returns with a fixed set of allowed shapes. The generators work on global state,
 * the project directory, the image address list and the character set table, which init() and
 * cleanup() reset around each run. The last test joins generated code with generated font sources
 * and has a C compiler check and link the result.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "build/fontcharsets.h"
#include "build/fontmaker.h"
#include "build/sourcenames.h"
#include "editor/canvas.h"
#include "sourcefixture.h"
#include "widgets/kvdatetime.h"
#include "widgets/kvimage.h"
#include "widgets/kvnumber.h"
#include "widgets/kvprogressbar.h"
#include "widgets/kvtext.h"
#include "widgets/themefixture.h"
#include "widgets/widgetfactory.h"

namespace {

// The text goes in as raw XML, so callers escape markup characters themselves where the text has
// them.
const QString arial9 = QStringLiteral(
    "<font><fontName>Arial</fontName><fontSize>9</fontSize><bold>0</bold><italic>0</italic>"
    "<fontColor>ff000000</fontColor><text>%1</text></font>");

// Chained arg calls are fine here because a number can never contain a place marker that the next
// call would fill.
QString geometry(int x, int y, int w, int h)
{
    return QStringLiteral("<geometry><x>%1</x><y>%2</y><width>%3</width><height>%4</height></geometry>")
        .arg(x).arg(y).arg(w).arg(h);
}

// Describes a text box at 10,20 of 80 by 30 with left and top alignment. Of the three flags that
// end the generated call only the middle one, isTransparent, is true, so swapping it with a
// neighbour changes the expected line.
QString textChildren(const QString &text)
{
    return geometry(10, 20, 80, 30) + arial9.arg(text)
        + QStringLiteral("<backgroundColor>fff0f0f0</backgroundColor><hAlign>0</hAlign><vAlign>0</vAlign>"
                         "<isAutoLineBreak>0</isAutoLineBreak><isTransparent>1</isTransparent>"
                         "<isHide>0</isHide><isEnable>1</isEnable>");
}

// What a line of each kind may look like: identifiers, numbers, one
// well-formed string literal, words.
const QString literal = QStringLiteral("\"(?:[^\"\\\\\\n]|\\\\[\\\\\"n?]|\\\\[0-7]{3})*\"");
// The name may be empty, since an element without objectName yields a bare ID_. Without the
// Unicode option \w takes only ASCII letters, digits and the underscore, so a letter such as 文
// left in an identifier does not match.
const QString id = QStringLiteral("ID_\\w*");
// Six lower-case digits leave no room for an alpha value: ff102030 has to come out as 0x102030.
const QString colour = QStringLiteral("RGB888\\(0x[0-9a-f]{6}\\)");
const QString flag = QStringLiteral("(?:true|false)");

// The anchors make the whole line count; without them a good call followed by injected code would
// pass. An alternative at the top level of the pattern would slip past one of the anchors, so
// alternatives belong inside a group.
QRegularExpression shape(const QString &pattern)
{
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"));
}

// This is a list of what is allowed, so a generator that gains a new kind of line or argument
// needs its shape added here before badLines() accepts it. The list is built on the first call and
// then reused.
const QList<QRegularExpression> &lineShapes()
{
    // Shared start of the sized calls: own identifier, parent identifier, x, y, width and height.
    // The position may be negative, the size may not.
    static const QString head = QStringLiteral("\\(%1,%1,-?\\d+,-?\\d+,\\d+,\\d+,").arg(id);
    // In the shapes below, arg applies only to the string piece directly before it, so the
    // patterns joined in ahead of it are not searched for place markers. The first shape, the
    // empty line, allows the blank lines that follow each block.
    static const QList<QRegularExpression> shapes {
        shape(QString()),
        shape(QStringLiteral("    //\\S+")),
        shape(QStringLiteral("    kv(?:Text|Number)QuickCreate") + head + QStringLiteral("\\(uint8_t \\*\\)") + literal
              + QStringLiteral(",FONT_LIB_C_\\w+,%1,%1,kvAlignH(?:Left|Center|Right),kvAlignV(?:Top|Center|Bottom),"
                               "0,0,%2,%2,%2\\);")
                    .arg(colour, flag)),
        shape(QStringLiteral("    kvDateTimeQuickCreate") + head + QStringLiteral("\\(uint8_t \\*\\)") + literal
              + QStringLiteral(",FONT_LIB_C_\\w+,%1,%1,kvAlignH(?:Left|Center|Right),kvAlignV(?:Top|Center|Bottom),"
                               "%2,%2\\);")
                    .arg(colour, flag)),
        shape(QStringLiteral("    kvProgressBarQuickCreate") + head
              + QStringLiteral("FONT_LIB_C_\\w+,%1,RGB_CONVERT\\(230,230,230\\),RGB_CONVERT\\(6,176,37\\),0,%2,%2\\);")
                    .arg(colour, flag)),
        shape(QStringLiteral("    kvImageCreate\\(%1,%1,-?\\d+,-?\\d+,IMAGE_\\w*_ADDR,%2\\);").arg(id, flag)),
        shape(QStringLiteral("    kvBackgroundQuickCreate\\(%1,KV_MONITOR_WIDTH,KV_MONITOR_HEIGHT,"
                             "(?:true,%2,0|false,0,(?:noImage|IMAGE_\\w*_ADDR))\\);")
                  .arg(id, colour)),
        shape(QStringLiteral("    n(?:Text|DateTime|ProgressBar|Image)SetEnabled\\(%1,%2\\);").arg(id, flag)),
        shape(QStringLiteral("    nProgressBarSetPercent\\(%1,-?\\d+\\);").arg(id)),
    };
    return shapes;
}

// Returns the lines that fit no shape, so an empty list means well-formed code. Empty code is
// reported too, for want of a final line feed, which catches an element whose type no generator
// handles.
QStringList badLines(const QString &code)
{
    QStringList bad;
    QStringList lines = code.split(QLatin1Char('\n'));
    if (!code.endsWith(QLatin1Char('\n')))
        bad << QStringLiteral("(no final line feed)");
    // Text ending in a line feed splits into one empty piece too many: "a\nb\n" gives a, b and an
    // empty string. That last piece is dropped here.
    lines.removeLast();
    for (const QString &line : lines) {
        bool ok = false;
        for (const QRegularExpression &re : lineShapes())
            ok = ok || re.match(line).hasMatch();
        if (!ok)
            bad << line;
    }
    return bad;
}

// Gives the table five rows of three empty strings. The tests assign to rows and columns by index,
// so these have to exist first.
void resetCharacterSets()
{
    characterSetTable().clear();
    for (int i = 0; i < 5; ++i)
        characterSetTable().append(QStringList { QString(), QString(), QString() });
}

} // namespace

class tst_sourcegenerators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleLines_data();
    void exampleLines();
    void backgroundForms_data();
    void backgroundForms();
    void savedElementsReadBack();

    void usedCharsPerKind_data();
    void usedCharsPerKind();
    void characterSetIndexing();
    void barKeepsFontArgument();
    void imageAddresses();
    void storedIntoWidget();

    void hostileElementsKeepCallShape_data();
    void hostileElementsKeepCallShape();
    void themeSourceCompiles();

private:
    // Generators append to usedChars and change font in place. A caller passes its own to see the
    // results, or null to ignore them.
    QString generate(const QString &xml, QString *usedChars = nullptr, QFont *font = nullptr);
    QString generate(const QDomElement &e, QString *usedChars, QFont *font);

    QWidget *host = nullptr;
    Canvas *canvas = nullptr;
    QTemporaryDir *dir = nullptr;
};

// QtTest calls this before each test function and again for each data row, so addresses or
// character sets from one row cannot reach the next.
void tst_sourcegenerators::init()
{
    dir = new QTemporaryDir;
    // The final slash is needed because paths are made by plain joining, as with "images" below.
    projectDirectory = dir->path() + QStringLiteral("/theme_a/");
    QDir().mkpath(projectDirectory + QStringLiteral("images"));
    host = new QWidget;
    canvas = new Canvas(host, false);
    imageAddressList().clear();
    resetCharacterSets();
}

// Also runs after a failed or skipped test, so the globals are restored there too. The canvas was
// made with host as its parent and goes with it.
void tst_sourcegenerators::cleanup()
{
    delete host;
    delete dir;
    projectDirectory.clear();
    imageAddressList().clear();
    resetCharacterSets();
}

// Runs the generator of the element's kind on a scratch widget.
QString tst_sourcegenerators::generate(const QString &xml, QString *usedChars, QFont *font)
{
    return generate(elementOf(xml), usedChars, font);
}

// Both outputs start from the caller's variables or from local ones, an empty string and Arial 9.
// An element naming no font therefore comes out with FONT_LIB_C_ARIAL_9 when the caller passes
// none.
QString tst_sourcegenerators::generate(const QDomElement &e, QString *usedChars, QFont *font)
{
    QString used;
    QFont f(QStringLiteral("Arial"), 9);
    QString &u = usedChars ? *usedChars : used;
    QFont &ff = font ? *font : f;
    // The background has no scratch widget: its generator runs on the shared canvas and leaves its
    // values there.
    if (e.tagName() == QLatin1String("widgetParent"))
        return canvas->generateCode(e);
    // A missing or unreadable type counts as 0 and ends in the empty string at the bottom. The
    // widgets are temporaries that are gone once their code is returned, so they do not pile up on
    // the canvas.
    switch (e.attribute(QStringLiteral("type")).toInt()) {
    case 2: return kvText(canvas).generateCode(e, u, ff);
    case 3: return kvProgressBar(canvas).generateCode(e, u, ff);
    // An image has no text, so its generator gets neither the characters nor the font and both
    // stay as they were.
    case 4: return kvImage(canvas).generateCode(e);
    case 5: return kvNumber(canvas).generateCode(e, u, ff);
    case 6: return kvDateTime(canvas).generateCode(e, u, ff);
    }
    return QString();
}

void tst_sourcegenerators::exampleLines_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("code");
    // "StaticText 0" becomes ID_STATICTEXT_0: upper case, with the blank as an underscore. The
    // colour fff0f0f0 loses its alpha, and alignments 0 and 0 become left and top.
    QTest::newRow("text") << widgetXml("StaticText 0", 2, textChildren("text"))
                          << QStringLiteral("    //文本\n"
                                            "    kvTextQuickCreate(ID_STATICTEXT_0,ID_BACKGROUND,10,20,80,30,(uint8_t *)"
                                            "\"text\",FONT_LIB_C_ARIAL_9,RGB888(0x000000),RGB888(0xf0f0f0),"
                                            "kvAlignHLeft,kvAlignVTop,0,0,false,true,false);\n"
                                            "    nTextSetEnabled(ID_STATICTEXT_0,true);\n\n");
    // A number shares the text's comment line and its nTextSetEnabled call; only the create call
    // has a name of its own.
    QTest::newRow("number") << widgetXml("Number 3", 5, textChildren("42.0"))
                            << QStringLiteral("    //文本\n"
                                              "    kvNumberQuickCreate(ID_NUMBER_3,ID_BACKGROUND,10,20,80,30,(uint8_t *)"
                                              "\"42.0\",FONT_LIB_C_ARIAL_9,RGB888(0x000000),RGB888(0xf0f0f0),"
                                              "kvAlignHLeft,kvAlignVTop,0,0,false,true,false);\n"
                                              "    nTextSetEnabled(ID_NUMBER_3,true);\n\n");
    // The string in the call is the format, not the sample text 2022-01-01 12:00:00. Alignment 1
    // means centre in both directions.
    QTest::newRow("date-time")
        << widgetXml("DateTime 0", 6,
                     geometry(10, 50, 200, 30) + arial9.arg("2022-01-01 12:00:00")
                         + "<backgroundColor>fff0f0f0</backgroundColor><hAlign>1</hAlign><vAlign>1</vAlign>"
                           "<isTransparent>1</isTransparent><isHide>0</isHide><isEnable>1</isEnable>"
                           "<dateTimeFormat>yyyy-mm-dd hh:nn:ss</dateTimeFormat>")
        << QStringLiteral("    //日期时间\n"
                          "    kvDateTimeQuickCreate(ID_DATETIME_0,ID_BACKGROUND,10,50,200,30,(uint8_t *)"
                          "\"yyyy-mm-dd hh:nn:ss\",FONT_LIB_C_ARIAL_9,RGB888(0x000000),RGB888(0xf0f0f0),"
                          "kvAlignHCenter,kvAlignVCenter,true,false);\n"
                          "    nDateTimeSetEnabled(ID_DATETIME_0,true);\n\n");
    // With no font, flags or percent in the element, the caller's font, black and the widget's own
    // 10 percent are used, and the bar counts as enabled.
    QTest::newRow("progress bar")
        << widgetXml("ProgressBar 0", 3, geometry(0, 0, 120, 20))
        << QStringLiteral("    kvProgressBarQuickCreate(ID_PROGRESSBAR_0,ID_BACKGROUND,0,0,120,20,FONT_LIB_C_ARIAL_9,"
                          "RGB888(0x000000),RGB_CONVERT(230,230,230),RGB_CONVERT(6,176,37),0,false,false);\n"
                          "    nProgressBarSetEnabled(ID_PROGRESSBAR_0,true);\n"
                          "    nProgressBarSetPercent(ID_PROGRESSBAR_0,10);\n\n\n");
    // The call carries a position but no size. The address name comes from the file name alone:
    // logo.png gives IMAGE_LOGO_PNG_ADDR.
    QTest::newRow("image") << widgetXml("Image 0", 4,
                                        geometry(0, 0, 64, 64)
                                            + "<imagePath>./images/logo.png</imagePath><isEnable>1</isEnable>")
                           << QStringLiteral("    kvImageCreate(ID_IMAGE_0,ID_BACKGROUND,0,0,IMAGE_LOGO_PNG_ADDR,false);\n"
                                             "    nImageSetEnabled(ID_IMAGE_0,true);\n\n");
    // The last argument is isHide, 1 here and so true, while isEnable goes into the separate
    // SetEnabled call.
    QTest::newRow("picture name with blank and hyphen")
        << widgetXml("Image 1", 4, "<imagePath>./images/my pic-1.png</imagePath><isEnable>0</isEnable><isHide>1</isHide>")
        << QStringLiteral("    kvImageCreate(ID_IMAGE_1,ID_BACKGROUND,0,0,IMAGE_MY_PIC_1_PNG_ADDR,true);\n"
                          "    nImageSetEnabled(ID_IMAGE_1,false);\n\n");
    // Even with nothing to go on the call keeps its shape: both identifiers shrink to ID_ and the
    // address to IMAGE__ADDR.
    QTest::newRow("image without path or attributes")
        << QStringLiteral("<widget type=\"4\"/>")
        << QStringLiteral("    kvImageCreate(ID_,ID_,0,0,IMAGE__ADDR,false);\n    nImageSetEnabled(ID_,true);\n\n");
    // The text holds a backslash and an n, which pass into the C string unchanged as its line
    // break escape. Missing geometry gives four zeros, missing flags give false, and bold adds a
    // part to the library name.
    QTest::newRow("bold font, stored line break, missing flags")
        << widgetXml("StaticText 1", 2,
                     "<font><fontName>Arial</fontName><fontSize>9</fontSize><bold>1</bold><text>a\\nb</text></font>"
                     "<backgroundColor>0</backgroundColor><hAlign>2</hAlign><vAlign>2</vAlign><isEnable>0</isEnable>")
        << QStringLiteral("    //文本\n"
                          "    kvTextQuickCreate(ID_STATICTEXT_1,ID_BACKGROUND,0,0,0,0,(uint8_t *)\"a\\nb\","
                          "FONT_LIB_C_ARIAL_BOLD_WEIGHT75_9,RGB888(0x000000),RGB888(0x000000),kvAlignHRight,"
                          "kvAlignVBottom,0,0,false,false,false);\n"
                          "    nTextSetEnabled(ID_STATICTEXT_1,false);\n\n");
}

void tst_sourcegenerators::exampleLines()
{
    QFETCH(QString, xml);
    QFETCH(QString, code);
    // The match is exact, so blank lines and their number count as well.
    QCOMPARE(generate(xml), code);
}

void tst_sourcegenerators::backgroundForms_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("addresses");
    // Rows with and without this size expect the same start of the call, because the monitor
    // constants are written in place of the element's width and height.
    const QString size = geometry(0, 0, 320, 480);
    QTest::newRow("colour") << size + "<backgroundType>0</backgroundType><backgroundColor>fff1f1f1</backgroundColor>"
                            << "true,RGB888(0xf1f1f1),0" << QStringList();
    // Type 7 is treated as a colour: the picture path is ignored and no address is recorded. The
    // colour is missing, so f0f0f0 is used.
    QTest::newRow("other type is colour")
        << "<backgroundType>7</backgroundType><backgroundImagePath>./images/bg.png</backgroundImagePath>"
        << "true,RGB888(0xf0f0f0),0" << QStringList();
    QTest::newRow("picture") << size + "<backgroundType>1</backgroundType><backgroundImagePath>./images/bg.png"
                                       "</backgroundImagePath>"
                             << "false,0,IMAGE_BG_PNG_ADDR" << QStringList { "IMAGE_BG_PNG_ADDR" };
    // Type 1 without a path still takes the picture form, with noImage as the address and nothing
    // added to the list.
    QTest::newRow("picture without path") << "<backgroundType>1</backgroundType>"
                                          << "false,0,noImage" << QStringList();
}

void tst_sourcegenerators::backgroundForms()
{
    QFETCH(QString, children);
    QFETCH(QString, call);
    QFETCH(QStringList, addresses);
    const QString code =
        generate("<widgetParent objectName=\"background\" type=\"1\">" + children + "</widgetParent>");
    QCOMPARE(code, QStringLiteral("    //背景\n    kvBackgroundQuickCreate(ID_BACKGROUND,KV_MONITOR_WIDTH,"
                                  "KV_MONITOR_HEIGHT,")
                 + call + QStringLiteral(");\n\n"));
    QStringList names;
    for (const ImageAddress &a : qAsConst(imageAddressList())) {
        names << a.name;
        // The generator records only the name; the picture's bytes are not filled in at this
        // stage.
        QVERIFY(a.data.isEmpty());
    }
    QCOMPARE(names, addresses);
}

// Elements written by the widgets themselves read back by the generators.
void tst_sourcegenerators::savedElementsReadBack()
{
    const QDomDocument theme = parseXml(QStringLiteral(
        "<ui><widgetParent objectName=\"background\" type=\"1\"><backgroundType>0</backgroundType>"
        "<backgroundColor>ff102030</backgroundColor></widgetParent></ui>"));
    // Loads the background first, so that the saved theme has a known colour, 102030, to look for.
    canvas->loadXml(theme.documentElement().firstChildElement());
    bool made = false;
    auto *text = qobject_cast<kvText *>(createWidgetByTypeName("StaticText", canvas, QPoint(5, 6), canvas, &made));
    auto *bar = qobject_cast<kvProgressBar *>(createWidgetByTypeName("ProgressBar", canvas, QPoint(7, 8), canvas, &made));
    auto *clock = qobject_cast<kvDateTime *>(createWidgetByTypeName("DateTime", canvas, QPoint(9, 10), canvas, &made));
    // A failed creation or a widget of another class gives null here, and the setters below would
    // then crash.
    QVERIFY(text && bar && clock);
    text->setShowText(QStringLiteral("Hi \"there\""));
    text->setFontColor(QColor(0x12, 0x34, 0x56));
    text->setHAlign(2);
    text->setFont(QFont(QStringLiteral("Times New Roman"), 11));
    bar->setDefaultPercent(55);
    bar->setShowPercentText(true);
    clock->setDateTimeFormat(QStringLiteral("hh:nn"));
    const QDomDocument saved = saveTheme(canvas);

    QString all;
    // One string collects the characters of all the elements in the order they were saved, which
    // the last check relies on.
    QString used;
    for (QDomElement e = saved.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Each element gets a fresh font, since the generators change it in place and the text's
        // Times New Roman 11 would otherwise carry over to the bar.
        QFont font(QStringLiteral("Arial"), 9);
        all += generate(e, &used, &font);
    }
    QVERIFY2(badLines(all).isEmpty(), qPrintable(badLines(all).join('\n')));
    QVERIFY(all.contains("kvBackgroundQuickCreate(ID_BACKGROUND,KV_MONITOR_WIDTH,KV_MONITOR_HEIGHT,true,"
                         "RGB888(0x102030),0);"));
    // The size is read from the widget because the factory chose it; only the position 5,6 was
    // given. Quotes in the text have to come back as escaped quotes.
    QVERIFY(all.contains(QStringLiteral("kvTextQuickCreate(ID_STATICTEXT_0,ID_BACKGROUND,5,6,%1,%2,(uint8_t *)"
                                        "\"Hi \\\"there\\\"\",FONT_LIB_C_TIMES_NEW_ROMAN_11,RGB888(0x123456),")
                             .arg(text->width()).arg(text->height())));
    QVERIFY(all.contains("kvAlignHRight"));
    // a bar's element keeps no percent: the scratch widget's own values stand
    QVERIFY(all.contains(",0,false,false);\n    nProgressBarSetEnabled(ID_PROGRESSBAR_0,true);\n"
                         "    nProgressBarSetPercent(ID_PROGRESSBAR_0,10);\n"));
    QVERIFY(all.contains("(uint8_t *)\"hh:nn\",FONT_LIB_C_"));
    // The text's characters come first, then the bar's percent sign and digits. Only the start is
    // compared because the clock's sample text follows.
    QVERIFY(used.startsWith(QStringLiteral("Hi \"there\"%0123456789")));
}

void tst_sourcegenerators::usedCharsPerKind_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("used");
    // The sets are listed as 2 then 1 on purpose: the result BBAA shows that the element's order
    // counts, not the table's.
    const QString sets = "<characterSet>2</characterSet><characterSet>1</characterSet>";
    QTest::newRow("text: sets in order, then the text")
        << widgetXml("StaticText 0", 2, arial9.arg("xy") + sets) << "BBAAxy";
    // Here the sets stand before the font in the element, yet the result is the same: sets first,
    // then the text.
    QTest::newRow("number: the same") << widgetXml("Number 0", 5, sets + arial9.arg("7")) << "BBAA7";
    // The two sets are ignored for a date-time. Its sample text and all ten digits are used, since
    // the time shown changes while running.
    QTest::newRow("date-time: sample and digits")
        << widgetXml("DateTime 0", 6, arial9.arg("12:00") + sets) << "12:000123456789";
    // The bar's own text zz is ignored, as it can only show a percentage.
    QTest::newRow("progress bar: percent and digits") << widgetXml("ProgressBar 0", 3, arial9.arg("zz"))
                                                      << "%0123456789";
}

void tst_sourcegenerators::usedCharsPerKind()
{
    QFETCH(QString, xml);
    QFETCH(QString, used);
    // Sets are numbered from 1 in the element, so row 0 is set 1. The characters sit in the middle
    // column.
    characterSetTable()[0][1] = QStringLiteral("AA");
    characterSetTable()[1][1] = QStringLiteral("BB");
    // The leading mark shows that characters are appended to what is there and do not replace it.
    QString usedChars = QStringLiteral(">");
    generate(xml, &usedChars);
    QCOMPARE(usedChars, ">" + used);
}

void tst_sourcegenerators::characterSetIndexing()
{
    // Row i holds its set number in the middle column, with x and y beside it, so reading a wrong
    // row or a wrong column shows up in the result.
    for (int i = 0; i < 5; ++i)
        characterSetTable()[i] = QStringList { "x", QString::number(i + 1), "y" };
    QString used;
    // The valid numbers are 1 to 5. Of these seven, 1, 3 and 5 give their digit, while 0, 6, -1
    // and the largest int give nothing, hence 135.
    for (const int set : { 0, 1, 3, 5, 6, -1, 2147483647 })
        generate(widgetXml("StaticText 0", 2, QStringLiteral("<characterSet>%1</characterSet>").arg(set)), &used);
    QCOMPARE(used, QStringLiteral("135"));

    // a short row gives nothing rather than reading past it
    characterSetTable()[0] = QStringList { "only" };
    // Generators append, so the earlier 135 has to be cleared away first.
    used.clear();
    generate(widgetXml("StaticText 0", 2, "<characterSet>1</characterSet>"), &used);
    QCOMPARE(used, QString());
}

void tst_sourcegenerators::barKeepsFontArgument()
{
    QFont font(QStringLiteral("Arial"), 13);
    font.setUnderline(true);
    font.setWeight(QFont::Bold);
    // With no font in the element, family, size, underline and weight must all come back as they
    // went in.
    generate(widgetXml("ProgressBar 0", 3, geometry(0, 0, 50, 10)), nullptr, &font);
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), 13);
    QVERIFY(font.underline());
    QCOMPARE(font.weight(), int(QFont::Bold));

    // The element now sets family, size, bold and italic but says nothing of underline. Underline
    // therefore stays from the caller's font and appears in the library name, while bold 0 takes
    // the weight out of it.
    const QString code = generate(
        widgetXml("ProgressBar 0", 3,
                  "<font><fontName>Times New Roman</fontName><fontSize>20</fontSize><bold>0</bold><italic>1</italic>"
                  "<fontColor>ff0a1b2c</fontColor></font>"),
        nullptr, &font);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(font.pointSize(), 20);
    QVERIFY(font.underline());
    QVERIFY(font.italic());
    QVERIFY(code.contains("FONT_LIB_C_TIMES_NEW_ROMAN_ITALIC_UNDERLINE_20,RGB888(0x0a1b2c),"));
}

void tst_sourcegenerators::imageAddresses()
{
    const QString logo = widgetXml("Image 0", 4, "<imagePath>./images/logo.png</imagePath>");
    // Each generated image adds an entry, even for a picture already listed, so two runs on
    // logo.png and one on logo (1).png make three entries.
    generate(logo);
    generate(logo);
    generate(widgetXml("Image 1", 4, "<imagePath>./images/logo (1).png</imagePath>"));
    QCOMPARE(imageAddressList().size(), 3);
    QCOMPARE(imageAddressList().at(0).name, QStringLiteral("IMAGE_LOGO_PNG_ADDR"));
    QCOMPARE(imageAddressList().at(1).name, QStringLiteral("IMAGE_LOGO_PNG_ADDR"));
    // Each character that cannot stand in an identifier becomes one underscore: blank and bracket
    // give two before the 1, bracket and dot two after it.
    QCOMPARE(imageAddressList().at(2).name, QStringLiteral("IMAGE_LOGO__1__PNG_ADDR"));
    QVERIFY(imageAddressList().at(2).data.isEmpty());
    // the picture file is never read or copied
    QVERIFY(QDir(projectDirectory + "images").isEmpty());
}

// Values go into the widget's members, clamped the way loading clamps
// them, without the setters' side effects.
void tst_sourcegenerators::storedIntoWidget()
{
    kvText text(canvas);
    // Keeps the label's text from before the run, to show later that the generator did not change
    // what the widget displays.
    const QString shown = text.text();
    QString used;
    QFont font;
    const QString code = text.generateCode(
        elementOf(widgetXml("StaticText 0", 2,
                            geometry(-2147483647, 2147483647, 2147483647, -5) + arial9.arg("t")
                                + "<backgroundColor>80112233</backgroundColor><hAlign>9</hAlign>"
                                  "<isEnable>1</isEnable>")),
        used, font);
    // x is clamped to -maxSide, y and the width to maxSide, and the negative height to 0. The code
    // below must carry the same clamped values, not those of the element.
    QCOMPARE(text.geometry(), QRect(-Canvas::maxSide, Canvas::maxSide, Canvas::maxSide, 0));
    QVERIFY(code.contains(QStringLiteral("%1,%2,%3,0,").arg(-Canvas::maxSide).arg(Canvas::maxSide).arg(Canvas::maxSide)));
    // The widget keeps the alpha 80, although the generated RGB888 value has no place for it.
    QCOMPARE(text.getBackgroundColor(), QColor::fromRgba(0x80112233));
    QCOMPARE(text.getFontColor(), QColor::fromRgba(0xff000000));
    QVERIFY(text.getIsEnable());
    // An alignment of 9 is out of range and comes out as centre.
    QVERIFY(code.contains(",kvAlignHCenter,"));
    QCOMPARE(text.text(), shown);

    kvDateTime clock(canvas);
    clock.generateCode(elementOf(widgetXml("DateTime 0", 6, "<dateTimeFormat>hh</dateTimeFormat>"
                                                            "<isTransparent>0</isTransparent>")),
                       used, font);
    QCOMPARE(clock.getDateTimeFormat(), QStringLiteral("hh"));
    QVERIFY(!clock.getIsTransparent());

    // No file none.png exists in the images folder, so the path is stored without the picture
    // being looked for.
    canvas->generateCode(elementOf("<widgetParent objectName=\"background\"><backgroundType>1</backgroundType>"
                                   "<backgroundImagePath>./images/none.png</backgroundImagePath></widgetParent>"));
    QCOMPARE(canvas->getBackgroundType(), 1);
    QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/none.png"));
}

// The expected column holds the telling part of the code only; the test checks the rest of each
// line against the shapes.
void tst_sourcegenerators::hostileElementsKeepCallShape_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");
    // Unescaped, this text would close the string and the call and add a call of its own. Escaping
    // it for XML makes sure the parser hands the generator exactly these characters.
    const QString injected = QStringLiteral("\");f();//");
    QTest::newRow("injected text") << widgetXml("StaticText 0", 2, arial9.arg(injected.toHtmlEscaped()))
                                   << "(uint8_t *)\"\\\");f();//\",";
    // The quote is escaped and the lone backslash doubled, while the pair of backslash and n stays
    // a line break. The last backslash must be doubled as well, or it would escape the closing
    // quote.
    QTest::newRow("quote, lone backslash, stored line break")
        << widgetXml("Number 0", 5, arial9.arg("a\"b\\c\\nd\\")) << "(uint8_t *)\"a\\\"b\\\\c\\nd\\\\\",";
    // Control characters become octal escapes of exactly three digits, tab as 011 and carriage
    // return as 015. C reads at most three, so a digit that follows in the text cannot join the
    // escape.
    QTest::newRow("raw line break and control characters")
        << widgetXml("StaticText 0", 2, arial9.arg("a\nb&#9;c&#13;")) << "(uint8_t *)\"a\\nb\\011c\\015\",";
    // Two question marks and a slash would be read as a backslash by a compiler with trigraphs on.
    // The escaped second question mark breaks the sequence up; the literals here are written that
    // way for the same reason.
    QTest::newRow("trigraph") << widgetXml("StaticText 0", 2, arial9.arg("?\?/?\?="))
                              << "(uint8_t *)\"?\\?/?\\?=\",";
    QTest::newRow("injected format")
        << widgetXml("DateTime 0", 6, "<dateTimeFormat>hh\");x(\"\\</dateTimeFormat>")
        << "(uint8_t *)\"hh\\\");x(\\\"\\\\\",";
    // In a");x(1 the three characters after the a turn into three underscores. The parent's two
    // dots and slash do the same, and with the underscore of the prefix that makes four.
    QTest::newRow("object and parent names")
        << widgetXml("a\");x(1", 2, arial9.arg("t"), "../bg 2") << "(ID_A___X_1,ID____BG_2,";
    // The two Chinese characters and the blank give one underscore each, counted by character and
    // not by byte.
    QTest::newRow("non-ASCII name") << widgetXml("文本 1", 5, QString()) << "(ID____1,ID_BACKGROUND,";
    QTest::newRow("picture name with brackets")
        << widgetXml("Image 0", 4, "<imagePath>./images/logo (1).png</imagePath>") << ",IMAGE_LOGO__1__PNG_ADDR,";
    // Only the part after the last slash goes into the name, so the folders leave no trace and
    // pass"wd;x becomes PASS_WD_X.
    QTest::newRow("picture path outside the theme")
        << widgetXml("Image 0", 4, "<imagePath>../../etc/pass\"wd;x</imagePath>") << ",IMAGE_PASS_WD_X_ADDR,";
    QTest::newRow("background name")
        << QStringLiteral("<widgetParent objectName=\"back-ground &quot;x\"><backgroundType>1</backgroundType>"
                          "<backgroundImagePath>./images/a b.c.bmp</backgroundImagePath></widgetParent>")
        << "(ID_BACK_GROUND__X,KV_MONITOR_WIDTH,KV_MONITOR_HEIGHT,false,0,IMAGE_A_B_C_BMP_ADDR);";
    // Only the prefix is expected here; the shape check demands that word characters alone follow
    // it up to the comma.
    QTest::newRow("hostile font family") << widgetXml("StaticText 0", 2,
                                                      "<font><fontName>x\");y(//</fontName></font>")
                                         << ",FONT_LIB_C_";
    // The percentage does not fit an int and ends as 0. The alignment and font size beside it are
    // out of range too and must not disturb the call.
    QTest::newRow("numbers out of range")
        << widgetXml("ProgressBar 0", 3, "<defaultPercent>-99999999999</defaultPercent><hAlign>-1</hAlign>"
                                         "<font><fontSize>99999</fontSize></font>")
        << "nProgressBarSetPercent(ID_PROGRESSBAR_0,0);";
}

void tst_sourcegenerators::hostileElementsKeepCallShape()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);
    const QString code = generate(xml);
    // The two checks complete each other: this one shows the value was converted as expected, the
    // next that nothing else on any line leaves the allowed form.
    QVERIFY2(code.contains(expected), qPrintable(code));
    QVERIFY2(badLines(code).isEmpty(), qPrintable(badLines(code).join('\n')));
}

// The joined source of a theme with hostile names and texts, and the font
// libraries of the fonts it uses (a family beginning with a digit and a
// font sized in pixels among them), compile in both variants.
void tst_sourcegenerators::themeSourceCompiles()
{
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (compiler.isEmpty())
        QSKIP("no C compiler");
    const QString digitFamily = QStringLiteral("3ejaVu Sans");
    // The renamed family starts with a digit, which a C identifier may not. The generated name
    // therefore has an extra underscore, as in FONT_LIB_C__3EJAVU_SANS_11.
    const int fontId = addRenamedDejaVu(digitFamily);
    if (fontId < 0)
        QSKIP("fonts-dejavu-core is not installed");
    QTemporaryDir out;
    // The two variants of a font use the same file names, so the second one goes into a folder of
    // its own.
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("blob")));
    const QFont dejaVu9(QStringLiteral("DejaVu Sans"), 9);
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // A font sized in pixels has no point size, so its library name carries 15PX instead of a
    // point number.
    pixels.setPixelSize(15);
    // Each element is paired with the font its generator starts from, which stays in force for
    // whatever the element leaves out.
    const QList<QPair<QString, QFont>> elements {
        { "<widgetParent objectName=\"background\" type=\"1\"><backgroundType>1</backgroundType>"
          "<backgroundImagePath>./images/bg 1.png</backgroundImagePath></widgetParent>", dejaVu9 },
        { widgetXml("StaticText 0", 2, geometry(1, 2, 3, 4) + arial9.arg("&quot;);f();// ?\?/ \\ \\n &#9;")),
          dejaVu9 },
        { widgetXml("Number-1 \"x\"", 5, "<font><fontName>DejaVu Sans</fontName><fontSize>12</fontSize>"
                                        "<text>文本 42</text></font>", "back\"ground"), dejaVu9 },
        { widgetXml("DateTime 0", 6, "<dateTimeFormat>yyyy\\nhh\"?\?=</dateTimeFormat>" + arial9.arg("2022")),
          dejaVu9 },
        { widgetXml("ProgressBar 0", 3, geometry(0, 0, 10, 10) + "<font><fontName>x\");y(</fontName></font>"),
          dejaVu9 },
        { widgetXml("Image 0", 4, "<imagePath>./images/logo (1).png</imagePath>"), dejaVu9 },
        { widgetXml("Image 1", 4, QString()), dejaVu9 },
        { widgetXml("StaticText 1", 2, "<font><fontName>" + digitFamily + "</fontName><fontSize>11</fontSize>"
                                       "<text>3D</text></font>"), dejaVu9 },
        // no size in the element: the font stays sized in pixels
        { widgetXml("StaticText 2", 2, "<font><text>px</text></font>"), pixels },
    };
    QList<FontChars> fonts;
    QString code;
    for (const auto &element : elements) {
        QString used;
        // A copy, because the generator changes the font to the one the element really uses, and
        // that one must go to collectFontChars.
        QFont font = element.second;
        code += generate(element.first, &used, &font);
        // The background and the images show no text, so counting their untouched starting font
        // would ask for a library nobody needs.
        if (!element.first.startsWith("<widgetParent") && !element.first.contains("type=\"4\""))
            collectFontChars(fonts, used, font);
    }
    QVERIFY2(badLines(code).isEmpty(), qPrintable(badLines(code).join('\n')));
    QVERIFY2(code.contains(",FONT_LIB_C__3EJAVU_SANS_11,"), qPrintable(code));
    QVERIFY2(code.contains(",FONT_LIB_C_DEJAVU_SANS_15PX,"), qPrintable(code));

    FontMaker maker;
    QStringList sources;
    // Connected before any font is made, so that no path is missed. Only the .c files are kept, as
    // the headers are compiled through the sources that include them.
    QObject::connect(&maker, &FontMaker::emitNewFilePath, [&](const QString &path) {
        if (path.endsWith(".c"))
            sources << path;
    });
    QString theme = QStringLiteral("#include \"KV_General.h\"\n");
    for (const FontChars &entry : qAsConst(fonts)) {
        maker.makeFontSource(entry.font, entry.chars, out.path(), 1);
        maker.makeFontSourceWithBlob(entry.font, entry.chars, out.filePath(QStringLiteral("blob")), 2);
        // One name ties everything together: the header to include, the _Lib object and, in upper
        // case, the FONT_LIB_C_ macro that the generated calls use.
        const QString name = fontFileName(entry.font);
        theme += QStringLiteral("#include \"%1.h\"\n#define FONT_LIB_C_%2 (&%1_Lib)\n").arg(name, name.toUpper());
    }
    QFontDatabase::removeApplicationFont(fontId);
    // Every font must have reported one source for each of the two variants.
    QCOMPARE(sources.size(), 2 * fonts.size());
    theme += identifierEnum(code) + QStringLiteral("void createTheme(void)\n{\n") + code + QStringLiteral("}\n");
    // The guard is needed because theme.c and the font headers may pull in the same stub within
    // one compilation.
    const QByteArray stubText = ("#ifndef KV_GENERAL_H\n#define KV_GENERAL_H\n" + toolkitStub() + "#endif\n").toUtf8();
    // A quoted include is looked up beside the including file first, so both folders need their
    // own copy. Each file is flushed and closed when its QFile goes out of scope at the end of the
    // round.
    for (const QString &folder : { out.path(), out.filePath(QStringLiteral("blob")) }) {
        QFile stub(folder + QStringLiteral("/KV_General.h"));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write(stubText);
    }
    QFile source(out.filePath("theme.c"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(theme.toUtf8());
    // Closed by hand because the compiler reads it further down, while the QFile still exists and
    // might hold back buffered text.
    source.close();
    sources << source.fileName();
    // Checking the files one at a time first lets a failure name the file at fault, before the
    // whole program is linked.
    for (const QString &path : qAsConst(sources)) {
        const QString errors = syntaxErrors(compiler, path);
        QVERIFY2(errors.isEmpty(), qPrintable(path + ": " + errors));
    }

    // the theme finds every library it names, in both variants
    QFile toolkit(out.filePath("toolkit.c"));
    QVERIFY(toolkit.open(QIODevice::WriteOnly));
    toolkit.write(toolkitDefinitions().toUtf8());
    toolkit.close();
    for (const QString &folder : { out.path(), out.filePath(QStringLiteral("blob")) }) {
        QStringList program { source.fileName(), toolkit.fileName() };
        for (const QString &path : qAsConst(sources)) {
            // Takes just the font sources of this variant. theme.c lies in the first folder and is
            // in the program already, so without the second condition it would be linked twice
            // there.
            if (QFileInfo(path).path() == folder && path != source.fileName())
                program << path;
        }
        // The two fixed files and one source per font: a library that landed in the wrong folder
        // shows here.
        QCOMPARE(program.size(), 2 + fonts.size());
        // theme.c finds the headers beside itself in both rounds, so linking it with the blob
        // sources also proves that both variants define the same objects.
        const QString errors = buildErrors(compiler, program, out.filePath(QStringLiteral("theme")));
        QVERIFY2(errors.isEmpty(), qPrintable(folder + ": " + errors));
    }
}

QTEST_MAIN(tst_sourcegenerators)
#include "tst_sourcegenerators.moc"
