/*
 * Stores a QCursor per property and takes its display name and icon from a cursor table.
 * initializeProperty makes the entry the other methods look up; without one, setValue does
 * nothing.
 */
#include "qtcursorpropertymanager.h"

#include "qtcursordatabase.h"
#include "qtproperty.h"

#include <QMap>

namespace {
Q_GLOBAL_STATIC(QtCursorDatabase, cursorDatabase)
}

class QtCursorPropertyManager::Private
{
public:
    QMap<const QtProperty *, QCursor> values;
};

QtCursorPropertyManager::QtCursorPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
}

QtCursorPropertyManager::~QtCursorPropertyManager()
{
    // Must precede delete d, as uninitializeProperty removes entries from it.
    clear();
    delete d;
}

QCursor QtCursorPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QCursor());
}

QString QtCursorPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    // A bitmap cursor isn't in the table, so its text is empty.
    return cursorDatabase()->cursorToShapeName(*it);
}

QIcon QtCursorPropertyManager::valueIcon(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QIcon();
    return cursorDatabase()->cursorToShapeIcon(*it);
}

void QtCursorPropertyManager::setValue(QtProperty *property, const QCursor &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // Bitmap cursors share one shape value, so equal shapes do not prove equal pictures; they are
    // stored and announced even when set twice.
    if (it->shape() == val.shape() && val.shape() != Qt::BitmapCursor)
        return;
    *it = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtCursorPropertyManager::initializeProperty(QtProperty *property)
{
    d->values[property] = QCursor();
}

void QtCursorPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->values.remove(property);
}
