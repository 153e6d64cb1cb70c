/*
 * Runs a real main window through its slots, named child widgets and tray icon, and checks what
 * its user would meet: form, closing, tray clicks, status line, exit and title bar drags. Each
 * test and data row gets a fresh window, built inside an empty temporary folder and destroyed
 * before that folder goes. Widgets are found by object name, so renaming one in the form breaks
 * its tests. Tray tests emit the icon's own signal through toggle; drag tests place the window
 * with showForDrag and then feed it events through sendMouse. The waits scale with the
 * double-click interval, which is shortened once before the first window exists.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

#include "app/mainwindow.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/widgettitlebar.h"
#include "exitguards.h"

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

using Reasons = QList<QSystemTrayIcon::ActivationReason>;
// A test data column holds its values by meta-type, so the list type must be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Reasons)

// The window as a desktop with a tray (or, with tray false, without one) sees it.
class TestWindow : public MainWindow
{
public:
    // Looked up at each trayAvailable() call, so a test may change it while the window lives, as
    // withoutTrayCloseMinimises does.
    bool tray = true;

protected:
    // Answers in place of the desktop, so results do not depend on whether the machine running the
    // tests has a tray.
    bool trayAvailable() const override { return tray; }
};

class tst_mainwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hiddenAtStart();
    void form_data();
    void form();
    void closeAndExitButtonHide();
    void withoutTrayCloseMinimises();
    void trayMenu();
    void trayToggles_data();
    void trayToggles();
    void trayIgnoresOtherReasons();
    void firstShowCentred_data();
    void firstShowCentred();
    void statusLine();
    void statusLineZeroClearsOnce();
    void waitMsProcessesEvents();
    void exitLeavesLoopWithZero();
    void destructionJoinsThreads();
    void startupSettings();
    void titleBarDragMovesWindow();
    void titleBarRightDragDoesNotMove();
    void titleBarDoubleClick();

private:
    QLabel *label(const char *name) const { return window->findChild<QLabel *>(name); }
    // Emits the reasons in order with no event loop pass between them, so two of them fall well
    // within one double-click interval.
    void toggle(const Reasons &reasons);
    // Shows the window and sets start to its place and grab to a global point on the title bar;
    // returns null, with both untouched, when the window is not exposed in time.
    widgetTitleBar *showForDrag(QPoint &start, QPoint &grab);

    QTemporaryDir *dir = nullptr;
    QString oldCwd;
    // Owned by the test. One that deletes it early must set it to null, or cleanup would delete it
    // again.
    TestWindow *window = nullptr;
};

void tst_mainwindow::initTestCase()
{
    // 100 ms keeps the tray tests short: their waits of three intervals then take 300 ms.
    QApplication::setDoubleClickInterval(100);
}

void tst_mainwindow::init()
{
    // Settings come from ./config.ini: start from a folder of our own.
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    // Comes after the change of folder because the constructor already reads the settings.
    window = new TestWindow;
}

void tst_mainwindow::cleanup()
{
    // The window goes first, while its folder is still current; the old folder is then restored,
    // so the process does not stand in the one being removed.
    delete window;
    window = nullptr;
    QDir::setCurrent(oldCwd);
    delete dir;
    dir = nullptr;
}

void tst_mainwindow::hiddenAtStart()
{
    QVERIFY(window->isHidden());
    QCOMPARE(window->windowTitle(), QString("Orvane Basic V1.5"));
    QCOMPARE(label("label_version")->text(), QString("Orvane Basic V1.5"));
    QVERIFY(label("label_version")->wordWrap());
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // The icon must be up although the window is hidden: it is the user's way to open it.
    QVERIFY(window->findChild<QSystemTrayIcon *>()->isVisible());
}

void tst_mainwindow::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pointSize"); // 0: no font of its own
    QTest::addColumn<QString>("text");
    // A label's whole style sheet; a button's "Release|Press|end of first rule".
    QTest::addColumn<QString>("look");

    // The name serves as both row title and object name to look up. A look left out is a null
    // string, which compares equal to an empty style sheet.
    auto row = [](const char *name, const char *parent, QRect geometry, int size, const char *text,
                  const QString &look = QString()) {
        QTest::newRow(name) << QString(name) << QString(parent) << geometry << size << QString(text) << look;
    };
    // The closing brace belongs to the match: one more property at the end of the button's first
    // rule makes the row fail.
    const QString big = "border: none;color:white;padding-top:85px}";
    const QString small = "border: none;}";
    // white text for the label alone, not for its tooltip
    const QString white = ".QLabel{color:white;qproperty-alignment: AlignCenter;}";
    // The leading dot matches QLabel itself but not its subclasses, and Qt's tooltip is such a
    // subclass.
    const QString whiteText = ".QLabel{color:white;}";
    // Packs three expectations into the one look column. For pushButton_infoOutput it gives
    // ":/images/main/warnRelease43x43.png|:/images/main/warnPress43x43.png|border: none;}", which
    // form() splits again at the bars.
    auto button = [](const char *folder, const char *release, const char *press, const QString &end) {
        return QString(":/images/%1/%2|:/images/%1/%3|%4").arg(folder, release, press, end);
    };
    // Row order is part of the expectation: the background fills the whole window, so it has to
    // lie beneath its siblings.
    row("label_bg", "centralwidget", {0, 0, 1024, 768}, 0, "", "background-image: url(:/images/main/mainBg.jpg);");
    row("pushButton_setStyle", "centralwidget", {0, 140, 189, 139}, 18, "Theme Editor",
        button("main", "editRelease_0_140_189x139.bmp", "editPress_0_140_189x139.bmp", big));
    row("pushButton_infoOutput", "centralwidget", {70, 640, 43, 43}, 18, "",
        button("main", "warnRelease43x43.png", "warnPress43x43.png", small));
    row("pushButton_setConnect", "centralwidget", {0, 280, 189, 139}, 18, "Setting",
        button("main", "setRelease_0_0_189x139.png", "setPress_0_0_189x139.png", big));
    row("pushButton_About", "centralwidget", {0, 420, 189, 139}, 18, "About",
        button("main", "aboutRelease_0_420_189x139.bmp", "aboutPress_0_420_189x139.bmp", big));
    row("label_preview", "centralwidget", {365, 93, 480, 480}, 0, "", "");
    row("pushButton_download", "centralwidget", {936, 626, 54, 54}, 18, "Download",
        button("main", "downRelease_936_626_54x54.bmp", "downPress_936_626_54x54.bmp", big));
    row("label_version", "centralwidget", {30, 560, 131, 71}, 12, "Orvane Basic V1.5", white);
    row("label_title", "centralwidget", {470, 30, 271, 31}, 20, "Orvane", white);
    // Same rectangle as label_preview; coming later in the table, the frame must lie over the
    // preview.
    row("label_frame", "centralwidget", {365, 93, 480, 480}, 0, "", "image: url(:/images/main/frame.png);");
    row("label_download", "centralwidget", {917, 680, 98, 41}, 13, "Download", white);
    row("label_msg", "centralwidget", {10, 721, 173, 47}, 12, "", whiteText);
    row("widget_title", "centralwidget", {190, 0, 841, 91}, 0, "");
    // Geometry is relative to the parent: with widget_title at (190, 0), the button sits at (980,
    // 10) in the central widget.
    row("pushButton_exit", "widget_title", {790, 10, 18, 16}, 0, "",
        button("designer", "closeRelease_972_12_18x17.png", "closePress_972_12_18x17.png",
               "border: none;color:white;padding-top:50px}"));
    row("widget", "centralwidget", {306, 588, 599, 160}, 0, "");
    row("label_3", "widget", {0, 0, 599, 160}, 0, "", "background-image: url(:/images/main/frame_599x160.png);");
    // Only name, parent and geometry count here: form() compares text and look for labels and push
    // buttons alone, and size 0 skips the font.
    row("comboBox_defaultThemes", "widget", {210, 100, 331, 31}, 0, "");
    row("label_uiName", "widget", {210, 40, 331, 31}, 18, "UI Name", whiteText);
    row("label_2", "widget", {30, 100, 181, 31}, 18, "Theme List:", whiteText);
    row("label", "widget", {30, 40, 181, 31}, 18, "Current Theme:", whiteText);
    row("pushButton_left", "centralwidget", {290, 290, 32, 62}, 0, "",
        button("main", "leftBtnRelease_275_302_32x62.png", "leftBtnPress_275_302_32x62.png", small));
    row("pushButton_right", "centralwidget", {880, 290, 32, 62}, 0, "",
        button("main", "rightBtnRelease_902_302_32x62.png", "rightBtnPress_902_302_32x62.png", small));
    row("label_usb_status", "centralwidget", {40, 690, 131, 31}, 16, "disconnect", whiteText);
}

void tst_mainwindow::form()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(int, pointSize);
    QFETCH(QString, text);
    QFETCH(QString, look);

    QCOMPARE(window->size(), QSize(1024, 768));
    QCOMPARE(window->maximumSize(), QSize(1024, 768));
    // A sheet on the window would cascade into its children and their tooltips, so each widget has
    // to carry its own.
    QCOMPARE(window->styleSheet(), QString());
    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    if (pointSize) {
        // QFont::family() returns the family asked for, not the one found, so this holds on
        // machines without the font.
        QCOMPARE(widget->font().family(), QStringLiteral("思源黑体"));
        QCOMPARE(widget->font().pointSize(), pointSize);
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->styleSheet(), look);
        // the sheet still reaches the label itself
        label->ensurePolished();
        if (look.contains("color:white"))
            QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::white));
        if (look.contains("AlignCenter"))
            QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), text);
        const QStringList parts = look.split('|');
        // Guards the indexing below.
        QCOMPARE(parts.size(), 3);
        // Line breaks in the sheet do not matter to the match. The copy is needed because remove()
        // changes the string in place.
        const QString sheet = QString(button->styleSheet()).remove('\n');
        QVERIFY2(sheet.contains("QPushButton{background-image: url(" + parts[0] + "); " + parts[2]), qPrintable(sheet));
        QVERIFY2(sheet.contains("QPushButton:pressed{background-image: url(" + parts[1] + ");}"), qPrintable(sheet));
        // Hovering shows the same picture as pressing.
        QVERIFY2(sheet.contains("QPushButton:hover{background-image: url(" + parts[1] + ");}"), qPrintable(sheet));
        // Both pictures are embedded.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(!QImage(parts[i]).isNull(), qPrintable(parts[i]));
    }
    if (name == "pushButton_setConnect") {
        QCOMPARE(widget->font().weight(), 50);
        QCOMPARE(static_cast<QPushButton *>(widget)->iconSize(), QSize(189, 139));
    }

    // Stacked in table order: each row above the rows before it.
    static QString previous, previousParent;
    // Compares neighbouring rows of one parent, since children() lists siblings from bottom to
    // top. A change of parent, as from pushButton_exit to widget, starts a new run.
    if (previousParent == parentName) {
        const QObjectList siblings = widget->parentWidget()->children();
        QVERIFY(siblings.indexOf(window->findChild<QWidget *>(previous)) < siblings.indexOf(widget));
    }
    // Names are kept rather than pointers, because the next row gets a new window.
    previous = name;
    previousParent = parentName;
}

void tst_mainwindow::closeAndExitButtonHide()
{
    window->show();
    QVERIFY(window->isVisible());
    // close() returns false when the close event is refused: the window hides itself and is not
    // closed, so the program goes on.
    QVERIFY(!window->close());
    QVERIFY(window->isHidden());

    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>("pushButton_exit"), Qt::LeftButton);
    QVERIFY(window->isHidden());
    QVERIFY(window->findChild<QSystemTrayIcon *>()->isVisible());
}

void tst_mainwindow::withoutTrayCloseMinimises()
{
    // Nothing could bring a hidden window back: it goes to the task bar.
    window->tray = false;
    window->show();
    QVERIFY(!window->close());
    // Qt counts a minimised window as visible, so isMinimized() is what tells the two states
    // apart.
    QVERIFY(window->isVisible());
    QVERIFY(window->isMinimized());

    // Back to the normal state, so that the exit button is tested from the same start as close().
    window->showNormal();
    QTest::mouseClick(window->findChild<QPushButton *>("pushButton_exit"), Qt::LeftButton);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMinimized());

    // A tray that turns up later brings a minimised window back, not away.
    window->tray = true;
    // Checked without waiting, so the double click has to act at once. Visibility alone cannot
    // decide the direction here, as the minimised window already counts as visible.
    toggle({QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick});
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void tst_mainwindow::trayMenu()
{
    auto *tray = window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray->contextMenu());
    const QList<QAction *> actions = tray->contextMenu()->actions();
    // exitLeavesLoopWithZero triggers the first action, so it relies on "exit" being the only
    // entry.
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QString("exit"));
}

void tst_mainwindow::toggle(const Reasons &reasons)
{
    auto *tray = window->findChild<QSystemTrayIcon *>();
    for (QSystemTrayIcon::ActivationReason reason : reasons)
        emit tray->activated(reason);
}

void tst_mainwindow::trayToggles_data()
{
    QTest::addColumn<Reasons>("reasons");
    // An XEmbed tray sends a click, then the double click.
    QTest::newRow("click, double click") << Reasons{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick};
    // A status-notifier host sends clicks only.
    QTest::newRow("two clicks") << Reasons{QSystemTrayIcon::Trigger, QSystemTrayIcon::Trigger};
    // A lone click may be held back until no second one can follow, which is why trayToggles polls
    // for the result.
    QTest::newRow("one click") << Reasons{QSystemTrayIcon::Trigger};
}

void tst_mainwindow::trayToggles()
{
    QFETCH(Reasons, reasons);
    // Longer than the interval, so a second toggle set off by a delayed click would show up within
    // the wait.
    const int settle = 3 * QApplication::doubleClickInterval();

    toggle(reasons);
    QTRY_VERIFY(window->isVisible());
    QTest::qWait(settle);
    QVERIFY(window->isVisible()); // toggled exactly once

    // The same gesture has to work in both directions.
    toggle(reasons);
    QTRY_VERIFY(window->isHidden());
    QTest::qWait(settle);
    QVERIFY(window->isHidden());
}

void tst_mainwindow::trayIgnoresOtherReasons()
{
    // The double click here follows no click, and on its own it must not toggle either.
    toggle({QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::DoubleClick});
    QTest::qWait(3 * QApplication::doubleClickInterval());
    QVERIFY(window->isHidden());
}

void tst_mainwindow::firstShowCentred_data()
{
    QTest::addColumn<QSize>("size");
    // this platform's screen is smaller than the window: smaller windows
    // stand in for a screen larger than the window
    QTest::newRow("smaller than the screen") << QSize(400, 300);
    // Odd sizes pin down the rounding. On an area of 800 by 600 at (0, 0), halving each term gives
    // (400 - 166, 300 - 105) = (234, 195), while halving the differences would give (233, 194).
    QTest::newRow("odd size") << QSize(333, 211);
    QTest::newRow("larger than the screen") << QSize(1024, 768);
}

void tst_mainwindow::firstShowCentred()
{
    QFETCH(QSize, size);
    window->setFixedSize(size);
    // The available area leaves out task bars and the like, and may not start at (0, 0), hence the
    // offsets below.
    const QRect area = window->screen()->availableGeometry();
    QPoint expected(area.x() + area.width() / 2 - size.width() / 2, area.y() + area.height() / 2 - size.height() / 2);
    if (size.width() > area.width() || size.height() > area.height())
        expected = area.topLeft(); // the title bar stays on the screen
    toggle({QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick});
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->geometry(), QRect(expected, size));

    // later shows keep where the user put it
    window->move(expected + QPoint(7, 9));
    window->hide();
    window->show();
    // Centring again on a later show would undo the shift of (7, 9).
    QCOMPARE(window->pos(), expected + QPoint(7, 9));
}

void tst_mainwindow::statusLine()
{
    QSignalSpy relayed(window, &MainWindow::emitSetStatusBar);
    // A minute outlasts the test, so this text can go only by being replaced.
    window->slotSetStatusBar("first", 60000);
    QCOMPARE(label("label_msg")->text(), QString("first"));
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first(), QVariantList({QString("first"), 60000}));

    // A newer message replaces the text and restarts the countdown.
    window->slotSetStatusBar("second", 30);
    QCOMPARE(label("label_msg")->text(), QString("second"));
    // Had the first countdown kept running, the text would stay for a minute and this poll would
    // time out.
    QTRY_COMPARE(label("label_msg")->text(), QString());
    // Still two: clearing the text when time is up is not relayed as a message.
    QCOMPARE(relayed.count(), 2);
}

void tst_mainwindow::statusLineZeroClearsOnce()
{
    window->slotSetStatusBar("gone", 0);
    // Zero means the next pass of the event loop, not at once: the text is still there when the
    // slot returns.
    QCOMPARE(label("label_msg")->text(), QString("gone"));
    QTRY_COMPARE(label("label_msg")->text(), QString());

    // The timer is single-shot: it clears once and then stays quiet.
    window->slotSetStatusBar("a", 0);
    window->slotSetStatusBar("b", 60000);
    // The zero countdown of "a" is pending when "b" restarts the timer; this pass would wipe "b"
    // if it still fired.
    QCoreApplication::processEvents();
    QCOMPARE(label("label_msg")->text(), QString("b"));
    window->slotSetStatusBar("c", 0);
    QCoreApplication::processEvents();
    QCOMPARE(label("label_msg")->text(), QString());
    // Set directly on the label, so no countdown starts. A repeating timer left at zero would wipe
    // it during the 50 ms.
    label("label_msg")->setText("kept");
    QTest::qWait(50);
    QCOMPARE(label("label_msg")->text(), QString("kept"));
}

void tst_mainwindow::waitMsProcessesEvents()
{
    bool ran = false;
    // Runs only if waitMs lets the event loop work; a plain sleep would leave ran false.
    QTimer::singleShot(0, this, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    window->waitMs(120);
    QVERIFY(ran);
    QVERIFY(clock.elapsed() >= 120);
}

void tst_mainwindow::exitLeavesLoopWithZero()
{
    window->show();
    // Leaves a countdown running, so the timer check after the loop has something to find.
    window->slotSetStatusBar("busy", 60000);
    auto *worker = new QThread(window);
    // QThread's default run() is an event loop, so this thread does not end by itself: leaving has
    // to stop it.
    worker->start();
    auto *exitAction = window->findChild<QSystemTrayIcon *>()->contextMenu()->actions().first();
    // Fires once exec() is running, as a quit before the loop starts would have no effect.
    QTimer::singleShot(0, exitAction, &QAction::trigger);
    const LostExitGuard guard;
    QCOMPARE(QCoreApplication::exec(), 0);

    // Nothing keeps running once "exit" returns: no timer, no thread.
    for (QTimer *timer : window->findChildren<QTimer *>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    QVERIFY(worker->isFinished());
    for (QThread *thread : window->findChildren<QThread *>())
        QVERIFY(!thread->isRunning());
}

void tst_mainwindow::destructionJoinsThreads()
{
    // A thread still running when the window goes is stopped first
    // (destroying a running QThread would abort the program).
    auto *worker = new QThread(window);
    // Counted in the ending thread; the release there and the acquire here
    // order it before the read, also for the thread sanitizer, which cannot
    // see the ordering inside QThread::wait.
    std::atomic<int> finished{0};
    // The direct connection runs the count in the ending thread. A queued one would need the main
    // event loop, which does not run between here and the read.
    connect(worker, &QThread::finished, worker,
            [&finished] { finished.fetch_add(1, std::memory_order_release); }, Qt::DirectConnection);
    worker->start();
    // The worker is the window's child, so it has to be stopped before the child objects are
    // deleted. The counter is a local that outlives both.
    delete window;
    window = nullptr;
    QCOMPARE(finished.load(std::memory_order_acquire), 1);
}

void tst_mainwindow::startupSettings()
{
    // The relative path lands in the temporary folder that init made current.
    QFile config("config.ini");
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[display]\ndir=2\n");
    config.close();
    // Reset first, so that the 2 below can only come from the file.
    displayDirection = 0;
    // The fixture's window was built before the file existed, so a second one is needed to read
    // it. It also fills the class names a second time: appending would leave 18 entries instead of
    // 9.
    MainWindow second;
    QCOMPARE(displayDirection, 2);
    // Every window fills the class names afresh.
    QCOMPARE(sensorClassNames,
             QStringList({"None", "Temperature", "Voltage", "Fan", "Current", "Power", "Frequency", "Usage", "Other"}));
}

namespace {

// Takes a screen position and works out the local one at the time of sending, so it stays right
// while the window moves. Pressed at (300, 40) in the bar, with the window since moved by (10, 4),
// the point grab + (30, 10) becomes (320, 46). For a move, button is NoButton and buttons holds
// what is down.
void sendMouse(QWidget *target, QEvent::Type type, QPoint screenPos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(screenPos), screenPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

widgetTitleBar *tst_mainwindow::showForDrag(QPoint &start, QPoint &grab)
{
    window->move(100, 120);
    window->show();
    // a window manager may report the place only once the window is shown
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    // Read back rather than taken as (100, 120), since the window may end up elsewhere.
    start = window->pos();
    auto *bar = window->findChild<widgetTitleBar *>("widget_title");
    grab = bar->mapToGlobal(QPoint(300, 40));
    return bar;
}

void tst_mainwindow::titleBarDragMovesWindow()
{
    QPoint start, grab;
    widgetTitleBar *bar = showForDrag(start, grab);
    // showForDrag returns a value and so cannot use QVERIFY itself; its failure is caught here.
    QVERIFY(bar);

    sendMouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, grab + QPoint(10, 4), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, grab + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, grab + QPoint(30, 10), Qt::LeftButton, Qt::NoButton);
    // The window follows the pointer's total offset from the press. Adding up both offsets would
    // give (40, 14).
    QCOMPARE(window->pos(), start + QPoint(30, 10));

    // A move after the release does nothing.
    sendMouse(bar, QEvent::MouseMove, grab + QPoint(80, 80), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), start + QPoint(30, 10));
}

void tst_mainwindow::titleBarRightDragDoesNotMove()
{
    QPoint start, grab;
    widgetTitleBar *bar = showForDrag(start, grab);
    QVERIFY(bar);
    QList<QEvent::Type> states;
    connect(bar, &widgetTitleBar::emitMouseState, this, [&states](QEvent::Type type, QPoint) { states << type; });

    sendMouse(bar, QEvent::MouseButtonPress, grab, Qt::RightButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseMove, grab + QPoint(30, 10), Qt::NoButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseButtonRelease, grab + QPoint(30, 10), Qt::RightButton, Qt::NoButton);
    QCOMPARE(window->pos(), start);
    // Press and release of the right button are still reported, but the move between them is not.
    QCOMPARE(states, QList<QEvent::Type>({QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

void tst_mainwindow::titleBarDoubleClick()
{
    QPoint start, grab;
    widgetTitleBar *bar = showForDrag(start, grab);
    QVERIFY(bar);

    sendMouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    // Qt sends a double click in place of the second press, so the full sequence is press,
    // release, double click, release.
    sendMouse(bar, QEvent::MouseButtonDblClick, grab, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    // Lets anything the double click may have posted take effect before the window is checked.
    QCoreApplication::processEvents();
    QCOMPARE(window->pos(), start);
    QVERIFY(!(window->windowState() & Qt::WindowMaximized));
    QCOMPARE(window->size(), QSize(1024, 768));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
