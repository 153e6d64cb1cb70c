/*
 * Turns mouse, keyboard, context menu and drop input on the design surface into selecting, moving,
 * aligning, copying and pasting widgets. Once a canvas is set, eventFilter hands input to the
 * press, move, release and key handlers, and the menu's copy, paste and delete actions come back
 * to it as replayed key presses. selectionPositions, shared by all grids, runs beside the canvas's
 * selection and holds where each widget stood when the gesture began, so it must be refreshed
 * whenever widgets have moved. Copying remembers the bytes, positions and theme folder, from which
 * pasting restores the layout and fetches pictures from another theme.
 */
#include "grid.h"

#include "canvas.h"
#include "propertybrowser.h"
#include "selection.h"
#include "widgetbox.h"

#include "app/projectdirectory.h"
#include "widgets/themedocument.h"
#include "widgets/themepaths.h"
#include "widgets/widgetfactory.h"
#include "widgets/widgetxml.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {
// All in pixels. snapStep is also how far an arrow key moves the selection while snapping is on.
const int snapStep = 10;
const int edgeBand = 4;
const int edgeOffset = 20;
const int dragDistance = 5;

const QString clipboardFormat = QStringLiteral("text/xml");
// Clipboard documents beyond this are not pasted.
const int maxClipboardBytes = 8 * 1024 * 1024;

// One mouse gesture is followed at a time, whichever grid sees its events. dragMoved holds from
// the first accepted move on, and pressActive is set only by a press that picks a named widget.
bool dragMoved = false;
bool pressActive = false;

// Parses clipboard text as theme XML unless it is too large.
bool parseClipboard(const QByteArray& bytes, QDomDocument& doc)
{
    // The size is tested first, so an oversized text never reaches the parser.
    return bytes.size() <= maxClipboardBytes && parseThemeXml(bytes, doc);
}

// The elements of a widget element that name pictures: an image widget's
// path, a progress bar's two.
QList<QDomElement> picturePathElements(const QDomElement& widget)
{
    // Looks one level down for imagePath and one further inside style; pictures named any deeper
    // are not found.
    QList<QDomElement> found;
    for (QDomElement c = widget.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.tagName() == QLatin1String("imagePath")) {
            found << c;
        } else if (c.tagName() == QLatin1String("style")) {
            for (QDomElement s = c.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                if (s.tagName() == QLatin1String("bgImagePath") || s.tagName() == QLatin1String("fgImagePath"))
                    found << s;
            }
        }
    }
    return found;
}

// Copies the pictures the widget elements under root name from the theme
// folder from into the open theme and names the copies instead. A picture
// that cannot be copied, or that choosing would refuse, is named by none;
// why the first such was refused comes back.
QString takePicturesAlong(const QDomElement& root, const QString& from, PictureStore& pictures)
{
    // Maps each path to the name of its copy, so a picture that several widgets name is copied
    // once. A refused one is stored as empty and is not tried again.
    QHash<QString, QString> taken;
    QString refusal;
    for (QDomElement widget = root.firstChildElement(QStringLiteral("widget")); !widget.isNull();
         widget = widget.nextSiblingElement(QStringLiteral("widget"))) {
        for (QDomElement element : picturePathElements(widget)) {
            const QString path = element.text();
            // only the theme's own pictures belong to the folder
            if (!isThemePicturePath(path))
                continue;
            auto found = taken.constFind(path);
            if (found == taken.constEnd()) {
                QString relative;
                // refused as choosing it would be; a link out of the theme
                // is no picture of it
                const QString file = themePictureFile(path, from);
                const QString refused =
                    file.isEmpty() ? PropertyBrowser::uncopiedText(toAbsolutePath(path, from))
                                   : PropertyBrowser::takeChosenPicture(file, &pictures, relative);
                if (!refused.isEmpty()) {
                    relative.clear();
                    if (refusal.isEmpty())
                        refusal = refused;
                }
                found = taken.insert(path, relative);
            }
            // A QDomElement is a handle to shared data, so this edits the caller's document
            // although root is const. All children go first, because text may be split over
            // several nodes.
            while (element.hasChildNodes())
                element.removeChild(element.firstChild());
            element.appendChild(element.ownerDocument().createTextNode(found.value()));
        }
    }
    return refusal;
}

