/*
 * Holds the editing surface of a theme, with its background fields, selection, picture store and
 * number pools; the display widgets are its children. The setters and loadXml change the
 * background fields, and applyBackground turns these into the pixmap and palette used for drawing.
 * saveXml writes elements that loadXml reads back, and generateCode turns such an element into a
 * line of display source. loadXml leaves absent fields as they were, so clearCanvas has to run
 * before another theme is loaded. Trouble met with texts and pictures is collected and handed out
 * once by takeLoadTexts.
 */
#include "canvas.h"

#include "app/statustext.h"
#include "build/sourceformat.h"
#include "numberpool.h"
#include "propertybrowser.h"
#include "selection.h"

#include "widgets/imageframes.h"
#include "widgets/themedocument.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "widgets/themepaths.h"
#include "widgets/widgetxml.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>

namespace {
// a fresh canvas's background colour and size
const QRgb newBackgroundColor = qRgb(240, 240, 240);
const QSize newCanvasSize(300, 300);
} // namespace

Canvas::Canvas(QWidget* parent, bool preview)
    : Grid(parent)
    , backgroundColor(newBackgroundColor)
    , preview(preview)
{
    // The same number that saveXml writes as the element's type attribute.
    widgetType = 1;
    selection = new Selection(this);
    selection->clear();
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(newCanvasSize);
    setCanvas(this);
    connect(this, &Grid::emitRaise, this, &Canvas::slotRaise);
    connect(this, &Grid::emitLower, this, &Canvas::slotLower);
    // a preview paints nothing of its own, not even the background
    if (preview)
        setAutoFillBackground(false);
    applyBackground();
}

Canvas::~Canvas()
{
    // The child widgets are still alive here, as Qt deletes them in the base destructor, after the
    // selection and the pools have gone.
    setCanvas(nullptr);
    delete selection;
    selection = nullptr;
    qDeleteAll(numberPools);
}

// The selection is announced again because addProperties offers different rows for a colour and
// for a picture.
void Canvas::setBackgroundType(int type)
{
    backgroundType = type;
    emit emitSelectedWidget(this);
    applyBackground();
}

void Canvas::setBackgroundColor(const QColor& color)
{
    backgroundColor = color;
    applyBackground();
}

// Clamps instead of refusing: -5 becomes 0, and a value past maxFrameDelay becomes maxFrameDelay.
void Canvas::setImageDelay(int delay)
{
    imageDelay = qBound(0, delay, maxFrameDelay);
}

void Canvas::setBackgroundImagePath(const QString& path)
{
    const QString absolute = toAbsolutePath(path);
    if (!isBackgroundFile(absolute)) {
        QMessageBox::warning(this, tr("warning"), tr("Only bmp, jpg and jpeg file can be used for background."),
                             QMessageBox::Ok);
        // The field still holds the old path, so the selection is announced again after the
        // refusal.
        emit emitSelectedWidget(this);
        return;
    }
    QString themeAbsolute;
    // a picture that cannot be copied leaves the one shown
    if (!copyImageToTheme(absolute, themeAbsolute, backgroundImagePath))
        return;
    applyBackground();
}

// Looks at the name alone, after the last dot and in any case: "Photo.JPG" passes, "a.jpg.png"
// does not. The contents are not examined.
bool Canvas::isBackgroundFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

void Canvas::saveXml(QDomDocument* doc, QDomNode* parent)
{
    QDomElement element = doc->createElement(QStringLiteral("widgetParent"));
    element.setAttribute(QStringLiteral("objectName"), objectName());
    element.setAttribute(QStringLiteral("type"), 1);
    element.appendChild(geometryElement(doc, geometry()));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundType"), QString::number(backgroundType)));
    element.appendChild(
        appendTextElement(doc, QStringLiteral("backgroundColor"), colorToText(backgroundColor, false)));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundImagePath"),
                                          backgroundImagePath.isNull() ? QLatin1String("") : backgroundImagePath));
    element.appendChild(appendTextElement(doc, QStringLiteral("imageDelay"), QString::number(imageDelay)));
    parent->appendChild(element);
}

