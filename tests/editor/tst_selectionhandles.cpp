/*
 * Drives the eight resize handles of a selected widget with mouse events and checks where they
 * sit, how far they resize the widget and when they signal. init builds a new canvas with one
 * label at (100, 50), 80 x 40, for each data row, and the expected rectangles are worked out from
 * that geometry. A test first selects the label through canvas->selection, which returns the
 * WidgetSelection that holds the handles, and then acts on one of them or on the label itself.
 */
#include <QLabel>
#include <QtTest>

#include "editor/canvas.h"
#include "editor/selection.h"
#include "editor/widgethandle.h"
#include "editor/widgetselection.h"

class tst_selectionhandles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handlePlaces();
    void resizeLimits_data();
    void resizeLimits();
    void edgeBands_data();
    void edgeBands();
    void otherButtons();
    void handlesFollowWidget();
    void addTwiceAndClear();

private:
    void drag(WidgetHandle* handle, QPoint delta);
    Canvas* canvas = nullptr;
    QLabel* label = nullptr;
};

// QTest::mouseMove has no argument for held buttons, so the event is built by hand: NoButton as
// the button that changed, the held ones in buttons.
static void sendMove(QWidget* w, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent ev(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

void tst_selectionhandles::init()
{
    canvas = new Canvas(nullptr, false);
    canvas->resize(480, 320);
    label = new QLabel(canvas);
    label->setObjectName("StaticText 0");
    label->setGeometry(100, 50, 80, 40);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
}

void tst_selectionhandles::cleanup()
{
    delete canvas;
}

// The points are in the handle's own coordinates, with (3, 3) the middle of its 6 x 6 square. The
// resize moves the handle, so at the release the same local point can lie elsewhere on the canvas;
// the expected geometry comes from the move alone.
void tst_selectionhandles::drag(WidgetHandle* handle, QPoint delta)
{
    const QPoint c(3, 3);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, c);
    sendMove(handle, c + delta, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, c + delta);
}

void tst_selectionhandles::handlePlaces()
{
    WidgetSelection* s = canvas->selection->addWidget(label);
    // Clockwise from the top-left corner, each handle centred on its point: the right edge is at
    // 100 + 80 = 180, so handle 2 starts at 180 - 3 = 177.
    const QList<QPoint> expected { { 97, 47 }, { 137, 47 }, { 177, 47 }, { 177, 67 },
                                   { 177, 87 }, { 137, 87 }, { 97, 87 }, { 97, 67 } };
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(s->handles[i]->handleType, i);
        QCOMPARE(s->handles[i]->pos(), expected[i]);
        QCOMPARE(s->handles[i]->size(), QSize(6, 6));
        QVERIFY(s->handles[i]->isVisible());
    }
}

void tst_selectionhandles::resizeLimits_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("geometry");
    // 80 - 70 = 10 and 40 - 70 = -30 both end at the minimum of 16.
    QTest::newRow("bottom-right shrinks to 16") << 4 << QPoint(-70, -70) << QRect(100, 50, 16, 16);
    // From the top-left the minimum is 20, not 16. The far corner stays at (180, 90), so the
    // origin becomes 180 - 20 = 160 and 90 - 20 = 70.
    QTest::newRow("top-left shrinks to 20, far edges stay") << 0 << QPoint(100, 100) << QRect(160, 70, 20, 20);
    // A handle in the middle of an edge follows one axis, so the 9 pixels downwards are ignored.
    QTest::newRow("right grows") << 3 << QPoint(25, 9) << QRect(100, 50, 105, 40);
    QTest::newRow("top grows upwards") << 1 << QPoint(5, -10) << QRect(100, 40, 80, 50);
    QTest::newRow("left shrinks") << 7 << QPoint(30, 0) << QRect(130, 50, 50, 40);
    QTest::newRow("bottom-left") << 6 << QPoint(-10, 10) << QRect(90, 50, 90, 50);
    QTest::newRow("top-right") << 2 << QPoint(10, 10) << QRect(100, 60, 90, 30);
    QTest::newRow("bottom to minimum") << 5 << QPoint(0, -70) << QRect(100, 50, 80, 16);
}

