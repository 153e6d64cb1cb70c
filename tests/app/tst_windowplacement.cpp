#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <xcb/xcb.h>

#include "app/mainwindow.h"
#include "xsession.h"

// The main window's first show under a real X server and window manager
// puts it in the middle of the screen. The child, started with
// ORVANE_PLACEMENT_CHILD set, shows a main window once and prints where the
// window manager's frame around it is and the screen's free area.

namespace {

const char *const kChildVar = "ORVANE_PLACEMENT_CHILD";
// the frame's centre may be off by the window manager's borders and rounding
const int kSlack = 8;

template <typename T>
using Reply = QScopedPointer<T, QScopedPointerPodDeleter>;

// The outermost window holding ours below the root: the window manager's
// frame once it manages ours, ours itself before.
xcb_window_t outermost(xcb_connection_t *connection, xcb_window_t window)
{
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

// Where the X server has the window, border included.
QRect geometry(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> found(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!found)
        return QRect();
    const int border = found->border_width;
    return QRect(found->x, found->y, found->width + 2 * border, found->height + 2 * border);
}

int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 20000)) {
        qWarning("the window was never shown");
        return 1;
    }

    // Asked of the server itself, not of Qt's idea of the window.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) {
        qWarning("no connection to the X server");
        return 1;
    }
    const auto id = xcb_window_t(window.winId());
    xcb_window_t frame = id;
    if (!QTest::qWaitFor([&] { return (frame = outermost(connection, id)) != id; }, 20000)) {
        qWarning("the window manager never took the window");
        return 1;
    }

    const QRect placed = geometry(connection, frame);
    const QRect area = window.screen()->availableGeometry();
    QTextStream out(stdout);
    for (const QRect &rect : {placed, area})
        out << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' ' << rect.height() << ' ';
    return 0;
}

QString describe(const QRect &rect)
{
    return QString("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

class tst_windowplacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShowCentred_data();
    void firstShowCentred();

private:
    XSession session;
};

void tst_windowplacement::initTestCase()
{
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_windowplacement::firstShowCentred_data()
{
    // The window used to land in the corner in most starts, not in all.
    QTest::addColumn<int>("start");
    for (int start = 1; start <= 4; ++start)
        QTest::newRow(qPrintable(QString("start %1").arg(start))) << start;
}

void tst_windowplacement::firstShowCentred()
{
    QFETCH(int, start);
    QProcess child;
    session.startChild(child, kChildVar);
    QVERIFY(child.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(errors));

    const QStringList numbers = QString::fromLatin1(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    QCOMPARE(numbers.size(), 8);
    QList<int> values;
    for (const QString &number : numbers)
        values << number.toInt();
    const QRect frame(values[0], values[1], values[2], values[3]);
    const QRect area(values[4], values[5], values[6], values[7]);
    const QString where =
        QString("start %1: window %2 on a free area of %3").arg(start).arg(describe(frame), describe(area));
    // a window larger than the screen cannot be centred on it
    QVERIFY2(area.contains(frame), qPrintable(where));
    const QPoint off = frame.center() - area.center();
    QVERIFY2(qAbs(off.x()) <= kSlack && qAbs(off.y()) <= kSlack, qPrintable(where));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChildVar))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_windowplacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