// Writes the fields directly, not through the setters, so no signal or message box comes from
// here. Elements may stand in any order, since applyBackground runs once after the last one; of a
// repeated element the last wins.
void Canvas::loadXml(const QDomNode& node)
{
    // The canvas keeps its name: the display widgets find it by it.
    const QDomElement element = node.toElement();
    // Text that is no number, is negative or exceeds INT_MAX gives 0: "abc", "-5" and "3000000000"
    // all do. The last fits a uint but would not survive the cast to int.
    auto unsignedValue = [](const QString& text) {
        bool ok = false;
        const uint value = text.toUInt(&ok);
        return ok && value <= uint(INT_MAX) ? int(value) : 0;
    };
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString name = c.tagName();
        if (name == QLatin1String("geometry")) {
            // The stored x and y texts are not read: an x element gives 10 whatever it holds, and
            // a missing one gives 0. Width and height are read and held between 0 and maxSide; a
            // missing one gives 0.
            int x = 0, y = 0, w = 0, h = 0;
            for (QDomElement g = c.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
                if (g.tagName() == QLatin1String("x"))
                    x = 10;
                else if (g.tagName() == QLatin1String("y"))
                    y = 10;
                else if (g.tagName() == QLatin1String("width"))
                    w = qBound(0, intFromText(g.text()), int(maxSide));
                else if (g.tagName() == QLatin1String("height"))
                    h = qBound(0, intFromText(g.text()), int(maxSide));
            }
            setGeometry(x, y, w, h);
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorFromText(c.text());
        } else if (name == QLatin1String("backgroundType")) {
            backgroundType = unsignedValue(c.text());
        } else if (name == QLatin1String("backgroundImagePath")) {
            backgroundImagePath = c.text();
        } else if (name == QLatin1String("imageDelay")) {
            // An upper bound is enough, as unsignedValue never returns a negative number.
            imageDelay = qMin(unsignedValue(c.text()), maxFrameDelay);
        }
    }
    applyBackground();
}

// Returns null for an unknown key and creates nothing, which lets slotAutoNumberDel release a
// number without making a pool. poolFor is the variant that creates one; the canvas owns it until
// clearCanvas or the destructor.
NumberPool* Canvas::findPool(const QString& key) const
{
    for (NumberPool* pool : numberPools) {
        if (pool->key == key)
            return pool;
    }
    return nullptr;
}

NumberPool* Canvas::poolFor(const QString& key)
{
    NumberPool* pool = findPool(key);
    if (!pool) {
        pool = new NumberPool(key);
        numberPools.append(pool);
    }
    return pool;
}

int Canvas::allocNumber(const QString& key)
{
    return poolFor(key)->allocNumber();
}

// The number is checked before poolFor is called, so an invalid one does not leave an empty pool
// behind.
void Canvas::markNumberUsed(const QString& key, int n)
{
    if (NumberPool::isValidNumber(n))
        poolFor(key)->markUsed(n);
}

void Canvas::slotAutoNumberDel(const QString& key, int n)
{
    if (NumberPool* pool = findPool(key))
        pool->release(n);
}

// Reading empties: each note is cleared as it is taken, so a second call returns an empty list
// unless something new has gone wrong. Callers that need the texts twice must keep the returned
// list.
QStringList Canvas::takeLoadTexts()
{
    QStringList texts;
    if (textShortened)
        texts << tr("Texts past %1 characters shortened").arg(maxThemeTextLength);
    textShortened = false;
    if (!pictureRefusal.isEmpty())
        texts << pictureRefusal;
    pictureRefusal.clear();
    const QString broken = pictureStore.takeBroken();
    if (!broken.isEmpty())
        texts << PictureStore::brokenText(broken);
    // last: it ends with its file
    const QString leftOut = pictureStore.takeLeftOut();
    if (!leftOut.isEmpty())
        texts << PictureStore::leftOutText(leftOut);
    pictureStore.releaseFailed();
    return texts;
}

