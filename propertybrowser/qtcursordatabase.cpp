/*
 * Builds a table of cursor shapes in which a shape's row number is its value. The constructor
 * fills it through appendCursor, which updates the four containers together, and the lookups go
 * from shape to value to name or icon, or from value back to shape. Shapes outside the table, such
 * as Qt::BitmapCursor, get -1.
 */
#include "qtcursordatabase.h"

#include <QIcon>

class QtCursorDatabase::Private
{
public:
    QStringList shapeNames;
    QMap<int, QIcon> icons;
    QMap<int, Qt::CursorShape> valueToShape;
    // Inverse of valueToShape; the two must hold the same pairs.
    QMap<Qt::CursorShape, int> shapeToValue;
};

namespace {

// The cursor pictures are embedded, one PNG per shape.
QIcon cursorIcon(const char *file)
{
    // For example, "arrow" gives cursor-arrow.png in the embedded images folder.
    return QIcon(QStringLiteral(":/qtpropertybrowser/images/cursor-%1.png").arg(QLatin1String(file)));
}

} // namespace

QtCursorDatabase::QtCursorDatabase()
    : d(new Private)
{
    // The order of these calls fixes the values: Arrow is 0, Up Arrow 1, Cross 2, and so on to
    // Busy at 18. Inserting a row shifts the later ones.
    appendCursor(Qt::ArrowCursor, tr("Arrow"), cursorIcon("arrow"));
    appendCursor(Qt::UpArrowCursor, tr("Up Arrow"), cursorIcon("uparrow"));
    appendCursor(Qt::CrossCursor, tr("Cross"), cursorIcon("cross"));
    appendCursor(Qt::WaitCursor, tr("Wait"), cursorIcon("wait"));
    appendCursor(Qt::IBeamCursor, tr("IBeam"), cursorIcon("ibeam"));
    appendCursor(Qt::SizeVerCursor, tr("Size Vertical"), cursorIcon("sizev"));
    appendCursor(Qt::SizeHorCursor, tr("Size Horizontal"), cursorIcon("sizeh"));
    appendCursor(Qt::SizeFDiagCursor, tr("Size Backslash"), cursorIcon("sizef"));
    appendCursor(Qt::SizeBDiagCursor, tr("Size Slash"), cursorIcon("sizeb"));
    appendCursor(Qt::SizeAllCursor, tr("Size All"), cursorIcon("sizeall"));
    // Has no picture to show, but still takes row 10.
    appendCursor(Qt::BlankCursor, tr("Blank"), QIcon());
    appendCursor(Qt::SplitVCursor, tr("Split Vertical"), cursorIcon("vsplit"));
    appendCursor(Qt::SplitHCursor, tr("Split Horizontal"), cursorIcon("hsplit"));
    appendCursor(Qt::PointingHandCursor, tr("Pointing Hand"), cursorIcon("hand"));
    appendCursor(Qt::ForbiddenCursor, tr("Forbidden"), cursorIcon("forbidden"));
    appendCursor(Qt::OpenHandCursor, tr("Open Hand"), cursorIcon("openhand"));
    appendCursor(Qt::ClosedHandCursor, tr("Closed Hand"), cursorIcon("closedhand"));
    appendCursor(Qt::WhatsThisCursor, tr("What's This"), cursorIcon("whatsthis"));
    appendCursor(Qt::BusyCursor, tr("Busy"), cursorIcon("busy"));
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
    // A shape added twice keeps its first name, icon and value.
    if (d->shapeToValue.contains(shape))
        return;
    // The count before appending is the index the name is about to take.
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
    // For -1 the map has no entry, so this gives an empty icon.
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
    // An unknown value falls back to the default arrow cursor.
    return QCursor();
}
