/*
 * Checks the settings and autostart functions of app/settings.h with QtTest: a test puts a file,
 * FIFO, link, lock or write fault in place, calls the read and write functions, then compares
 * their results and what is left on disk. Those functions take no path, so init() steers them
 * through process-wide state: the working directory for config.ini and XDG_CONFIG_HOME for the
 * autostart entry. Tests therefore have to run one after another within a process. The program
 * also serves as its own child: with ORVANE_AUTORUN_CHILD set, main() skips the tests, turns
 * autostart on and prints how it then reads.
 */
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "app/settings.h"
#include "fifofeeder.h"
#include "lockentry.h"
#include "writefaults.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so tests that care
// about the difference also check QFile::exists().
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE records the failure but returns from this helper alone; the
// calling test goes on. The file is closed on return, so the bytes are on hand for the next read.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The text settings by "group/key".
QString readText(const QString &key)
{
    // Reads all the listed settings on each call and then picks one. A key missing from the table
    // gives an empty string, just as an empty setting does, so a new data row needs its key listed
    // here.
    QString network, gpu, disk, audio;
    readDefaultDeviceNames(network, gpu, disk, audio);
    const QHash<QString, QString> texts = {{"setting/language", readLanguage()},
                                           {"targetUi/uiPath", readUiPath()},
                                           {"port/name", readPortName()},
                                           {"defaultDeviceName/gpuName", gpu}};
    return texts.value(key);
}

// Uses lstat, which does not follow links: a link to a FIFO gives false, and so does a missing
// path.
bool isFifo(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name without that ending, and init() and cleanup() surround every
// single row, so no row sees files left by another.
class tst_settings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsEveryKeyOfFixture();
    void defaultsWithoutFile();
    void roundTrips();
    void brightnessKeepsLowByte();
    void handEditedFile_data();
    void handEditedFile();
    void unchangedWritesLeaveFile();
    void unchangedWriteTakesNoLock_data();
    void unchangedWriteTakesNoLock();
    void fifoSettingsFile_data();
    void fifoSettingsFile();
    void lockNotUsable_data();
    void lockNotUsable();
    void settingsFileSize_data();
    void settingsFileSize();
    void failedWriteKeepsOldValues_data();
    void failedWriteKeepsOldValues();
    void autoRun();
    void autoRunOddProgramPath();
    void autoRunFifo_data();
    void autoRunFifo();
    void autoRunOff_data();
    void autoRunOff();
    void autoRunSize_data();
    void autoRunSize();

private:
    // Owned by the fixture: created in init(), deleted in cleanup() together with everything the
    // test put there.
    QTemporaryDir *dir = nullptr;
    QString oldCwd;
};

void tst_settings::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    // Autostart entries then land in xdg/autostart inside the temporary folder instead of the
    // user's own configuration. The variable stays set after the test, and the next init()
    // replaces it.
    qputenv("XDG_CONFIG_HOME", QByteArray(dir->path().toUtf8() + "/xdg"));
}

void tst_settings::cleanup()
{
    // Step out before the folder is deleted; otherwise the process would be left in a directory
    // that no longer exists, and the next init() would save that as oldCwd.
    QDir::setCurrent(oldCwd);
    delete dir;
    dir = nullptr;
}

void tst_settings::readsEveryKeyOfFixture()
{
    // The copy must be called config.ini in the working directory, because that is where the read
    // functions look. Working on a copy also keeps the fixture itself unchanged.
    QVERIFY(QFile::copy(QStringLiteral(ORVANE_TEST_DATA "/config.ini"), "config.ini"));
    QCOMPARE(readLanguage(), QString("English"));
    QCOMPARE(readBrightness(), 77);
    QCOMPARE(readUiPath(), QString("/themes/theme_demo/demo.ui"));
    QString net, gpu, disk, audio;
    readDefaultDeviceNames(net, gpu, disk, audio);
    QCOMPARE(QStringList({net, gpu, disk, audio}), QStringList({"eth0", "Radeon", "nvme0", "Speakers"}));
    QCOMPARE(readIsUart(), true);
    QCOMPARE(readPortName(), QString("/dev/ttyUSB0"));
    QCOMPARE(readBlTurnOffTime(), 12);
    QCOMPARE(readDisplayDir(), 2);
    QCOMPARE(readWeatherCity(), QStringList({"P", "C", "S"}));
}