void Canvas::sayLoadTexts(int ms)
{
    const QStringList texts = takeLoadTexts();
    if (!texts.isEmpty())
        emit emitSetStatusBar(joinStatusTexts(texts), ms);
}

// The search starts at the widget itself, so a canvas may be passed too, and the nearest canvas
// upwards supplies the picture.
QPixmap Canvas::themePicture(QWidget* widget, const QString& path)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* canvas = qobject_cast<Canvas*>(w))
            return canvas->pictureStore.picture(path);
    }
    // a widget on no canvas has no theme to take pictures from
    return QPixmap();
}

void Canvas::reselect(QWidget* widget)
{
    if (auto* canvas = qobject_cast<Canvas*>(findCanvas(widget)))
        emit canvas->emitSelectedWidget(widget);
}

// Counts direct children only, and of these just the ones whose widgetType is a key of
// widgetKindMap; helper widgets fall out that way.
int Canvas::displayWidgetCount() const
{
    int count = 0;
    for (QObject* child : children()) {
        if (child->isWidgetType()
            && widgetKindMap().contains(objectPropertyByName(child, QStringLiteral("widgetType")).toInt()))
            ++count;
    }
    return count;
}

// Does nothing for the canvas itself or for a widget without a name. Both numbers go back to their
// pools, the shared GLOBAL_ID one and the one of the widget's kind, so that they can be given out
// again.
void Canvas::deleteWidget()
{
    QWidget* w = currentWidget;
    if (!w || w == this || w->objectName().isEmpty())
        return;
    const int globalId = objectPropertyByName(w, QStringLiteral("globalID")).toInt();
    const int sameTypeId = objectPropertyByName(w, QStringLiteral("sameTypeID")).toInt();
    const int type = objectPropertyByName(w, QStringLiteral("widgetType")).toInt();
    slotAutoNumberDel(QStringLiteral("GLOBAL_ID"), globalId);
    slotAutoNumberDel(widgetKindMap().value(type), sameTypeId);
    emit emitDeleteWidget(w->objectName());
    selection->clear();
    // Deletion waits for the event loop, so slots still running on the widget can finish. Until
    // then it stays in children(), and displayWidgetCount still counts it.
    w->deleteLater();
    currentWidget = nullptr;
    emit emitSelectedWidget(nullptr);
    emit emitNeedSave();
}

void Canvas::clearCanvas()
{
    selection->clear();
    currentWidget = nullptr;
    // A copy is needed, because deleting a child takes it out of the list that children() refers
    // to. Children without a name are kept.
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    qDeleteAll(numberPools);
    numberPools.clear();
    selectionPositions.clear();
    // the next theme may name no canvas: it gets a fresh canvas's size and
    // background, and the old picture goes
    setGeometry(QRect(QPoint(0, 0), newCanvasSize));
    backgroundType = 0;
    backgroundColor = QColor(newBackgroundColor);
    backgroundImagePath.clear();
    imageDelay = 0;
    applyBackground();
    // Comes after applyBackground, which with type 0 has already let go of the canvas's own
    // pixmap.
    pictureStore.clear();
    textShortened = false;
    pictureRefusal.clear();
}

void Canvas::slotRaise()
{
    if (!currentWidget)
        return;
    currentWidget->raise();
    emit emitNeedSave();
}

void Canvas::slotLower()
{
    if (!currentWidget)
        return;
    currentWidget->lower();
    emit emitNeedSave();
}

