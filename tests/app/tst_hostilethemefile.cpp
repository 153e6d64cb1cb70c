#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

#include "app/device/themesensorlist.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/themepreview.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "colourtheme.h"
#include "editor/designer.h"
#include "fifofeeder.h"
#include "hidsim.h"
#include "lockentry.h"
#include "permissionshold.h"
#include "themenodes.h"
#include "widgets/startuppicconfig.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "workingfolder.h"

namespace {

const QRgb themeColour = qRgb(0, 120, 240);

// A theme of one canvas colour and one number widget naming a reading.
QByteArray colourTheme()
{
    return themeText(canvasXml(0, QString::number(themeColour, 16))
                     + widgetXml(5, 7, "<sensor><fastSensor>0</fastSensor><sensorName>d</sensorName></sensor>"));
}

// What one reader made of a theme file.
struct Outcome
{
    bool took = false;
    QString message; // the refusal it showed; empty when none
};

} // namespace

// Theme files that are no regular file, or too many nodes to parse,
// through every reader of a theme file: none may block, take a FIFO's
// contents or read a device.
class tst_hostilethemefile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyReader_data();
    void everyReader();
    void startupSettingsFifo();
    void startupSettingsLock_data();
    void startupSettingsLock();
    void startupSettingsSize_data();
    void startupSettingsSize();
    void buildPictureNoRegularFile_data();
    void buildPictureNoRegularFile();

private:
    // Puts a theme file of that kind at path: "regular", "fifo" (holding a
    // theme), "folder", "device" (a link to /dev/zero), "link" (to a
    // regular theme file elsewhere), "unreadable" (a theme file of mode
    // 000, under a PermissionsHold), "node budget" (a theme of exactly
    // maxThemeNodes nodes), "elements past" or "attributes past" (one node
    // more).
    void makeThemeFile(const QString &kind, const QString &path);
    QString programFolder() const { return QCoreApplication::applicationDirPath(); }
    static QString statusOf(MainWindow &window)
    {
        return window.findChild<QLabel *>("label_msg")->toolTip();
    }

    WorkingFolder *dir = nullptr;
    FifoFeeder *feeder = nullptr;
};

void tst_hostilethemefile::init()
{
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
}

void tst_hostilethemefile::cleanup()
{
    delete feeder;
    feeder = nullptr;
    delete dir;
    dir = nullptr;
    QDir(programFolder() + "/theme_f").removeRecursively();
}

void tst_hostilethemefile::cleanupTestCase()
{
    QFile::remove(themeImagePath());
}

void tst_hostilethemefile::makeThemeFile(const QString &kind, const QString &path)
{
    delete feeder;
    feeder = nullptr;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile::remove(path);
    QDir(path).removeRecursively();
    QByteArray bytes = colourTheme();
    if (kind == "regular") {
        QVERIFY(writeCipherFile(path, bytes));
    } else if (kind == "fifo") {
        cryptByteArray(bytes);
        feeder = new FifoFeeder(path, bytes);
        QVERIFY(feeder->valid());
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "device") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "link") {
        const QString target = dir->filePath("elsewhere/" + QFileInfo(path).fileName());
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(writeCipherFile(target, bytes));
        QVERIFY(QFile::link(target, path));
    } else if (kind == "unreadable") {
        QVERIFY(writeCipherFile(path, bytes));
        QVERIFY(PermissionsHold::closes(path));
    } else if (kind == "node budget") {
        bytes = paddedToNodes(bytes, maxThemeNodes, false);
        QVERIFY(writeCipherFile(path, bytes));
    } else if (kind.endsWith(" past")) {
        bytes = paddedToNodes(bytes, maxThemeNodes + 1, kind == "attributes past");
        QVERIFY(writeCipherFile(path, bytes));
    }
}

void tst_hostilethemefile::everyReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("shownInList");
    QTest::newRow("FIFO holding a theme") << "fifo" << false << false;
    QTest::newRow("folder") << "folder" << false << false;
    QTest::newRow("link to /dev/zero") << "device" << false << false;
    // a link to a regular file is a regular file to its user
    QTest::newRow("link to a theme file") << "link" << true << true;
    // listed, as its mode may change; refused when chosen
    QTest::newRow("file closed by its mode") << "unreadable" << false << true;
    // a regular file too; its nodes are counted when it is read
    QTest::newRow("theme of exactly the node budget") << "node budget" << true << true;
    QTest::newRow("elements past the node budget") << "elements past" << false << true;
    QTest::newRow("attributes past the node budget") << "attributes past" << false << true;
}