void tst_settings::defaultsWithoutFile()
{
    QCOMPARE(readLanguage(), QString());
    QCOMPARE(readBrightness(), 0);
    QCOMPARE(readUiPath(), QString());
    QCOMPARE(readIsUart(), false);
    QCOMPARE(readPortName(), QString());
    QCOMPARE(readBlTurnOffTime(), 0);
    QCOMPARE(readDisplayDir(), 0);
    // Start from non-empty strings, so that the check below shows all four outputs were really
    // cleared and not just left alone.
    QString net = "x", gpu = "x", disk = "x", audio = "x";
    readDefaultDeviceNames(net, gpu, disk, audio);
    QCOMPARE(net + gpu + disk + audio, QString());
    // Reading must not create the settings file as a side effect.
    QVERIFY(!QFile::exists("config.ini"));
}

void tst_settings::roundTrips()
{
    writeLanguage(QStringLiteral("中文"));
    writeUiPath(QStringLiteral("/a b/主题/theme_天气/天气.ui"));
    writeDefaultDeviceNames("wlan0", "GPU 1", "sda", "HDA");
    writeIsUart(true);
    writePortName("/dev/pts/3");
    writeBlTurnOffTime(30);
    writeDisplayDir(2);
    writeWeatherCity("a", "b", "c");

    QCOMPARE(readLanguage(), QStringLiteral("中文"));
    QCOMPARE(readUiPath(), QStringLiteral("/a b/主题/theme_天气/天气.ui"));
    // Look at the raw bytes as well: a round trip alone would also succeed if the text were stored
    // as escapes. The characters have to stand in the file as plain UTF-8.
    QVERIFY(fileBytes("config.ini").contains("language=中文\n"));
    QVERIFY(fileBytes("config.ini").contains("uiPath=/a b/主题/theme_天气/天气.ui\n"));
    QString net, gpu, disk, audio;
    readDefaultDeviceNames(net, gpu, disk, audio);
    QCOMPARE(QStringList({net, gpu, disk, audio}), QStringList({"wlan0", "GPU 1", "sda", "HDA"}));
    QCOMPARE(readIsUart(), true);
    QCOMPARE(readPortName(), QString("/dev/pts/3"));
    QCOMPARE(readBlTurnOffTime(), 30);
    QCOMPARE(readDisplayDir(), 2);
    QCOMPARE(readWeatherCity(), QStringList({"a", "b", "c"}));
}

void tst_settings::brightnessKeepsLowByte()
{
    // 300 is 256 + 44, so keeping the low byte leaves 44. The value wraps; it is not clamped to
    // 255.
    writeBrightness(300);
    QCOMPARE(readBrightness(), 44);
}

