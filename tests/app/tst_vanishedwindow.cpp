/*
 * Tests VanishedWindowFilter in two ways: with hand-made XCB errors, and with real dialogs closed
 * in a child process. The program plays both parts: main() runs the dialogs in runChild() when the
 * child variable is set, and the tests otherwise. The child reports its error count on standard
 * output, while messages about X errors appear on standard error, and the parent reads both after
 * the child has ended.
 */
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include "app/vanishedwindowfilter.h"
#include "xsession.h"

// Closing modal windows under a real X server and window manager prints no
// X error. The child, started with ORVANE_VANISHED_CHILD set, closes a dialog
// and the dialog it opened, again and again, on the X server the parent
// started, and says how many X errors reached the program.

namespace {

const char *const kChildVar = "ORVANE_VANISHED_CHILD";
// Upper limit on the rounds. With two timers of 100 ms each, a round takes at least 200 ms, so 60
// rounds take 12 seconds or more, which the parent's timeout of 120 seconds must cover.
const int kRounds = 60;
const int kEnoughErrors = 3;

// Installed after the filter under test, so it sees every event before it.
class ErrorCounter : public QAbstractNativeEventFilter
{
public:
    int errors = 0;
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        // In XCB a response type of 0 marks an error; events and replies have other values.
        if (eventType == "xcb_generic_event_t" && static_cast<xcb_generic_event_t *>(message)->response_type == 0)
            ++errors;
        // False passes the event on, so the filter under test still gets it.
        return false;
    }
};

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    VanishedWindowFilter vanishedWindows;
    app.installNativeEventFilter(&vanishedWindows);
    ErrorCounter counter;
    app.installNativeEventFilter(&counter);
    // The outer dialog covers the screen's centre, where the pointer rests.
    for (int round = 0; round < kRounds && counter.errors < kEnoughErrors; ++round) {
        QDialog outer;
        outer.resize(1000, 800);
        // The timer fires inside outer.exec(), so the inner dialog runs its own event loop nested
        // in the outer one. Having the dialog as context cancels the timer if the dialog goes
        // first.
        QTimer::singleShot(100, &outer, [&outer] {
            QDialog inner(&outer);
            inner.resize(400, 300);
            QTimer::singleShot(100, &inner, [&] {
                // Both dialogs are closed in one step, the inner before the outer; each exec()
                // returns once control is back in its loop.
                inner.reject();
                outer.reject();
            });
            inner.exec();
        });
        outer.exec();
    }
    // Nothing else may be written to standard output, as the parent reads all of it as one number.
    QTextStream(stdout) << counter.errors;
    return 0;
}

} // namespace

class tst_vanishedwindow : public QObject
{
    Q_OBJECT

private slots:
    void dropsOnlyTheVanishedWindowError_data();
    void dropsOnlyTheVanishedWindowError();
    void modalClosesPrintNoError();
};

void tst_vanishedwindow::dropsOnlyTheVanishedWindowError_data()
{
    QTest::addColumn<QByteArray>("eventType");
    QTest::addColumn<int>("responseType");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("dropped");

    // The first row is the one case to drop. Each later row changes a single field of it, so
    // together they show that the filter needs all four to match.
    const QByteArray xcb = "xcb_generic_event_t";
    QTest::newRow("window gone while looking under the pointer")
        << xcb << 0 << int(XCB_WINDOW) << int(XCB_TRANSLATE_COORDINATES) << true;
    QTest::newRow("window gone for another request")
        << xcb << 0 << int(XCB_WINDOW) << int(XCB_CONFIGURE_WINDOW) << false;
    QTest::newRow("another error of the same request")
        << xcb << 0 << int(XCB_VALUE) << int(XCB_TRANSLATE_COORDINATES) << false;
    QTest::newRow("an event, not an error")
        << xcb << int(XCB_KEY_PRESS) << int(XCB_WINDOW) << int(XCB_TRANSLATE_COORDINATES) << false;
    QTest::newRow("another platform's message")
        << QByteArray("windows_generic_MSG") << 0 << int(XCB_WINDOW) << int(XCB_TRANSLATE_COORDINATES) << false;
}

void tst_vanishedwindow::dropsOnlyTheVanishedWindowError()
{
    QFETCH(QByteArray, eventType);
    QFETCH(int, responseType);
    QFETCH(int, errorCode);
    QFETCH(int, request);
    QFETCH(bool, dropped);

    // Zeroed first, so the fields the test does not set have a known value.
    xcb_generic_error_t error{};
    error.response_type = quint8(responseType);
    error.error_code = quint8(errorCode);
    error.major_code = quint8(request);
    VanishedWindowFilter filter;
    long result = 0;
    QCOMPARE(filter.nativeEventFilter(eventType, &error, &result), dropped);
}

void tst_vanishedwindow::modalClosesPrintNoError()
{
    XSession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QProcess child;
    session.startChild(child, kChildVar);
    QVERIFY(child.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(errors));
    // Qt's xcb plugin prints this text for an X error that no filter has taken.
    QVERIFY2(!errors.contains("XCB error"), qPrintable(errors));

    bool counted = false;
    // The flag tells a real count of 0 from empty or garbled output, for which toInt() returns 0
    // as well.
    const int seen = QString::fromLatin1(child.readAllStandardOutput()).toInt(&counted);
    QVERIFY(counted);
    // Without an X error the quiet output proves nothing about the filter, so the test is reported
    // as skipped and not as passed.
    if (seen == 0)
        QSKIP("no window vanished under the pointer this time: nothing to drop");
}

int main(int argc, char **argv)
{
    // Decided before any application object exists, because a process may have only one: the child
    // needs a QApplication for its dialogs, the parent only a QCoreApplication, which needs no
    // display.
    if (qEnvironmentVariableIsSet(kChildVar))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_vanishedwindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vanishedwindow.moc"
