/*
 * Puts typed property managers behind one QVariant interface. Each property handed out is a
 * wrapper, backed by a typed property that belongs to the manager of its type; two maps lead from
 * wrapper to typed property and back. Reads and writes go from the wrapper to the typed manager by
 * its class, and the typed manager's signals come back through the slots and are sent out under
 * the wrapper. Compound types have wrapped parts, added and dropped as the typed manager inserts
 * and removes them. Properties are made through addVariantProperty, whose flags steer
 * createProperty and initializeProperty.
 */
#include "qtvariantpropertymanager.h"

#include "qtboolpropertymanager.h"
#include "qtcharpropertymanager.h"
#include "qtcolorpropertymanager.h"
#include "qtcursorpropertymanager.h"
#include "qtdatepropertymanager.h"
#include "qtdatetimepropertymanager.h"
#include "qtdoublepropertymanager.h"
#include "qtenumpropertymanager.h"
#include "qtflagpropertymanager.h"
#include "qtfontpropertymanager.h"
#include "qtgrouppropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtkeysequencepropertymanager.h"
#include "qtlocalepropertymanager.h"
#include "qtpathpropertymanager.h"
#include "qtpointfpropertymanager.h"
#include "qtpointpropertymanager.h"
#include "qtpropertyguard.h"
#include "qtrectfpropertymanager.h"
#include "qtrectpropertymanager.h"
#include "qtsizefpropertymanager.h"
#include "qtsizepolicypropertymanager.h"
#include "qtsizepropertymanager.h"
#include "qtstringpropertymanager.h"
#include "qttimepropertymanager.h"

#include <QColor>
#include <QFont>

// An empty marker: only its meta type number is used, as the property type of enums. An enum's
// value is a plain int, so QVariant::Int could not tell the two kinds of property apart.
class QtEnumPropertyType
{
};
class QtFlagPropertyType
{
};
class QtGroupPropertyType
{
};
// Holds the number 1024, the path type's, so that no marker type gets it.
class QtPathPropertyTypeReservation
{
};

Q_DECLARE_METATYPE(QtEnumPropertyType)
Q_DECLARE_METATYPE(QtFlagPropertyType)
Q_DECLARE_METATYPE(QtGroupPropertyType)
Q_DECLARE_METATYPE(QtPathPropertyTypeReservation)

namespace {

// From wrapper to typed property, for the wrappers of all variant managers in the process. The
// value is null for a part's wrapper until wrapSubProperty links it.
typedef QMap<const QtProperty *, QtProperty *> InternalMap;
Q_GLOBAL_STATIC(InternalMap, internalByWrapper)

// User types are numbered from 1024 on: the first registration of the
// process would take the path type's number. Take it with a placeholder.
void reservePathPropertyType()
{
    if (!QMetaType::isRegistered(pathPropertyType))
        qRegisterMetaType<QtPathPropertyTypeReservation>("QtPathPropertyTypeReservation");
}

// The meta type number of T, which is registered here on first use. The path type's number is
// reserved first: with no user type registered so far, the placeholder takes 1024 and the first
// marker gets 1025. In the other order the marker would get 1024 and share the path type's row.
template <class T>
int markerTypeId()
{
    reservePathPropertyType();
    const int id = qMetaTypeId<T>();
    Q_ASSERT(id != pathPropertyType);
    return id;
}

// The attribute names callers pass to variantAttributeValue and setAttribute and receive from
// attributeChanged. The tables, reads, writes and relays share these constants, so a name is
// spelled in one place.
const char *const constraintAttribute = "constraint";
const char *const singleStepAttribute = "singleStep";
const char *const decimalsAttribute = "decimals";
const char *const enumIconsAttribute = "enumIcons";
const char *const enumNamesAttribute = "enumNames";
const char *const flagNamesAttribute = "flagNames";
const char *const maximumAttribute = "maximum";
const char *const minimumAttribute = "minimum";
const char *const regExpAttribute = "regExp";

} // namespace

// The number is worked out on the first call and then kept. It may differ between runs, as it
// depends on how many user types were registered before, so it is no use in saved files.
int QtVariantPropertyManager::enumPropertyTypeId()
{
    static const int id = markerTypeId<QtEnumPropertyType>();
    return id;
}

int QtVariantPropertyManager::flagPropertyTypeId()
{
    static const int id = markerTypeId<QtFlagPropertyType>();
    return id;
}

int QtVariantPropertyManager::groupPropertyTypeId()
{
    static const int id = markerTypeId<QtGroupPropertyType>();
    return id;
}

// The type of the enumIcons attribute. It goes through markerTypeId as well, because registering
// the icon map first could otherwise take the path type's number.
int QtVariantPropertyManager::iconMapMetaTypeId()
{
    static const int id = markerTypeId<QtIconMap>();
    return id;
}

// The typed property behind a wrapper of whichever variant manager, or null for an unknown
// property or a part not yet linked. Late in the program's exit the static map is gone, and the
// answer is null as well.
QtProperty *QtVariantPropertyManager::internalPropertyOf(const QtProperty *property)
{
    if (internalByWrapper.isDestroyed())
        return nullptr;
    return internalByWrapper()->value(property, nullptr);
}

// Holds the tables, the flags for calls in progress and the relaying of signals. The typed
// managers are children of q, so Qt deletes them with q and not with this object.
class QtVariantPropertyManager::Private
{
public:
    QtVariantPropertyManager *q = nullptr;
    // True while addVariantProperty runs. It lets createProperty make a property, and keeps
    // slotPropertyInserted from wrapping parts that initializeProperty wraps itself.
    bool addingProperty = false;
    // True while a part's wrapper is being made: its typed property exists already, so
    // initializeProperty must not make another one.
    bool addingSubProperty = false;
    // True while a part's wrapper is deleted because its typed property was removed;
    // uninitializeProperty then leaves the typed property to its own manager.
    bool deletingSubProperty = false;
    // The property type asked for in addVariantProperty, read by createProperty and
    // initializeProperty, which get no type as an argument.
    int pendingType = 0;
    // One manager per property type, for whole properties. Typed parts belong to the sub-managers
    // of a compound manager, which are not listed here, so the manager of an existing typed
    // property is asked for with propertyManager() instead.
    QMap<int, QtAbstractPropertyManager *> managerByType;
    QMap<int, QMap<QString, int>> attributeTypesByType;
    // Each property of this manager with its wrapper pointer and its property type. Being listed
    // here is the test for belonging to this manager.
    QMap<const QtProperty *, QPair<QtVariantProperty *, int>> entryByProperty;
    // The meta type of the values of each supported property type. Groups have a row with value 0,
    // so test for the key and not for a value other than 0.
    QMap<int, int> valueTypeByType;
    // The way back from typed property to wrapper, used to name the wrapper in relayed signals. It
    // has to change together with internalByWrapper.
    QMap<const QtProperty *, QtVariantProperty *> wrapperByInternal;