void tst_settings::handEditedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString path = QStringLiteral("/home/李雷/主题/theme_天气/天气.ui");
    QTest::newRow("UTF-8 language") << QByteArray("[setting]\nlanguage=中文\n") << "setting/language"
                                    << QStringLiteral("中文");
    QTest::newRow("UTF-8 theme path") << ("[targetUi]\nuiPath=" + path.toUtf8() + "\n") << "targetUi/uiPath" << path;
    QTest::newRow("UTF-8 device name") << QByteArray("[defaultDeviceName]\ngpuName=显卡 B\n")
                                       << "defaultDeviceName/gpuName" << QStringLiteral("显卡 B");
    // The byte order mark must not become part of the first section name, and the carriage return
    // must not end up in the value. The hex escape in the literal ends at the bracket, which is no
    // hex digit.
    QTest::newRow("UTF-8 with BOM and CRLF")
        << QByteArray("\xEF\xBB\xBF[setting]\r\nlanguage=中文\r\n") << "setting/language" << QStringLiteral("中文");
    // Qt's INI format takes an unquoted comma as a list separator and a semicolon as the start of
    // a comment, so the quotes are what keeps this path in one piece.
    QTest::newRow("quoted path with comma and semicolon")
        << QByteArray("[targetUi]\nuiPath=\"/home/李雷/theme_a,b;c/a,b;c.ui\"\n") << "targetUi/uiPath"
        << QStringLiteral("/home/李雷/theme_a,b;c/a,b;c.ui");
    // as an older copy wrote them, with Qt's escapes
    QTest::newRow("escaped language") << QByteArray("[setting]\nlanguage=\\x4e2d\\x6587\n") << "setting/language"
                                      << QStringLiteral("中文");
    // The doubled backslashes put a literal backslash and x into the file, followed by four hex
    // digits for one character: x674e and x96f7 are the two characters of the user name in path.
    QTest::newRow("escaped theme path")
        << QByteArray("[targetUi]\nuiPath=/home/\\x674e\\x96f7/\\x4e3b\\x9898/theme_\\x5929\\x6c14/\\x5929\\x6c14.ui\n")
        << "targetUi/uiPath" << path;
    // A two-digit escape is a character code as well: xe9 is U+00E9, the accented e, and not a
    // lone byte of a UTF-8 sequence.
    QTest::newRow("Latin-1 escape") << QByteArray("[port]\nname=/dev/caf\\xe9\n") << "port/name"
                                    << QStringLiteral("/dev/café");
}

// Values edited by hand in UTF-8, or escaped by an older copy, read as
// written and stay so when the program writes the file again.
void tst_settings::handEditedFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeFile("config.ini", file);
    QCOMPARE(readText(key), value);

    // Brightness is in none of the rows, so this write changes the file for another key and the
    // row's own value has to be carried through the rewrite.
    writeBrightness(50); // the program rewrites the file
    QCOMPARE(readBrightness(), 50);
    QCOMPARE(readText(key), value);
    const QByteArray written = fileBytes("config.ini");
    QVERIFY2(written.contains(value.toUtf8()), written.constData());
    QVERIFY2(!written.contains("\\x"), written.constData());
}

// Writing what the file already holds leaves it as the user wrote it.
void tst_settings::unchangedWritesLeaveFile()
{
    // Holds what a rewrite could easily lose or alter: comments, blank lines, an unusual section
    // order, an empty diskName and no audioName at all. The comparison below is byte for byte.
    const QByteArray file = "; my settings\n"
                            "[display]\ndir=2\n\n"
                            "[setting]\n# chosen by hand\nlanguage=中文\nbrightness=77\n\n"
                            "[targetUi]\nuiPath=/home/李雷/theme_天气/天气.ui\n\n"
                            "[defaultDeviceName]\nnetworkName=eth0\ngpuName=显卡 B\ndiskName=\n\n"
                            "[blTurnOffTime]\ntime=12\n\n"
                            "[connectType]\nisUart=true\n\n"
                            "[port]\nname=/dev/ttyUSB0\n\n"
                            "[weatherCity]\nprovince=P\ncity=C\nstation=S\n";
    writeFile("config.ini", file);

    writeLanguage(readLanguage());
    writeBrightness(readBrightness());
    writeUiPath(readUiPath());
    QString network, gpu, disk, audio;
    readDefaultDeviceNames(network, gpu, disk, audio);
    writeDefaultDeviceNames(network, gpu, disk, audio); // audioName is missing: empty either way
    writeBlTurnOffTime(readBlTurnOffTime());
    writeIsUart(readIsUart());
    writePortName(readPortName());
    writeDisplayDir(readDisplayDir());
    const QStringList city = readWeatherCity();
    writeWeatherCity(city.at(0), city.at(1), city.at(2));
    QCOMPARE(fileBytes("config.ini"), file);

    // One of the four names differs now, so this write does change the file. The other names and
    // the settings in other sections must come through it; comments and layout are no longer
    // compared.
    writeDefaultDeviceNames(network, "Radeon", disk, audio);
    readDefaultDeviceNames(network, gpu, disk, audio);
    QCOMPARE(QStringList({network, gpu, disk, audio}), QStringList({"eth0", "Radeon", "", ""}));
    QCOMPARE(readLanguage(), QStringLiteral("中文"));
    QCOMPARE(readUiPath(), QStringLiteral("/home/李雷/theme_天气/天气.ui"));
    QCOMPARE(readDisplayDir(), 2);
}