// The smallest, or the largest, edge of the selected widgets.
template<typename Edge>
int extremeEdge(Edge edge, bool largest)
{
    // The start values lose against the first widget's edge. The list must hold at least one entry
    // and no vanished widget, which canAlign sees to.
    int result = largest ? INT_MIN : INT_MAX;
    for (const WidgetPosition& entry : qAsConst(selectionPositions))
        result = largest ? qMax(result, edge(entry.widget.data())) : qMin(result, edge(entry.widget.data()));
    return result;
}

// Rounds to the nearest grid line, with a remainder of 5 going down. In an extent of 200, 15 gives
// 10, 16 gives 20 and -7 gives 0, while 196 and anything beyond lies in the edge band and gives
// 180, so that a widget does not land out of reach at the far edge.
int snapCoordinate(int c, int extent)
{
    if (c < 0)
        c = 0;
    if (c < extent - edgeBand) {
        const int r = c % snapStep;
        return r <= 5 ? c - r : c - r + snapStep;
    }
    return extent - edgeOffset;
}

void dropVanished(QList<WidgetPosition>& list)
{
    // Runs backwards so that removing an entry does not shift those still to be looked at.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!list.at(i).widget)
            list.removeAt(i);
    }
}

// The first entry of the widget, null when it has none.
const WidgetPosition* entryOf(const QList<WidgetPosition>& list, const QWidget* w)
{
    // The pointer leads into the list itself and is good only until the list changes.
    for (const WidgetPosition& entry : list) {
        if (entry.widget == w)
            return &entry;
    }
    return nullptr;
}
} // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setAcceptDrops(true);
    // The grid filters its own events, so eventFilter sees them before the usual QWidget handlers
    // do.
    installEventFilter(this);
    // This setting belongs to the whole application, not to this grid; mouseMove reads it back as
    // its threshold.
    QApplication::setStartDragDistance(dragDistance);
    // With this policy a right click arrives as the signal connected below instead of as a context
    // menu event.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Grid::slotRightClicked);

    deleteAction = new QAction(tr("Delete"), this);
    pasteAction = new QAction(tr("Paste"), this);
    copyAction = new QAction(tr("Copy"), this);
    raiseAction = new QAction(tr("Raise"), this);
    lowerAction = new QAction(tr("Lower"), this);
    connect(deleteAction, &QAction::triggered, this, &Grid::slotDelKeyEvent);
    connect(pasteAction, &QAction::triggered, this, &Grid::slotPasteKeyEvent);
    connect(copyAction, &QAction::triggered, this, &Grid::slotCopyKeyEvent);
    connect(raiseAction, &QAction::triggered, this, &Grid::emitRaise);
    connect(lowerAction, &QAction::triggered, this, &Grid::emitLower);
    pasteAtMenuPoint = false;
}

// Until a canvas is set, eventFilter passes mouse and key events straight to the base class.
void Grid::setCanvas(Canvas* c)
{
    canvas = c;
}

void Grid::setSnap(bool on)
{
    snapOn = on;
}

bool Grid::snap() const
{
    return snapOn;
}

// p must be in the coordinates of area. Only the point is snapped; the size of the widget placed
// there plays no part.
QPoint Grid::snapToGrid(QPoint p, QWidget* area)
{
    return QPoint(snapCoordinate(p.x(), area->width()), snapCoordinate(p.y(), area->height()));
}

// No check for duplicates is made here: with clearFirst false the caller makes sure that w has no
// entry yet.
void Grid::rememberPosition(QWidget* w, bool clearFirst)
{
    if (clearFirst)
        selectionPositions.clear();
    selectionPositions.append({ w, w->pos() });
}

// Makes the present positions the new starting points. mouseMove adds the whole distance since the
// press to them, so stale ones would make the widgets jump.
void Grid::refreshPositions()
{
    dropVanished(selectionPositions);
    for (WidgetPosition& entry : selectionPositions)
        entry.pos = entry.widget->pos();
}