    // Makes the typed manager for one property type and fills that type's row in the three tables.
    // It returns the concrete class so that the constructor can connect its signals. A second call
    // with the same type would replace the first row.
    template <class Manager>
    Manager *addRow(int propertyType, int valueType, const QMap<QString, int> &attributes = {})
    {
        auto *manager = new Manager(q);
        managerByType[propertyType] = manager;
        valueTypeByType[propertyType] = valueType;
        attributeTypesByType[propertyType] = attributes;
        return manager;
    }

    // Null for a typed property that has no wrapper, such as a part whose kind
    // wrapperTypeForInternal does not know.
    QtVariantProperty *wrapperOf(const QtProperty *internal) const
    {
        return wrapperByInternal.value(internal, nullptr);
    }

    // The wrapper a relayed signal names: only the manager that owns the
    // typed property may speak for it.
    QtVariantProperty *relayTargetOf(const QtProperty *internal) const
    {
        QtVariantProperty *wrapper = wrapperOf(internal);
        // sender() is null when a slot is called directly and not through a signal; the ownership
        // check is then left out.
        const QObject *from = q->sender();
        if (wrapper && from && from != internal->propertyManager())
            return nullptr;
        return wrapper;
    }

    // The typed property behind one of this manager's own properties.
    QtProperty *internalOf(const QtProperty *property) const
    {
        return entryByProperty.contains(property) ? internalPropertyOf(property) : nullptr;
    }

    // Gives the wrapper under its own class without a cast. For a foreign property value() returns
    // a default pair, whose pointer is null.
    QtVariantProperty *asVariantProperty(const QtProperty *property) const
    {
        return entryByProperty.value(property).first;
    }

    int wrapperTypeForInternal(const QtProperty *internal) const;
    QtVariantProperty *wrapSubProperty(QtVariantProperty *parent, QtVariantProperty *after, QtProperty *internal);
    void dropSubPropertyWrapper(QtVariantProperty *wrapper);

    // A receiver may delete the wrapper (and every other property) while
    // the first signal runs; the second then has nothing to name.
    void relayValue(QtProperty *internal, const QVariant &value)
    {
        if (QtVariantProperty *wrapper = relayTargetOf(internal)) {
            QtPropertyGuard guard(wrapper);
            emit q->valueChanged(wrapper, value);
            if (guard.isAlive())
                emit q->propertyChanged(wrapper);
        }
    }

    // For attributes sent without a redraw: receivers are told, but propertyChanged is not
    // emitted. One signal goes out, so there is nothing after it to guard.
    void relayAttribute(QtProperty *internal, const char *attribute, const QVariant &value)
    {
        if (QtVariantProperty *wrapper = relayTargetOf(internal))
            emit q->attributeChanged(wrapper, QLatin1String(attribute), value);
    }

    // An attribute that changes how the row looks (the number of decimals
    // in its text and its parts' texts, or its icon) without changing its
    // value: the browsers showing the wrapper redraw it.
    void relayLook(QtProperty *internal, const char *attribute, const QVariant &value)
    {
        QtVariantProperty *wrapper = relayTargetOf(internal);
        if (!wrapper)
            return;
        QtPropertyGuard guard(wrapper);
        emit q->attributeChanged(wrapper, QLatin1String(attribute), value);
        if (!guard.isAlive())
            return;
        // Copied before the signal, since a receiver may add or remove parts. Each pointer is then
        // looked up in entryByProperty before it is used, because its property may be deleted by
        // that time.
        const QList<QtProperty *> parts = wrapper->subProperties();
        emit q->propertyChanged(wrapper);
        for (QtProperty *part : parts) {
            if (entryByProperty.contains(part))
                emit q->propertyChanged(part);
        }
    }

    // A range is two attributes, so one rangeChanged becomes two signals, minimum first. Both are
    // sent even if one bound moved: going from 0..100 to 0..50 sends minimum 0 and then maximum
    // 50.
    void relayRange(QtProperty *internal, const QVariant &minVal, const QVariant &maxVal)
    {
        if (QtVariantProperty *wrapper = relayTargetOf(internal)) {
            QtPropertyGuard guard(wrapper);
            emit q->attributeChanged(wrapper, QLatin1String(minimumAttribute), minVal);
            if (guard.isAlive())
                emit q->attributeChanged(wrapper, QLatin1String(maximumAttribute), maxVal);
        }
    }
};

// Picks the property type for a part's wrapper from the class of the manager that owns the part.
// Int, enum, bool and double are the kinds of sub-manager the constructor connects; for another
// kind the answer is 0, a number no row uses, and the part gets no wrapper.
int QtVariantPropertyManager::Private::wrapperTypeForInternal(const QtProperty *internal) const
{
    QtAbstractPropertyManager *manager = internal->propertyManager();
    if (qobject_cast<QtIntPropertyManager *>(manager))
        return QVariant::Int;
    if (qobject_cast<QtEnumPropertyManager *>(manager))
        return enumPropertyTypeId();
    if (qobject_cast<QtBoolPropertyManager *>(manager))
        return QVariant::Bool;
    if (qobject_cast<QtDoublePropertyManager *>(manager))
        return QVariant::Double;
    return 0;
}

// Makes the wrapper for an existing typed part and puts it under parent, behind after.
// initializeProperty calls it for the parts present from the start, slotPropertyInserted for later
// ones. Returns null, with nothing added, if the part's kind has no property type.
QtVariantProperty *QtVariantPropertyManager::Private::wrapSubProperty(QtVariantProperty *parent,
                                                                     QtVariantProperty *after,
                                                                     QtProperty *internal)
{
    const int type = wrapperTypeForInternal(internal);
    if (!type)
        return nullptr;
    // Saved and restored rather than cleared, so that a nested call hands the flag back as it
    // found it.
    const bool saved = addingSubProperty;
    addingSubProperty = true;
    QtVariantProperty *wrapper = q->addVariantProperty(type, internal->propertyName());
    addingSubProperty = saved;
    if (!wrapper)
        return nullptr;
    wrapper->setPropertyName(internal->propertyName());
    wrapper->setValueToolTip(internal->valueToolTip());
    wrapper->setStatusTip(internal->statusTip());
    wrapper->setWhatsThis(internal->whatsThis());
    parent->insertSubProperty(wrapper, after);
    // Links both ways. The entry for the wrapper replaces the null that initializeProperty stored;
    // from here on the part's value, text and signals find their counterpart.
    wrapperByInternal[internal] = wrapper;
    (*internalByWrapper())[wrapper] = internal;
    return wrapper;
}

