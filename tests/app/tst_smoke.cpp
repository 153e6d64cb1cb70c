#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the real program the way a user does and checks that it stays up
// as the one instance, answering on its single-instance name.
class tst_smoke : public QObject
{
    Q_OBJECT

private slots:
    void programRunsAsFirstInstance();
};

void tst_smoke::programRunsAsFirstInstance()
{
    QTemporaryDir work; // working folder: its own ./config.ini
    QTemporaryDir tmp;  // TMPDIR: its own single-instance name
    QVERIFY(work.isValid() && tmp.isValid());

    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ORVANE_PROGRAM_DIR "/orvane"), QStringList());
    QVERIFY(program.waitForStarted(30000));

    const QString name = tmp.path() + "/localserver";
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

    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
}

QTEST_GUILESS_MAIN(tst_smoke)
#include "tst_smoke.moc"
