/*
 * Drives a real Canvas and PropertyBrowser through palette drops, copy and paste, the context menu
 * and alignment, then checks the resulting widgets. Input goes in as Qt events, slot calls or
 * system clipboard data, and results are read back from the canvas children, the selection, signal
 * spies and the shown property object. The selection, selectionPositions, copiedPositions, the
 * menu point and the project directory are state shared with the editor. They have to agree with
 * each other and be reset between cases. Most cases build widgets with addWidget, mark them with
 * select, act, and then compare what displayWidgets returns.
 */
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <functional>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "editor/selection.h"
#include "editor/widgetbox.h"
#include "editor/widgethandle.h"
#include "themenodes.h"
#include "widgets/kvimage.h"
#include "widgets/kvnumber.h"
#include "widgets/themedocument.h"
#include "widgets/widgetfactory.h"

// Drops from the palette, the clipboard, the context menu and alignment,
// on a real canvas with real display widgets.
class tst_surfaceedit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drop_data();
    void drop();
    void dragEnter_data();
    void dragEnter();
    void clipboard_data();
    void clipboard();
    void clipboardText();
    void pasteMarksChanged();
    void hostileClipboard_data();
    void hostileClipboard();
    void menuEntries_data();
    void menuEntries();
    void menuDelete();
    void menuKeyElsewhere();
    void menuOnHandle();
    void alignment_data();
    void alignment();

private:
    QWidget* addWidget(const QString& kind, QPoint pos);
    void select(const QList<QWidget*>& widgets);
    QList<QWidget*> displayWidgets() const;
    // Runs the context menu at the canvas point; answer gets the open menu.
    void runMenu(QPoint at, const std::function<void(QMenu*)>& answer, QWidget* receiver = nullptr,
                 QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);

    // Plain pointers without a parent: init creates all three and cleanup deletes them in a fixed
    // order, for each data row as well as each test function.
    Canvas* canvas = nullptr;
    PropertyBrowser* browser = nullptr;
    QTemporaryDir* dir = nullptr;
};

// Qt Test calls this before every data row, so a row starts with an empty canvas, an empty
// clipboard and no pending menu point. The canvas has to be exposed on screen because later steps
// convert its points to global ones, move the cursor and open popups.
void tst_surfaceedit::init()
{
    dir = new QTemporaryDir;
    // The trailing slash belongs to the value: cleanup restores "./" in the same form.
    projectDirectory = dir->path() + "/";
    canvas = new Canvas(nullptr, false);
    canvas->resize(480, 320);
    browser = new PropertyBrowser;
    browser->setCanvas(canvas);
    // The browser follows the canvas only through this connection, so the shownObject checks also
    // cover the signal's argument.
    connect(canvas, &Canvas::emitSelectedWidget, browser, &PropertyBrowser::slotShowProperty);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));
    QApplication::clipboard()->clear();
    // These two live outside the canvas and would survive its deletion, carrying a copy or a menu
    // point into the next case.
    copiedPositions.clear();
    pasteAtMenuPoint = false;
}

// The browser goes first because it was given the canvas and must not outlive it. The temporary
// directory goes last, after the objects that worked with it as project directory.
void tst_surfaceedit::cleanup()
{
    delete browser;
    delete canvas;
    delete dir;
    selectionPositions.clear();
    copiedPositions.clear();
    projectDirectory = "./";
}

QWidget* tst_surfaceedit::addWidget(const QString& kind, QPoint pos)
{
    QWidget* w = createWidgetByTypeName(kind, canvas, pos, canvas, nullptr);
    // Sets the exact position whatever the factory makes of pos, so expected coordinates can be
    // computed from the argument alone.
    w->move(pos);
    return w;
}

// Sets a selection without mouse events. Three things have to be kept in step: the selection,
// selectionPositions in the same order as the widgets, and currentWidget, which becomes the last
// one. An empty list clears all three.
void tst_surfaceedit::select(const QList<QWidget*>& widgets)
{
    canvas->selection->clear();
    selectionPositions.clear();
    for (QWidget* w : widgets) {
        canvas->selection->addWidget(w);
        Grid::rememberPosition(w, false);
    }
    canvas->currentWidget = widgets.isEmpty() ? nullptr : widgets.last();
}