void tst_settings::unchangedWriteTakesNoLock_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("lock held") << "held";
}

// A write of what the file holds needs no lock, so it goes through where a
// change cannot be written, and leaves no lock file behind.
void tst_settings::unchangedWriteTakesNoLock()
{
    QFETCH(QString, fault);
    // Creates config.ini while writing still works, so that 7 is the stored value once the fault
    // is in place.
    QVERIFY(writeBrightness(7));
    const QByteArray before = fileBytes("config.ini");
    {
        // Declared in an inner block so that the fault ends at its closing brace, even when a
        // check returns early. QLockFile removes its file when destroyed, which the last check of
        // this test relies on.
        QScopedPointer<ReadOnlyFolder> readOnly;
        QScopedPointer<QLockFile> held;
        QByteArray lock;
        if (fault == "read-only") {
            readOnly.reset(new ReadOnlyFolder(dir->path()));
            QVERIFY(readOnly->valid());
        } else {
            held.reset(new QLockFile(dir->filePath("config.ini.lock")));
            // The zero timeout means one attempt without waiting. Nobody else uses this new
            // folder, so it has to succeed.
            QVERIFY(held->tryLock(0));
            lock = fileBytes("config.ini.lock");
        }
        // Both writes run under the same fault, which shows that the fault really does stop a
        // change and that the first write succeeds only because 7 is already stored.
        const bool unchanged = writeBrightness(7);
        const bool changed = writeBrightness(8);
        readOnly.reset();
        QVERIFY(unchanged);
        QVERIFY(!changed);
        QCOMPARE(readBrightness(), 7);
        // The refused write must leave the holder's lock file as it was, neither removed nor taken
        // over.
        if (held)
            QCOMPARE(fileBytes("config.ini.lock"), lock);
    }
    QCOMPARE(fileBytes("config.ini"), before);
    QVERIFY(!QFile::exists("config.ini.lock"));
}

void tst_settings::fifoSettingsFile_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

// A FIFO as the settings file (one holding settings, so that a reader that
// takes it finds them), or a link to one, is neither read nor written: the
// defaults hold.
void tst_settings::fifoSettingsFile()
{
    QFETCH(bool, link);
    // In the link row the FIFO gets another name and config.ini becomes a link to it; otherwise
    // the FIFO itself is config.ini. The feeder's settings differ from the defaults, so reading
    // them would show in the comparisons below.
    FifoFeeder config(link ? "fifo.ini" : "config.ini", "[setting]\nlanguage=中文\nbrightness=77\n");
    QVERIFY(config.valid());
    if (link)
        QVERIFY(QFile::link("fifo.ini", "config.ini"));
    QCOMPARE(readLanguage(), QString());
    QCOMPARE(readBrightness(), 0);
    QString net = "x", gpu = "x", disk = "x", audio = "x";
    readDefaultDeviceNames(net, gpu, disk, audio);
    QCOMPARE(net + gpu + disk + audio, QString());
    QVERIFY(!config.wasOpened());

    writeBrightness(50);
    writeLanguage("English");
    QVERIFY(!config.wasOpened());
    // isFifo() does not follow links, so fifo.ini matches in the link row and config.ini in the
    // other.
    QVERIFY(isFifo("fifo.ini") || isFifo("config.ini"));
    // A write that replaced the link with a new regular file would leave the FIFO untouched and
    // pass the check above; this one catches it.
    QCOMPARE(QFileInfo("config.ini").isSymLink(), link);
    QCOMPARE(readBrightness(), 0);
}

