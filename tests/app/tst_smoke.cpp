#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the real program the way a user does and checks that it stays up
// as the one instance, answering on its single-instance name, that a
// second start without a display warns on standard error and ends, and
// that a first start prints no debug lines unless they are turned on, and
// then each as one line.
class tst_smoke : public QObject
{
    Q_OBJECT

private slots:
    void programRunsAsFirstInstance();
    void debugLinesEndOnce();
};

namespace {

void startProgram(QProcess &program, const QString &work, const QString &runtime,
                  const QString &loggingRules = QString())
{
    program.setWorkingDirectory(work);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // every message with its kind in front
    env.insert("QT_MESSAGE_PATTERN", "%{type}: %{message}");
    if (loggingRules.isEmpty())
        env.remove("QT_LOGGING_RULES");
    else
        env.insert("QT_LOGGING_RULES", loggingRules);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORVANE_PROGRAM_DIR "/orvane"), QStringList());
}

} // namespace

void tst_smoke::programRunsAsFirstInstance()
{
    QTemporaryDir work;    // working folder: its own ./config.ini
    QTemporaryDir runtime; // XDG_RUNTIME_DIR: its own single-instance name
    QVERIFY(work.isValid() && runtime.isValid());

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, work.path(), runtime.path());
    QVERIFY(program.waitForStarted(30000));

    const QString name = runtime.path() + "/localserver";
    QLocalSocket socket;
    QTRY_VERIFY_WITH_TIMEOUT(
        (socket.abort(), socket.connectToServer(name), socket.waitForConnected(200)), 60000);

    // It reads what a later start sends and keeps running.
    socket.write("hello");
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
    QTest::qWait(500);
    QCOMPARE(program.state(), QProcess::Running);
    QLocalSocket again;
    again.connectToServer(name);
    QVERIFY(again.waitForConnected(5000));
    again.abort();

    // A second start: nobody could close a message box here.
    QProcess second;
    startProgram(second, work.path(), runtime.path());
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QByteArray warning = second.readAllStandardError();
    QVERIFY2(warning.contains("Warning: Program already running.\n"), warning.constData());
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
    // a first start in an empty folder, the sensor library loaded: warnings
    // only, and no file opened without a name
    const QString output = QString::fromLocal8Bit(program.readAll());
    QVERIFY2(!output.contains(QStringLiteral("debug: ")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("No file name specified")), qPrintable(output));
}

void tst_smoke::debugLinesEndOnce()
{
    QTemporaryDir work;
    QTemporaryDir runtime;
    QVERIFY(work.isValid() && runtime.isValid());

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(program, work.path(), runtime.path(), QStringLiteral("orvane.*.debug=true"));
    QVERIFY(program.waitForStarted(30000));
    // the sensor library's start is told once the window is built
    QString output;
    QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromLocal8Bit(program.readAll())).contains("debug: init buf\n"),
                             60000);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
    output += QString::fromLocal8Bit(program.readAll());

    // no line is left blank
    QVERIFY2(output.contains(QStringLiteral("debug: INIT START\n")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("\n\n")), qPrintable(output));
}

QTEST_GUILESS_MAIN(tst_smoke)
#include "tst_smoke.moc"