// Returns the direct canvas children that have an object name; unnamed helper children are left
// out. Qt keeps the child list in stacking order, so last() is the newest widget, or the one
// raised to the top.
QList<QWidget*> tst_surfaceedit::displayWidgets() const
{
    QList<QWidget*> list;
    for (QObject* child : canvas->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->objectName().isEmpty())
            list << w;
    }
    return list;
}

// Sends a context menu event and answers the menu from inside its own event loop. The canvas is
// expected to block until the menu closes, so answer has to close it or the call does not return.
// The point is given in canvas coordinates even when another widget receives the event.
void tst_surfaceedit::runMenu(QPoint at, const std::function<void(QMenu*)>& answer, QWidget* receiver,
                              QContextMenuEvent::Reason reason)
{
    bool answered = false;
    // Queued before the event is sent, so the timer fires once the menu's nested loop runs.
    // Capturing locals by reference works because this function is still waiting at that time.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        answered = true;
        answer(menu);
    });
    QWidget* target = receiver ? receiver : canvas;
    const QPoint global = canvas->mapToGlobal(at);
    // The event carries the position in the receiver's own coordinates as well as the global one.
    // For a handle the two differ from the canvas point, hence the way through global coordinates.
    QContextMenuEvent ev(reason, target->mapFromGlobal(global), global);
    QApplication::sendEvent(target, &ev);
    // Fails when the event opened no blocking menu, since the timer then had no loop to run in.
    QVERIFY(answered);
    // the menu is gone once it closed
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMenu*>(w));
}

// Drag events are handed to the surface itself: without a drag in
// progress the application's delivery of them has nothing to work with.
static void deliver(QWidget* target, QEvent* e)
{
    // The cast is needed for access: event() is protected in QWidget but public in QObject. The
    // call is virtual, so the widget's own handler still runs.
    static_cast<QObject*>(target)->event(e);
}

static void sendDrop(QWidget* target, QPoint at, const QString& format, const QByteArray& data)
{
    // The event only refers to the mime data, so the object has to live until delivery is over;
    // the stack does that here.
    QMimeData mime;
    mime.setData(format, data);
    QDropEvent ev(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliver(target, &ev);
}

void tst_surfaceedit::drop_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QPoint>("made"); // (-1, -1): nothing made
    const QString palette = "application/x-dnditemdata";
    // Positions go to the nearest multiple of 10: 123 becomes 120 and 47 becomes 50.
    QTest::newRow("number snaps") << palette << "Number" << QPoint(123, 47) << true << QPoint(120, 50);
    QTest::newRow("drops snap with snap off") << palette << "Number" << QPoint(123, 47) << false << QPoint(120, 50);
    // Rounding 478 would give 480, the full canvas width, and put the widget out of sight. The
    // expected 460 keeps it 20 pixels inside.
    QTest::newRow("right edge") << palette << "StaticText" << QPoint(478, 47) << true << QPoint(460, 50);
    QTest::newRow("date-time") << palette << "DateTime" << QPoint(0, 0) << true << QPoint(0, 0);
    QTest::newRow("unknown kind") << palette << "Button" << QPoint(123, 47) << true << QPoint(-1, -1);
    QTest::newRow("other format") << "text/plain" << "Number" << QPoint(123, 47) << true << QPoint(-1, -1);
}

