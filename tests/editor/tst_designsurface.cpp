/*
 * Drives a Canvas and its child labels with synthetic mouse and key events, then checks the result
 * in three places: widget geometry, the signals the canvas emits, and the global
 * selectionPositions list. Each test starts from a new canvas with three labels, set up in init
 * and torn down in cleanup. Most tests first click to build a selection, then drag, nudge or
 * delete it, because keys sent to the canvas act on what is selected. The global list is shared by
 * the whole process, so it has to be emptied between tests.
 */
#include <QLabel>
#include <QtTest>

#include "editor/canvas.h"
#include "editor/selection.h"
#include "editor/widgethandle.h"
#include "editor/widgetselection.h"

class tst_designsurface : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so no row sees widgets moved by the one before it.
    void init();
    void cleanup();
    void snapToGrid_data();
    void snapToGrid();
    void clickSelection();
    void clickOnCanvas();
    void clickWithoutDrag();
    void dragSingle_data();
    void dragSingle();
    void dragGroup();
    void dragThreshold_data();
    void dragThreshold();
    void dragAfterDoubleClick();
    void arrowKeys_data();
    void arrowKeys();
    void deleteKey();
    void ctrlX();
    void handleResizeNotifies();
    void positionsOutliveCanvas();

private:
    QLabel* addLabel(const QString& name, QRect geometry);
    void press(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void drag(QWidget* w, QPoint delta);

    // The canvas is the parent of the labels and deletes them with itself, so a, b and c must
    // never be deleted on their own and dangle once it is gone.
    Canvas* canvas = nullptr;
    QLabel* a = nullptr;
    QLabel* b = nullptr;
    QLabel* c = nullptr;
};

static void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The local position is worked out from the global one at the moment of sending. A dragged
    // widget moves between events, so a local point computed earlier would no longer lie under the
    // cursor.
    QMouseEvent ev(type, target->mapFromGlobal(global), global, button, buttons, mods);
    QApplication::sendEvent(target, &ev);
}

QLabel* tst_designsurface::addLabel(const QString& name, QRect geometry)
{
    auto* l = new QLabel(canvas);
    l->setObjectName(name);
    l->setGeometry(geometry);
    // The canvas gets to see the label's events before the label does, which is how a press on a
    // label can reach the selection code.
    l->installEventFilter(canvas);
    l->show();
    return l;
}

void tst_designsurface::init()
{
    canvas = new Canvas(nullptr, false);
    canvas->resize(480, 320);
    // This position is off the grid on both axes, so an unwanted snap shows up: (23, 47) would
    // become (20, 50).
    a = addLabel("StaticText 0", QRect(23, 47, 40, 20));
    b = addLabel("StaticText 1", QRect(100, 100, 40, 20));
    c = addLabel("StaticText 2", QRect(200, 200, 40, 20));
    canvas->show();
    // Later steps map widget points to global ones and look for visible handles, so the window has
    // to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
}

void tst_designsurface::cleanup()
{
    delete canvas;
    // The list is not a member of the canvas, so it is emptied here to keep entries from reaching
    // the next test.
    selectionPositions.clear();
}

void tst_designsurface::press(QWidget* w, Qt::KeyboardModifiers mods)
{
    QTest::mousePress(w, Qt::LeftButton, mods, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, mods, QPoint(5, 5));
}

void tst_designsurface::drag(QWidget* w, QPoint delta)
{
    // The start is taken once, before the first event, because w itself moves during the drag and
    // mapping again would shift the reference point.
    const QPoint start = w->mapToGlobal(QPoint(5, 5));
    sendMouse(w, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // For a move, the changed button is none while the left one is still held; the release below
    // is the reverse. Two moves are sent so that the drag has an intermediate step.
    sendMouse(w, QEvent::MouseMove, start + delta / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

void tst_designsurface::snapToGrid_data()
{
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<QPoint>("out");
    QTest::newRow("remainder 0 stays") << QPoint(40, 30) << QPoint(40, 30);
    QTest::newRow("remainders up to 5 go down") << QPoint(45, 31) << QPoint(40, 30);
    QTest::newRow("remainders 6 to 9 go up") << QPoint(46, 39) << QPoint(50, 40);
    QTest::newRow("negative becomes 0") << QPoint(-7, -30) << QPoint(0, 0);
    // The canvas is 480 wide and 320 high. 475 has remainder 5 and goes down to 470, but 476 would
    // round up to 480, the edge itself, and is put at 480 - 20 = 460 instead. In the same way y
    // 316 gives 300, not 320.
    QTest::newRow("x 475 below the edge band") << QPoint(475, 10) << QPoint(470, 10);
    QTest::newRow("x 476 in the edge band") << QPoint(476, 10) << QPoint(460, 10);
    QTest::newRow("y 316 in the edge band") << QPoint(10, 316) << QPoint(10, 300);
    QTest::newRow("beyond the area") << QPoint(900, 900) << QPoint(460, 300);
}

void tst_designsurface::snapToGrid()
{
    QFETCH(QPoint, in);
    QFETCH(QPoint, out);
    QCOMPARE(Grid::snapToGrid(in, canvas), out);
}

void tst_designsurface::clickSelection()
{
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    press(a);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { a });
    QCOMPARE(selected.last().at(0).value<QWidget*>(), a);

    press(b, Qt::ControlModifier);
    QCOMPARE(canvas->selection->selectedWidgets().size(), 2);
    // Ctrl+click on a selected widget never deselects it.
    press(a, Qt::ControlModifier);
    QCOMPARE(canvas->selection->selectedWidgets().size(), 2);
    // A plain click on one of the group keeps the group.
    press(b);
    QCOMPARE(canvas->selection->selectedWidgets().size(), 2);
    QCOMPARE(canvas->currentWidget.data(), b);
    // After four presses there is still one record per selected widget, so repeated clicks must
    // not add duplicates.
    QCOMPARE(selectionPositions.size(), 2);
    // A plain click elsewhere selects only that one.
    press(c);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { c });
    QCOMPARE(selectionPositions.size(), 1);
    QCOMPARE(selectionPositions.first().widget.data(), c);
    // Shift is not Ctrl.
    press(a, Qt::ShiftModifier);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { a });
}