// Deletes the wrapper of a part whose typed property was removed from its parent. The flag makes
// uninitializeProperty spare the typed property: the removal began on the typed side, and deleting
// it from here as well could delete it twice.
void QtVariantPropertyManager::Private::dropSubPropertyWrapper(QtVariantProperty *wrapper)
{
    // Read before the delete, which runs uninitializeProperty and takes the entry out of the map.
    QtProperty *internal = internalByWrapper()->value(wrapper, nullptr);
    const bool saved = deletingSubProperty;
    deletingSubProperty = true;
    delete wrapper;
    deletingSubProperty = saved;
    // Both pointers serve only as keys here. Where uninitializeProperty has already removed the
    // entries, this does nothing.
    wrapperByInternal.remove(internal);
    internalByWrapper()->remove(wrapper);
}

// Builds one row per property type: the typed manager, its value type, its attributes and the
// connections that bring its signals back. A new type with a value needs a row here and a branch
// in variantValue and setValue; a new attribute needs an entry here and a branch in
// variantAttributeValue and setAttribute.
QtVariantPropertyManager::QtVariantPropertyManager(QObject *parent)
    : QtAbstractPropertyManager(parent), d(new Private)
{
    d->q = this;
    const QString minimum = QLatin1String(minimumAttribute);
    const QString maximum = QLatin1String(maximumAttribute);
    const QString singleStep = QLatin1String(singleStepAttribute);
    const QString decimals = QLatin1String(decimalsAttribute);
    const QString regExp = QLatin1String(regExpAttribute);
    const QString constraint = QLatin1String(constraintAttribute);

    // Property type and value type are the same number here; they differ for enums, flags and
    // groups.
    auto *intManager = d->addRow<QtIntPropertyManager>(
        QVariant::Int, QVariant::Int,
        {{maximum, QVariant::Int}, {minimum, QVariant::Int}, {singleStep, QVariant::Int}});
    // The slots are overloaded, and the argument list in the string picks the one to call. A
    // signature that does not match is noticed only at run time, when connect fails with a warning
    // and the signal is not relayed.
    connect(intManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(intManager, SIGNAL(rangeChanged(QtProperty*,int,int)), this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(intManager, SIGNAL(singleStepChanged(QtProperty*,int)), this, SLOT(slotSingleStepChanged(QtProperty*,int)));

    auto *doubleManager = d->addRow<QtDoublePropertyManager>(
        QVariant::Double, QVariant::Double,
        {{decimals, QVariant::Int}, {maximum, QVariant::Double}, {minimum, QVariant::Double},
         {singleStep, QVariant::Double}});
    connect(doubleManager, SIGNAL(valueChanged(QtProperty*,double)), this, SLOT(slotValueChanged(QtProperty*,double)));
    connect(doubleManager, SIGNAL(rangeChanged(QtProperty*,double,double)),
            this, SLOT(slotRangeChanged(QtProperty*,double,double)));
    connect(doubleManager, SIGNAL(singleStepChanged(QtProperty*,double)),
            this, SLOT(slotSingleStepChanged(QtProperty*,double)));
    connect(doubleManager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));

    auto *boolManager = d->addRow<QtBoolPropertyManager>(QVariant::Bool, QVariant::Bool);
    connect(boolManager, SIGNAL(valueChanged(QtProperty*,bool)), this, SLOT(slotValueChanged(QtProperty*,bool)));

    auto *stringManager = d->addRow<QtStringPropertyManager>(QVariant::String, QVariant::String,
                                                             {{regExp, QVariant::RegExp}});
    connect(stringManager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotValueChanged(QtProperty*,QString)));
    connect(stringManager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));

    auto *dateManager = d->addRow<QtDatePropertyManager>(QVariant::Date, QVariant::Date,
                                                         {{maximum, QVariant::Date}, {minimum, QVariant::Date}});
    connect(dateManager, SIGNAL(valueChanged(QtProperty*,QDate)), this, SLOT(slotValueChanged(QtProperty*,QDate)));
    connect(dateManager, SIGNAL(rangeChanged(QtProperty*,QDate,QDate)),
            this, SLOT(slotRangeChanged(QtProperty*,QDate,QDate)));

    // Times and date-times have no attributes, so setAttribute ignores whatever name it gets for
    // them.
    auto *timeManager = d->addRow<QtTimePropertyManager>(QVariant::Time, QVariant::Time);
    connect(timeManager, SIGNAL(valueChanged(QtProperty*,QTime)), this, SLOT(slotValueChanged(QtProperty*,QTime)));

    auto *dateTimeManager = d->addRow<QtDateTimePropertyManager>(QVariant::DateTime, QVariant::DateTime);
    connect(dateTimeManager, SIGNAL(valueChanged(QtProperty*,QDateTime)),
            this, SLOT(slotValueChanged(QtProperty*,QDateTime)));

    auto *keySequenceManager = d->addRow<QtKeySequencePropertyManager>(QVariant::KeySequence, QVariant::KeySequence);
    connect(keySequenceManager, SIGNAL(valueChanged(QtProperty*,QKeySequence)),
            this, SLOT(slotValueChanged(QtProperty*,QKeySequence)));

    auto *charManager = d->addRow<QtCharPropertyManager>(QVariant::Char, QVariant::Char);
    connect(charManager, SIGNAL(valueChanged(QtProperty*,QChar)), this, SLOT(slotValueChanged(QtProperty*,QChar)));

    auto *localeManager = d->addRow<QtLocalePropertyManager>(QVariant::Locale, QVariant::Locale);
    connect(localeManager, SIGNAL(valueChanged(QtProperty*,QLocale)), this, SLOT(slotValueChanged(QtProperty*,QLocale)));
    connect(localeManager->subEnumPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));

    auto *pointManager = d->addRow<QtPointPropertyManager>(QVariant::Point, QVariant::Point);
    connect(pointManager, SIGNAL(valueChanged(QtProperty*,QPoint)), this, SLOT(slotValueChanged(QtProperty*,QPoint)));
    // A part belongs to the sub-manager, so its change is signalled there. Without this connection
    // the part's wrapper would send no valueChanged.
    connect(pointManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));

    auto *pointFManager = d->addRow<QtPointFPropertyManager>(QVariant::PointF, QVariant::PointF,
                                                             {{decimals, QVariant::Int}});
    connect(pointFManager, SIGNAL(valueChanged(QtProperty*,QPointF)), this, SLOT(slotValueChanged(QtProperty*,QPointF)));
    // The decimals of the whole point are connected, not the sub-manager's: relayLook redraws the
    // parts along with the whole.
    connect(pointFManager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));
    connect(pointFManager->subDoublePropertyManager(), SIGNAL(valueChanged(QtProperty*,double)),
            this, SLOT(slotValueChanged(QtProperty*,double)));

    auto *sizeManager = d->addRow<QtSizePropertyManager>(QVariant::Size, QVariant::Size,
                                                         {{maximum, QVariant::Size}, {minimum, QVariant::Size}});
    connect(sizeManager, SIGNAL(valueChanged(QtProperty*,QSize)), this, SLOT(slotValueChanged(QtProperty*,QSize)));
    connect(sizeManager, SIGNAL(rangeChanged(QtProperty*,QSize,QSize)),
            this, SLOT(slotRangeChanged(QtProperty*,QSize,QSize)));
    connect(sizeManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    // The parts report ranges of their own, which go out as minimum and maximum of the part's
    // wrapper, an int property with those attributes.
    connect(sizeManager->subIntPropertyManager(), SIGNAL(rangeChanged(QtProperty*,int,int)),
            this, SLOT(slotRangeChanged(QtProperty*,int,int)));

    auto *sizeFManager = d->addRow<QtSizeFPropertyManager>(
        QVariant::SizeF, QVariant::SizeF,
        {{decimals, QVariant::Int}, {maximum, QVariant::SizeF}, {minimum, QVariant::SizeF}});
    connect(sizeFManager, SIGNAL(valueChanged(QtProperty*,QSizeF)), this, SLOT(slotValueChanged(QtProperty*,QSizeF)));
    connect(sizeFManager, SIGNAL(rangeChanged(QtProperty*,QSizeF,QSizeF)),
            this, SLOT(slotRangeChanged(QtProperty*,QSizeF,QSizeF)));
    connect(sizeFManager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));
    connect(sizeFManager->subDoublePropertyManager(), SIGNAL(valueChanged(QtProperty*,double)),
            this, SLOT(slotValueChanged(QtProperty*,double)));
    connect(sizeFManager->subDoublePropertyManager(), SIGNAL(rangeChanged(QtProperty*,double,double)),
            this, SLOT(slotRangeChanged(QtProperty*,double,double)));

    auto *rectManager = d->addRow<QtRectPropertyManager>(QVariant::Rect, QVariant::Rect,
                                                         {{constraint, QVariant::Rect}});
    connect(rectManager, SIGNAL(valueChanged(QtProperty*,QRect)), this, SLOT(slotValueChanged(QtProperty*,QRect)));
    connect(rectManager, SIGNAL(constraintChanged(QtProperty*,QRect)),
            this, SLOT(slotConstraintChanged(QtProperty*,QRect)));
    // A rectangle has a constraint in place of minimum and maximum, yet its int parts still report
    // ranges, so both signals of the sub-manager are connected.
    connect(rectManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(rectManager->subIntPropertyManager(), SIGNAL(rangeChanged(QtProperty*,int,int)),
            this, SLOT(slotRangeChanged(QtProperty*,int,int)));

    auto *rectFManager = d->addRow<QtRectFPropertyManager>(QVariant::RectF, QVariant::RectF,
                                                           {{constraint, QVariant::RectF}, {decimals, QVariant::Int}});
    connect(rectFManager, SIGNAL(valueChanged(QtProperty*,QRectF)), this, SLOT(slotValueChanged(QtProperty*,QRectF)));
    connect(rectFManager, SIGNAL(constraintChanged(QtProperty*,QRectF)),
            this, SLOT(slotConstraintChanged(QtProperty*,QRectF)));
    connect(rectFManager, SIGNAL(decimalsChanged(QtProperty*,int)), this, SLOT(slotDecimalsChanged(QtProperty*,int)));
    connect(rectFManager->subDoublePropertyManager(), SIGNAL(valueChanged(QtProperty*,double)),
            this, SLOT(slotValueChanged(QtProperty*,double)));
    connect(rectFManager->subDoublePropertyManager(), SIGNAL(rangeChanged(QtProperty*,double,double)),
            this, SLOT(slotRangeChanged(QtProperty*,double,double)));

    auto *colorManager = d->addRow<QtColorPropertyManager>(QVariant::Color, QVariant::Color);
    connect(colorManager, SIGNAL(valueChanged(QtProperty*,QColor)), this, SLOT(slotValueChanged(QtProperty*,QColor)));
    connect(colorManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));

    // An enum's property type is the marker's number while its values are ints. The icon map's
    // number serves as the type of the enumIcons attribute.
    const int enumId = enumPropertyTypeId();
    const int iconMapId = iconMapMetaTypeId();
    auto *enumManager = d->addRow<QtEnumPropertyManager>(
        enumId, QVariant::Int,
        {{QLatin1String(enumIconsAttribute), iconMapId}, {QLatin1String(enumNamesAttribute), QVariant::StringList}});
    connect(enumManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(enumManager, SIGNAL(enumNamesChanged(QtProperty*,QStringList)),
            this, SLOT(slotEnumNamesChanged(QtProperty*,QStringList)));
    // Signatures are compared as text, so the map type is spelled out on both sides and not
    // written as QtIconMap.
    connect(enumManager, SIGNAL(enumIconsChanged(QtProperty*,QMap<int,QIcon>)),
            this, SLOT(slotEnumIconsChanged(QtProperty*,QMap<int,QIcon>)));

    auto *sizePolicyManager = d->addRow<QtSizePolicyPropertyManager>(QVariant::SizePolicy, QVariant::SizePolicy);
    connect(sizePolicyManager, SIGNAL(valueChanged(QtProperty*,QSizePolicy)),
            this, SLOT(slotValueChanged(QtProperty*,QSizePolicy)));
    connect(sizePolicyManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(sizePolicyManager->subIntPropertyManager(), SIGNAL(rangeChanged(QtProperty*,int,int)),
            this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(sizePolicyManager->subEnumPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(sizePolicyManager->subEnumPropertyManager(), SIGNAL(enumNamesChanged(QtProperty*,QStringList)),
            this, SLOT(slotEnumNamesChanged(QtProperty*,QStringList)));

    // A font's parts come from three sub-managers, for ints, enums and bools, and each of them has
    // to be connected for its parts to be reported.
    auto *fontManager = d->addRow<QtFontPropertyManager>(QVariant::Font, QVariant::Font);
    connect(fontManager, SIGNAL(valueChanged(QtProperty*,QFont)), this, SLOT(slotValueChanged(QtProperty*,QFont)));
    connect(fontManager->subIntPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(fontManager->subIntPropertyManager(), SIGNAL(rangeChanged(QtProperty*,int,int)),
            this, SLOT(slotRangeChanged(QtProperty*,int,int)));
    connect(fontManager->subEnumPropertyManager(), SIGNAL(valueChanged(QtProperty*,int)),
            this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(fontManager->subEnumPropertyManager(), SIGNAL(enumNamesChanged(QtProperty*,QStringList)),
            this, SLOT(slotEnumNamesChanged(QtProperty*,QStringList)));
    connect(fontManager->subBoolPropertyManager(), SIGNAL(valueChanged(QtProperty*,bool)),
            this, SLOT(slotValueChanged(QtProperty*,bool)));

    auto *cursorManager = d->addRow<QtCursorPropertyManager>(QVariant::Cursor, QVariant::Cursor);
    connect(cursorManager, SIGNAL(valueChanged(QtProperty*,QCursor)), this, SLOT(slotValueChanged(QtProperty*,QCursor)));

    auto *flagManager = d->addRow<QtFlagPropertyManager>(flagPropertyTypeId(), QVariant::Int,
                                                         {{QLatin1String(flagNamesAttribute), QVariant::StringList}});
    connect(flagManager, SIGNAL(valueChanged(QtProperty*,int)), this, SLOT(slotValueChanged(QtProperty*,int)));
    connect(flagManager, SIGNAL(flagNamesChanged(QtProperty*,QStringList)),
            this, SLOT(slotFlagNamesChanged(QtProperty*,QStringList)));
    connect(flagManager->subBoolPropertyManager(), SIGNAL(valueChanged(QtProperty*,bool)),
            this, SLOT(slotValueChanged(QtProperty*,bool)));

    // A group has no value: value type 0, no attributes and no signals to relay. The row is still
    // needed, since addVariantProperty refuses types without one.
    d->addRow<QtGroupPropertyManager>(groupPropertyTypeId(), 0);

    // The path type stands as its own value type although the values are strings. setValue tests
    // for that number and converts to text itself.
    auto *pathManager = d->addRow<QtPathPropertyManager>(pathPropertyType, pathPropertyType,
                                                         {{regExp, QVariant::RegExp}});
    connect(pathManager, SIGNAL(valueChanged(QtProperty*,QString)), this, SLOT(slotValueChanged(QtProperty*,QString)));
    connect(pathManager, SIGNAL(regExpChanged(QtProperty*,QRegExp)), this, SLOT(slotRegExpChanged(QtProperty*,QRegExp)));

    // The managers whose parts may come and go. A compound type missing here would still get
    // wrappers for the parts present when it is added, but not for parts inserted later, and
    // wrappers of removed parts would stay behind.
    const QList<QtAbstractPropertyManager *> compound = {localeManager, pointManager, pointFManager, sizeManager,
                                                         sizeFManager, rectManager, rectFManager, colorManager,
                                                         sizePolicyManager, fontManager, flagManager};
    for (QtAbstractPropertyManager *manager : compound) {
        connect(manager, SIGNAL(propertyInserted(QtProperty*,QtProperty*,QtProperty*)),
                this, SLOT(slotPropertyInserted(QtProperty*,QtProperty*,QtProperty*)));
        connect(manager, SIGNAL(propertyRemoved(QtProperty*,QtProperty*)),
                this, SLOT(slotPropertyRemoved(QtProperty*,QtProperty*)));
    }
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Has to run here: deleting the properties calls uninitializeProperty, which needs d and the
    // typed managers. In the base destructor this class's override would no longer be reached.
    clear();
    delete d;
}

// Adds a property of the given type and returns its wrapper, or null if the type has no row.
// addPropertyToManager calls back into createProperty and initializeProperty, which take the type
// from pendingType. For a point, initializeProperty then comes back here once for each int part.
QtVariantProperty *QtVariantPropertyManager::addVariantProperty(int propertyType, const QString &name)
{
    if (!supportsPropertyType(propertyType))
        return nullptr;
    // The inner calls for parts must leave the flag set for the outer one, hence the saved value.
    const bool saved = d->addingProperty;
    d->pendingType = propertyType;
    d->addingProperty = true;
    QtProperty *property = addPropertyToManager(name);
    d->addingProperty = saved;
    // Cleared and not restored: when a part's call ends here, the outer initializeProperty has
    // already read the type it needs.
    d->pendingType = 0;
    return d->asVariantProperty(property);
}

// Called while the base class adds a property. Outside addVariantProperty there is no type to give
// it, so no property is made.
QtProperty *QtVariantPropertyManager::createProperty()
{
    if (!d->addingProperty)
        return nullptr;
    auto *property = new QtVariantProperty(this);
    // Entered at once, because initializeProperty finds the wrapper through this entry.
    d->entryByProperty[property] = qMakePair(property, d->pendingType);
    return property;
}

// Creates the typed property behind a new wrapper and wraps its parts. For a part's own wrapper
// only a null entry is stored: the typed part exists already, and wrapSubProperty links it after
// this returns.
void QtVariantPropertyManager::initializeProperty(QtProperty *property)
{
    QtVariantProperty *wrapper = d->asVariantProperty(property);
    if (!wrapper)
        return;
    QtAbstractPropertyManager *manager = d->managerByType.value(d->pendingType, nullptr);
    if (!manager)
        return;
    QtProperty *internal = nullptr;
    if (!d->addingSubProperty) {
        // The typed property gets an empty name, since the wrapper carries the real one. Its parts
        // do have names, which wrapSubProperty copies.
        internal = manager->addPropertyToManager(QString());
        d->wrapperByInternal[internal] = wrapper;
    }
    (*internalByWrapper())[wrapper] = internal;
    if (!internal)
        return;
    // Keeps the parts in the typed order: the first wrapper goes to the front and each later one
    // behind the last one made. A part that gets no wrapper is skipped and does not break the
    // chain.
    QtVariantProperty *after = nullptr;
    const QList<QtProperty *> children = internal->subProperties();
    for (QtProperty *child : children) {
        if (QtVariantProperty *made = d->wrapSubProperty(wrapper, after, child))
            after = made;
    }
}

// Undoes createProperty and initializeProperty when a wrapper goes away. It deletes the typed
// property too, unless the removal started from the typed side.
void QtVariantPropertyManager::uninitializeProperty(QtProperty *property)
{
    if (!d->entryByProperty.contains(property))
        return;
    InternalMap *internals = internalByWrapper();
    const auto it = internals->find(property);
    if (it != internals->end()) {
        QtProperty *internal = it.value();
        if (internal) {
            // The back link goes first, so that signals sent while the typed property is deleted
            // find no wrapper for it.
            d->wrapperByInternal.remove(internal);
            if (!d->deletingSubProperty)
                delete internal;
        }
        // Removed by key and not through the iterator, since deleting a compound typed property
        // can drop its parts' wrappers and so take other entries out of this map.
        internals->remove(property);
    }
    d->entryByProperty.remove(property);
}

// 0 stands for a property this manager did not make, null included.
int QtVariantPropertyManager::propertyType(const QtProperty *property) const
{
    const auto it = d->entryByProperty.constFind(property);
    return it == d->entryByProperty.constEnd() ? 0 : it->second;
}

int QtVariantPropertyManager::valueType(const QtProperty *property) const
{
    return valueTypeForPropertyType(propertyType(property));
}

// Tests for the key, because a group is supported although its value type is 0.
bool QtVariantPropertyManager::supportsPropertyType(int propertyType) const
{
    return d->valueTypeByType.contains(propertyType);
}

int QtVariantPropertyManager::valueTypeForPropertyType(int propertyType) const
{
    return d->valueTypeByType.value(propertyType, 0);
}

// Sorted by name, as QMap orders its keys; empty for a type without attributes or without a row.
QStringList QtVariantPropertyManager::attributeNamesFor(int propertyType) const
{
    return d->attributeTypesByType.value(propertyType).keys();
}

// 0 if the type or the attribute is unknown: the first value() then yields an empty map, or the
// second finds no entry.
int QtVariantPropertyManager::attributeTypeFor(int propertyType, const QString &attribute) const
{
    return d->attributeTypesByType.value(propertyType).value(attribute, 0);
}

bool QtVariantPropertyManager::hasValue(const QtProperty *property) const
{
    return propertyType(property) != groupPropertyTypeId();
}

// The typed property makes the text, so its format follows the typed manager and its attributes.
// Empty for a foreign property.
QString QtVariantPropertyManager::valueText(const QtProperty *property) const
{
    const QtProperty *internal = d->internalOf(property);
    return internal ? internal->valueText() : QString();
}

QIcon QtVariantPropertyManager::valueIcon(const QtProperty *property) const
{
    const QtProperty *internal = d->internalOf(property);
    return internal ? internal->valueIcon() : QIcon();
}

// Reads the value from the typed manager, found by class and not by property type. One branch thus
// serves a whole int property and the int part of a point or font, whose typed properties belong
// to different manager objects of the same class.
QVariant QtVariantPropertyManager::variantValue(const QtProperty *property) const
{
    const QtProperty *internal = d->internalOf(property);
    if (!internal)
        return QVariant();
    QtAbstractPropertyManager *manager = internal->propertyManager();
    if (auto *m = qobject_cast<QtIntPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtDoublePropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtBoolPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtStringPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtDatePropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtTimePropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtDateTimePropertyManager *>(manager))
        return m->value(internal);
    // QVariant has no constructor for the GUI types, so key sequence, color, size policy, font and
    // cursor go through fromValue.
    if (auto *m = qobject_cast<QtKeySequencePropertyManager *>(manager))
        return QVariant::fromValue(m->value(internal));
    if (auto *m = qobject_cast<QtCharPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtLocalePropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtPointPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtPointFPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtSizePropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtSizeFPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtRectPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtRectFPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtColorPropertyManager *>(manager))
        return QVariant::fromValue(m->value(internal));
    if (auto *m = qobject_cast<QtEnumPropertyManager *>(manager))
        return m->value(internal);
    if (auto *m = qobject_cast<QtSizePolicyPropertyManager *>(manager))
        return QVariant::fromValue(m->value(internal));
    if (auto *m = qobject_cast<QtFontPropertyManager *>(manager))
        return QVariant::fromValue(m->value(internal));
    if (auto *m = qobject_cast<QtCursorPropertyManager *>(manager))
        return QVariant::fromValue(m->value(internal));
    if (auto *m = qobject_cast<QtFlagPropertyManager *>(manager))
        return m->value(internal);
    // A path comes back as a QString, not under the path type's number that valueType gives.
    if (auto *m = qobject_cast<QtPathPropertyManager *>(manager))
        return m->value(internal);
    // Groups end here, as they have no value.
    return QVariant();
}

// Reads one attribute from the typed manager. The type's table decides first whether the name
// exists; an unknown name or a foreign property gives an invalid variant, which setAttribute takes
// as its sign to stop.
QVariant QtVariantPropertyManager::variantAttributeValue(const QtProperty *property, const QString &attribute) const
{
    const int type = propertyType(property);
    if (!type || !d->attributeTypesByType.value(type).contains(attribute))
        return QVariant();
    const QtProperty *internal = d->internalOf(property);
    if (!internal)
        return QVariant();
    QtAbstractPropertyManager *manager = internal->propertyManager();
    const QString name = attribute;
    if (auto *m = qobject_cast<QtIntPropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            return m->maximum(internal);
        if (name == QLatin1String(minimumAttribute))
            return m->minimum(internal);
        if (name == QLatin1String(singleStepAttribute))
            return m->singleStep(internal);
    } else if (auto *m = qobject_cast<QtDoublePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            return m->maximum(internal);
        if (name == QLatin1String(minimumAttribute))
            return m->minimum(internal);
        if (name == QLatin1String(singleStepAttribute))
            return m->singleStep(internal);
        if (name == QLatin1String(decimalsAttribute))
            return m->decimals(internal);
    } else if (auto *m = qobject_cast<QtStringPropertyManager *>(manager)) {
        if (name == QLatin1String(regExpAttribute))
            return m->regExp(internal);
    } else if (auto *m = qobject_cast<QtDatePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            return m->maximum(internal);
        if (name == QLatin1String(minimumAttribute))
            return m->minimum(internal);
    } else if (auto *m = qobject_cast<QtPointFPropertyManager *>(manager)) {
        if (name == QLatin1String(decimalsAttribute))
            return m->decimals(internal);
    } else if (auto *m = qobject_cast<QtSizePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            return m->maximum(internal);
        if (name == QLatin1String(minimumAttribute))
            return m->minimum(internal);
    } else if (auto *m = qobject_cast<QtSizeFPropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            return m->maximum(internal);
        if (name == QLatin1String(minimumAttribute))
            return m->minimum(internal);
        if (name == QLatin1String(decimalsAttribute))
            return m->decimals(internal);
    } else if (auto *m = qobject_cast<QtRectPropertyManager *>(manager)) {
        if (name == QLatin1String(constraintAttribute))
            return m->constraint(internal);
    } else if (auto *m = qobject_cast<QtRectFPropertyManager *>(manager)) {
        if (name == QLatin1String(constraintAttribute))
            return m->constraint(internal);
        if (name == QLatin1String(decimalsAttribute))
            return m->decimals(internal);
    } else if (auto *m = qobject_cast<QtEnumPropertyManager *>(manager)) {
        if (name == QLatin1String(enumNamesAttribute))
            return m->enumNames(internal);
        // The type is named so that the variant carries the number that iconMapMetaTypeId gives
        // and the attribute table lists.
        if (name == QLatin1String(enumIconsAttribute))
            return QVariant::fromValue<QtIconMap>(m->enumIcons(internal));
    } else if (auto *m = qobject_cast<QtFlagPropertyManager *>(manager)) {
        if (name == QLatin1String(flagNamesAttribute))
            return m->flagNames(internal);
    } else if (auto *m = qobject_cast<QtPathPropertyManager *>(manager)) {
        if (name == QLatin1String(regExpAttribute))
            return m->regExp(internal);
    }
    // Also the result for a name that the table lists but no branch above reads.
    return QVariant();
}

// Writes a value through the typed manager, converting it to the property's value type if needed.
// It emits nothing itself: when the typed manager reports a change, a slot below relays it as
// valueChanged and propertyChanged.
void QtVariantPropertyManager::setValue(QtProperty *property, const QVariant &val)
{
    // An invalid variant has type 0 and is ignored; it does not reset the value.
    const int t = val.userType();
    if (!t)
        return;
    // A value of another type passes if Qt can convert between the two types. That test looks at
    // the types and not at the content: for an int property the text "12" sets 12, while "abc"
    // passes too and arrives as 0.
    const int v = valueType(property);
    // A path takes any value as text; nothing is ever converted to the
    // path type's number itself.
    if (v != pathPropertyType && t != v && !val.canConvert(v))
        return;
    QtProperty *internal = d->internalOf(property);
    if (!internal)
        return;
    QtAbstractPropertyManager *manager = internal->propertyManager();
    if (v == pathPropertyType) {
        if (auto *m = qobject_cast<QtPathPropertyManager *>(manager))
            m->setValue(internal, val.toString());
        return;
    }
    // One branch per manager class, as in variantValue; value<T>() does the conversion allowed
    // above. A group matches no branch and stays as it is.
    if (auto *m = qobject_cast<QtIntPropertyManager *>(manager))
        m->setValue(internal, val.value<int>());
    else if (auto *m = qobject_cast<QtDoublePropertyManager *>(manager))
        m->setValue(internal, val.value<double>());
    else if (auto *m = qobject_cast<QtBoolPropertyManager *>(manager))
        m->setValue(internal, val.value<bool>());
    else if (auto *m = qobject_cast<QtStringPropertyManager *>(manager))
        m->setValue(internal, val.value<QString>());
    else if (auto *m = qobject_cast<QtDatePropertyManager *>(manager))
        m->setValue(internal, val.value<QDate>());
    else if (auto *m = qobject_cast<QtTimePropertyManager *>(manager))
        m->setValue(internal, val.value<QTime>());
    else if (auto *m = qobject_cast<QtDateTimePropertyManager *>(manager))
        m->setValue(internal, val.value<QDateTime>());
    else if (auto *m = qobject_cast<QtKeySequencePropertyManager *>(manager))
        m->setValue(internal, val.value<QKeySequence>());
    else if (auto *m = qobject_cast<QtCharPropertyManager *>(manager))
        m->setValue(internal, val.value<QChar>());
    else if (auto *m = qobject_cast<QtLocalePropertyManager *>(manager))
        m->setValue(internal, val.value<QLocale>());
    else if (auto *m = qobject_cast<QtPointPropertyManager *>(manager))
        m->setValue(internal, val.value<QPoint>());
    else if (auto *m = qobject_cast<QtPointFPropertyManager *>(manager))
        m->setValue(internal, val.value<QPointF>());
    else if (auto *m = qobject_cast<QtSizePropertyManager *>(manager))
        m->setValue(internal, val.value<QSize>());
    else if (auto *m = qobject_cast<QtSizeFPropertyManager *>(manager))
        m->setValue(internal, val.value<QSizeF>());
    else if (auto *m = qobject_cast<QtRectPropertyManager *>(manager))
        m->setValue(internal, val.value<QRect>());
    else if (auto *m = qobject_cast<QtRectFPropertyManager *>(manager))
        m->setValue(internal, val.value<QRectF>());
    else if (auto *m = qobject_cast<QtColorPropertyManager *>(manager))
        m->setValue(internal, val.value<QColor>());
    else if (auto *m = qobject_cast<QtEnumPropertyManager *>(manager))
        m->setValue(internal, val.value<int>());
    else if (auto *m = qobject_cast<QtSizePolicyPropertyManager *>(manager))
        m->setValue(internal, val.value<QSizePolicy>());
    else if (auto *m = qobject_cast<QtFontPropertyManager *>(manager))
        m->setValue(internal, val.value<QFont>());
    else if (auto *m = qobject_cast<QtCursorPropertyManager *>(manager))
        m->setValue(internal, val.value<QCursor>());
    else if (auto *m = qobject_cast<QtFlagPropertyManager *>(manager))
        m->setValue(internal, val.value<int>());
}

// Sets one attribute through the typed manager, whose signal then brings the change back as
// attributeChanged.
void QtVariantPropertyManager::setAttribute(QtProperty *property, const QString &attribute, const QVariant &value)
{
    // Asked only for whether it is valid: that covers foreign properties, types without attributes
    // and misspelt names in one test.
    const QVariant current = variantAttributeValue(property, attribute);
    if (!current.isValid())
        return;
    const int t = value.userType();
    if (!t)
        return;
    // The type depends on the attribute and not on the value: decimals is an int even for a double
    // property, whose minimum is a double.
    const int attrType = attributeTypeFor(propertyType(property), attribute);
    if (t != attrType && !value.canConvert(attrType))
        return;
    QtProperty *internal = d->internalOf(property);
    if (!internal)
        return;
    QtAbstractPropertyManager *manager = internal->propertyManager();
    const QString &name = attribute;
    if (auto *m = qobject_cast<QtIntPropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            m->setMaximum(internal, value.value<int>());
        else if (name == QLatin1String(minimumAttribute))
            m->setMinimum(internal, value.value<int>());
        else if (name == QLatin1String(singleStepAttribute))
            m->setSingleStep(internal, value.value<int>());
    } else if (auto *m = qobject_cast<QtDoublePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            m->setMaximum(internal, value.value<double>());
        else if (name == QLatin1String(minimumAttribute))
            m->setMinimum(internal, value.value<double>());
        else if (name == QLatin1String(singleStepAttribute))
            m->setSingleStep(internal, value.value<double>());
        else if (name == QLatin1String(decimalsAttribute))
            m->setDecimals(internal, value.value<int>());
    } else if (auto *m = qobject_cast<QtStringPropertyManager *>(manager)) {
        if (name == QLatin1String(regExpAttribute))
            m->setRegExp(internal, value.value<QRegExp>());
    } else if (auto *m = qobject_cast<QtDatePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            m->setMaximum(internal, value.value<QDate>());
        else if (name == QLatin1String(minimumAttribute))
            m->setMinimum(internal, value.value<QDate>());
    } else if (auto *m = qobject_cast<QtPointFPropertyManager *>(manager)) {
        if (name == QLatin1String(decimalsAttribute))
            m->setDecimals(internal, value.value<int>());
    } else if (auto *m = qobject_cast<QtSizePropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            m->setMaximum(internal, value.value<QSize>());
        else if (name == QLatin1String(minimumAttribute))
            m->setMinimum(internal, value.value<QSize>());
    } else if (auto *m = qobject_cast<QtSizeFPropertyManager *>(manager)) {
        if (name == QLatin1String(maximumAttribute))
            m->setMaximum(internal, value.value<QSizeF>());
        else if (name == QLatin1String(minimumAttribute))
            m->setMinimum(internal, value.value<QSizeF>());
        else if (name == QLatin1String(decimalsAttribute))
            m->setDecimals(internal, value.value<int>());
    } else if (auto *m = qobject_cast<QtRectPropertyManager *>(manager)) {
        if (name == QLatin1String(constraintAttribute))
            m->setConstraint(internal, value.value<QRect>());
    } else if (auto *m = qobject_cast<QtRectFPropertyManager *>(manager)) {
        if (name == QLatin1String(constraintAttribute))
            m->setConstraint(internal, value.value<QRectF>());
        else if (name == QLatin1String(decimalsAttribute))
            m->setDecimals(internal, value.value<int>());
    } else if (auto *m = qobject_cast<QtEnumPropertyManager *>(manager)) {
        if (name == QLatin1String(enumNamesAttribute))
            m->setEnumNames(internal, value.value<QStringList>());
        else if (name == QLatin1String(enumIconsAttribute))
            m->setEnumIcons(internal, value.value<QtIconMap>());
    } else if (auto *m = qobject_cast<QtFlagPropertyManager *>(manager)) {
        if (name == QLatin1String(flagNamesAttribute))
            m->setFlagNames(internal, value.value<QStringList>());
    } else if (auto *m = qobject_cast<QtPathPropertyManager *>(manager)) {
        if (name == QLatin1String(regExpAttribute))
            m->setRegExp(internal, value.value<QRegExp>());
    }
}

// Takes the ints of whole int, enum and flag properties and of the int and enum parts of compound
// types. The typed property alone tells which wrapper is meant, so these sources need no slots of
// their own.
void QtVariantPropertyManager::slotValueChanged(QtProperty *property, int val)
{
    d->relayValue(property, QVariant(val));
}

// Comes from int properties and from the int parts of sizes, rectangles, size policies and fonts.
void QtVariantPropertyManager::slotRangeChanged(QtProperty *property, int minVal, int maxVal)
{
    d->relayRange(property, QVariant(minVal), QVariant(maxVal));
}

void QtVariantPropertyManager::slotSingleStepChanged(QtProperty *property, int step)
{
    d->relayAttribute(property, singleStepAttribute, QVariant(step));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, double val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty *property, double minVal, double maxVal)
{
    d->relayRange(property, QVariant(minVal), QVariant(maxVal));
}

void QtVariantPropertyManager::slotSingleStepChanged(QtProperty *property, double step)
{
    d->relayAttribute(property, singleStepAttribute, QVariant(step));
}

// Uses relayLook, because the text changes while the value stays: with one decimal fewer, 1.50 is
// shown as 1.5.
void QtVariantPropertyManager::slotDecimalsChanged(QtProperty *property, int prec)
{
    d->relayLook(property, decimalsAttribute, QVariant(prec));
}

// Comes from bool properties, from a font's bool parts and from the bool parts of flag properties.
void QtVariantPropertyManager::slotValueChanged(QtProperty *property, bool val)
{
    d->relayValue(property, QVariant(val));
}

// Serves strings and paths; a path's value goes out as a plain QString too.
void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QString &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotRegExpChanged(QtProperty *property, const QRegExp &regExp)
{
    d->relayAttribute(property, regExpAttribute, QVariant(regExp));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QDate &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty *property, const QDate &minVal, const QDate &maxVal)
{
    d->relayRange(property, QVariant(minVal), QVariant(maxVal));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QTime &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QDateTime &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QKeySequence &val)
{
    d->relayValue(property, QVariant::fromValue(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QChar &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QLocale &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QPoint &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QPointF &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QSize &val)
{
    d->relayValue(property, QVariant(val));
}

// The bounds are whole sizes here. Those of the parts reach the parts' own wrappers through the
// int overload.
void QtVariantPropertyManager::slotRangeChanged(QtProperty *property, const QSize &minVal, const QSize &maxVal)
{
    d->relayRange(property, QVariant(minVal), QVariant(maxVal));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QSizeF &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotRangeChanged(QtProperty *property, const QSizeF &minVal, const QSizeF &maxVal)
{
    d->relayRange(property, QVariant(minVal), QVariant(maxVal));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QRect &val)
{
    d->relayValue(property, QVariant(val));
}

// The constraint is no part of the shown text, so it is relayed without a redraw.
void QtVariantPropertyManager::slotConstraintChanged(QtProperty *property, const QRect &val)
{
    d->relayAttribute(property, constraintAttribute, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QRectF &val)
{
    d->relayValue(property, QVariant(val));
}

void QtVariantPropertyManager::slotConstraintChanged(QtProperty *property, const QRectF &val)
{
    d->relayAttribute(property, constraintAttribute, QVariant(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QColor &val)
{
    d->relayValue(property, QVariant::fromValue(val));
}

void QtVariantPropertyManager::slotEnumNamesChanged(QtProperty *property, const QStringList &enumNames)
{
    d->relayAttribute(property, enumNamesAttribute, QVariant(enumNames));
}

// Uses relayLook, since the row may now show another icon although its value is the same.
void QtVariantPropertyManager::slotEnumIconsChanged(QtProperty *property, const QMap<int, QIcon> &enumIcons)
{
    d->relayLook(property, enumIconsAttribute, QVariant::fromValue<QtIconMap>(enumIcons));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QSizePolicy &val)
{
    d->relayValue(property, QVariant::fromValue(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QFont &val)
{
    d->relayValue(property, QVariant::fromValue(val));
}

void QtVariantPropertyManager::slotValueChanged(QtProperty *property, const QCursor &val)
{
    d->relayValue(property, QVariant::fromValue(val));
}

// Reports the names alone; parts that come or go with them are handled by slotPropertyInserted and
// slotPropertyRemoved.
void QtVariantPropertyManager::slotFlagNamesChanged(QtProperty *property, const QStringList &flagNames)
{
    d->relayAttribute(property, flagNamesAttribute, QVariant(flagNames));
}

// Wraps a typed part inserted after its parent was added. Parts inserted during addVariantProperty
// are left alone, since initializeProperty goes through them itself once the typed property has
// been made.
void QtVariantPropertyManager::slotPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after)
{
    if (d->addingProperty)
        return;
    QtVariantProperty *parentWrapper = d->wrapperOf(parent);
    if (!parentWrapper)
        return;
    // A null after means the first place. If after is given but has no wrapper, the position
    // cannot be told and the part is not wrapped.
    QtVariantProperty *afterWrapper = nullptr;
    if (after) {
        afterWrapper = d->wrapperOf(after);
        if (!afterWrapper)
            return;
    }
    d->wrapSubProperty(parentWrapper, afterWrapper, property);
}

// Drops the wrapper of a typed part that its manager removed. The wrapper is found from the part
// itself, so the parent is not needed, and a part without a wrapper is ignored.
void QtVariantPropertyManager::slotPropertyRemoved(QtProperty *property, QtProperty *parent)
{
    Q_UNUSED(parent);
    if (QtVariantProperty *wrapper = d->wrapperOf(property))
        d->dropSubPropertyWrapper(wrapper);
}
