#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

#include "app/mainwindow.h"

// A wait that crosses midnight lasts as long as asked. The child runs with
// its time of day set shortly before midnight; the monotonic clock is real.
namespace {

const char *const kChildVar = "ORVANE_WAITMS_CHILD";
const int kLeadMs = 60000; // the longest start before midnight a child takes
const int kLateExit = 3;

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    MainWindow window;
    const int toMidnight = QTime::currentTime().msecsTo(QTime(23, 59, 59, 999)) + 1;
    if (toMidnight > kLeadMs) { // set-up outlasted the lead: midnight has passed
        QTextStream(stdout) << toMidnight;
        return kLateExit;
    }
    const int wanted = toMidnight + 500;
    QElapsedTimer clock;
    clock.start();
    window.waitMs(wanted);
    QTextStream(stdout) << toMidnight << ' ' << wanted << ' ' << clock.elapsed();
    return 0;
}

} // namespace

class tst_waitms : public QObject
{
    Q_OBJECT

private slots:
    void waitAcrossMidnight();
};

void tst_waitms::waitAcrossMidnight()
{
    const QString faketime = QStringLiteral(ORVANE_FAKETIME);
    QVERIFY2(QFileInfo::exists(faketime), "libfaketime is missing");
    QTemporaryDir work; // its own ./config.ini
    QVERIFY(work.isValid());

    // A slow machine can spend the lead building the window; start earlier then.
    QProcess child;
    for (const char *start : {"23:59:56", "23:59:30", "23:59:00"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVar, "1");
        env.insert("LD_PRELOAD", faketime);
        env.insert("FAKETIME", QStringLiteral("@2026-12-12 %1").arg(QLatin1String(start)));
        env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        env.insert("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(work.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(3 * kLeadMs));
        if (child.exitCode() != kLateExit)
            break;
        child.readAllStandardOutput();
    }
    QCOMPARE(child.exitCode(), 0);

    const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
    QCOMPARE(figures.size(), 3);
    const int toMidnight = figures[0].toInt(), wanted = figures[1].toInt(), elapsed = figures[2].toInt();
    QVERIFY2(toMidnight > 0 && toMidnight <= kLeadMs, qPrintable(figures.join(' '))); // the wait crosses midnight
    QVERIFY2(elapsed >= wanted, qPrintable(figures.join(' ')));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVar))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_waitms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_waitms.moc"