void tst_designsurface::clickOnCanvas()
{
    press(a);
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
    // The checks run before the release, so the press alone has to clear the selection. The signal
    // then carries the canvas itself, not null.
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
    QVERIFY(selectionPositions.isEmpty());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(canvas));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
}

void tst_designsurface::clickWithoutDrag()
{
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    press(a);
    // Press and release together give one selection signal. The label also stays off the grid, so
    // a click must not snap it.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(needSave.count(), 0);
    QCOMPARE(a->pos(), QPoint(23, 47));
}

void tst_designsurface::dragSingle_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QPoint>("end");
    // The raw end is (23 + 31, 47 + 12) = (54, 59). With snap, 54 goes down to 50 and 59 goes up
    // to 60.
    QTest::newRow("snap on") << true << QPoint(50, 60);
    QTest::newRow("snap off") << false << QPoint(54, 59);
}

void tst_designsurface::dragSingle()
{
    QFETCH(bool, snap);
    QFETCH(QPoint, end);
    canvas->setSnap(snap);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    drag(a, QPoint(31, 12));
    QCOMPARE(a->pos(), end);
    // Only a lower bound is checked, so extra save signals during a drag do not fail the test.
    QVERIFY(needSave.count() >= 2);
    // The recorded position has to follow the widget to its final, snapped place.
    QCOMPARE(selectionPositions.first().pos, end);
}

void tst_designsurface::dragGroup()
{
    press(a);
    press(b, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Right);
    QCOMPARE(a->pos(), QPoint(33, 47));
    QCOMPARE(b->pos(), QPoint(110, 100));
    // Snap is on here, as the 10 pixel key step shows, yet a group moves by the plain delta and
    // keeps its spacing: b goes from (110, 100) to (117, 103), where a snapped move would give
    // (120, 100).
    drag(b, QPoint(7, 3));
    QCOMPARE(a->pos(), QPoint(40, 50));
    QCOMPARE(b->pos(), QPoint(117, 103));
    QCOMPARE(c->pos(), QPoint(200, 200));
}

void tst_designsurface::dragThreshold_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("moves");
    // The distance is the sum of both axes: 3 + 1 = 4 is still a click, 2 + 3 = 5 is a drag. A
    // straight-line distance would rank them differently, as (2, 3) is shorter than (0, -4).
    QTest::newRow("4 pixels is a click") << QPoint(3, 1) << false;
    QTest::newRow("4 pixels upwards") << QPoint(0, -4) << false;
    QTest::newRow("5 pixels is a drag") << QPoint(2, 3) << true;
}