// The plain colour is not painted here, since applyBackground puts it in the palette. The dots
// stand 10 pixels apart from the top left corner: a canvas 300 wide gets columns at 0 to 290,
// thirty in all.
void Canvas::paintEvent(QPaintEvent*)
{
    if (preview)
        return;
    QPainter p(this);
    if (!background.isNull())
        p.drawTiledPixmap(rect(), background);
    p.setPen(QColor(160, 160, 160));
    for (int x = 0; x <= width() - 1; x += 10) {
        for (int y = 0; y <= height() - 1; y += 10)
            p.drawPoint(x, y);
    }
}

void Canvas::applyBackground()
{
    // the old picture is let go first, so that the store may drop it
    background = QPixmap();
    // only a picture inside the theme is read; anything else shows nothing
    if (backgroundType != 0)
        background = pictureStore.picture(backgroundImagePath);
    // With a picture the window brush is emptied, so the colour does not show behind it, even when
    // the picture could not be had.
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window,
                 backgroundType != 0 ? QBrush(Qt::NoBrush) : QBrush(backgroundColor));
    setPalette(pal);
    update();
}

void Canvas::addProperties(PropertyBrowser* browser, QObject* object)
{
    // the canvas's size comes from the theme: shown, never written
    browser->addPlainProperty(nullptr, object, QStringLiteral("geometry"), tr("Geometry"), true);
    browser->addEnumProperty(nullptr, object, QStringLiteral("backgroundType"), tr("Background Type"),
                             { QStringLiteral("Color"), QStringLiteral("Image") }, false);
    // The type is read from the object shown, not from this canvas's own field.
    const int type = objectPropertyByName(object, QStringLiteral("backgroundType")).toInt();
    if (type == 0) {
        QtProperty* group = browser->addGroup(QStringLiteral("Background Color"));
        QtBrowserItem* item = browser->addPlainProperty(group, object, QStringLiteral("backgroundColor"),
                                                        tr("Background Color"), false);
        browser->collapseAll(item);
    } else if (type == 1) {
        QtProperty* group = browser->addGroup(tr("Background Image"));
        QtBrowserItem* item = browser->addPathProperty(group, object, pathPropertyType,
                                                       QStringLiteral("backgroundImagePath"), tr("Path"), false);
        browser->addPlainProperty(group, object, QStringLiteral("imageDelay"), tr("Image Delay(ms)"), false);
        // The same range to which setImageDelay clamps, so the row offers no value that would be
        // altered.
        browser->setRowRange(tr("Image Delay(ms)"), 0, maxFrameDelay);
        browser->collapseAll(item);
    }
}

// Also changes this canvas: values found in the element overwrite the fields, and absent ones fall
// back to them. The background is not applied again here. The size is written as the two
// KV_MONITOR names, so the canvas's own geometry does not reach the source.
QString Canvas::generateCode(const QDomNode& element)
{
    const GeneratorElement e(element, nullptr);
    backgroundType = e.backgroundType.value_or(backgroundType);
    backgroundColor = e.backgroundColor.value_or(backgroundColor);
    backgroundImagePath = e.backgroundImagePath.value_or(backgroundImagePath);

    // The last three arguments are a colour flag, the colour and the picture. A colour gives
    // "true,<colour>,0", an image background without a path "false,0,noImage", and one with a path
    // "false,0,<picture name>".
    QString fields;
    if (backgroundType != 1) {
        fields = QLatin1String("true,") + sourceColor(backgroundColor) + QLatin1String(",0");
    } else if (backgroundImagePath.isEmpty()) {
        fields = QStringLiteral("false,0,noImage");
    } else {
        const QString picture = pictureName(backgroundImagePath);
        // Registers the picture's name with an empty byte array; no check is made here for a name
        // already listed.
        imageAddressList().append({ picture, QByteArray() });
        fields = QLatin1String("false,0,") + picture;
    }
    return QStringLiteral("    //背景\n") + QLatin1String("    kvBackgroundQuickCreate(") + objectIdentifier(e.objectName)
        + QLatin1String(",KV_MONITOR_WIDTH,KV_MONITOR_HEIGHT,") + fields + QLatin1String(");\n\n");
}
