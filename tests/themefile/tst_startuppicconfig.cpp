/*
 * Checks the pair of functions that keep the start-up picture's path, times and background colour
 * in the StartupPic group of a theme folder's config.ini. Some tests write through
 * writeStartupPicConfig and look at the result with a plain QSettings; others store raw texts
 * first and read them through readStartupPicConfig. The last test puts a link in place of the
 * file. A QSettings that stores values is kept in a block of its own, because its destructor
 * writes them to disk before the functions under test open the file.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/startuppicconfig.h"

class tst_startuppicconfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void roundTrip();
    void storedValues_data();
    void storedValues();
    void rewriteKeepsOtherGroups();
    void linkedFile_data();
    void linkedFile();

private:
    // Set by init and freed by cleanup around each data row, so stored values cannot reach the
    // next row.
    QTemporaryDir *dir = nullptr;
    QString ini() const { return dir->filePath("config.ini"); }
};

void tst_startuppicconfig::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
}

void tst_startuppicconfig::cleanup()
{
    delete dir;
    dir = nullptr;
}

void tst_startuppicconfig::defaults()
{
    // The four outputs start with values that differ from the defaults, so one left untouched by
    // the read would be noticed.
    QString path = "x";
    uint16_t total = 1;
    uint16_t delay = 1;
    QColor color(Qt::red);
    readStartupPicConfig(dir->path(), path, total, delay, color);
    QCOMPARE(path, QString());
    QCOMPARE(total, uint16_t(0));
    QCOMPARE(delay, uint16_t(0));
    QCOMPARE(color, QColor(0, 0, 0, 255));
    // A theme folder that does not exist is read like one without a config.ini.
    readStartupPicConfig(dir->path() + "/missing", path, total, delay, color);
    QCOMPARE(path, QString());
}

void tst_startuppicconfig::roundTrip()
{
    writeStartupPicConfig(dir->path(), "./images/logo.bmp", 3000, 100, QColor(30, 144, 255, 128));
    QSettings raw(ini(), QSettings::IniFormat);
    // The colour is stored as hexadecimal alpha, red, green, blue: 30, 144, 255 give 1e, 90, ff.
    // The alpha of 128 is not kept; the field says ff.
    QCOMPARE(raw.value("StartupPic/bgColor").toString(), QString("ff1e90ff"));
    QString path;
    uint16_t total = 0;
    uint16_t delay = 0;
    QColor color;
    readStartupPicConfig(dir->path(), path, total, delay, color);
    QCOMPARE(path, QString("./images/logo.bmp"));
    QCOMPARE(total, uint16_t(3000));
    QCOMPARE(delay, uint16_t(100));
    QCOMPARE(color, QColor(30, 144, 255));
}

void tst_startuppicconfig::storedValues_data()
{
    // The stored numbers are texts, so a row can hold values that fit no integer type or are no
    // numbers at all.
    QTest::addColumn<QString>("totalMs");
    QTest::addColumn<QString>("delayMs");
    QTest::addColumn<QString>("bgColor");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QColor>("color");
    QTest::newRow("six digits") << "10" << "5" << "ff0000" << 10 << 5 << QColor(255, 0, 0);
    // The alpha digits in the file are ignored: 00 would mean fully transparent, yet the colour is
    // read opaque.
    QTest::newRow("alpha 00 read opaque") << "10" << "5" << "00ff0000" << 10 << 5 << QColor(255, 0, 0);
    // A text that does not parse gives black, again opaque.
    QTest::newRow("not hexadecimal") << "10" << "5" << "red" << 10 << 5 << QColor(0, 0, 0);
    // numbers past 16 bits are held to the largest
    QTest::newRow("largest 16-bit number") << "65535" << "65535" << "ff000000" << 65535 << 65535 << QColor(0, 0, 0);
    QTest::newRow("one past it") << "65536" << "65536" << "ff000000" << 65535 << 65535 << QColor(0, 0, 0);
    // Cut to 16 bits, 70000 would become 4464 and 131077 would become 5: plausible but wrong
    // times. The limit has to be applied before the narrowing.
    QTest::newRow("far past it") << "70000" << "131077" << "ff000000" << 65535 << 65535 << QColor(0, 0, 0);
    // The same trap one size up: cut to 32 bits, these would be 1 and 0.
    QTest::newRow("past 32 bits") << "4294967297" << "4294967296" << "ff000000" << 65535 << 65535 << QColor(0, 0, 0);
    // A negative number counts as 0; converted straight to unsigned it would have become 65535.
    QTest::newRow("not a number") << "many" << "-1" << "ff000000" << 0 << 0 << QColor(0, 0, 0);
}

void tst_startuppicconfig::storedValues()
{
    QFETCH(QString, totalMs);
    QFETCH(QString, delayMs);
    QFETCH(QString, bgColor);
    QFETCH(int, total);
    QFETCH(int, delay);
    QFETCH(QColor, color);
    {
        QSettings raw(ini(), QSettings::IniFormat);
        raw.setValue("StartupPic/totalMs", totalMs);
        raw.setValue("StartupPic/delayMs", delayMs);
        raw.setValue("StartupPic/bgColor", bgColor);
    }
    QString path;
    uint16_t readTotal = 0;
    uint16_t readDelay = 0;
    QColor readColor;
    readStartupPicConfig(dir->path(), path, readTotal, readDelay, readColor);
    QCOMPARE(int(readTotal), total);
    QCOMPARE(int(readDelay), delay);
    QCOMPARE(readColor, color);
}

void tst_startuppicconfig::rewriteKeepsOtherGroups()
{
    {
        QSettings raw(ini(), QSettings::IniFormat);
        raw.setValue("Other/key", "kept");
    }
    writeStartupPicConfig(dir->path(), "./images/a.png", 1, 2, Qt::blue);
    // The second write has to replace the values of the first inside the group and leave the
    // foreign group alone.
    writeStartupPicConfig(dir->path(), "./images/b.png", 3, 4, Qt::green);
    QSettings raw(ini(), QSettings::IniFormat);
    QCOMPARE(raw.childGroups(), QStringList({"Other", "StartupPic"}));
    QCOMPARE(raw.value("Other/key").toString(), QString("kept"));
    QCOMPARE(raw.value("StartupPic/path").toString(), QString("./images/b.png"));
    QCOMPARE(raw.value("StartupPic/delayMs").toInt(), 4);
}

void tst_startuppicconfig::linkedFile_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    // "exists" says whether the link's target is created, "used" whether reading and writing may
    // go through the link.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("used");
    QTest::newRow("link out of the theme") << "outside.ini" << true << false;
    QTest::newRow("dangling link out of the theme") << "none.ini" << false << false;
    QTest::newRow("link to a file of the theme") << "theme_t/own.ini" << true << true;
}

// A config.ini that is a link leading out of the theme is neither read nor
// written through; one leading to a file of the theme is that file.
void tst_startuppicconfig::linkedFile()
{
    QFETCH(QString, target);
    QFETCH(bool, exists);
    QFETCH(bool, used);
    const QString theme = dir->filePath("theme_t");
    QVERIFY(QDir().mkpath(theme));
    const QString targetFile = dir->filePath(target);
    // QSettings does not keep comment lines when it rewrites a file, so comparing the bytes
    // reveals even a rewrite that stores the same values.
    const QByteArray userData = "; user data\n[StartupPic]\npath=./images/old.png\n";
    if (exists) {
        QFile file(targetFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(userData), qint64(userData.size()));
    }
    // Made for each row; where the target was not created, the link dangles.
    QVERIFY(QFile::link(targetFile, theme + "/config.ini"));

    QString path = "x";
    uint16_t total = 1;
    uint16_t delay = 1;
    QColor color;
    readStartupPicConfig(theme, path, total, delay, color);
    QCOMPARE(path, used ? QString("./images/old.png") : QString());
    // The return value has to tell the caller that nothing was stored when the link leads out of
    // the theme.
    QCOMPARE(writeStartupPicConfig(theme, "./images/new.png", 3, 4, Qt::blue), used);
    // The link must still be a link: a write that replaced it with a new file would cut the theme
    // off from the file it points to.
    QVERIFY(QFileInfo(theme + "/config.ini").isSymLink());
    QFile file(targetFile);
    // For the dangling link this shows that the write did not create its target outside the theme.
    QCOMPARE(file.exists(), exists);
    if (exists) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A permitted link passes the new path on to its target; otherwise the target keeps its
        // bytes exactly.
        QVERIFY2(used ? bytes.contains("new.png") : bytes == userData, bytes.constData());
    }
}

QTEST_GUILESS_MAIN(tst_startuppicconfig)
#include "tst_startuppicconfig.moc"