// An existing selected Number stands by in every row. A refused drop must leave it selected and
// emit nothing, while an accepted one must move selection, current widget and property browser to
// the new widget.
void tst_surfaceedit::drop()
{
    QFETCH(QString, format);
    QFETCH(QString, kind);
    QFETCH(QPoint, at);
    QFETCH(bool, snap);
    QFETCH(QPoint, made);
    QWidget* old = addWidget("Number", QPoint(300, 200));
    select({ old });
    canvas->setSnap(snap);
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    QSignalSpy tab(canvas, &Grid::emitSetTabPage);
    QSignalSpy relation(canvas, &Grid::emitRefreshRelation);
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);

    // The payload comes from the palette's own helper, so in the "other format" row only the
    // format name differs from a valid drop.
    sendDrop(canvas, at, format, WidgetBox::dragPayload(kind));
    const QList<QWidget*> widgets = displayWidgets();
    if (made == QPoint(-1, -1)) {
        QCOMPARE(widgets.size(), 1);
        QCOMPARE(needSave.count(), 0);
        QCOMPARE(selected.count(), 0);
        QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { old });
        return;
    }
    QCOMPARE(widgets.size(), 2);
    QWidget* w = widgets.last();
    QCOMPARE(w->pos(), made);
    QCOMPARE(objectPropertyByName(w, "widgetTypeName").toString().isEmpty(), false);
    // Numbering is per kind and starts at 0. "Number 0" is taken by the old widget, so a dropped
    // Number becomes "Number 1", while a StaticText is "StaticText 0".
    QCOMPARE(w->objectName(), kind + (kind == "Number" ? " 1" : " 0"));
    // The id, unlike the name, counts across kinds: the old widget came first, so the new one has
    // 1 whatever its kind.
    QCOMPARE(objectPropertyByName(w, "globalID").toInt(), 1);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { w });
    // A stale entry of the old widget would make this 2 and break the pairing of positions with
    // selected widgets.
    QCOMPARE(selectionPositions.size(), 1);
    QCOMPARE(canvas->currentWidget.data(), w);
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    QVERIFY(selected.count() >= 1);
    QCOMPARE(selected.last().at(0).value<QWidget*>(), w);
    QCOMPARE(browser->shownObject(), w);
    QCOMPARE(tab.count(), 1);
    QCOMPARE(tab.last().at(0).toInt(), 0);
    QCOMPARE(relation.count(), 1);
    QVERIFY(needSave.count() >= 1);
}

void tst_surfaceedit::dragEnter_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("palette kind") << "application/x-dnditemdata" << true;
    QTest::newRow("text") << "text/plain" << false;
    // The clipboard format is no drag format: copied widgets can be pasted but not dropped.
    QTest::newRow("theme copy") << "text/xml" << false;
}

