/*
 * Drives a real canvas with synthetic mouse and key events and checks what happens to the widgets
 * on it. Before each test the fixture writes a theme's pictures into a temporary folder, loads the
 * full theme onto a canvas inside a shown host window, and waits until that window is exposed. The
 * tests then select, drag, resize, nudge and delete widgets, reading the outcome from widget
 * geometry, the canvas's selection and the saved document. The project folder and the selection
 * positions are globals, so cleanup resets both between tests.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "editor/selection.h"
#include "editor/widgethandle.h"
#include "themedata.h"
#include "themefixture.h"

// A theme's widgets on a shown canvas, edited with the mouse and the keys.
class tst_themeediting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectMoveResizeDelete();
    void ctrlClickKeepsSelection();
    void keysReachTheSurfaceAfterAClick();

private:
    QWidget* named(const QString& name) const { return findWidgetByName(canvas, name); }
    QWidget* host = nullptr;
    Canvas* canvas = nullptr;
    QTemporaryDir* dir = nullptr;
};

// The position is given in global coordinates and mapped when the event is sent, so it stays right
// even if the target has moved since the last event. sendEvent delivers at once, without the event
// queue.
static void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent ev(type, target->mapFromGlobal(global), global, button, buttons, mods);
    QApplication::sendEvent(target, &ev);
}

// The start point is fixed once in global coordinates; taking it again after the press would add
// the widget's own movement to the delta.
static void drag(QWidget* w, QPoint delta)
{
    const QPoint start = w->mapToGlobal(QPoint(3, 3));
    sendMouse(w, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

void tst_themeediting::init()
{
    fillFixtureSensors();
    dir = new QTemporaryDir;
    projectDirectory = dir->path() + QStringLiteral("/theme_e/");
    writeThemePictures(projectDirectory);
    host = new QWidget;
    host->resize(600, 500);
    canvas = new Canvas(host, false);
    loadTheme(canvas, parseXml(fullThemeXml()));
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
}

void tst_themeediting::cleanup()
{
    // This is the only release the canvas gets, so it has to stay a child of host.
    delete host;
    delete dir;
    projectDirectory.clear();
    selectionPositions.clear();
}

void tst_themeediting::selectMoveResizeDelete()
{
    QWidget* text = named(QStringLiteral("StaticText 0"));
    QWidget* bar = named(QStringLiteral("ProgressBar 1"));
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);

    // a drag by (+31, +12) from (12, 34) snaps to (40, 50)
    drag(text, QPoint(31, 12));
    // 12 + 31 = 43 goes to 40 and 34 + 12 = 46 goes to 50, so each coordinate snaps to the nearest
    // ten and is not cut down. No click came first: the drag itself selects the widget.
    QCOMPARE(text->pos(), QPoint(40, 50));
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { text });
    QVERIFY(needSave.count() > 0);

    // the bottom-right handle makes it smaller, never below 16 x 16
    WidgetHandle* corner = nullptr;
    for (WidgetHandle* h : canvas->findChildren<WidgetHandle*>()) {
        if (h->isVisible() && h->handleType == WidgetHandle::BottomRight)
            corner = h;
    }
    QVERIFY(corner);
    const QPoint from = corner->mapToGlobal(QPoint(3, 3));
    sendMouse(corner, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(corner, QEvent::MouseMove, from + QPoint(-100, -60), Qt::NoButton, Qt::LeftButton);
    sendMouse(corner, QEvent::MouseButtonRelease, from + QPoint(-100, -60), Qt::LeftButton, Qt::NoButton);
    // The top-left corner stays at (40, 50) while the size stops at its minimum, which is not a
    // multiple of ten.
    QCOMPARE(text->geometry(), QRect(40, 50, 16, 16));

    // arrow keys nudge by 10, Delete removes and frees the numbers
    QTest::keyClick(canvas, Qt::Key_Down);
    QCOMPARE(text->pos(), QPoint(40, 60));
    // QPointer turns null when the widget is destroyed, and QTRY_VERIFY runs the event loop
    // meanwhile, so a deferred delete passes too. The plain pointer must not be used after this.
    QPointer<QWidget> gone = text;
    QTest::keyClick(canvas, Qt::Key_Delete);
    QTRY_VERIFY(!gone);
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());

    // the progress bar is moved the same way
    drag(bar, QPoint(0, -20));
    QCOMPARE(bar->pos(), QPoint(30, 180));

    const QDomDocument saved = saveTheme(canvas);
    // The full theme holds five widgets and one has been deleted.
    QCOMPARE(saved.documentElement().elementsByTagName(QStringLiteral("widget")).count(), 4);
    QCOMPARE(canvas->allocNumber(QStringLiteral("GLOBAL_ID")), 0);
    QCOMPARE(canvas->allocNumber(QStringLiteral("StaticText")), 0);
}

void tst_themeediting::ctrlClickKeepsSelection()
{
    QWidget* image = named(QStringLiteral("Image 0"));
    QWidget* date = named(QStringLiteral("DateTime 0"));
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseClick(date, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
    // A second Ctrl+click on a selected widget leaves it selected, so the arrow key below moves
    // both.
    QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
    QCOMPARE(canvas->selection->selectedWidgets().size(), 2);
    QTest::keyClick(canvas, Qt::Key_Left);
    QCOMPARE(image->pos(), QPoint(190, 20));
    QCOMPARE(date->pos(), QPoint(240, 250));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(470, 5));
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
}

// A real click on a widget gives the canvas the keyboard, so the keys that
// follow move and delete what was clicked.
void tst_themeediting::keysReachTheSurfaceAfterAClick()
{
    // Qt reports a focus widget only while one of the application's windows is active.
    host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host));
    QWidget* bar = named(QStringLiteral("ProgressBar 1"));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(canvas));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(bar->pos(), QPoint(40, 200));
    QPointer<QWidget> gone = bar;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTRY_VERIFY(!gone);
}

QTEST_MAIN(tst_themeediting)
#include "tst_themeediting.moc"