void tst_selectionhandles::resizeLimits()
{
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    QFETCH(QRect, geometry);
    WidgetSelection* s = canvas->selection->addWidget(label);
    QSignalSpy released(canvas->selection, &Selection::sizeChanged);
    drag(s->handles[handle], delta);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(released.count(), 1);
    // Argument 1 is the geometry from before the drag.
    QCOMPARE(released.at(0).at(1).toRect(), QRect(100, 50, 80, 40));
    // Handles follow the new geometry.
    QCOMPARE(s->handles[0]->pos(), geometry.topLeft() - QPoint(3, 3));
}

void tst_selectionhandles::edgeBands_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("emitted");
    // On a canvas 480 wide, handles on the right side are refused below x = 12, those on the left
    // side above 480 - 12 = 468.
    QTest::newRow("right at 11") << 3 << 11 << false;
    QTest::newRow("right at 12") << 3 << 12 << true;
    QTest::newRow("bottom-right at 11") << 4 << 11 << false;
    QTest::newRow("top-right at 11") << 2 << 11 << false;
    QTest::newRow("left at 469") << 7 << 469 << false;
    QTest::newRow("left at 468") << 7 << 468 << true;
    QTest::newRow("top-left at 469") << 0 << 469 << false;
    QTest::newRow("bottom-left at 469") << 6 << 469 << false;
}

void tst_selectionhandles::edgeBands()
{
    QFETCH(int, handle);
    QFETCH(int, x);
    QFETCH(bool, emitted);
    WidgetSelection* s = canvas->selection->addWidget(label);
    WidgetHandle* h = s->handles[handle];
    QSignalSpy spy(h, &WidgetHandle::sizeChanged);
    QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // Keep y well inside the canvas so only x decides.
    const QPoint target = h->mapFromGlobal(canvas->mapToGlobal(QPoint(x, 60)));
    sendMove(h, target, Qt::LeftButton);
    QCOMPARE(spy.count() == 1, emitted);
}

void tst_selectionhandles::otherButtons()
{
    WidgetSelection* s = canvas->selection->addWidget(label);
    WidgetHandle* h = s->handles[4];
    QSignalSpy size(h, &WidgetHandle::sizeChanged);
    QSignalSpy release(h, &WidgetHandle::mouse_button_release);
    QTest::mousePress(h, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    sendMove(h, QPoint(20, 20), Qt::RightButton);
    QTest::mouseRelease(h, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(size.count(), 0);
    QCOMPARE(release.count(), 0);
    QCOMPARE(label->geometry(), QRect(100, 50, 80, 40));
}

void tst_selectionhandles::handlesFollowWidget()
{
    auto* other = new QLabel(canvas);
    other->setObjectName("StaticText 1");
    other->setGeometry(90, 40, 100, 60);
    other->show();
    WidgetSelection* s = canvas->selection->addWidget(label);
    label->move(200, 100);
    QCOMPARE(s->handles[0]->pos(), QPoint(197, 97));
    label->resize(40, 20);
    QCOMPARE(s->handles[4]->pos(), QPoint(237, 117));

    // Raising the widget keeps its handles above it.
    label->raise();
    // children() is in stacking order, lowest first, and raise() moves the label to its end, so
    // the handles have to be raised again after it.
    const QObjectList kids = canvas->children();
    const int labelIndex = kids.indexOf(label);
    for (int i = 0; i < 8; ++i)
        QVERIFY(kids.indexOf(s->handles[i]) > labelIndex);
}

void tst_selectionhandles::addTwiceAndClear()
{
    WidgetSelection* first = canvas->selection->addWidget(label);
    const int handles = canvas->findChildren<WidgetHandle*>().size();
    QCOMPARE(canvas->selection->addWidget(label), first);
    QCOMPARE(canvas->findChildren<WidgetHandle*>().size(), handles);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { label });

    canvas->selection->clear();
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
    for (WidgetHandle* h : canvas->findChildren<WidgetHandle*>())
        QVERIFY(!h->isVisible());

    // A selected widget that is deleted leaves the selection.
    canvas->selection->addWidget(label);
    // The destructor also takes the label out of the canvas's children, so cleanup does not delete
    // it a second time.
    delete label;
    QVERIFY(canvas->selection->selectedWidgets().isEmpty());
}

QTEST_MAIN(tst_selectionhandles)
#include "tst_selectionhandles.moc"
