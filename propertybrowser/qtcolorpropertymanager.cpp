/*
 * Keeps a colour and its four int sub-properties in agreement. setValue stores the colour and
 * writes its parts to the inner int manager; an edited part comes back through slotIntChanged,
 * which rebuilds the colour and calls setValue. The subs table maps between an owner with a kind
 * and the sub-property. The equality check in setValue ends the round trip.
 */
#include "qtcolorpropertymanager.h"

#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtpropertybrowserutils.h"
#include "qtsubpropertytable.h"

#include <QMap>

namespace {
// The order is shared: these values index names and parts and serve as the kind in subs.
enum Kind { Red, Green, Blue, Alpha, KindCount };
}

class QtColorPropertyManager::Private
{
public:
    QMap<const QtProperty *, QColor> values;
    QtIntPropertyManager *intManager = nullptr;
    QtSubPropertyTable subs{KindCount};
};

QtColorPropertyManager::QtColorPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->intManager = new QtIntPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtColorPropertyManager::~QtColorPropertyManager()
{
    clear();
    delete d;
}

QtIntPropertyManager *QtColorPropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

QColor QtColorPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QColor());
}

QString QtColorPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return QtPropertyBrowserUtils::colorValueText(*it);
}

QIcon QtColorPropertyManager::valueIcon(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QIcon();
    return QtPropertyBrowserUtils::brushValueIcon(QBrush(*it));
}

void QtColorPropertyManager::setValue(QtProperty *property, const QColor &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end() || *it == val)
        return;
    *it = val;
    // The colour is already stored, so a part's signal that re-enters through slotIntChanged works
    // on the new value. With opaque red set over opaque black, Red goes from 0 to 255,
    // slotIntChanged sets red 255 on a colour that already has it, and setValue returns.
    d->intManager->setValue(d->subs.sub(property, Red), val.red());
    d->intManager->setValue(d->subs.sub(property, Green), val.green());
    d->intManager->setValue(d->subs.sub(property, Blue), val.blue());
    d->intManager->setValue(d->subs.sub(property, Alpha), val.alpha());
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtColorPropertyManager::slotIntChanged(QtProperty *property, int value)
{
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    // Starts from the stored colour so the other parts stay: Green 128 on (255, 0, 0) gives (255,
    // 128, 0).
    QColor c = d->values.value(owner);
    switch (kind) {
    case Red:
        c.setRed(value);
        break;
    case Green:
        c.setGreen(value);
        break;
    case Blue:
        c.setBlue(value);
        break;
    default:
        c.setAlpha(value);
        break;
    }
    setValue(owner, c);
}

void QtColorPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtColorPropertyManager::initializeProperty(QtProperty *property)
{
    // An invalid QColor reports red, green and blue 0 and alpha 255, so the parts start there.
    const QColor c;
    d->values[property] = c;
    const char *names[KindCount] = {QT_TR_NOOP("Red"), QT_TR_NOOP("Green"), QT_TR_NOOP("Blue"), QT_TR_NOOP("Alpha")};
    const int parts[KindCount] = {c.red(), c.green(), c.blue(), c.alpha()};
    for (int kind = 0; kind < KindCount; ++kind) {
        QtProperty *sub = d->intManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind]));
        d->intManager->setValue(sub, parts[kind]);
        d->intManager->setRange(sub, 0, 255);
        // Recorded after the value and range are set, so signals from those calls find no owner in
        // slotIntChanged and do not touch the half-built property.
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtColorPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
