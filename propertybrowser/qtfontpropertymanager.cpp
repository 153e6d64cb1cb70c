/*
 * Holds a font per property and splits it into seven rows, kept by an enum, an int and five bool
 * sub-properties. setValue stores the font and pushes its parts into the rows; a row changed by
 * the user goes through a slot that alters one part of a copy and hands it to setValue. While the
 * manager fills the rows itself, settingValue makes those slots return, or half-updated rows would
 * be written into the font. When the installed fonts change, a timer leads to one pass that renews
 * the family lists and replaces families that went away.
 */
#include "qtfontpropertymanager.h"

#include "qtboolpropertymanager.h"
#include "qtenumpropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "qtpropertybrowserutils.h"
#include "qtsubpropertytable.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

namespace {
// The order matters: the bool rows run from Bold up to KindCount, and the arrays in
// initializeProperty are indexed by kind - Bold.
enum Kind { Family, PointSize, Bold, Italic, Underline, Strikeout, Kerning, KindCount };

Q_GLOBAL_STATIC(QFontDatabase, fontDatabase)

bool isBold(const QFont &font)
{
    // A weight of 58 counts as bold, 57 does not.
    return font.weight() > 57;
}
}

class QtFontPropertyManager::Private
{
public:
    // Installed families, read when the first property is set up and again after a font database
    // change. A font's own uninstalled family is added to its row's list, not here.
    QStringList familyNames;
    QMap<const QtProperty *, QFont> values;
    QtIntPropertyManager *intManager = nullptr;
    QtEnumPropertyManager *enumManager = nullptr;
    QtBoolPropertyManager *boolManager = nullptr;
    QtSubPropertyTable subs{KindCount};
    // True while the manager itself writes to the rows; the int, enum and bool slots then do
    // nothing.
    bool settingValue = false;
    QTimer *fontDatabaseChangeTimer = nullptr;

    // Lists the installed families in the Family row, and the font's own
    // when it is not installed, and chooses the font's family there.
    void showFamily(QtProperty *property, const QFont &font)
    {
        QtProperty *family = subs.sub(property, Family);
        if (!family)
            return;
        // With Arial and Courier installed and a font of family Foo, the row lists Arial, Courier,
        // Foo and index 2 is chosen. Without the added name, the row would show a family the font
        // does not have.
        QStringList names = familyNames;
        if (!font.family().isEmpty() && !names.contains(font.family()))
            names.append(font.family());
        // The earlier state is put back at the end rather than false, because this may run inside
        // another guarded update.
        const bool saved = settingValue;
        settingValue = true;
        // A changed list resets the row to index 0 and signals it. Without the guard,
        // slotEnumChanged would write the first family into the font.
        enumManager->setEnumNames(family, names);
        // receivers of the list may have changed or cleared the manager
        if (values.contains(property) && subs.sub(property, Family) == family)
            enumManager->setValue(family, qMax(0, names.indexOf(font.family())));
        settingValue = saved;
    }
};

QtFontPropertyManager::QtFontPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, SIGNAL(fontDatabaseChanged()), this, SLOT(slotFontDatabaseChanged()));
    d->intManager = new QtIntPropertyManager(this);
    d->enumManager = new QtEnumPropertyManager(this);
    d->boolManager = new QtBoolPropertyManager(this);
    connect(d->intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotIntChanged(QtProperty*,int)));
    connect(d->enumManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotEnumChanged(QtProperty*,int)));
    connect(d->boolManager, SIGNAL(valueChanged(QtProperty*,bool)), this, SLOT(slotBoolChanged(QtProperty*,bool)));
    connect(d->intManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
    connect(d->enumManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
    connect(d->boolManager, SIGNAL(propertyDestroyed(QtProperty*)), this, SLOT(slotPropertyDestroyed(QtProperty*)));
}

QtFontPropertyManager::~QtFontPropertyManager()
{
    // Takes down the rows while d and the three child managers still exist.
    clear();
    delete d;
}

QtIntPropertyManager *QtFontPropertyManager::subIntPropertyManager() const
{
    return d->intManager;
}

QtEnumPropertyManager *QtFontPropertyManager::subEnumPropertyManager() const
{
    return d->enumManager;
}

QtBoolPropertyManager *QtFontPropertyManager::subBoolPropertyManager() const
{
    return d->boolManager;
}

QFont QtFontPropertyManager::value(const QtProperty *property) const
{
    return d->values.value(property, QFont());
}

QString QtFontPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QString();
    return QtPropertyBrowserUtils::fontValueText(*it);
}

