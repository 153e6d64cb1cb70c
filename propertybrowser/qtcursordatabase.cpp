#include "qtcursordatabase.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

class QtCursorDatabase::Private
{
public:
    QStringList shapeNames;
    QMap<int, QIcon> icons;
    QMap<int, Qt::CursorShape> valueToShape;
    QMap<Qt::CursorShape, int> shapeToValue;
};

namespace {

// The cursor pictures are drawn here, black with a white outline, on a
// transparent square of the given size.
void strokeFill(QPainter &p, const QPainterPath &path)
{
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(path);
}

QPainterPath arrowPath(qreal s)
{
    QPolygonF poly;
    poly << QPointF(0.15, 0.05) << QPointF(0.15, 0.78) << QPointF(0.32, 0.62) << QPointF(0.45, 0.9)
         << QPointF(0.56, 0.85) << QPointF(0.44, 0.58) << QPointF(0.66, 0.58) << QPointF(0.15, 0.05);
    for (QPointF &pt : poly)
        pt *= s;
    QPainterPath path;
    path.addPolygon(poly);
    return path;
}

// A double-headed arrow from (x1, y1) to (x2, y2), in unit coordinates.
QPainterPath doubleArrow(qreal s, QPointF a, QPointF b)
{
    QLineF line(a * s, b * s);
    const qreal len = line.length();
    const qreal head = s * 0.22;
    const qreal half = s * 0.16;
    const qreal shaft = s * 0.06;
    QPolygonF poly;
    poly << QPointF(0, 0) << QPointF(head, -half) << QPointF(head, -shaft) << QPointF(len - head, -shaft)
         << QPointF(len - head, -half) << QPointF(len, 0) << QPointF(len - head, half)
         << QPointF(len - head, shaft) << QPointF(head, shaft) << QPointF(head, half) << QPointF(0, 0);
    QTransform t;
    t.translate(line.p1().x(), line.p1().y());
    t.rotate(-line.angle());
    QPainterPath path;
    path.addPolygon(t.map(poly));
    return path;
}

QPainterPath hourglass(qreal s, QRectF r)
{
    QPolygonF poly;
    poly << QPointF(r.left(), r.top()) << QPointF(r.right(), r.top())
         << QPointF(r.center().x() + r.width() * 0.08, r.center().y())
         << QPointF(r.right(), r.bottom()) << QPointF(r.left(), r.bottom())
         << QPointF(r.center().x() - r.width() * 0.08, r.center().y()) << QPointF(r.left(), r.top());
    for (QPointF &pt : poly)
        pt *= s;
    QPainterPath path;
    path.addPolygon(poly);
    return path;
}

QPainterPath handPath(qreal s, bool closed)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const qreal fingerTop = closed ? 0.38 : 0.12;
    for (int i = 0; i < 4; ++i) {
        const qreal x = 0.28 + i * 0.14;
        path.addRoundedRect(QRectF(x * s, (fingerTop + (i == 0 || i == 3 ? 0.08 : 0)) * s, 0.12 * s, 0.5 * s),
                            0.06 * s, 0.06 * s);
    }
    path.addRoundedRect(QRectF(0.26 * s, 0.45 * s, 0.58 * s, 0.45 * s), 0.12 * s, 0.12 * s);
    path.addRoundedRect(QRectF(0.1 * s, 0.45 * s, 0.3 * s, 0.12 * s), 0.06 * s, 0.06 * s);
    return path.simplified();
}

