/*
 * Stores one bool per property and supplies its text and icon for display. An entry exists from
 * initializeProperty until uninitializeProperty, and the other methods use its presence to tell
 * whether a property is managed here. setValue is the only way in for a new value and announces
 * real changes only.
 */
#include "qtboolpropertymanager.h"

#include "qtvaluechange_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Paints the style's check box indicator, centred vertically when it is wider than high. For w =
// 20 and h = 14 the side is 20, so the pixmap is 20 by 20 and the box starts at (20 - 14) / 2 = 3.
QIcon drawCheckBox(bool value)
{
    QStyleOptionButton option;
    option.state |= (value ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
    const QStyle* style = QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, nullptr);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, nullptr);
    option.rect = QRect(0, 0, w, h);
    const int side = qMax(w, h);
    QPixmap pixmap(w, side);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.translate(0, (side - h) / 2);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, nullptr);
    }
    return QIcon(pixmap);
}

} // namespace

class QtBoolPropertyManagerPrivate
{
public:
    explicit QtBoolPropertyManagerPrivate(QtBoolPropertyManager* owner)
        : q_ptr(owner), checkedIcon(drawCheckBox(true)), uncheckedIcon(drawCheckBox(false))
    {
    }

    QtBoolPropertyManager* q_ptr;
    QMap<const QtProperty*, bool> values;
    // Both icons are drawn once per manager, which needs a running QApplication for its style.
    const QIcon checkedIcon;
    const QIcon uncheckedIcon;
};

QtBoolPropertyManager::QtBoolPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent), d_ptr(new QtBoolPropertyManagerPrivate(this))
{
}

QtBoolPropertyManager::~QtBoolPropertyManager()
{
    // Must run here, while uninitializeProperty still resolves to this class and the value map
    // still exists.
    clear();
    delete d_ptr;
}

bool QtBoolPropertyManager::value(const QtProperty* property) const
{
    // An unknown property reads as false, the same as a fresh one.
    return d_ptr->values.value(property, false);
}

void QtBoolPropertyManager::setValue(QtProperty* property, bool val)
{
    const auto it = d_ptr->values.find(property);
    // Unknown properties are ignored, and setting an equal value stays silent.
    if (it == d_ptr->values.end() || it.value() == val)
        return;
    // Stored before the announcement, so a listener that calls value() gets the new state.
    it.value() = val;
    qtAnnounceValue(this, property, val);
}

QString QtBoolPropertyManager::valueText(const QtProperty* property) const
{
    const auto it = d_ptr->values.constFind(property);
    if (it == d_ptr->values.cend())
        return QString();
    // translated at each call: the language can change while the sheet shows
    return it.value() ? QCoreApplication::translate("QtBoolPropertyManager", "True")
                      : QCoreApplication::translate("QtBoolPropertyManager", "False");
}

QIcon QtBoolPropertyManager::valueIcon(const QtProperty* property) const
{
    const auto it = d_ptr->values.constFind(property);
    if (it == d_ptr->values.cend())
        return QIcon();
    return it.value() ? d_ptr->checkedIcon : d_ptr->uncheckedIcon;
}

// Creates the entry that setValue requires; without it every later set would be ignored.
void QtBoolPropertyManager::initializeProperty(QtProperty* property) { d_ptr->values[property] = false; }
void QtBoolPropertyManager::uninitializeProperty(QtProperty* property) { d_ptr->values.remove(property); }
