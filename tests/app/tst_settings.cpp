#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/settings.h"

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
    void autoRun();
    void autoRunOddProgramPath();

private:
    QTemporaryDir *dir = nullptr;
    QString oldCwd;
};

void tst_settings::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    qputenv("XDG_CONFIG_HOME", QByteArray(dir->path().toUtf8() + "/xdg"));
}

void tst_settings::cleanup()
{
    QDir::setCurrent(oldCwd);
    delete dir;
    dir = nullptr;
}

void tst_settings::readsEveryKeyOfFixture()
{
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
    QString net = "x", gpu = "x", disk = "x", audio = "x";
    readDefaultDeviceNames(net, gpu, disk, audio);
    QCOMPARE(net + gpu + disk + audio, QString());
    QVERIFY(!QFile::exists("config.ini"));
}

void tst_settings::roundTrips()
{
    writeLanguage(QStringLiteral("中文"));
    writeUiPath("/a b/theme_x/x.ui");
    writeDefaultDeviceNames("wlan0", "GPU 1", "sda", "HDA");
    writeIsUart(true);
    writePortName("/dev/pts/3");
    writeBlTurnOffTime(30);
    writeDisplayDir(2);
    writeWeatherCity("a", "b", "c");

    QCOMPARE(readLanguage(), QStringLiteral("中文"));
    QCOMPARE(readUiPath(), QString("/a b/theme_x/x.ui"));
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
    writeBrightness(300);
    QCOMPARE(readBrightness(), 44);
}

void tst_settings::autoRun()
{
    const QString entry = dir->path() + "/xdg/autostart/"
        + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    QVERIFY(!readAutoRun());
    writeAutoRun(false); // nothing present: nothing changes
    QVERIFY(!QFile::exists(entry));

    writeAutoRun(true);
    QVERIFY(readAutoRun());
    const QDateTime first = QFileInfo(entry).lastModified();
    writeAutoRun(true);
    QVERIFY(readAutoRun());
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

    writeAutoRun(false);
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
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVANE_AUTORUN_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(copy, QStringList());
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.readAllStandardOutput(), QByteArray("on"));

    // The value name ends at the first dot of the file name.
    QFile entry(dir->path() + "/xdg/autostart/orvane.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const QString expected = "Exec=\"" + dir->path() + "/a \\\\$HOME \\\\\"b\\\\\" \\\\`c\\\\` 100%% d\\\\\\\\e/orvane.test.bin\"";
    QVERIFY2(text.contains(expected + "\n"), qPrintable(text));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("ORVANE_AUTORUN_CHILD")) {
        QCoreApplication app(argc, argv);
        writeAutoRun(true);
        QTextStream(stdout) << (readAutoRun() ? "on" : "off");
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_settings test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