QIcon QtFontPropertyManager::valueIcon(const QtProperty *property) const
{
    const auto it = d->values.constFind(property);
    if (it == d->values.constEnd())
        return QIcon();
    return QtPropertyBrowserUtils::fontValueIcon(*it);
}

void QtFontPropertyManager::setValue(QtProperty *property, const QFont &val)
{
    const auto it = d->values.find(property);
    if (it == d->values.end())
        return;
    // Fonts can compare equal and yet differ in which attributes were set explicitly; resolve()
    // tells them apart, and such a font is stored too.
    if (*it == val && it->resolve() == val.resolve())
        return;
    *it = val;
    d->showFamily(property, val);
    // receivers of the family list may have cleared the manager
    if (!d->values.contains(property))
        return;
    // Each row signals as it is set. Unguarded, the first one would start a nested setValue while
    // the others still show the old font.
    const bool saved = d->settingValue;
    d->settingValue = true;
    d->intManager->setValue(d->subs.sub(property, PointSize), val.pointSize());
    d->boolManager->setValue(d->subs.sub(property, Bold), isBold(val));
    d->boolManager->setValue(d->subs.sub(property, Italic), val.style() != QFont::StyleNormal);
    d->boolManager->setValue(d->subs.sub(property, Underline), val.underline());
    d->boolManager->setValue(d->subs.sub(property, Strikeout), val.strikeOut());
    d->boolManager->setValue(d->subs.sub(property, Kerning), val.kerning());
    d->settingValue = saved;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void QtFontPropertyManager::slotIntChanged(QtProperty *property, int value)
{
    if (d->settingValue)
        return;
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner || kind != PointSize)
        return;
    // Only the size is altered, on a copy; setValue then compares it with the stored font and
    // announces it.
    QFont f = d->values.value(owner);
    f.setPointSize(value);
    setValue(owner, f);
}

void QtFontPropertyManager::slotEnumChanged(QtProperty *property, int value)
{
    if (d->settingValue)
        return;
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    // The index belongs to the row's own list, which may hold one name more than familyNames.
    const QStringList names = d->enumManager->enumNames(property);
    if (!owner || kind != Family || value < 0 || value >= names.count())
        return;
    QFont f = d->values.value(owner);
    f.setFamily(names.at(value));
    setValue(owner, f);
}

void QtFontPropertyManager::slotBoolChanged(QtProperty *property, bool value)
{
    if (d->settingValue)
        return;
    int kind = 0;
    QtProperty *owner = d->subs.owner(property, &kind);
    if (!owner)
        return;
    QFont f = d->values.value(owner);
    switch (kind) {
    case Bold:
        // Unchecking gives Normal, whatever lighter or medium weight the font had before it was
        // bold.
        f.setWeight(value ? QFont::Bold : QFont::Normal);
        break;
    case Italic:
        f.setStyle(value ? QFont::StyleItalic : QFont::StyleNormal);
        break;
    case Underline:
        f.setUnderline(value);
        break;
    case Strikeout:
        f.setStrikeOut(value);
        break;
    case Kerning:
        f.setKerning(value);
        break;
    default:
        return;
    }
    setValue(owner, f);
}

void QtFontPropertyManager::slotPropertyDestroyed(QtProperty *property)
{
    d->subs.forgetSub(property);
}