void tst_designsurface::dragThreshold()
{
    QFETCH(QPoint, delta);
    QFETCH(bool, moves);
    canvas->setSnap(false);
    const QPoint start = a->mapToGlobal(QPoint(5, 5));
    sendMouse(a, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(a, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton);
    // The first move past the threshold already applies the whole delta; the pixels used to reach
    // it are not lost.
    QCOMPARE(a->pos(), moves ? QPoint(23, 47) + delta : QPoint(23, 47));
    sendMouse(a, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

// The second press of a double click is a press too: a drag that follows it
// ends like any other, and the next plain click moves nothing.
void tst_designsurface::dragAfterDoubleClick()
{
    const QPoint start = a->mapToGlobal(QPoint(5, 5));
    sendMouse(a, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(a, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    sendMouse(a, QEvent::MouseButtonDblClick, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(a, QEvent::MouseMove, start + QPoint(31, 12), Qt::NoButton, Qt::LeftButton);
    sendMouse(a, QEvent::MouseButtonRelease, start + QPoint(31, 12), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(a->pos(), QPoint(50, 60));

    // c is put off the grid directly, without an event. If the drag of a were still active, the
    // click or the 1 pixel move below could snap c to (200, 210).
    c->move(203, 207);
    press(c);
    QCOMPARE(c->pos(), QPoint(203, 207));
    const QPoint from = c->mapToGlobal(QPoint(5, 5));
    sendMouse(c, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(c, QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(c, QEvent::MouseButtonRelease, from + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(c->pos(), QPoint(203, 207));
}

void tst_designsurface::arrowKeys_data()
{
    QTest::addColumn<bool>("snap");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QPoint>("move");
    // The step is 10 with snap and 1 without, and it is added as it is: 23 becomes 33, not a
    // multiple of 10. The casts are needed because Qt Test requires the type of each value to
    // match its column exactly.
    QTest::newRow("right with snap") << true << int(Qt::Key_Right) << Qt::KeyboardModifiers() << QPoint(10, 0);
    QTest::newRow("right without snap") << false << int(Qt::Key_Right) << Qt::KeyboardModifiers() << QPoint(1, 0);
    QTest::newRow("left") << true << int(Qt::Key_Left) << Qt::KeyboardModifiers() << QPoint(-10, 0);
    QTest::newRow("up") << false << int(Qt::Key_Up) << Qt::KeyboardModifiers() << QPoint(0, -1);
    QTest::newRow("down") << true << int(Qt::Key_Down) << Qt::KeyboardModifiers() << QPoint(0, 10);
    QTest::newRow("ctrl+shift+right still nudges") << true << int(Qt::Key_Right)
                                                   << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                                   << QPoint(10, 0);
}

void tst_designsurface::arrowKeys()
{
    QFETCH(bool, snap);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QPoint, move);
    canvas->setSnap(snap);
    press(a);
    press(b, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key(key), mods);
    QCOMPARE(a->pos(), QPoint(23, 47) + move);
    QCOMPARE(b->pos(), QPoint(100, 100) + move);
    QCOMPARE(c->pos(), QPoint(200, 200));
}

void tst_designsurface::deleteKey()
{
    press(a);
    press(b, Qt::ControlModifier);
    press(c, Qt::ControlModifier);
    QSignalSpy deleted(canvas, &Canvas::emitDeleteWidget);
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QPointer<QLabel> pa = a, pb = b, pc = c;
    QTest::keyClick(canvas, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 3);
    // After a deletion the last selection signal carries null, unlike a click on the empty canvas.
    QCOMPARE(selected.last().at(0).value<QWidget*>(), nullptr);
    QVERIFY(selectionPositions.isEmpty());
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
    // Deferred deletion waits for an event loop, which is not running here, so the pending deletes
    // are delivered by hand before the guarded pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pa && !pb && !pc);
    // With all labels gone, a further key press must cope with an empty selection.
    QTest::keyClick(canvas, Qt::Key_Right);
    QVERIFY(canvas->findChildren<QLabel*>().isEmpty());
}

void tst_designsurface::ctrlX()
{
    press(a);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    // The event is built by hand so that its accepted flag can be read afterwards. The default
    // QWidget key handler would ignore it, so the canvas has to take Ctrl+X itself, while leaving
    // the label unchanged.
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, "x");
    QApplication::sendEvent(canvas, &ev);
    QVERIFY(ev.isAccepted());
    QCOMPARE(needSave.count(), 0);
    QCOMPARE(a->pos(), QPoint(23, 47));
    QVERIFY(a->isVisible());
}

void tst_designsurface::handleResizeNotifies()
{
    press(a);
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    WidgetHandle* h = nullptr;
    for (WidgetHandle* candidate : canvas->findChildren<WidgetHandle*>()) {
        // Hidden handles are passed over; the click on a must have left a visible one at the
        // bottom right.
        if (candidate->isVisible() && candidate->handleType == WidgetHandle::BottomRight)
            h = candidate;
    }
    QVERIFY(h);
    const QPoint start = h->mapToGlobal(QPoint(3, 3));
    sendMouse(h, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(h, QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(h, QEvent::MouseMove, start + QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
    sendMouse(h, QEvent::MouseButtonRelease, start + QPoint(20, 5), Qt::LeftButton, Qt::NoButton);
    // The size follows the total offset from the press, not the sum of the moves: 40 + 20 = 60 and
    // 20 + 5 = 25. The height is not rounded to the grid.
    QCOMPARE(a->size(), QSize(60, 25));
    QCOMPARE(selected.count(), 2);
    QVERIFY(needSave.count() >= 2);
    QCOMPARE(selected.last().at(0).value<QWidget*>(), static_cast<QWidget*>(a));
}

// The recorded positions are process-wide; a canvas (and its widgets) that
// goes away must leave nothing behind that a later canvas could touch.
void tst_designsurface::positionsOutliveCanvas()
{
    press(a);
    press(b, Qt::ControlModifier);
    QCOMPARE(selectionPositions.size(), 2);
    delete canvas;
    canvas = new Canvas(nullptr, false);
    canvas->resize(480, 320);
    a = addLabel("StaticText 0", QRect(23, 47, 40, 20));
    canvas->show();
    // Nothing was clicked on the new canvas, so neither key may act on its label, even though it
    // has the same name and place as the old one.
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Delete);
    QVERIFY(selectionPositions.isEmpty());
    QCOMPARE(a->pos(), QPoint(23, 47));
}

// The macro supplies main with an application object and runs the private slots. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(tst_designsurface)
#include "tst_designsurface.moc"