void tst_surfaceedit::dragEnter()
{
    QFETCH(QString, format);
    QFETCH(bool, accepted);
    QMimeData mime;
    mime.setData(format, WidgetBox::dragPayload("Number"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so an accepted state afterwards can only come from the canvas handler.
    enter.setAccepted(false);
    deliver(canvas, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    if (accepted)
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
    // Moves are answered separately from the enter event, so accepting only the enter would not be
    // enough for a drop to go through.
    QDragMoveEvent move(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    deliver(canvas, &move);
    QCOMPARE(move.isAccepted(), accepted);
}

void tst_surfaceedit::clipboard_data()
{
    QTest::addColumn<QList<QPoint>>("copied");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<QPoint>>("pasted");
    const QList<QPoint> two { QPoint(40, 30), QPoint(100, 80) };
    const QList<QPoint> one { QPoint(40, 30) };
    // The top left of the copy goes to the snapped cursor and the rest keep their offsets. (203,
    // 118) snaps to (200, 120); the second widget was (60, 50) away from the first, so it lands at
    // (260, 170).
    QTest::newRow("two keep their layout") << two << QPoint(203, 118) << "paste" << QList<QPoint> { { 200, 120 }, { 260, 170 } };
    QTest::newRow("one pasted twice") << one << QPoint(57, 64) << "paste twice" << QList<QPoint> { { 60, 60 }, { 60, 60 } };
    // The canvas is 480 by 320, so (600, 900) is outside. The paste then goes to the origin, not
    // to the nearest edge.
    QTest::newRow("cursor outside the canvas") << one << QPoint(600, 900) << "paste" << QList<QPoint> { { 0, 0 } };
    // The cursor is at (300, 300), but the menu was opened at (153, 87), which snaps to (150, 90).
    // The menu point wins.
    QTest::newRow("menu point then Ctrl+V") << one << QPoint(300, 300) << "menu" << QList<QPoint> { { 150, 90 } };
    QTest::newRow("copy, delete, paste keeps the layout")
        << two << QPoint(203, 118) << "delete" << QList<QPoint> { { 200, 120 }, { 260, 170 } };
    QTest::newRow("menu Copy and Paste") << two << QPoint(0, 0) << "menu entries" << QList<QPoint> { { 250, 130 }, { 310, 180 } };
}

// Runs copy and paste in the ways named by how, then separates the new widgets from those in
// before and checks position, name, id and selection.
void tst_surfaceedit::clipboard()
{
    QFETCH(QList<QPoint>, copied);
    QFETCH(QPoint, cursor);
    QFETCH(QString, how);
    QFETCH(QList<QPoint>, pasted);
    QList<QWidget*> sources;
    for (int i = 0; i < copied.size(); ++i)
        sources << addWidget(i % 2 ? "ProgressBar" : "Number", copied.at(i));
    select(sources);
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    // Holds the source positions in selection order; pasting after the sources are deleted still
    // has to reproduce their layout.
    QCOMPARE(copiedPositions, copied);

    if (how == "delete") {
        QTest::keyClick(canvas, Qt::Key_Delete);
        // Widgets removed with deleteLater stay children of the canvas until this event is
        // handled, and no event loop runs here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(displayWidgets().isEmpty());
    }
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QSignalSpy relation(canvas, &Grid::emitRefreshRelation);
    // Taken after the optional delete, so in that row it is empty and everything found later
    // counts as pasted.
    const QList<QWidget*> before = displayWidgets();
    if (how == "menu") {
        runMenu(QPoint(153, 87), [](QMenu* menu) { menu->close(); });
        QCursor::setPos(canvas->mapToGlobal(cursor));
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        // the menu point is used once
        QVERIFY(!pasteAtMenuPoint);
    } else if (how == "menu entries") {
        // Entry 0 is Copy. The click hits the first of two selected widgets and must keep both
        // selected, otherwise only one would be copied.
        runMenu(QPoint(45, 35), [](QMenu* menu) { menu->actions().at(0)->trigger(); menu->close(); });
        runMenu(QPoint(252, 127), [](QMenu* menu) {
            QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Paste"));
            menu->actions().at(1)->trigger();
            menu->close();
        });
    } else {
        QCursor::setPos(canvas->mapToGlobal(cursor));
        // Makes sure the platform really moved the cursor, since the expected paste position
        // depends on it.
        QCOMPARE(QCursor::pos(), canvas->mapToGlobal(cursor));
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        if (how == "paste twice")
            QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    }

    QList<QWidget*> made;
    for (QWidget* w : displayWidgets()) {
        if (!before.contains(w))
            made << w;
    }
    QCOMPARE(made.size(), pasted.size());
    QSet<QString> names;
    QSet<int> ids;
    for (QWidget* w : before) {
        names << w->objectName();
        ids << objectPropertyByName(w, "globalID").toInt();
    }
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(made.at(i)->pos(), pasted.at(i));
        QVERIFY(!names.contains(made.at(i)->objectName()));
        QVERIFY(!ids.contains(objectPropertyByName(made.at(i), "globalID").toInt()));
        // Added as the loop goes, so pasted widgets are also compared with each other and not just
        // with the sources.
        names << made.at(i)->objectName();
        ids << objectPropertyByName(made.at(i), "globalID").toInt();
    }
    // the last paste is the selection
    const int lastPaste = how == "paste twice" ? 1 : made.size();
    // A second paste replaces the selection instead of adding to it, so "paste twice" makes two
    // widgets but leaves one selected.
    QCOMPARE(canvas->selection->selectedWidgets().size(), lastPaste);
    QCOMPARE(selectionPositions.size(), lastPaste);
    QVERIFY(canvas->selection->selectedWidgets().contains(made.last()));
    QVERIFY(relation.count() >= 1);
    // With several widgets pasted there is no single object to show, so the last signal carries a
    // null pointer.
    if (copied.size() >= 2)
        QCOMPARE(selected.last().at(0).value<QWidget*>(), nullptr);
    else
        QCOMPARE(selected.last().at(0).value<QWidget*>(), made.last());
    // the copies stay where they were
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(before.at(i)->pos(), copied.at(i));
}

// Checks the copied text itself: the root element, the four-space indent, no XML declaration, and
// that it parses.
void tst_surfaceedit::clipboardText()
{
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    select({ a });
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime->hasFormat("text/xml"));
    const QString text = QString::fromUtf8(mime->data("text/xml"));
    QVERIFY(text.startsWith("<copyUi>\n    <widget"));
    QVERIFY(!text.contains("<?xml"));
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    QCOMPARE(doc.documentElement().elementsByTagName("widget").size(), 1);

    // a text the XML cannot carry is cleaned as in the theme file
    a->setProperty("showText", QString("a") + QChar(0x1) + "b");
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    // The control character 0x1 is not allowed in XML 1.0, so successful parsing shows that it was
    // not written out as it is.
    QVERIFY(doc.setContent(QApplication::clipboard()->mimeData()->data("text/xml")));

    // nothing selected: an empty copy
    select({});
    // Copying nothing still replaces the clipboard and the remembered positions, so the earlier
    // StaticText cannot be pasted any more.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QString::fromUtf8(QApplication::clipboard()->mimeData()->data("text/xml")).trimmed(),
             QStringLiteral("<copyUi/>"));
    QVERIFY(copiedPositions.isEmpty());
}

// A paste makes widgets: the theme is changed even when nothing was chosen
// on the canvas before (a canvas just opened, or after a delete).
void tst_surfaceedit::pasteMarksChanged()
{
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    select({ a });
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    // Puts the canvas in the state of having no selection and no current widget, while the
    // clipboard keeps the copy.
    canvas->selection->clear();
    selectionPositions.clear();
    canvas->currentWidget = nullptr;
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    QCursor::setPos(canvas->mapToGlobal(QPoint(200, 100)));
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(displayWidgets().size(), 2);
    QVERIFY(needSave.count() >= 1);

    // nothing pasted, nothing changed
    QApplication::clipboard()->clear();
    // Drops the signals of the first paste, so the count of 0 below belongs to the empty one
    // alone.
    needSave.clear();
    canvas->currentWidget = nullptr;
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(displayWidgets().size(), 2);
    QCOMPARE(needSave.count(), 0);
}

void tst_surfaceedit::hostileClipboard_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("made");
    QTest::newRow("not XML") << "not xml" << 0;
    QTest::newRow("no widgets") << "empty" << 0;
    QTest::newRow("type 1") << "type 1" << 0;
    QTest::newRow("type 7") << "type 7" << 0;
    QTest::newRow("type not a number") << "type x" << 0;
    QTest::newRow("any root name") << "root" << 1;
    // Two widgets are expected: extreme coordinates are brought into range, not refused.
    QTest::newRow("huge geometry") << "huge" << 2;
    QTest::newRow("picture outside the theme") << "picture" << 1;
    QTest::newRow("nested too deep") << "deep" << 0;
    // more than a theme holds: nothing, not a part of them
    QTest::newRow("too many widgets") << "many" << 0;
    QTest::newRow("entities expanding without end") << "entities" << 0;
    // one widget among filler elements: taken up to the node budget
    QTest::newRow("exactly the node budget") << "node budget" << 1;
    QTest::newRow("elements past the node budget") << "elements past" << 0;
    QTest::newRow("attributes past the node budget") << "attributes past" << 0;
}