void tst_settings::lockNotUsable_data()
{
    // The rows come from lockentry.h and must supply the columns kind and written that the test
    // fetches.
    addLockEntryRows();
}

// A write waits for the lock beside the settings file: one that is no
// regular file refuses the write at once, with nothing opened; a lock left
// by a process that is gone is taken over.
void tst_settings::lockNotUsable()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    LockEntry lock(kind, dir->filePath("config.ini.lock"));
    QVERIFY(lock.valid());
    bool result = false;
    {
        // Guards the one call that could block. The watchdog has its own block so that it is gone
        // before the remaining checks.
        const LockWatchdog watchdog(lock.waitingPoint());
        result = writeUiPath("/themes/theme_a/a.ui");
        QVERIFY2(!watchdog.fired(), "the write waited for the lock");
    }
    QCOMPARE(result, written);
    // config.ini does not exist beforehand, so a refused write must not leave even an empty one
    // behind.
    QCOMPARE(QFile::exists("config.ini"), written);
    QCOMPARE(readUiPath(), written ? QString("/themes/theme_a/a.ui") : QString());
    QVERIFY(!lock.fifoOpened());
}

void tst_settings::settingsFileSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("used");
    // The limit is inclusive: 1048576 bytes are still used, 1048577 are not.
    QTest::newRow("1 MiB") << 1024 * 1024 << true;
    QTest::newRow("one byte more") << 1024 * 1024 + 1 << false;
}

// A settings file larger than settings could be is neither read nor
// written: the defaults hold and the file stays as it is.
void tst_settings::settingsFileSize()
{
    QFETCH(int, size);
    QFETCH(bool, used);
    QByteArray text = "[setting]\nbrightness=77\n";
    // Fills up to the exact size with newlines, which add no settings. The text before it is 24
    // bytes, so the first row adds 1048552 of them.
    text += QByteArray(size - text.size(), '\n');
    writeFile("config.ini", text);
    QCOMPARE(readBrightness(), used ? 77 : 0);
    writeBrightness(50);
    QCOMPARE(readBrightness(), used ? 50 : 0);
    if (!used)
        QCOMPARE(fileBytes("config.ini"), text);
}

void tst_settings::failedWriteKeepsOldValues_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("before");
    // Two starting points: with a stored path a failed write must give back the old one, and
    // without the key it must still read as empty.
    const QByteArray stored = "[targetUi]\nuiPath=/old.ui\n\n[setting]\nbrightness=7\n";
    const QByteArray absent = "[setting]\nbrightness=7\n";
    QTest::newRow("read-only folder") << "read-only" << stored;
    QTest::newRow("read-only folder, key absent") << "read-only" << absent;
    QTest::newRow("disk full") << "full" << stored;
    QTest::newRow("disk full, key absent") << "full" << absent;
}

// A write that fails says so, and what it could not store is neither read
// nor stored by a later write.
void tst_settings::failedWriteKeepsOldValues()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, before);
    writeFile("config.ini", before);
    const QString old = before.contains("uiPath") ? "/old.ui" : "";
    QCOMPARE(readUiPath(), old);
    {
        QScopedPointer<ReadOnlyFolder> readOnly;
        QScopedPointer<FileSizeLimit> full;
        if (fault == "read-only") {
            readOnly.reset(new ReadOnlyFolder(dir->path()));
            QVERIFY(readOnly->valid());
        } else {
            // Both starting texts are longer than 16 bytes, the shorter one being 23, so a
            // rewritten file would be longer still.
            full.reset(new FileSizeLimit(16));
        }
        QVERIFY(!writeUiPath("/new.ui"));
        // Checked while the fault still lasts: the value that could not be stored must not be
        // served from memory either.
        QCOMPARE(readUiPath(), old);
    }
    QCOMPARE(fileBytes("config.ini"), before);
    // With the fault gone, a write of another key succeeds. If the failed path had been kept as a
    // pending change, this is the write that would put it into the file.
    QVERIFY(writeBrightness(9));
    QCOMPARE(readBrightness(), 9);
    QCOMPARE(readUiPath(), old);
    QVERIFY(!fileBytes("config.ini").contains("new.ui"));
}

