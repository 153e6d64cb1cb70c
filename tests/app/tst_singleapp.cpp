#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/singleapp.h"

// The test program is itself the first instance. Started again with
// ORVANE_GUARD_CHILD set, it runs only the guard and prints what it found,
// so a second guard meets the first in another process, as in real use.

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
    probe.connectToServer(QCoreApplication::applicationName());
    out << (probe.waitForConnected(1000) ? "first listening" : "first");
    return 0;
}

// Runs the guard in a child process with TMPDIR = tmp; returns its report.
QString runGuard(const QString &tmp, const QStringList &args = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVar, "1");
    env.insert("TMPDIR", tmp);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return "failed: " + QString::fromUtf8(child.readAllStandardError());
    return QString::fromUtf8(child.readAllStandardOutput());
}

} // namespace

class tst_singleapp : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceListens();
    void secondInstanceSeesFirst();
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

    // A later start's text is read and the connection dropped.
    QLocalSocket socket;
    socket.connectToServer("localserver");
    QVERIFY(socket.waitForConnected(5000));
    socket.write("some words");
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

void tst_singleapp::secondInstanceSeesFirst()
{
    QCOMPARE(runGuard(QDir::tempPath()), QString("running"));
    QCOMPARE(runGuard(QDir::tempPath(), {"x"}), QString("running"));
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
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QLocalServer server;
    QVERIFY(server.listen(tmp.path() + "/localserver"));
    QByteArray received;
    connect(&server, &QLocalServer::newConnection, this, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        connect(socket, &QLocalSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
    });

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVar, "1");
    env.insert("TMPDIR", tmp.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    QTRY_COMPARE_WITH_TIMEOUT(child.state(), QProcess::NotRunning, 30000);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("running"));
    QCoreApplication::processEvents();
    QCOMPARE(received, sent);
}

void tst_singleapp::staleNameIsTakenOver()
{
    // A socket file nobody listens on, as a crashed instance leaves it.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray path = QFile::encodeName(tmp.path() + "/localserver");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof(addr.sun_path));
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(tmp.path() + "/localserver"));

    QCOMPARE(runGuard(tmp.path()), QString("first listening"));
}

void tst_singleapp::runningWarning()
{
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

    // A name of our own, so no other instance is ever met.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    SingleApp app(argc, argv);
    tst_singleapp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapp.moc"