// Starts from a genuine copy and changes one thing in it, so a refusal can be traced to that
// change. The sources stay selected, which gives a refused paste something it must not disturb.
void tst_surfaceedit::hostileClipboard()
{
    QFETCH(QString, change);
    QFETCH(int, made);
    QWidget* image = addWidget("Image", QPoint(40, 30));
    QWidget* number = addWidget("Number", QPoint(100, 80));
    select({ image, number });
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QDomDocument doc;
    QVERIFY(doc.setContent(QApplication::clipboard()->mimeData()->data("text/xml")));
    QDomElement first = doc.documentElement().firstChildElement("widget");
    QDomElement second = first.nextSiblingElement("widget");
    QByteArray text;
    // The size serves as a mark: a kvImage showing a 64 by 48 pixmap after the paste would have
    // loaded this file from outside the project directory.
    QImage outside(64, 48, QImage::Format_RGB32);
    outside.fill(Qt::red);
    QTemporaryDir elsewhere;
    const QString outsideFile = elsewhere.path() + "/outside.png";
    QVERIFY(outside.save(outsideFile));

    if (change == "not xml") {
        text = "this is <not xml";
    } else if (change == "empty") {
        text = "<copyUi></copyUi>";
    } else if (change.startsWith("type")) {
        // The text after "type " becomes the attribute, so "type 7" gives "7" and "type x" gives
        // "x".
        first.setAttribute("type", change.mid(5));
        doc.documentElement().removeChild(second);
    } else if (change == "root") {
        doc.documentElement().setTagName("somethingElse");
        doc.documentElement().removeChild(second);
    } else if (change == "huge") {
        QDomElement g = first.firstChildElement("geometry");
        // The largest and smallest 32-bit values overflow as soon as an offset is added or
        // subtracted. The value set for the second widget does not fit in 32 bits at all.
        g.firstChildElement("x").firstChild().setNodeValue("2147483647");
        g.firstChildElement("y").firstChild().setNodeValue("-2147483648");
        second.firstChildElement("geometry").firstChildElement("x").firstChild().setNodeValue("99999999999999");
    } else if (change == "picture") {
        doc.documentElement().removeChild(second);
        for (QDomElement e = first.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() == "imagePath" || e.tagName() == "path")
                e.appendChild(doc.createTextNode(outsideFile));
        }
        // Guards the row itself: if no element took the path, the pixmap check below would pass
        // without testing anything.
        QVERIFY(QString(doc.toByteArray()).contains(outsideFile));
    } else if (change == "many") {
        doc.documentElement().removeChild(first);
        text = "<copyUi>" + QByteArray("<widget type=\"4\"/>").repeated(5000) + "</copyUi>";
    } else if (change == "entities") {
        QByteArray dtd = "<!DOCTYPE copyUi [<!ENTITY e0 \"<widget type='4'/>\">";
        // Each entity repeats the one before it ten times and e0 is one widget, so e9 stands for
        // 10^9 widgets in a document of a few hundred bytes.
        for (int i = 1; i < 10; ++i)
            dtd += QString("<!ENTITY e%1 \"%2\">").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10)).toUtf8();
        text = dtd + "]><copyUi>&e9;</copyUi>";
    } else if (change == "deep") {
        // The depth of 100000 is aimed at code that walks or frees the tree by recursion, which
        // would run out of stack.
        text = "<copyUi>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</copyUi>";
    } else if (change == "node budget") {
        doc.documentElement().removeChild(second);
        // Padded to exactly maxThemeNodes, which still has to be accepted. The rows below add one
        // node, as an element or as an attribute, and have to be refused whole.
        text = paddedToNodes(doc.toByteArray(), maxThemeNodes, false);
    } else if (change.endsWith(" past")) {
        doc.documentElement().removeChild(second);
        text = paddedToNodes(doc.toByteArray(), maxThemeNodes + 1, change == "attributes past");
    }
    // Branches that edited the DOM leave text empty; their changed document is written out here.
    if (text.isEmpty())
        text = doc.toByteArray();
    auto* mime = new QMimeData;
    mime->setData("text/xml", text);
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);

    QSignalSpy relation(canvas, &Grid::emitRefreshRelation);
    QCursor::setPos(canvas->mapToGlobal(QPoint(200, 100)));
    const int before = displayWidgets().size();
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(displayWidgets().size() - before, made);
    // a refused paste changes nothing, the selection neither
    QCOMPARE(relation.count(), made > 0 ? 1 : 0);
    // After a refusal the 2 are the image and number selected at the start.
    QCOMPARE(canvas->selection->selectedWidgets().size(), made > 0 ? made : 2);
    for (QWidget* w : displayWidgets()) {
        QVERIFY(qAbs(w->x()) <= 2 * Canvas::maxSide);
        QVERIFY(qAbs(w->y()) <= 2 * Canvas::maxSide);
        if (auto* label = qobject_cast<kvImage*>(w)) {
            QVERIFY(label->pixmap(Qt::ReturnByValue).size() != QSize(64, 48));
        }
    }
}