// Drops each entry that has a listed ancestor below the nearest grid. With a frame and a button
// inside it both selected, only the frame stays; otherwise a nudge would shift the button twice,
// once with its frame, and a copy would hold it as an entry of its own. In lists of two or more
// the kept positions are refreshed too.
void Grid::normalizePositions(QList<WidgetPosition>& list)
{
    dropVanished(list);
    if (list.size() < 2)
        return;
    QList<WidgetPosition> kept;
    for (const WidgetPosition& entry : qAsConst(list)) {
        bool inside = false;
        for (QWidget* p = entry.widget->parentWidget(); p && !qobject_cast<Grid*>(p); p = p->parentWidget()) {
            if (entryOf(list, p)) {
                inside = true;
                break;
            }
        }
        if (!inside)
            kept.append({ entry.widget, entry.widget->pos() });
    }
    list = kept;
}

bool Grid::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true ends the event here; false from a handler lets it travel on to the widget.
    if (canvas) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // the second press of a double click
            if (mousePress(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (mouseRelease())
                return true;
            break;
        case QEvent::MouseMove:
            if (mouseMove(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        case QEvent::KeyPress:
            if (keyPress(static_cast<QKeyEvent*>(e)))
                return true;
            break;
        case QEvent::Resize:
            // Resizes and moves are only reported, never held back, and only while the current
            // widget has a name.
            if (canvas->currentWidget && !canvas->currentWidget->objectName().isEmpty()) {
                emit canvas->emitSelectedWidget(canvas->currentWidget);
                emit canvas->emitNeedSave();
            }
            break;
        case QEvent::Move:
            if (canvas->currentWidget && !canvas->currentWidget->objectName().isEmpty())
                emit canvas->emitNeedSave();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Grid::mousePress(QMouseEvent* e)
{
    // Only the left button alone starts a gesture; a right press travels on and leads to the
    // context menu.
    if (e->buttons() != Qt::LeftButton)
        return false;
    // a new press starts a new gesture: nothing has been dragged yet
    dragMoved = false;
    // The topmost widget under the cursor: the canvas or something on it.
    const QPoint local = canvas->mapFromGlobal(e->globalPos());
    QWidget* under = nullptr;
    // The position is taken from global coordinates because the event may come from a grid other
    // than the canvas. childAt finds nested widgets too and gives null on bare canvas.
    if (canvas->rect().contains(local)) {
        under = canvas->childAt(local);
        if (!under)
            under = canvas;
    }
    canvas->currentWidget = under;
    if (!under)
        return false;
    if (under == canvas) {
        canvas->selection->clear();
        selectionPositions.clear();
        emit canvas->emitSelectedWidget(canvas);
        return true;
    }
    canvas->pressGlobalPos = e->globalPos();
    // A press on an unnamed widget is swallowed without touching the selection, and pressActive is
    // not set for it.
    if (under->objectName().isEmpty())
        return true;

    const QList<QWidget*> selected = canvas->selection->selectedWidgets();
    const bool isSelected = selected.contains(under);
    auto add = [this, under] {
        canvas->selection->addWidget(under);
        rememberPosition(under, false);
    };
    // Ctrl adds a widget but never takes one out. A plain press on a member of a group of two or
    // more keeps the group, so that it can be dragged as a whole; any other plain press selects
    // that widget alone.
    if (e->modifiers() == Qt::ControlModifier) {
        if (!isSelected)
            add();
    } else if (selected.size() < 2 || !isSelected) {
        canvas->selection->clear();
        selectionPositions.clear();
        add();
    }
    // Must come after the selection is settled: these are the starting points of a drag that may
    // follow.
    refreshPositions();
    emit canvas->emitSelectedWidget(canvas->currentWidget);
    pressActive = true;
    return true;
}

bool Grid::mouseRelease()
{
    if (!pressActive)
        return false;
    QWidget* current = canvas->currentWidget;
    if (current && !current->objectName().isEmpty() && dragMoved) {
        dragMoved = false;
        // Only a widget moved alone is snapped. Snapping each member of a group by itself would
        // change the distances between them.
        if (canvas->selection->selectedWidgets().size() == 1 && snapOn && current->parentWidget())
            current->move(snapToGrid(current->pos(), current->parentWidget()));
        refreshPositions();
        emit canvas->emitSelectedWidget(current);
    }
    pressActive = false;
    return true;
}

bool Grid::mouseMove(QMouseEvent* e)
{
    if (e->buttons() != Qt::LeftButton)
        return false;
    // The distance is counted from the press, not from the last event, and is added to the stored
    // starting points, so no errors pile up. With a threshold of 5, a shift of (2, 2) does nothing
    // and (3, 2) starts the drag; once dragMoved is set, going back within the threshold still
    // moves the widgets.
    const QPoint d = e->globalPos() - canvas->pressGlobalPos;
    if (d.manhattanLength() < QApplication::startDragDistance() && !dragMoved)
        return false;
    // After a press on bare canvas the current widget is the canvas itself, which must not be
    // dragged.
    if (!canvas->currentWidget || canvas->currentWidget == canvas)
        return false;
    dragMoved = true;
    dropVanished(selectionPositions);
    for (QWidget* w : canvas->selection->selectedWidgets()) {
        if (const WidgetPosition* entry = entryOf(selectionPositions, w))
            w->move(entry->pos + d);
    }
    emit canvas->emitNeedSave();
    return true;
}

bool Grid::keyPress(QKeyEvent* e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (key == Qt::Key_Delete) {
        // Children of a widget that is deleted anyway are dropped first. The loop then walks a
        // copy, so a change to the shared list during a deletion cannot disturb it.
        normalizePositions(selectionPositions);
        const QList<WidgetPosition> doomed = selectionPositions;
        for (const WidgetPosition& entry : doomed) {
            // deleteWidget takes no argument: the widget to delete is handed over as the current
            // one.
            canvas->currentWidget = entry.widget;
            canvas->deleteWidget();
        }
        selectionPositions.clear();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_X)
        return true;
    if (mods == Qt::ControlModifier && key == Qt::Key_C) {
        copyWidgets();
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_V) {
        pasteWidgets();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
        alignmentKey(key);
    // Arrow keys work with any modifiers that reach this point. The event is not held back
    // afterwards, so false is returned even when widgets have moved.
    const int step = snapOn ? snapStep : 1;
    switch (key) {
    case Qt::Key_Left:
        nudge(-step, 0);
        break;
    case Qt::Key_Right:
        nudge(step, 0);
        break;
    case Qt::Key_Up:
        nudge(0, -step);
        break;
    case Qt::Key_Down:
        nudge(0, step);
        break;
    default:
        break;
    }
    return false;
}

void Grid::nudge(int dx, int dy)
{
    // Needed before moving, as a child listed beside its parent would travel twice as far.
    normalizePositions(selectionPositions);
    for (WidgetPosition& entry : selectionPositions) {
        entry.widget->move(entry.widget->pos() + QPoint(dx, dy));
        entry.pos = entry.widget->pos();
    }
    // Announces a widget moved alone again, now that its position is new; a group is not
    // announced.
    if (selectionPositions.size() == 1)
        emit canvas->emitSelectedWidget(canvas->currentWidget);
}

void Grid::alignmentKey(int key)
{
    switch (key) {
    case Qt::Key_L:
        slotSetSelectedWidgetPosLeft();
        break;
    case Qt::Key_R:
        slotSetSelectedWidgetPosRight();
        break;
    case Qt::Key_T:
        slotSetSelectedWidgetPosTop();
        break;
    case Qt::Key_B:
        slotSetSelectedWidgetPosBottom();
        break;
    case Qt::Key_H:
        slotSetSelectedWidgetPosHorizontal();
        break;
    case Qt::Key_V:
        slotSetSelectedWidgetPosVertical();
        break;
    default:
        break;
    }
}

// Call this before extremeEdge or alignSelection: it removes vanished widgets, which both would
// dereference, and rules out an empty list. It can be const because the list is not a member.
bool Grid::canAlign() const
{
    dropVanished(selectionPositions);
    return canvas && canvas->currentWidget && !selectionPositions.isEmpty();
}

// place returns the new top left corner of a widget. The result is stored at once, so that the
// entry matches where the widget now stands.
template<typename Place>
void Grid::alignSelection(Place place)
{
    for (WidgetPosition& entry : selectionPositions) {
        entry.widget->move(place(entry.widget.data()));
        entry.pos = entry.widget->pos();
    }
}

void Grid::slotSetSelectedWidgetPosLeft()
{
    if (!canAlign())
        return;
    const int left = extremeEdge([](QWidget* w) { return w->x(); }, false);
    alignSelection([left](QWidget* w) { return QPoint(left, w->y()); });
}

void Grid::slotSetSelectedWidgetPosTop()
{
    if (!canAlign())
        return;
    const int top = extremeEdge([](QWidget* w) { return w->y(); }, false);
    alignSelection([top](QWidget* w) { return QPoint(w->x(), top); });
}

// The outermost right edge wins and widths are kept. With x 10 and width 50 beside x 30 and width
// 100 the edge is 130: the first moves to 80, the second stays.
void Grid::slotSetSelectedWidgetPosRight()
{
    if (!canAlign())
        return;
    const int right = extremeEdge([](QWidget* w) { return w->x() + w->width(); }, true);
    alignSelection([right](QWidget* w) { return QPoint(right - w->width(), w->y()); });
}

void Grid::slotSetSelectedWidgetPosBottom()
{
    if (!canAlign())
        return;
    const int bottom = extremeEdge([](QWidget* w) { return w->y() + w->height(); }, true);
    alignSelection([bottom](QWidget* w) { return QPoint(w->x(), bottom - w->height()); });
}

// Puts the centres on one horizontal line, so only y changes. The current widget is the reference
// and stays: at y 40 with height 30 its line is 55, and a widget 20 high goes to y 45.
void Grid::slotSetSelectedWidgetPosHorizontal()
{
    if (!canAlign())
        return;
    QWidget* current = canvas->currentWidget;
    const int cy = current->y() + current->height() / 2;
    alignSelection([current, cy](QWidget* w) {
        return w == current ? w->pos() : QPoint(w->x(), cy - w->height() / 2);
    });
}

// The same with x: the centres end up on one vertical line through the current widget.
void Grid::slotSetSelectedWidgetPosVertical()
{
    if (!canAlign())
        return;
    QWidget* current = canvas->currentWidget;
    const int cx = current->x() + current->width() / 2;
    alignSelection([current, cx](QWidget* w) {
        return w == current ? w->pos() : QPoint(cx - w->width() / 2, w->y());
    });
}

// Sends a menu action through the same path as the keyboard. sendEvent delivers before it returns
// and does not take the event over, so the event can live on the stack.
void Grid::replayKey(int key, Qt::KeyboardModifiers mods)
{
    if (!canvas || !canvas->currentWidget)
        return;
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(), false, 1);
    QApplication::sendEvent(this, &press);
}

void Grid::slotDelKeyEvent()
{
    replayKey(Qt::Key_Delete, Qt::NoModifier);
}

void Grid::slotPasteKeyEvent()
{
    replayKey(Qt::Key_V, Qt::ControlModifier);
}

void Grid::slotCopyKeyEvent()
{
    replayKey(Qt::Key_C, Qt::ControlModifier);
}

QWidget* Grid::targetAt(QPoint pos)
{
    // topmost first; the unnamed selection handles are no targets
    const QObjectList kids = children();
    // Children are kept in stacking order with the topmost last, hence the walk from the end. Only
    // direct children are looked at, so a click on a nested widget gives the outer one.
    for (int i = kids.size() - 1; i >= 0; --i) {
        auto* w = qobject_cast<QWidget*>(kids.at(i));
        if (w && w->isVisible() && !w->objectName().isEmpty() && w->geometry().contains(pos))
            return w;
    }
    return this;
}

void Grid::slotRightClicked(QPoint pos)
{
    if (!canvas)
        return;
    const QPoint global = mapToGlobal(pos);
    // The cursor will have moved to the menu entry by the time Paste runs, so the point of the
    // click is kept; the next paste uses it up.
    pasteAtMenuPoint = true;
    menuPoint = global;

    QWidget* target = targetAt(pos);
    // A right click on a selected widget keeps the selection, so that the menu acts on the whole
    // group. On any other widget it selects that one alone, and on bare canvas it clears the
    // selection.
    if (!canvas->selection->selectedWidgets().contains(target)) {
        canvas->selection->clear();
        selectionPositions.clear();
        if (target != canvas) {
            canvas->currentWidget = target;
            canvas->selection->addWidget(target);
            rememberPosition(target, false);
        }
        emit canvas->emitSelectedWidget(target);
    }

    QMenu menu;
    menu.addAction(copyAction);
    menu.addAction(pasteAction);
    menu.addAction(deleteAction);
    if (target != canvas) {
        menu.addAction(raiseAction);
        menu.addAction(lowerAction);
    }
    // exec runs an event loop of its own in which this grid may be destroyed, so the pointer is
    // tested before any member is used again.
    QPointer<Grid> self(this);
    menu.exec(global);
    if (self)
        window()->activateWindow();
}

// An enter event is a kind of move event, so one test of the format serves both.
void Grid::dragEnterEvent(QDragEnterEvent* e)
{
    dragMoveEvent(e);
}

void Grid::dragMoveEvent(QDragMoveEvent* e)
{
    if (!e->mimeData()->hasFormat(WidgetBox::dragFormat())) {
        e->ignore();
        return;
    }
    if (e->source() == this) {
        e->setDropAction(Qt::MoveAction);
        e->accept();
    } else {
        e->acceptProposedAction();
    }
}

void Grid::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasFormat(WidgetBox::dragFormat())) {
        e->ignore();
        return;
    }
    const QString kind = WidgetBox::kindFromPayload(e->mimeData()->data(WidgetBox::dragFormat()));
    // A drag that started in this grid is accepted as a move and creates nothing.
    if (e->source() == this) {
        e->setDropAction(Qt::MoveAction);
        e->accept();
        return;
    }
    e->acceptProposedAction();
    if (QWidget* w = createDroppedWidget(kind, mapToGlobal(e->pos()))) {
        emit emitRefreshRelation();
        emit canvas->emitSelectedWidget(w);
    }
}

// Gives null without a canvas, when the theme is full, or when the factory makes nothing of kind.
// The new widget lies on the canvas, whichever grid took the drop, which is why the point comes in
// global coordinates.
QWidget* Grid::createDroppedWidget(const QString& kind, QPoint globalPoint)
{
    if (!canvas || !roomFor(1))
        return nullptr;
    const QPoint at = snapToGrid(canvas->mapFromGlobal(globalPoint), canvas);
    QWidget* w = createWidgetByTypeName(kind, canvas, at, canvas, nullptr);
    if (!w)
        return nullptr;
    emit canvas->emitNeedSave();
    canvas->setFocus();
    canvas->selection->clear();
    canvas->selection->addWidget(w);
    canvas->currentWidget = w;
    // The list is cleared here as well, to match the selection that now holds this widget alone.
    rememberPosition(w, true);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    w->setFont(font);
    // Designer connects this signal of the canvas to its tab widget, where page 0 is the property
    // panel.
    emit emitSetTabPage(0);
    return w;
}

// Serves both saving, where Designer passes the canvas's direct children, and copying, so both
// write widgets in the same form.
void Grid::writeWidgetsXml(const QList<QWidget*>& widgets, QDomDocument* doc, QDomNode* parent)
{
    for (QWidget* w : widgets)
        writeWidgetXml(w, doc, parent);
}

void Grid::copyWidgets()
{
    // A child copied beside its parent would be pasted twice, once inside the parent and once by
    // itself.
    normalizePositions(selectionPositions);
    copiedPositions.clear();
    QList<QWidget*> widgets;
    for (const WidgetPosition& entry : qAsConst(selectionPositions)) {
        copiedPositions.append(entry.pos);
        widgets.append(entry.widget);
    }
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("copyUi"));
    doc.appendChild(root);
    writeWidgetsXml(widgets, &doc, &root);
    // The folder and the bytes are kept together: a paste that finds these very bytes on the
    // clipboard knows that they were copied here and which theme their pictures belong to.
    copiedThemeFolder = projectDirectory;
    copiedBytes = themeDocumentBytes(doc, false);
    auto* mime = new QMimeData;
    mime->setData(clipboardFormat, copiedBytes);
    // The clipboard takes ownership of the mime data. With nothing selected it gets an empty
    // document, which a paste refuses.
    QApplication::clipboard()->setMimeData(mime);
}

void Grid::pasteWidgets()
{
    if (!canvas)
        return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const QByteArray bytes = mime ? mime->data(clipboardFormat) : QByteArray();

    QPoint global = QCursor::pos();
    if (pasteAtMenuPoint) {
        global = menuPoint;
        pasteAtMenuPoint = false;
    }
    QPoint at = canvas->mapFromGlobal(global);
    // A point off the canvas, such as a cursor over another panel, falls back to the top left
    // corner.
    if (!canvas->rect().contains(at))
        at = QPoint(0, 0);
    at = snapToGrid(at, canvas);

    QDomDocument doc;
    const bool parsed = parseClipboard(bytes, doc);
    // After a failed parse the root is a null element, so the count below stays 0 and the paste is
    // refused.
    const QDomElement root = parsed ? doc.documentElement() : QDomElement();
    int widgets = 0;
    for (QDomElement element = root.firstChildElement(QStringLiteral("widget")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("widget"))) {
        if (isKnownWidgetElement(element))
            ++widgets;
    }
    // a refused paste changes nothing, the selection neither
    if (widgets == 0) {
        emit emitSetStatusBar(tr("The clipboard holds no widgets."), 5000);
        return;
    }
    // all or nothing: a part of a group would be an arbitrary cut of it
    if (!roomFor(widgets))
        return;
    // Our own copy from another theme names that theme's pictures. The
    // folder is the one remembered, never one the clipboard names.
    if (bytes == copiedBytes && !copiedThemeFolder.isEmpty() && !projectDirectory.isEmpty()
        && copiedThemeFolder != projectDirectory) {
        // Runs only after every check that can refuse the paste, since it copies files. It changes
        // the parsed document in place, and the widgets created below read the new names from it.
        const QString refusal = takePicturesAlong(root, copiedThemeFolder, canvas->pictures());
        if (!refusal.isEmpty())
            canvas->notePictureRefused(refusal);
    }
    canvas->selection->clear();
    selectionPositions.clear();

    // With two or more copied positions the group keeps its shape and its top left corner goes to
    // the paste point. Positions (30, 40) and (80, 60) pasted at (100, 100) give (100, 100) and
    // (150, 120). A single widget is put at the point itself.
    const bool keepLayout = copiedPositions.size() >= 2;
    int minX = INT_MAX, minY = INT_MAX;
    for (const QPoint& p : qAsConst(copiedPositions)) {
        minX = qMin(minX, p.x());
        minY = qMin(minY, p.y());
    }
    QPoint offset;
    int count = 0;
    for (QDomElement element = root.firstChildElement(QStringLiteral("widget")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("widget"))) {
        const int type = element.attribute(QStringLiteral("type")).toInt();
        QWidget* w = createWidgetFromXml(type, canvas, element, true, false);
        if (!w)
            continue;
        if (!keepLayout) {
            w->move(at);
            emit emitRefreshRelation();
            emit canvas->emitSelectedWidget(w);
        } else {
            const QDomElement geometry = element.firstChildElement(QStringLiteral("geometry"));
            if (!geometry.firstChildElement(QStringLiteral("x")).isNull()
                && !geometry.firstChildElement(QStringLiteral("y")).isNull()) {
                // the file's position is clamped; the offset stays within a canvas
                const QRect stored = geometryFromElement(geometry);
                // The difference is taken in 64 bits, so no stored position can overflow it, and
                // is bounded before it goes back to int.
                const qint64 side = Canvas::maxSide;
                offset = QPoint(int(qBound(-side, qint64(stored.x()) - minX, side)),
                                int(qBound(-side, qint64(stored.y()) - minY, side)));
            }
            w->move(at + offset);
        }
        canvas->selection->addWidget(w);
        rememberPosition(w, false);
        ++count;
    }
    // new widgets change the theme, whatever was chosen before
    if (count > 0)
        emit canvas->emitNeedSave();
    // Comes after the loop so that one status covers the whole paste, including a picture refusal
    // noted before it.
    canvas->sayLoadTexts();
    // A group is announced as null rather than as any one of its members.
    if (keepLayout)
        emit canvas->emitSelectedWidget(nullptr);
    emit emitRefreshRelation();
}

// Needs a canvas, which both callers check first. Reports a refusal itself, so they just return;
// reaching the limit exactly is still allowed.
bool Grid::roomFor(int count)
{
    if (canvas->displayWidgetCount() + count <= maxThemeWidgets)
        return true;
    emit emitSetStatusBar(tr("A theme holds at most %1 widgets.").arg(maxThemeWidgets), 5000);
    return false;
}