QPixmap drawCursor(Qt::CursorShape shape, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal s = size;
    switch (shape) {
    case Qt::ArrowCursor:
        strokeFill(p, arrowPath(s));
        break;
    case Qt::UpArrowCursor: {
        QPolygonF poly;
        poly << QPointF(0.5, 0.05) << QPointF(0.82, 0.4) << QPointF(0.6, 0.4) << QPointF(0.6, 0.95)
             << QPointF(0.4, 0.95) << QPointF(0.4, 0.4) << QPointF(0.18, 0.4) << QPointF(0.5, 0.05);
        for (QPointF &pt : poly)
            pt *= s;
        QPainterPath path;
        path.addPolygon(poly);
        strokeFill(p, path);
        break;
    }
    case Qt::CrossCursor: {
        QPainterPath path;
        path.addRect(QRectF(0.45 * s, 0.08 * s, 0.1 * s, 0.84 * s));
        path.addRect(QRectF(0.08 * s, 0.45 * s, 0.84 * s, 0.1 * s));
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::WaitCursor:
        strokeFill(p, hourglass(s, QRectF(0.22, 0.08, 0.56, 0.84)));
        break;
    case Qt::IBeamCursor: {
        QPainterPath path;
        path.addRect(QRectF(0.28 * s, 0.06 * s, 0.44 * s, 0.12 * s));
        path.addRect(QRectF(0.44 * s, 0.06 * s, 0.12 * s, 0.88 * s));
        path.addRect(QRectF(0.28 * s, 0.82 * s, 0.44 * s, 0.12 * s));
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::SizeVerCursor:
        strokeFill(p, doubleArrow(s, QPointF(0.5, 0.05), QPointF(0.5, 0.95)));
        break;
    case Qt::SizeHorCursor:
        strokeFill(p, doubleArrow(s, QPointF(0.05, 0.5), QPointF(0.95, 0.5)));
        break;
    case Qt::SizeFDiagCursor:
        strokeFill(p, doubleArrow(s, QPointF(0.1, 0.1), QPointF(0.9, 0.9)));
        break;
    case Qt::SizeBDiagCursor:
        strokeFill(p, doubleArrow(s, QPointF(0.9, 0.1), QPointF(0.1, 0.9)));
        break;
    case Qt::SizeAllCursor: {
        QPainterPath path = doubleArrow(s, QPointF(0.5, 0.03), QPointF(0.5, 0.97));
        path.addPath(doubleArrow(s, QPointF(0.03, 0.5), QPointF(0.97, 0.5)));
        path.setFillRule(Qt::WindingFill);
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::SplitVCursor: {
        QPainterPath path = doubleArrow(s, QPointF(0.5, 0.03), QPointF(0.5, 0.97));
        path.addRect(QRectF(0.1 * s, 0.36 * s, 0.8 * s, 0.1 * s));
        path.addRect(QRectF(0.1 * s, 0.54 * s, 0.8 * s, 0.1 * s));
        path.setFillRule(Qt::WindingFill);
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::SplitHCursor: {
        QPainterPath path = doubleArrow(s, QPointF(0.03, 0.5), QPointF(0.97, 0.5));
        path.addRect(QRectF(0.36 * s, 0.1 * s, 0.1 * s, 0.8 * s));
        path.addRect(QRectF(0.54 * s, 0.1 * s, 0.1 * s, 0.8 * s));
        path.setFillRule(Qt::WindingFill);
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::PointingHandCursor: {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(0.38 * s, 0.04 * s, 0.14 * s, 0.55 * s), 0.07 * s, 0.07 * s);
        path.addRoundedRect(QRectF(0.3 * s, 0.42 * s, 0.56 * s, 0.5 * s), 0.12 * s, 0.12 * s);
        strokeFill(p, path.simplified());
        break;
    }
    case Qt::ForbiddenCursor: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(QRectF(0.08 * s, 0.08 * s, 0.84 * s, 0.84 * s));
        path.addEllipse(QRectF(0.2 * s, 0.2 * s, 0.6 * s, 0.6 * s));
        strokeFill(p, path);
        p.setPen(QPen(Qt::black, 0.1 * s));
        p.drawLine(QPointF(0.27 * s, 0.27 * s), QPointF(0.73 * s, 0.73 * s));
        break;
    }
    case Qt::OpenHandCursor:
        strokeFill(p, handPath(s, false));
        break;
    case Qt::ClosedHandCursor:
        strokeFill(p, handPath(s, true));
        break;
    case Qt::WhatsThisCursor: {
        strokeFill(p, arrowPath(s * 0.75));
        QFont f;
        f.setPixelSize(int(s * 0.5));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(0.5 * s, 0.4 * s, 0.5 * s, 0.6 * s), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Qt::BusyCursor:
        strokeFill(p, arrowPath(s * 0.75));
        strokeFill(p, hourglass(s, QRectF(0.58, 0.5, 0.36, 0.46)));
        break;
    default:
        break;
    }
    p.end();
    return QPixmap::fromImage(img);
}

QIcon cursorIcon(Qt::CursorShape shape, int size)
{
    return QIcon(drawCursor(shape, size));
}

} // namespace

QtCursorDatabase::QtCursorDatabase()
    : d(new Private)
{
    appendCursor(Qt::ArrowCursor, tr("Arrow"), cursorIcon(Qt::ArrowCursor, 25));
    appendCursor(Qt::UpArrowCursor, tr("Up Arrow"), cursorIcon(Qt::UpArrowCursor, 25));
    appendCursor(Qt::CrossCursor, tr("Cross"), cursorIcon(Qt::CrossCursor, 25));
    appendCursor(Qt::WaitCursor, tr("Wait"), cursorIcon(Qt::WaitCursor, 25));
    appendCursor(Qt::IBeamCursor, tr("IBeam"), cursorIcon(Qt::IBeamCursor, 25));
    appendCursor(Qt::SizeVerCursor, tr("Size Vertical"), cursorIcon(Qt::SizeVerCursor, 25));
    appendCursor(Qt::SizeHorCursor, tr("Size Horizontal"), cursorIcon(Qt::SizeHorCursor, 25));
    appendCursor(Qt::SizeFDiagCursor, tr("Size Backslash"), cursorIcon(Qt::SizeFDiagCursor, 25));
    appendCursor(Qt::SizeBDiagCursor, tr("Size Slash"), cursorIcon(Qt::SizeBDiagCursor, 25));
    appendCursor(Qt::SizeAllCursor, tr("Size All"), cursorIcon(Qt::SizeAllCursor, 25));
    appendCursor(Qt::BlankCursor, tr("Blank"), QIcon());
    appendCursor(Qt::SplitVCursor, tr("Split Vertical"), cursorIcon(Qt::SplitVCursor, 25));
    appendCursor(Qt::SplitHCursor, tr("Split Horizontal"), cursorIcon(Qt::SplitHCursor, 25));
    appendCursor(Qt::PointingHandCursor, tr("Pointing Hand"), cursorIcon(Qt::PointingHandCursor, 25));
    appendCursor(Qt::ForbiddenCursor, tr("Forbidden"), cursorIcon(Qt::ForbiddenCursor, 25));
    appendCursor(Qt::OpenHandCursor, tr("Open Hand"), cursorIcon(Qt::OpenHandCursor, 16));
    appendCursor(Qt::ClosedHandCursor, tr("Closed Hand"), cursorIcon(Qt::ClosedHandCursor, 16));
    appendCursor(Qt::WhatsThisCursor, tr("What's This"), cursorIcon(Qt::WhatsThisCursor, 32));
    appendCursor(Qt::BusyCursor, tr("Busy"), cursorIcon(Qt::BusyCursor, 32));
}

QtCursorDatabase::~QtCursorDatabase()
{
    delete d;
}

void QtCursorDatabase::clear()
{
    d->shapeNames.clear();
    d->icons.clear();
    d->valueToShape.clear();
    d->shapeToValue.clear();
}

void QtCursorDatabase::appendCursor(Qt::CursorShape shape, const QString &name, const QIcon &icon)
{
    if (d->shapeToValue.contains(shape))
        return;
    const int value = d->shapeNames.count();
    d->shapeNames.append(name);
    d->icons[value] = icon;
    d->valueToShape[value] = shape;
    d->shapeToValue[shape] = value;
}

QStringList QtCursorDatabase::cursorShapeNames() const
{
    return d->shapeNames;
}

QMap<int, QIcon> QtCursorDatabase::cursorShapeIcons() const
{
    return d->icons;
}

QString QtCursorDatabase::cursorToShapeName(const QCursor &cursor) const
{
    const int value = cursorToValue(cursor);
    if (value >= 0)
        return d->shapeNames.at(value);
    return QString();
}

QIcon QtCursorDatabase::cursorToShapeIcon(const QCursor &cursor) const
{
    const int value = cursorToValue(cursor);
    return d->icons.value(value);
}

int QtCursorDatabase::cursorToValue(const QCursor &cursor) const
{
    return d->shapeToValue.value(cursor.shape(), -1);
}

QCursor QtCursorDatabase::valueToCursor(int value) const
{
    if (d->valueToShape.contains(value))
        return QCursor(d->valueToShape.value(value));
    return QCursor();
}