void tst_surfaceedit::menuEntries_data()
{
    QTest::addColumn<bool>("onWidget");
    QTest::addColumn<QStringList>("entries");
    // Other tests trigger entries by index and rely on this order: 0 Copy, 1 Paste, 2 Delete, 3
    // Raise, 4 Lower. The last two exist only over a widget.
    QTest::newRow("canvas") << false << QStringList { "Copy", "Paste", "Delete" };
    QTest::newRow("widget") << true << QStringList { "Copy", "Paste", "Delete", "Raise", "Lower" };
}

// Opening the menu already changes the selection, before an entry is chosen: to the widget under
// the point, or to nothing on bare canvas.
void tst_surfaceedit::menuEntries()
{
    QFETCH(bool, onWidget);
    QFETCH(QStringList, entries);
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    QWidget* b = addWidget("Number", QPoint(200, 100));
    select({ b });
    QSignalSpy selected(canvas, &Canvas::emitSelectedWidget);
    QStringList seen;
    runMenu(onWidget ? a->geometry().center() : QPoint(300, 250), [&](QMenu* menu) {
        for (QAction* action : menu->actions())
            seen << action->text();
        menu->close();
    });
    QCOMPARE(seen, entries);
    // Closing the menu without a choice keeps its point for the next paste.
    QCOMPARE(pasteAtMenuPoint, true);
    QCOMPARE(menuPoint, canvas->mapToGlobal(onWidget ? a->geometry().center() : QPoint(300, 250)));
    QCOMPARE(selected.count(), 1);
    if (onWidget) {
        QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { a });
        QCOMPARE(canvas->currentWidget.data(), a);
        QCOMPARE(browser->shownObject(), a);
    } else {
        QVERIFY(canvas->selection->selectedWidgets().isEmpty());
        // With nothing selected the browser falls back to the canvas itself.
        QCOMPARE(browser->shownObject(), canvas);
    }
    // a right click on a selected widget changes nothing
    select({ a, b });
    runMenu(b->geometry().center(), [](QMenu* menu) { menu->close(); });
    QCOMPARE(canvas->selection->selectedWidgets().size(), 2);
    // Still the one signal from the first menu, so neither the new selection nor the second menu
    // announced a change.
    QCOMPARE(selected.count(), 1);
}