void tst_settings::autoRun()
{
    // The entry is named after the program file up to its first dot, since baseName() drops
    // everything from there on.
    const QString entry = dir->path() + "/xdg/autostart/"
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    QVERIFY(!readAutoRun());
    QVERIFY(writeAutoRun(false)); // nothing present: nothing changes
    QVERIFY(!QFile::exists(entry));

    QVERIFY(writeAutoRun(true));
    QVERIFY(readAutoRun());
    const QDateTime first = QFileInfo(entry).lastModified();
    QVERIFY(writeAutoRun(true));
    QVERIFY(readAutoRun());
    // An equal modification time shows that the second call found the entry already right and did
    // not write it again.
    QCOMPARE(QFileInfo(entry).lastModified(), first);

    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\""));
    QVERIFY(text.contains("Path=" + QDir::currentPath()));
    f.close();

    // An entry of another copy of the program reads as off.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Desktop Entry]\nType=Application\nExec=\"/elsewhere/orvane\"\n");
    f.close();
    QVERIFY(!readAutoRun());

    // Turning autostart off removes the entry although it names another copy and already reads as
    // off: removal goes by the file name, not by the content.
    QVERIFY(writeAutoRun(false));
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!readAutoRun());
}

void tst_settings::autoRunOddProgramPath()
{
    // A copy of this program in a folder whose name a launcher would
    // otherwise expand or split: the entry quotes it so it starts that copy.
    const QString folder = dir->path() + "/a $HOME \"b\" `c` 100% d\\e";
    QVERIFY(QDir().mkpath(folder));
    const QString copy = folder + "/orvane.test.bin";
    // The copy is this test program itself. It has to be run from the odd folder because the entry
    // is built from the path of the running program.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));

    QProcess child;
    // Starts from the current environment, so the child inherits the XDG_CONFIG_HOME set in init()
    // and writes its entry where this test looks for it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVANE_AUTORUN_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(copy, QStringList());
    QVERIFY(child.waitForFinished(60000));
    // Compares the whole output, so the child must print nothing else, not even a newline.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("on"));

    // The value name ends at the first dot of the file name.
    QFile entry(dir->path() + "/xdg/autostart/orvane.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // Two layers of escaping add up. Quoting the argument turns a dollar into backslash dollar,
    // and the desktop file's string rules double that backslash, so the file holds two; the C++
    // literal doubles them again to four. The one backslash in the folder name becomes two, then
    // four in the file, written as eight here. A percent sign is doubled just once.
    const QString expected = "Exec=\"" + dir->path() + "/a \\\\$HOME \\\\\"b\\\\\" \\\\`c\\\\` 100%% d\\\\\\\\e/orvane.test.bin\"";
    // The newline after the closing quote makes sure that no arguments follow the program path.
    QVERIFY2(text.contains(expected + "\n"), qPrintable(text));
}

// An autostart entry that is a FIFO holding this program's entry, or a link
// to one, is not read, and turning autostart on does not write over it
// and says so.
void tst_settings::autoRunFifo_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

void tst_settings::autoRunFifo()
{
    QFETCH(bool, link);
    const QString entry = dir->path() + "/xdg/autostart/"
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    // The temporary folder starts empty, so the autostart folder has to be made before anything
    // can be placed in it.
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    const QString fifoPath = link ? dir->path() + "/entry.fifo" : entry;
    FifoFeeder fifo(fifoPath, "[Desktop Entry]\nType=Application\nExec=\""
                                  + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n");
    QVERIFY(fifo.valid());
    if (link)
        QVERIFY(QFile::link(fifoPath, entry));
    // The FIFO offers an entry that would read as on, so reading as off shows the content was not
    // used.
    QVERIFY(!readAutoRun());
    QVERIFY(!fifo.wasOpened());

    QVERIFY(!writeAutoRun(true));
    QVERIFY(!fifo.wasOpened());
    QVERIFY(isFifo(fifoPath));
    QCOMPARE(QFileInfo(entry).isSymLink(), link);
    QVERIFY(!readAutoRun());
}

// Turning autostart off removes the entry when it is a regular file or a
// link (the link alone); anything else of that name stays, and the write
// says it did not turn autostart off.
void tst_settings::autoRunOff_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("link to a file") << "link" << true;
    QTest::newRow("link leading nowhere") << "dangling" << true;
    QTest::newRow("link to a FIFO") << "fifolink" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
}

void tst_settings::autoRunOff()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString entry = dir->path() + "/xdg/autostart/"
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    const QString target = dir->path() + "/target";
    // Names a different program, so the rows also show that removal does not depend on whose entry
    // it is.
    const QByteArray entryText = "[Desktop Entry]\nType=Application\nExec=\"/elsewhere/orvane\"\n";
    if (kind == "file") {
        writeFile(entry, entryText);
    } else if (kind == "link" || kind == "dangling" || kind == "fifolink") {
        // For the dangling kind neither branch applies: the target is not created and the link
        // points at nothing.
        if (kind == "link")
            writeFile(target, entryText);
        else if (kind == "fifolink")
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        QVERIFY(QFile::link(target, entry));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(entry));
    }

    QCOMPARE(writeAutoRun(false), removed);
    struct stat status;
    // lstat looks at the name itself. QFile::exists() follows links and would report a dangling
    // link as absent even if it had not been removed.
    QCOMPARE(::lstat(QFile::encodeName(entry).constData(), &status) != 0, removed);
    // what a link leads to is never touched
    if (kind == "link")
        QCOMPARE(fileBytes(target), entryText);
    if (kind == "fifolink")
        QVERIFY(isFifo(target));
}

