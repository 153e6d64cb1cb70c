#include "canvas.h"

#include "numberpool.h"
#include "selection.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>

Canvas::Canvas(QWidget* parent, bool preview)
    : Grid(parent)
    , backgroundColor(240, 240, 240, 255)
    , preview(preview)
{
    widgetType = 1;
    selection = new Selection(this);
    selection->clear();
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setCanvas(this);
    applyBackground();
}

Canvas::~Canvas()
{
    setCanvas(nullptr);
    delete selection;
    selection = nullptr;
    qDeleteAll(numberPools);
}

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

void Canvas::setImageDelay(int delay)
{
    imageDelay = qMax(0, delay);
}

NumberPool* Canvas::findPool(const QString& key) const
{
    for (NumberPool* pool : numberPools) {
        if (pool->key == key)
            return pool;
    }
    return nullptr;
}

int Canvas::allocNumber(const QString& key)
{
    if (NumberPool* pool = findPool(key))
        return pool->allocNumber();
    auto* pool = new NumberPool(key);
    const int n = pool->allocNumber();
    numberPools.append(pool);
    return n;
}

void Canvas::markNumberUsed(const QString& key, int n)
{
    if (!NumberPool::isValidNumber(n))
        return;
    NumberPool* pool = findPool(key);
    if (!pool) {
        pool = new NumberPool(key);
        numberPools.append(pool);
    }
    pool->markUsed(n);
}

void Canvas::slotAutoNumberDel(const QString& key, int n)
{
    if (NumberPool* pool = findPool(key))
        pool->release(n);
}

void Canvas::reselect(QWidget* widget)
{
    if (auto* canvas = qobject_cast<Canvas*>(findCanvas(widget)))
        emit canvas->emitSelectedWidget(widget);
}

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
    w->deleteLater();
    currentWidget = nullptr;
    emit emitSelectedWidget(nullptr);
    emit emitNeedSave();
}

void Canvas::clearCanvas()
{
    selection->clear();
    currentWidget = nullptr;
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    qDeleteAll(numberPools);
    numberPools.clear();
    selectionPositions.clear();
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

void Canvas::paintEvent(QPaintEvent*)
{
    if (preview)
        return;
    QPainter p(this);
    p.setPen(QColor(160, 160, 160));
    for (int x = 0; x <= width() - 1; x += 10) {
        for (int y = 0; y <= height() - 1; y += 10)
            p.drawPoint(x, y);
    }
}

void Canvas::applyBackground()
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(backgroundColor));
    setPalette(pal);
    update();
}