void tst_hostilethemefile::everyReader()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    QFETCH(bool, shownInList);
    sensorList.clear();
    std::unique_ptr<PermissionsHold> hold;
    if (kind == "unreadable") {
        hold = std::make_unique<PermissionsHold>();
        QFile probe(dir->filePath("probe"));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        probe.close();
        if (!PermissionsHold::closes(probe.fileName()))
            QSKIP("file modes do not keep this process from reading");
    }

    const QString file = dir->filePath("theme_t/t.ui");
    const QString cannotRead = "Cannot read the theme file: ";
    // reader: its outcome on the theme file at path, and the refusal expected
    struct Reader
    {
        const char *name;
        std::function<Outcome(const QString &)> read;
        QString refusal;
    };
    const QList<Reader> readers{
        {"theme file read",
         [](const QString &path) {
             QDomDocument doc;
             return Outcome{readThemeDocument(path, doc), QString()};
         },
         QString()},
        {"preview",
         [](const QString &path) { return Outcome{!themePreviewPicture(path).isNull(), QString()}; }, QString()},
        {"theme sensor list",
         [](const QString &path) { return Outcome{readThemeSensorList(path).size() == 1, QString()}; }, QString()},
        {"editor open",
         [](const QString &path) {
             Designer designer;
             QSignalSpy status(&designer, SIGNAL(emitSetStatusBar(QString,int)));
             const bool opened = designer.slotOpenFile(path);
             return Outcome{opened, status.isEmpty() ? QString() : status.last().first().toString()};
         },
         cannotRead},
        {"image build",
         [](const QString &path) {
             const ThemeBuildResult result = buildThemeImage(path, themeImagePath());
             return Outcome{result.ok, result.message};
         },
         cannotRead},
        {"monitor start",
         [](const QString &path) {
             writeUiPath(path);
             MainWindow window;
             return Outcome{previewCentre(&window) == QColor(themeColour), statusOf(window)};
         },
         cannotRead},
    };
    QStringList wrong;
    for (const Reader &reader : readers) {
        makeThemeFile(kind, file);
        if (QTest::currentTestFailed())
            return;
        const Outcome outcome = reader.read(file);
        if (feeder && feeder->wasOpened())
            wrong << QString(reader.name) + ": opened the FIFO";
        if (outcome.took != taken)
            wrong << QString(reader.name) + (outcome.took ? ": took it" : ": refused it");
        if (!taken && !reader.refusal.isEmpty() && outcome.message != reader.refusal + file)
            wrong << QString(reader.name) + ": said \"" + outcome.message + "\"";
    }

    // The theme list: a theme file that is no regular file is not listed,
    // as the list offers themes that can be shown. One that becomes such a
    // file after the list was made is refused when chosen.
    const QString listed = programFolder() + "/theme_f/f.ui";
    makeThemeFile("regular", listed);
    writeUiPath(QString());
    if (QTest::currentTestFailed())
        return;
    {
        MainWindow window;
        auto *list = window.findChild<QComboBox *>("comboBox_defaultThemes");
        const int entry = list->findText("f");
        QVERIFY(entry > 0);
        makeThemeFile(kind, listed);
        if (QTest::currentTestFailed())
            return;
        list->setCurrentIndex(entry);
        const bool took = previewCentre(&window) == QColor(themeColour);
        if (feeder && feeder->wasOpened())
            wrong << "theme list selection: opened the FIFO";
        if (took != taken)
            wrong << QString("theme list selection") + (took ? ": took it" : ": refused it");
        if (!taken && statusOf(window) != cannotRead + listed)
            wrong << "theme list selection: said \"" + statusOf(window) + "\"";
    }
    {
        MainWindow window;
        const bool shown = window.findChild<QComboBox *>("comboBox_defaultThemes")->findText("f") > 0;
        if (feeder && feeder->wasOpened())
            wrong << "theme list: opened the FIFO";
        if (shown != shownInList)
            wrong << QString("theme list: ") + (shown ? "listed it" : "left it out");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

// The theme folder's settings file, read by the build and the editor, is
// taken only as a regular file too: a FIFO reads as no settings.
void tst_hostilethemefile::startupSettingsFifo()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    // empty: a reader that opens it would wait for bytes
    FifoFeeder config(theme.folder + "/config.ini", QByteArray());
    QVERIFY(config.valid());

    const ThemeBuildResult result = compileTheme(theme.themePath);
    QVERIFY(!config.wasOpened());
    QVERIFY(result.ok);
    // no startup record: the background comes first and alone
    QCOMPARE(uchar(imageRecord(result.image, 1).at(0)), uchar(0x81));
    QCOMPARE(uchar(imageRecord(result.image, 2).at(0)), uchar(0));
    QString path = "unset";
    uint16_t totalMs = 1;
    uint16_t delayMs = 1;
    QColor colour = Qt::red;
    readStartupPicConfig(theme.folder, path, totalMs, delayMs, colour);
    QCOMPARE(path, QString());
    QCOMPARE(totalMs, uint16_t(0));
    QCOMPARE(delayMs, uint16_t(0));
    QCOMPARE(colour, QColor(Qt::black));
    QVERIFY(!config.wasOpened());
    QVERIFY(!writeStartupPicConfig(theme.folder, "./images/s.png", 100, 10, Qt::red));
    QVERIFY(!config.wasOpened());
    // the FIFO is still there, not replaced by a written file
    struct stat status;
    QCOMPARE(::lstat(QFile::encodeName(theme.folder + "/config.ini").constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void tst_hostilethemefile::startupSettingsLock_data()
{
    addLockEntryRows();
}

// The write of the startup settings waits for the lock beside the theme's
// settings file: one that is no regular file refuses it at once, with
// nothing opened.
void tst_hostilethemefile::startupSettingsLock()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    ThemeFixture theme;
    LockEntry lock(kind, theme.folder + "/config.ini.lock");
    QVERIFY(lock.valid());
    bool result = false;
    {
        const LockWatchdog watchdog(lock.waitingPoint());
        result = writeStartupPicConfig(theme.folder, "./images/s.png", 100, 10, Qt::red);
        QVERIFY2(!watchdog.fired(), "the write waited for the lock");
    }
    QCOMPARE(result, written);
    QCOMPARE(QFile::exists(theme.folder + "/config.ini"), written);
    QVERIFY(!lock.fifoOpened());
}

void tst_hostilethemefile::startupSettingsSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("used");
    QTest::newRow("64 KiB") << 64 * 1024 << true;
    QTest::newRow("one byte more") << 64 * 1024 + 1 << false;
}

// A settings file larger than the group could ever be is neither read nor
// written.
void tst_hostilethemefile::startupSettingsSize()
{
    QFETCH(int, size);
    QFETCH(bool, used);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    QByteArray text = "[StartupPic]\npath=./images/s.png\ntotalMs=100\ndelayMs=10\n";
    text += QByteArray(size - text.size(), '\n');
    const QString config = theme.folder + "/config.ini";
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), qint64(size));
    }
    QString path;
    uint16_t totalMs = 0;
    uint16_t delayMs = 0;
    QColor colour;
    readStartupPicConfig(theme.folder, path, totalMs, delayMs, colour);
    QCOMPARE(path, used ? QString("./images/s.png") : QString());
    QCOMPARE(totalMs, uint16_t(used ? 100 : 0));
    QCOMPARE(writeStartupPicConfig(theme.folder, "./images/t.png", 200, 20, Qt::red), used);
    if (!used) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }
}

void tst_hostilethemefile::buildPictureNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO holding a picture") << "fifo";
    QTest::newRow("folder") << "folder";
}

// A picture of the theme that is there but no regular file is left out of
// the build as one that cannot be read, not as one that is missing.
void tst_hostilethemefile::buildPictureNoRegularFile()
{
    QFETCH(QString, kind);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(1, "./images/p.bmp")));
    const QString file = theme.folder + "/images/p.bmp";
    std::unique_ptr<FifoFeeder> fifo;
    if (kind == "fifo") {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer bytes;
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        QVERIFY(picture.save(&bytes, "BMP"));
        fifo = std::make_unique<FifoFeeder>(file, bytes.data());
        QVERIFY(fifo->valid());
    } else {
        QVERIFY(QDir().mkpath(file));
    }
    const ThemeBuildResult result = compileTheme(theme.themePath);
    QVERIFY(result.ok);
    QCOMPARE(result.warnings, QStringList{"The picture ./images/p.bmp cannot be read and was left out."});
    if (fifo)
        QVERIFY(!fifo->wasOpened());
}

QTEST_MAIN(tst_hostilethemefile)
#include "tst_hostilethemefile.moc"
