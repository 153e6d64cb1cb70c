#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/singleapp.h"

// The test program is itself the first instance, in a runtime folder of its
// own. Started again with ORVANE_GUARD_CHILD set, it runs only the guard and
// prints what it found and where its socket is, so a second guard meets the
// first in another process, as in real use.

namespace {

const char *const kChildVar = "ORVANE_GUARD_CHILD";

int runChild(int argc, char **argv)
{
    SingleApp app(argc, argv);
    QTextStream out(stdout);
    if (app.isRunning()) {
        out << "running";
        return 0;
    }
    QLocalSocket probe;
    probe.connectToServer(SingleApp::serverPath());
    out << (probe.waitForConnected(1000) ? "first listening" : "first") << ' ' << SingleApp::serverPath();
    return 0;
}

// Runs the guard in a child process under the given environment changes (an
// empty value unsets the variable); returns its report.
QString runGuard(const QHash<QString, QString> &vars, const QStringList &args = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVar, "1");
    for (auto it = vars.begin(); it != vars.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return "failed: " + QString::fromUtf8(child.readAllStandardError());
    return QString::fromUtf8(child.readAllStandardOutput());
}

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class tst_singleapp : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceListens();
    void laterStartsNeverBlock();
    void programIdentity();
    void secondInstanceSeesFirst();
    void otherRuntimeFolderRunsBeside();
    void runtimeFolder_data();
    void runtimeFolder();
    void secondSendsLastArgument_data();
    void secondSendsLastArgument();
    void staleNameIsTakenOver();
    void runningWarning();
};

void tst_singleapp::firstInstanceListens()
{
    auto *app = qobject_cast<SingleApp *>(qApp);
    QVERIFY(!app->isRunning());
    QCOMPARE(QCoreApplication::applicationName(), QString("localserver"));
    QCOMPARE(SingleApp::serverPath(), qEnvironmentVariable("XDG_RUNTIME_DIR") + "/localserver");

    // A later start's text is read and the connection dropped.
    QLocalSocket socket;
    socket.connectToServer(SingleApp::serverPath());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("some words");
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

// A start that connects and sends nothing holds up neither the program nor
// the starts after it; it is dropped in the end. (Whether it is still
// connected when the later one is served depends on how fast the machine is
// against the wait for its argument, so that is not asked.)
void tst_singleapp::laterStartsNeverBlock()
{
    QLocalSocket silent;
    silent.connectToServer(SingleApp::serverPath());
    QVERIFY(silent.waitForConnected(5000));
    QLocalSocket talking;
    talking.connectToServer(SingleApp::serverPath());
    QVERIFY(talking.waitForConnected(5000));
    talking.write("x");
    QVERIFY(talking.waitForBytesWritten(5000));

    QTRY_COMPARE(talking.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(runGuard({}), QString("running"));
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
}

// Window lists show the program's icon and name, on every window.
void tst_singleapp::programIdentity()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QString("orvane"));
    const QImage tray = QIcon("://images/kvkit.png").pixmap(32).toImage();
    QVERIFY(!tray.isNull());
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), tray);
    QWidget window;
    QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

void tst_singleapp::secondInstanceSeesFirst()
{
    QCOMPARE(runGuard({}), QString("running"));
    QCOMPARE(runGuard({}, {"x"}), QString("running"));
}

// Another user's session (another runtime folder) never meets this one.
void tst_singleapp::otherRuntimeFolderRunsBeside()
{
    QTemporaryDir other;
    QVERIFY(other.isValid());
    QCOMPARE(runGuard({{"XDG_RUNTIME_DIR", other.path()}}),
             "first listening " + other.path() + "/localserver");
    QCOMPARE(runGuard({}), QString("running"));
}

void tst_singleapp::runtimeFolder_data()
{
    QTest::addColumn<QString>("runtime"); // "none", "open" (mode 0755) or "relative"
    // the temporary folder's own entry: "none", "open", "link", "stranger's"
    // (another user's folder) or "open, stranger's socket" (one listening in it)
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("report");

    QTest::newRow("no runtime folder") << "none" << "none" << "first listening";
    QTest::newRow("runtime folder open to others") << "open" << "none" << "first listening";
    QTest::newRow("relative runtime folder") << "relative" << "none" << "first listening";
    QTest::newRow("own folder left open") << "none" << "open" << "first listening";
    QTest::newRow("own folder planted as a link") << "none" << "link" << "first";
    QTest::newRow("own folder of another user") << "none" << "stranger's" << "first";
    QTest::newRow("stranger's socket in the open own folder")
        << "none" << "open, stranger's socket" << "first listening";
}