void tst_surfaceedit::menuDelete()
{
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    QWidget* b = addWidget("Number", QPoint(200, 100));
    QPointer<QWidget> guardA(a);
    // Nothing is selected beforehand, so Delete has to act on the widget that the right click
    // itself selected.
    runMenu(a->geometry().center(), [](QMenu* menu) { menu->actions().at(2)->trigger(); menu->close(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guardA);
    QCOMPARE(displayWidgets(), QList<QWidget*> { b });
    // Raise and Lower act on the widget the menu was opened on
    QWidget* c = addWidget("Image", QPoint(300, 200));
    // The Image was created after b and lies above it. Raise moves b to the end of the child list,
    // and Lower then leaves the Image last again.
    runMenu(b->geometry().center(), [](QMenu* menu) { menu->actions().at(3)->trigger(); menu->close(); });
    QCOMPARE(displayWidgets().last(), b);
    runMenu(b->geometry().center(), [](QMenu* menu) { menu->actions().at(4)->trigger(); menu->close(); });
    QCOMPARE(displayWidgets().last(), c);
}

// The Menu key opens the menu where the request points, whatever lies
// under the mouse cursor: nothing outside the canvas is selected or deleted.
void tst_surfaceedit::menuKeyElsewhere()
{
    QWidget elsewhere;
    auto* foreign = new QLabel("palette", &elsewhere);
    // Named like a display widget, so a lookup by cursor position that only checks for a name
    // would take it for one.
    foreign->setObjectName("foreign");
    foreign->resize(100, 100);
    elsewhere.setGeometry(700, 600, 100, 100);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    QPointer<QLabel> guard(foreign);
    QCursor::setPos(foreign->mapToGlobal(QPoint(50, 50)));

    // The point is bare canvas while the cursor is over the foreign label. Delete therefore has
    // nothing to act on, and both the label and the StaticText have to survive.
    runMenu(QPoint(300, 250), [](QMenu* menu) { menu->actions().at(2)->trigger(); menu->close(); }, canvas,
            QContextMenuEvent::Keyboard);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(!canvas->selection->selectedWidgets().contains(foreign));
    QCOMPARE(displayWidgets(), QList<QWidget*> { a });
    QCOMPARE(menuPoint, canvas->mapToGlobal(QPoint(300, 250)));

    // over no window at all
    QCursor::setPos(QPoint(5000, 5000));
    runMenu(a->geometry().center(), [](QMenu* menu) { menu->close(); }, canvas, QContextMenuEvent::Keyboard);
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*> { a });
}

// Handles lie over the canvas and can receive the right click themselves. Were one taken as the
// selected widget, Copy or Delete would act on the handle instead of the widget it belongs to.
void tst_surfaceedit::menuOnHandle()
{
    QWidget* a = addWidget("StaticText", QPoint(40, 30));
    select({ a });
    WidgetHandle* handle = nullptr;
    for (WidgetHandle* h : canvas->findChildren<WidgetHandle*>()) {
        // Handles may exist while hidden, so only a visible one, as shown for the current
        // selection, is taken.
        if (h->isVisible() && h->handleType == WidgetHandle::BottomRight)
            handle = h;
    }
    QVERIFY(handle);
    runMenu(handle->geometry().center(), [](QMenu* menu) { menu->close(); }, handle);
    for (QWidget* w : canvas->selection->selectedWidgets())
        QVERIFY(!qobject_cast<WidgetHandle*>(w));
    QVERIFY(!qobject_cast<WidgetHandle*>(canvas->currentWidget.data()));
    QVERIFY(!qobject_cast<WidgetHandle*>(browser->shownObject()));
}

void tst_surfaceedit::alignment_data()
{
    QTest::addColumn<QList<QRect>>("widgets");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QList<QPoint>>("after");
    // Given as x, y, width, height. The bottom edges are 30, 90 and 45, the vertical centres 20,
    // 75 and 40.
    const QList<QRect> three { { 30, 10, 40, 20 }, { 50, 60, 20, 30 }, { 90, 35, 60, 10 } };
    struct Row
    {
        const char* name;
        QList<QRect> widgets;
        int current;
        int key;
        const char* slot;
        QList<QPoint> after;
    };
    // The bottom row goes by the lowest edge, not by the current widget: 90 less the heights 20,
    // 30 and 10 gives 70, 60 and 80. Horizontal centres follow the current widget: its centre 75
    // gives 65 and 70 for the others. Vertical centres do too: 120 less 10, the whole half of 21,
    // gives 110.
    const QList<Row> rows {
        { "left", three, 0, Qt::Key_L, "slotSetSelectedWidgetPosLeft", { { 30, 10 }, { 30, 60 }, { 30, 35 } } },
        { "top", three, 0, Qt::Key_T, "slotSetSelectedWidgetPosTop", { { 30, 10 }, { 50, 10 }, { 90, 10 } } },
        { "right", { { 30, 0, 40, 20 }, { 50, 40, 100, 20 } }, 1, Qt::Key_R, "slotSetSelectedWidgetPosRight",
          { { 110, 0 }, { 50, 40 } } },
        { "bottom", three, 0, Qt::Key_B, "slotSetSelectedWidgetPosBottom", { { 30, 70 }, { 50, 60 }, { 90, 80 } } },
        { "horizontal centres", three, 1, Qt::Key_H, "slotSetSelectedWidgetPosHorizontal",
          { { 30, 65 }, { 50, 60 }, { 90, 70 } } },
        { "vertical centres", { { 100, 0, 40, 20 }, { 0, 50, 21, 20 } }, 0, Qt::Key_V,
          "slotSetSelectedWidgetPosVertical", { { 100, 0 }, { 110, 50 } } },
    };
    // Every row runs twice, by shortcut and by slot name. A key of 0 tells the test to call the
    // slot.
    for (const Row& row : rows) {
        QTest::addRow("%s by key", row.name) << row.widgets << row.current << row.key << QString() << row.after;
        QTest::addRow("%s by slot", row.name) << row.widgets << row.current << 0 << QString(row.slot) << row.after;
    }
    QTest::newRow("nothing selected") << QList<QRect>() << -1 << int(Qt::Key_L) << QString() << QList<QPoint>();
}

void tst_surfaceedit::alignment()
{
    QFETCH(QList<QRect>, widgets);
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(QString, slot);
    QFETCH(QList<QPoint>, after);
    QList<QWidget*> list;
    for (const QRect& r : widgets) {
        QWidget* w = addWidget("Image", r.topLeft());
        // The size is fixed because the right, bottom and centre results are computed from it.
        w->setFixedSize(r.size());
        list << w;
    }
    select(list);
    // Overrides the last widget chosen by select, for rows that need another reference widget.
    if (current >= 0)
        canvas->currentWidget = list.at(current);
    if (key) {
        QKeyEvent ev(QEvent::KeyPress, key, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(canvas, &ev);
        // the alignment keys are passed on
        QVERIFY(!ev.isAccepted());
    } else {
        // Called by name through the meta-object, so a renamed slot fails here at run time and not
        // when compiling.
        QVERIFY(QMetaObject::invokeMethod(canvas, slot.toLatin1().constData()));
    }
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i)->pos(), after.at(i));
        // The remembered position has to follow the move, or it would no longer match the place
        // where the widget now is.
        QCOMPARE(selectionPositions.at(i).pos, after.at(i));
    }
}

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(tst_surfaceedit)
#include "tst_surfaceedit.moc"