void QtFontPropertyManager::slotFontDatabaseChanged()
{
    // The timer is made on first use. With interval 0 it fires once control is back in the event
    // loop, so several database signals in a row cause one refresh.
    if (!d->fontDatabaseChangeTimer) {
        d->fontDatabaseChangeTimer = new QTimer(this);
        d->fontDatabaseChangeTimer->setInterval(0);
        d->fontDatabaseChangeTimer->setSingleShot(true);
        connect(d->fontDatabaseChangeTimer, SIGNAL(timeout()), this, SLOT(slotFontDatabaseDelayedChange()));
    }
    if (!d->fontDatabaseChangeTimer->isActive())
        d->fontDatabaseChangeTimer->start();
}

void QtFontPropertyManager::slotFontDatabaseDelayedChange()
{
    // Kept to tell a family that was installed and went away from one that was never installed:
    // only the first kind is replaced.
    const QStringList oldFamilies = d->familyNames;
    d->familyNames = fontDatabase()->families();
    // Receivers of the signals below may change or clear this manager: walk
    // a copy and look every property up again before touching it.
    const QList<QtProperty *> properties = d->subs.properties();
    for (QtProperty *property : properties) {
        if (!d->values.contains(property))
            continue;
        QFont font = d->values.value(property);
        // An installed family that went away gives way to the first one
        // listed; any other family stays as it is.
        if (!d->familyNames.isEmpty() && oldFamilies.contains(font.family())
            && !d->familyNames.contains(font.family())) {
            font.setFamily(d->familyNames.first());
            setValue(property, font);
        } else {
            // The font stays the same, but its row must still list the new families.
            d->showFamily(property, font);
        }
    }
}

void QtFontPropertyManager::initializeProperty(QtProperty *property)
{
    const QFont val;
    // Stored before the rows are made, since showFamily checks that the property is known.
    d->values[property] = val;

    QtProperty *family = d->enumManager->addPropertyToManager(QString());
    family->setPropertyName(tr("Family"));
    if (d->familyNames.isEmpty())
        d->familyNames = fontDatabase()->families();
    // Recorded before showFamily, which looks the row up in the table and does nothing without it.
    d->subs.record(property, Family, family);
    d->showFamily(property, val);
    property->addSubProperty(family);

    QtProperty *pointSize = d->intManager->addPropertyToManager(QString());
    pointSize->setPropertyName(tr("Point Size"));
    // Value and minimum are set before the row is recorded. A signal from either finds no owner in
    // slotIntChanged, so the stored default font is not altered, even when its point size is -1
    // and is raised to 1.
    d->intManager->setValue(pointSize, val.pointSize());
    d->intManager->setMinimum(pointSize, 1);
    d->subs.record(property, PointSize, pointSize);
    property->addSubProperty(pointSize);

    // Both arrays follow Kind from Bold on: Kerning is 6 and Bold 2, so it reads entry 4.
    // QT_TR_NOOP marks the texts for translation, and tr() translates them in the loop.
    const char *names[] = {QT_TR_NOOP("Bold"), QT_TR_NOOP("Italic"), QT_TR_NOOP("Underline"),
                           QT_TR_NOOP("Strikeout"), QT_TR_NOOP("Kerning")};
    const bool parts[] = {isBold(val), val.style() != QFont::StyleNormal, val.underline(), val.strikeOut(),
                          val.kerning()};
    for (int kind = Bold; kind < KindCount; ++kind) {
        QtProperty *sub = d->boolManager->addPropertyToManager(QString());
        sub->setPropertyName(tr(names[kind - Bold]));
        // As with the size, set before the row is recorded, so slotBoolChanged ignores it.
        d->boolManager->setValue(sub, parts[kind - Bold]);
        d->subs.record(property, kind, sub);
        property->addSubProperty(sub);
    }
}

void QtFontPropertyManager::uninitializeProperty(QtProperty *property)
{
    d->subs.removeProperty(property);
    d->values.remove(property);
}