void tst_settings::autoRunSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("used");
    // The limit is inclusive here too: 65536 bytes are used, 65537 are not.
    QTest::newRow("64 KiB") << 64 * 1024 << true;
    QTest::newRow("one byte more") << 64 * 1024 + 1 << false;
}

// An autostart entry of this program larger than an entry could be reads
// as off, and turning autostart on leaves it as it is.
void tst_settings::autoRunSize()
{
    QFETCH(int, size);
    QFETCH(bool, used);
    const QString entry = dir->path() + "/xdg/autostart/"
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QByteArray text = "[Desktop Entry]\nType=Application\nExec=\""
        + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n";
    // Trailing newlines bring the entry to the exact size without changing what it says, so the
    // size is all that differs between the rows.
    text += QByteArray(size - text.size(), '\n');
    writeFile(entry, text);
    QCOMPARE(readAutoRun(), used);
    // In the 64 KiB row autostart is already on, so the call succeeds without rewriting, even
    // though this entry has no Path line. One byte more and the call has to report failure; the
    // bytes stay the same in both rows.
    QCOMPARE(writeAutoRun(true), used);
    QCOMPARE(fileBytes(entry), text);
}

int main(int argc, char **argv)
{
    // Must come before QTest::qExec(): the child started by autoRunOddProgramPath() would
    // otherwise run the whole suite, including that test, and start further children.
    if (qEnvironmentVariableIsSet("ORVANE_AUTORUN_CHILD")) {
        QCoreApplication app(argc, argv);
        writeAutoRun(true);
        // The temporary stream flushes when it is destroyed at the end of this statement, before
        // the process exits. The result travels in the text alone; the exit code is 0 either way.
        QTextStream(stdout) << (readAutoRun() ? "on" : "off");
        return 0;
    }
    // The application object has to exist before the tests run, because they and the autostart
    // checks depend on applicationFilePath().
    QCoreApplication app(argc, argv);
    tst_settings test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