// Without a usable $XDG_RUNTIME_DIR the socket goes into a folder of the
// user's own (mode 0700) under the temporary folder; a folder that is not
// surely the user's is never used, nor a socket another user left in it.
void tst_singleapp::runtimeFolder()
{
    QFETCH(QString, runtime);
    QFETCH(QString, own);
    QFETCH(QString, report);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ownFolder = tmp.path() + "/orvane-" + QString::number(::geteuid());
    QHash<QString, QString> vars = {{"TMPDIR", tmp.path()}, {"XDG_RUNTIME_DIR", QString()}};
    if (runtime == "open") {
        QVERIFY(QDir().mkpath(tmp.path() + "/run"));
        QVERIFY(::chmod(QFile::encodeName(tmp.path() + "/run").constData(), 0755) == 0);
        vars["XDG_RUNTIME_DIR"] = tmp.path() + "/run";
    } else if (runtime == "relative") {
        vars["XDG_RUNTIME_DIR"] = "run";
    }
    if (own.contains("stranger") && ::geteuid() != 0)
        QSKIP("only root can make an entry of another user");
    const uid_t stranger = 65534;
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QLocalServer strangers;
    if (own.startsWith("open")) {
        QVERIFY(QDir().mkpath(ownFolder));
        QVERIFY(::chmod(QFile::encodeName(ownFolder).constData(), 0777) == 0);
    } else if (own == "link") {
        QVERIFY(QFile::link(elsewhere.path(), ownFolder));
    } else if (own == "stranger's") {
        QVERIFY(QDir().mkpath(ownFolder));
        QVERIFY(::chown(QFile::encodeName(ownFolder).constData(), stranger, stranger) == 0);
    }
    if (own == "open, stranger's socket") {
        QVERIFY(strangers.listen(ownFolder + "/localserver"));
        QVERIFY(::chown(QFile::encodeName(ownFolder + "/localserver").constData(), stranger, stranger) == 0);
    }

    const QString result = runGuard(vars);
    if (report == "first") {
        QCOMPARE(result, QString("first "));
        QVERIFY(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
    } else {
        QCOMPARE(result, report + ' ' + ownFolder + "/localserver");
        QCOMPARE(modeOf(ownFolder), 0700);
        QVERIFY(!strangers.hasPendingConnections());
    }
}

void tst_singleapp::secondSendsLastArgument_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("none") << QStringList() << QByteArray();
    QTest::newRow("a b") << QStringList({"a", "b"}) << QByteArray("b");
    QTest::newRow("one with spaces") << QStringList({"c d"}) << QByteArray("c d");
}

void tst_singleapp::secondSendsLastArgument()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sent);

    // A stand-in first instance that records every byte it is sent.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QLocalServer server;
    QVERIFY(server.listen(runtime.path() + "/localserver"));
    QByteArray received;
    bool ended = false;
    connect(&server, &QLocalServer::newConnection, this, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        connect(socket, &QLocalSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
        // the child's exit closes its end: everything it sent has come
        connect(socket, &QLocalSocket::disconnected, this, [&received, &ended, socket] {
            received += socket->readAll();
            ended = true;
        });
    });

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVar, "1");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    QTRY_COMPARE_WITH_TIMEOUT(child.state(), QProcess::NotRunning, 30000);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("running"));
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    QCOMPARE(received, sent);
}

void tst_singleapp::staleNameIsTakenOver()
{
    // A socket file nobody listens on, as a crashed instance leaves it.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QByteArray path = QFile::encodeName(runtime.path() + "/localserver");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(runtime.path() + "/localserver"));

    QCOMPARE(runGuard({{"XDG_RUNTIME_DIR", runtime.path()}}),
             "first listening " + runtime.path() + "/localserver");
}

void tst_singleapp::runningWarning()
{
    // Offscreen no window can show: main prints the warning instead.
    QVERIFY(!SingleApp::canShowWindows());

    QString title, text;
    QMessageBox::StandardButtons buttons;
    bool hasDefault = true;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        hasDefault = box->defaultButton() != nullptr;
        box->button(QMessageBox::Close)->click();
    });
    closer.start(20);
    SingleApp::showRunningWarning();
    closer.stop();

    QCOMPARE(title, QString("Warning"));
    QCOMPARE(text, QString("Program already running."));
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QVERIFY(!hasDefault);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVar))
        return runChild(argc, argv);

    // A runtime folder of our own, so no other instance is ever met.
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleApp app(argc, argv);
    tst_singleapp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapp.moc"
