/*
 * Checks pictures in the Qt resources from three sides: the paths found in the form files, a fixed
 * table of paths, and a walk over the resource tree. The tests share no state, so each can run
 * alone.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

// The embedded pictures: everything the forms and the code name is there,
// loads, and has the size its name carries.
class tst_artwork : public QObject
{
    Q_OBJECT

private slots:
    void formPicturesExist();
    // Qt Test calls the slot with the _data suffix first, then runs namedPictures once for each
    // row it added.
    void namedPictures_data();
    void namedPictures();
    void sizesInNames();
};

void tst_artwork::formPicturesExist()
{
    QDir forms(ORVANE_SOURCE_DIR "/forms");
    const QStringList uiFiles = forms.entryList({"*.ui"}, QDir::Files);
    QVERIFY(!uiFiles.isEmpty());
    // Matches a resource path right after "url(" or an opening tag, so "<pixmap>:/a.png</pixmap>"
    // captures ":/a.png". An iconset tag followed by a nested tag is passed over, and the nested
    // normaloff tag matches instead.
    const QRegularExpression url(R"((?:url\(|<(?:normaloff|normalon|iconset|pixmap)[^>]*>)(:[^)<]+))");
    int seen = 0;
    for (const QString &name : uiFiles) {
        QFile file(forms.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        auto it = url.globalMatch(text);
        while (it.hasNext()) {
            const QString path = it.next().captured(1).trimmed();
            // A failed check leaves the function, so only the first missing picture is reported,
            // with its form.
            QVERIFY2(!QImage(path).isNull(), qPrintable(name + ": " + path));
            ++seen;
        }
    }
    // Without this the test would pass unnoticed if the pattern stopped matching anything.
    QVERIFY(seen > 0);
}

void tst_artwork::namedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tray") << "://images/kvkit.png" << QSize();
    QTest::newRow("dialog title") << ":/images/setting/topMoveBg.png" << QSize();
    QTest::newRow("main background") << ":/images/main/mainBg.jpg" << QSize(1024, 768);
    QTest::newRow("preview frame") << ":/images/main/frame.png" << QSize(480, 480);
    QTest::newRow("editor background") << ":/images/designer/designerBg.jpg" << QSize(1024, 700);
    for (const char *kind : {"plaintextedit", "lcdnumber", "insertimage", "progress", "datetimeedit"})
        QTest::newRow(kind) << QString("://images/designer/%1.png").arg(kind) << QSize();
    for (const char *name : {"tree on", "tree off", "align top", "align bottom", "align left", "align right"})
        QTest::newRow(name) << QString(":/images/DIY/%1.png").arg(name) << QSize();
    // No size is given here because sizesInNames compares these pictures with the digits in their
    // names.
    for (const char *name : {"selectHover_273_42_90x93.png", "downloadRelease_595_42_90x93.bmp",
                             "cutPress_273_42_90x93.png", "buttomRelease_495_66_22x22.bmp"})
        QTest::newRow(name) << QString(":/images/designer/%1").arg(name) << QSize();
    const struct {
        const char *name;
        int size;
    } cursors[] = {{"arrow", 25},     {"uparrow", 25},   {"cross", 25},     {"wait", 25},      {"ibeam", 25},
                   {"sizev", 25},     {"sizeh", 25},     {"sizef", 25},     {"sizeb", 25},     {"sizeall", 25},
                   {"vsplit", 25},    {"hsplit", 25},    {"hand", 25},      {"forbidden", 25}, {"openhand", 16},
                   {"closedhand", 16}, {"whatsthis", 32}, {"busy", 32}};
    // The row {"busy", 32} becomes cursor-busy.png with an expected size of 32 x 32.
    for (const auto &c : cursors)
        QTest::newRow(c.name) << QString(":/qtpropertybrowser/images/cursor-%1.png").arg(c.name)
                              << QSize(c.size, c.size);
}

void tst_artwork::namedPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // A default QSize is -1 x -1 and therefore invalid, which marks rows that only have to load.
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void tst_artwork::sizesInNames()
{
    // "downRelease_936_626_54x54.bmp": the picture is 54 x 54.
    const QRegularExpression sized(R"((\d+)x(\d+)\.\w+$)");
    QDirIterator it(":/images", QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const auto match = sized.match(path);
        if (!match.hasMatch())
            continue;
        // For "selectHover_273_42_90x93.png" this gives 90 x 93; 273 and 42 are ignored, as no x
        // joins them.
        const QSize expected(match.captured(1).toInt(), match.captured(2).toInt());
        // A picture that fails to load has size 0 x 0 and so fails here too.
        QCOMPARE(QImage(path).size(), expected);
        ++seen;
    }
    // The lower bound catches a walk that finds too few sized pictures to mean anything.
    QVERIFY(seen >= 40);
}

// QImage, unlike QPixmap, works without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_artwork)
#include "tst_artwork.moc"
