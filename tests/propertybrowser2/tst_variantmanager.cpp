/*
 * Tests a manager that offers many value types through one QVariant interface. Each public wrapper
 * property has an internal property that belongs to a typed manager; a value or attribute set on
 * the wrapper goes down to it, and its signals come back as valueChanged, attributeChanged and
 * propertyChanged. The tests cover the type and attribute tables, round trips, the parts of
 * compound values, the order of signals, and deletion, even from inside a signal.
 */
#include "qtproperty.h"
#include "spyhelpers.h"
#include "qtvariantproperty.h"
#include "qtvariantpropertymanager.h"
#include "qtintpropertymanager.h"

#include <QSignalSpy>
#include <QtTest>

// The tests that need a manager build their own as a local variable, so they share no properties.
// The one common step is initTestCase(), which Qt Test runs first and which the spies on
// QtProperty pointers depend on.
class TestVariantManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerPropertyPointer(); }
    void markerTypes();
    void everyTypeCreates_data();
    void everyTypeCreates();
    void unsupportedTypes();
    void attributeTables();
    void attributeTableRows_data();
    void attributeTableRows();
    void pathRoundTrip();
    void conversions();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void attributesRoundTrip();
    void lookAttributesRedrawRow_data();
    void lookAttributesRedrawRow();
    void rectSubProperties();
    void subPropertyWrapperTypes_data();
    void subPropertyWrapperTypes();
    void enumNamesThenValue();
    void groupHasNoValue();
    void clearDeletesEverything();
    void clearedInsideValueChanged();
    void foreignSenderIgnored();
    void subPropertyDeletion();
    void flagNamesRewrap();
};

void TestVariantManager::markerTypes()
{
    const int ids[] = {QtVariantPropertyManager::enumPropertyTypeId(), QtVariantPropertyManager::flagPropertyTypeId(),
                       QtVariantPropertyManager::groupPropertyTypeId(), QtVariantPropertyManager::iconMapMetaTypeId()};
    QSet<int> seen;
    for (int id : ids) {
        // Ids registered at run time start at QMetaType::User. The path type has a fixed id in
        // that same range, so each marker is also checked against it.
        QVERIFY(id >= QMetaType::User);
        QVERIFY(id != pathPropertyType);
        seen.insert(id);
    }
    // A set keeps equal ids once, so a size of 4 proves that the four ids differ from one another.
    QCOMPARE(seen.size(), 4);
    QCOMPARE(QMetaType::typeName(QtVariantPropertyManager::enumPropertyTypeId()), "QtEnumPropertyType");
    QCOMPARE(QMetaType::typeName(QtVariantPropertyManager::iconMapMetaTypeId()), "QtIconMap");
    // Asking twice must give the same id, since callers compare the results of separate calls.
    QCOMPARE(QtVariantPropertyManager::enumPropertyTypeId(), QtVariantPropertyManager::enumPropertyTypeId());
}

void TestVariantManager::everyTypeCreates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("valueType");
    // For these ids the type of the property and the type of its value are the same. The rows
    // added below are those where the two need a closer look.
    const int plain[] = {1, 2, 6, 7, 10, 14, 15, 16, 18, 19, 20, 21, 22, 25, 26, 64, 67, 74, 75, 121};
    for (int t : plain)
        QTest::addRow("%d", t) << t << t;
    // Enum and flag properties hold an int, type 2, and a group has value type 0, which stands for
    // no value.
    QTest::newRow("enum") << QtVariantPropertyManager::enumPropertyTypeId() << 2;
    QTest::newRow("flag") << QtVariantPropertyManager::flagPropertyTypeId() << 2;
    QTest::newRow("group") << QtVariantPropertyManager::groupPropertyTypeId() << 0;
    QTest::newRow("path") << 1024 << 1024;
}

void TestVariantManager::everyTypeCreates()
{
    QFETCH(int, type);
    QFETCH(int, valueType);
    QtVariantPropertyManager manager;
    QVERIFY(manager.supportsPropertyType(type));
    QtVariantProperty *p = manager.addVariantProperty(type, QStringLiteral("row"));
    QVERIFY(p);
    QCOMPARE(p->propertyName(), QStringLiteral("row"));
    QCOMPARE(p->propertyType(), type);
    QCOMPARE(p->valueType(), valueType);
    QCOMPARE(manager.valueTypeForPropertyType(type), valueType);
    // Three cases: a group has no valid value, a path declares type 1024 but hands out a plain
    // QString, and the rest hand out exactly the declared type.
    if (valueType == 0)
        QVERIFY(!p->variantValue().isValid());
    else if (valueType == 1024)
        QCOMPARE(p->variantValue().userType(), int(QMetaType::QString));
    else
        QCOMPARE(p->variantValue().userType(), valueType);
}

void TestVariantManager::unsupportedTypes()
{
    QtVariantPropertyManager manager;
    QSignalSpy changed(&manager, SIGNAL(propertyChanged(QtProperty*)));
    for (int t : {0, 3, 1023})
        QVERIFY(!manager.addVariantProperty(t, QStringLiteral("x")));
    QVERIFY(manager.properties().isEmpty());
    // A refused type must leave no trace: no property in the list and no signal.
    QCOMPARE(changed.count(), 0);
    // The plain base call makes nothing in a variant manager.
    QVERIFY(!manager.addPropertyToManager(QStringLiteral("bare")));
    // Properties of another manager are not ours.
    QtVariantPropertyManager other;
    QtVariantProperty *foreign = other.addVariantProperty(QVariant::Int, QStringLiteral("f"));
    // A property of another manager is answered with type 0 and an invalid value, although it is a
    // valid int property in its own manager.
    QCOMPARE(manager.propertyType(foreign), 0);
    QVERIFY(!manager.variantValue(foreign).isValid());
}

void TestVariantManager::attributeTables()
{
    QtVariantPropertyManager manager;
    // The names come sorted, so the tests can compare whole lists.
    QCOMPARE(manager.attributeNamesFor(6),
             QStringList({"decimals", "maximum", "minimum", "singleStep"}));
    QCOMPARE(manager.attributeNamesFor(1024), QStringList({"regExp"}));
    QCOMPARE(manager.attributeTypeFor(1024, "regExp"), 27);
    // An attribute that exists for strings and paths is unknown for an int. That gives type 0, and
    // an unknown property type gives an empty list, so neither needs a check beforehand.
    QCOMPARE(manager.attributeTypeFor(2, "regExp"), 0);
    QVERIFY(manager.attributeNamesFor(12345).isEmpty());
    const int enumId = QtVariantPropertyManager::enumPropertyTypeId();
    QCOMPARE(manager.attributeNamesFor(enumId), QStringList({"enumIcons", "enumNames"}));
    QCOMPARE(manager.attributeTypeFor(enumId, "enumIcons"), QtVariantPropertyManager::iconMapMetaTypeId());
    QCOMPARE(manager.attributeNamesFor(20), QStringList({"constraint", "decimals"}));
}

void TestVariantManager::attributeTableRows_data()
{
    // One row per property type. The lists names and types run in parallel, so types.at(i) is the
    // type of the attribute names.at(i), and both are empty for a type without attributes.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    auto row = [](const char *tag, int type, const QStringList &names, const QList<int> &types) {
        QTest::newRow(tag) << type << names << types;
    };
    row("int", 2, {"maximum", "minimum", "singleStep"}, {2, 2, 2});
    row("double", 6, {"decimals", "maximum", "minimum", "singleStep"}, {2, 6, 6, 6});
    row("bool", 1, {}, {});
    row("string", 10, {"regExp"}, {27});
    row("date", 14, {"maximum", "minimum"}, {14, 14});
    row("time", 15, {}, {});
    row("datetime", 16, {}, {});
    row("keysequence", 75, {}, {});
    row("char", 7, {}, {});
    row("locale", 18, {}, {});
    row("point", 25, {}, {});
    row("pointf", 26, {"decimals"}, {2});
    row("size", 21, {"maximum", "minimum"}, {21, 21});
    row("sizef", 22, {"decimals", "maximum", "minimum"}, {2, 22, 22});
    row("rect", 19, {"constraint"}, {19});
    row("rectf", 20, {"constraint", "decimals"}, {20, 2});
    row("color", 67, {}, {});
    // The icons use a type registered at run time, so its id is asked for and not written as a
    // number. The names are a string list, type 11.
    row("enum", QtVariantPropertyManager::enumPropertyTypeId(), {"enumIcons", "enumNames"},
        {QtVariantPropertyManager::iconMapMetaTypeId(), 11});
    row("sizepolicy", 121, {}, {});
    row("font", 64, {}, {});
    row("cursor", 74, {}, {});
    row("flag", QtVariantPropertyManager::flagPropertyTypeId(), {"flagNames"}, {11});
    row("group", QtVariantPropertyManager::groupPropertyTypeId(), {}, {});
    row("path", pathPropertyType, {"regExp"}, {27});
}

// Every row of the type table: its attributes, their types, and each value
// read back through a wrapper of that type.
void TestVariantManager::attributeTableRows()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QtVariantPropertyManager manager;
    // Compared in full before the loop, so the loop runs over names that the manager really
    // reports.
    QCOMPARE(manager.attributeNamesFor(type), names);
    QtVariantProperty *p = manager.addVariantProperty(type, QStringLiteral("row"));
    QVERIFY(p);
    for (int i = 0; i < names.count(); ++i) {
        QCOMPARE(manager.attributeTypeFor(type, names.at(i)), types.at(i));
        // Even an attribute that was never set must read back with its declared type, not as an
        // invalid value.
        QCOMPARE(p->variantAttributeValue(names.at(i)).userType(), types.at(i));
    }
    QVERIFY(!p->variantAttributeValue(QStringLiteral("noSuchAttribute")).isValid());
}

void TestVariantManager::pathRoundTrip()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *path = manager.addVariantProperty(pathPropertyType, QStringLiteral("picture"));
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    QSignalSpy changed(&manager, SIGNAL(propertyChanged(QtProperty*)));
    path->setValue(QStringLiteral("./images/a.png"));
    // One change gives one valueChanged and one propertyChanged, and the value it carries is a
    // QString although the property's type is the path id.
    QCOMPARE(values.count(), 1);
    QCOMPARE(spyProperty(values.at(0).at(0)), static_cast<QtProperty *>(path));
    const QVariant v = values.at(0).at(1).value<QVariant>();
    QCOMPARE(v.userType(), int(QMetaType::QString));
    QCOMPARE(v.toString(), QStringLiteral("./images/a.png"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(path->variantValue(), QVariant(QStringLiteral("./images/a.png")));
    QCOMPARE(path->valueText(), QStringLiteral("./images/a.png"));
    // Another type reaches the path as its text; nothing becomes type 1024.
    path->setValue(42);
    // The number 42 is converted to the text "42" on its way in.
    QCOMPARE(path->variantValue().toString(), QStringLiteral("42"));
    QCOMPARE(path->variantValue().userType(), int(QMetaType::QString));
}

void TestVariantManager::conversions()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *i = manager.addVariantProperty(QVariant::Int, QStringLiteral("i"));
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    // A rect cannot become an int and an invalid variant carries nothing, so both calls are
    // dropped without a signal and the value stays 0. The text "12" further down does convert and
    // is stored as the int 12.
    i->setValue(QVariant::fromValue(QRect(1, 2, 3, 4)));
    i->setValue(QVariant());
    QCOMPARE(values.count(), 0);
    QCOMPARE(i->variantValue().toInt(), 0);
    i->setValue(QStringLiteral("12"));
    QCOMPARE(values.count(), 1);
    QCOMPARE(i->variantValue(), QVariant(12));
    QCOMPARE(i->valueText(), QStringLiteral("12"));
}

void TestVariantManager::valuesRoundTrip_data()
{
    // One value for each type. Each must differ from what a new property holds, because the test
    // also expects a change to be announced.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bool") << 1 << QVariant(true);
    QTest::newRow("int") << 2 << QVariant(-7);
    QTest::newRow("double") << 6 << QVariant(2.5);
    QTest::newRow("char") << 7 << QVariant(QChar('x'));
    QTest::newRow("string") << 10 << QVariant(QStringLiteral("text"));
    QTest::newRow("date") << 14 << QVariant(QDate(2001, 2, 3));
    QTest::newRow("time") << 15 << QVariant(QTime(4, 5, 6));
    QTest::newRow("datetime") << 16 << QVariant(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    QTest::newRow("locale") << 18 << QVariant(QLocale(QLocale::German, QLocale::Germany));
    QTest::newRow("rect") << 19 << QVariant(QRect(10, 20, 30, 40));
    QTest::newRow("rectf") << 20 << QVariant(QRectF(1.5, 2.5, 3.5, 4.5));
    QTest::newRow("size") << 21 << QVariant(QSize(3, 4));
    QTest::newRow("sizef") << 22 << QVariant(QSizeF(3.5, 4.5));
    QTest::newRow("point") << 25 << QVariant(QPoint(-3, 4));
    QTest::newRow("pointf") << 26 << QVariant(QPointF(-3.5, 4.5));
    QFont font;
    // Size and italics are both set, so that the compare covers more than one part of the font.
    font.setPointSize(17);
    font.setItalic(true);
    QTest::newRow("font") << 64 << QVariant::fromValue(font);
    QTest::newRow("color") << 67 << QVariant::fromValue(QColor(1, 2, 3, 4));
    QTest::newRow("cursor") << 74 << QVariant::fromValue(QCursor(Qt::CrossCursor));
    QTest::newRow("keysequence") << 75 << QVariant::fromValue(QKeySequence(QStringLiteral("Ctrl+S")));
    QTest::newRow("sizepolicy")
        << 121 << QVariant::fromValue(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void TestVariantManager::valuesRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QtVariantPropertyManager manager;
    QtVariantProperty *p = manager.addVariantProperty(type, QStringLiteral("p"));
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    p->setValue(value);
    // Read back from the manager, so the value has been through the typed manager and is not just
    // the variant that was passed in.
    const QVariant stored = p->variantValue();
    QCOMPARE(stored.userType(), type);
    if (type == 74)
        QCOMPARE(stored.value<QCursor>().shape(), Qt::CrossCursor);
    else
        QCOMPARE(stored, value);
    // The top-level announcement carries the property's own type.
    bool found = false;
    // Compound types announce their parts as well, so the loop picks out the calls that name p
    // itself.
    for (const QVariantList &call : values) {
        if (spyProperty(call.at(0)) == p) {
            QCOMPARE(call.at(1).value<QVariant>().userType(), type);
            found = true;
        }
    }
    // Without this check the test would pass even if no call had named p.
    QVERIFY(found);
}

void TestVariantManager::attributesRoundTrip()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *i = manager.addVariantProperty(QVariant::Int, QStringLiteral("i"));
    QSignalSpy attrs(&manager, SIGNAL(attributeChanged(QtProperty*,QString,QVariant)));
    // Setting one end of the range announces both, first "minimum" and then "maximum", so one call
    // gives two signals.
    i->setAttribute(QStringLiteral("maximum"), 50);
    QCOMPARE(i->variantAttributeValue(QStringLiteral("maximum")), QVariant(50));
    QCOMPARE(attrs.count(), 2);
    QCOMPARE(attrs.at(0).at(1).toString(), QStringLiteral("minimum"));
    QCOMPARE(attrs.at(1).at(1).toString(), QStringLiteral("maximum"));
    QCOMPARE(attrs.at(1).at(2).value<QVariant>(), QVariant(50));
    // An int has no such attribute, so the call is ignored: the count stays at 2 and reading it
    // gives an invalid value.
    i->setAttribute(QStringLiteral("regExp"), QRegExp(QStringLiteral("a")));
    QCOMPARE(attrs.count(), 2);
    QVERIFY(!i->variantAttributeValue(QStringLiteral("regExp")).isValid());

    QtVariantProperty *e = manager.addVariantProperty(QtVariantPropertyManager::enumPropertyTypeId(), "e");
    QtIconMap icons;
    // The icon is put at key 1 with nothing at 0, so the check shows that the keys themselves
    // survive and are not renumbered.
    icons[1] = QIcon(QPixmap(4, 4));
    e->setAttribute(QStringLiteral("enumIcons"), QVariant::fromValue(icons));
    const QVariant back = e->variantAttributeValue(QStringLiteral("enumIcons"));
    QCOMPARE(back.userType(), QtVariantPropertyManager::iconMapMetaTypeId());
    QCOMPARE(back.value<QtIconMap>().keys(), QList<int>({1}));

    QtVariantProperty *path = manager.addVariantProperty(pathPropertyType, "p");
    const QRegExp png(QStringLiteral("*.png"), Qt::CaseSensitive, QRegExp::Wildcard);
    path->setAttribute(QStringLiteral("regExp"), png);
    QCOMPARE(path->variantAttributeValue(QStringLiteral("regExp")).value<QRegExp>(), png);
    // The name does not match "*.png", so the value is refused and the path stays empty, while
    // "a.png" is taken.
    path->setValue(QStringLiteral("a.bmp"));
    QCOMPARE(path->variantValue().toString(), QString());
    path->setValue(QStringLiteral("a.png"));
    QCOMPARE(path->variantValue().toString(), QStringLiteral("a.png"));
}

void TestVariantManager::lookAttributesRedrawRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QVariant>("value");
    // The icon sits at index 0, the index an enum holds once its names are set, so it is the one
    // the row shows.
    QtIconMap icons;
    icons[0] = QIcon(QPixmap(4, 4));
    QTest::newRow("double decimals") << int(QVariant::Double) << "decimals" << QVariant(4);
    QTest::newRow("pointf decimals") << int(QVariant::PointF) << "decimals" << QVariant(4);
    QTest::newRow("sizef decimals") << int(QVariant::SizeF) << "decimals" << QVariant(4);
    QTest::newRow("rectf decimals") << int(QVariant::RectF) << "decimals" << QVariant(4);
    QTest::newRow("enum icons") << QtVariantPropertyManager::enumPropertyTypeId() << "enumIcons"
                                << QVariant::fromValue(icons);
}

// Attributes that change how a row looks (its text or icon) but not its
// value: the browsers showing the wrapper hear of it, after the attribute.
void TestVariantManager::lookAttributesRedrawRow()
{
    QFETCH(int, type);
    QFETCH(QString, attribute);
    QFETCH(QVariant, value);
    QtVariantPropertyManager manager;
    QtVariantProperty *p = manager.addVariantProperty(type, QStringLiteral("row"));
    // The names must come first, as the row can show an icon only for a value that exists.
    if (type == QtVariantPropertyManager::enumPropertyTypeId())
        p->setAttribute(QStringLiteral("enumNames"), QStringList({"a", "b"}));
    const QString textBefore = p->valueText();
    const bool iconBefore = p->valueIcon().isNull();
    // Both connections below write to this one list, so it records the order across the two
    // signals, which separate spies could not show.
    QStringList order;
    connect(&manager, &QtVariantPropertyManager::attributeChanged, this,
            [&order](QtProperty *, const QString &name) { order << name; });
    connect(&manager, &QtAbstractPropertyManager::propertyChanged, this, [&order, p](QtProperty *changed) {
        order << (changed == p ? QStringLiteral("row") : changed->propertyName());
    });
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    p->setAttribute(attribute, value);
    // The parts' texts show the decimals too.
    QStringList expected({attribute, "row"});
    for (QtProperty *part : p->subProperties())
        expected << part->propertyName();
    QCOMPARE(order, expected);
    // Only the look has changed, so no valueChanged may go out.
    QCOMPARE(values.count(), 0);
    // More decimals change the text and new icons change whether there is an icon. Either one
    // proves that the redraw had something to show.
    QVERIFY(p->valueText() != textBefore || p->valueIcon().isNull() != iconBefore);
}

void TestVariantManager::subPropertyWrapperTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("partTypes");
    // Type of the enum parts, such as the two of a locale. It is registered at run time and so
    // cannot be written as a fixed number like 2 for int, 6 for double or 1 for bool.
    const int e = QtVariantPropertyManager::enumPropertyTypeId();
    QTest::newRow("locale") << 18 << QList<int>({e, e});
    QTest::newRow("point") << 25 << QList<int>({2, 2});
    QTest::newRow("pointf") << 26 << QList<int>({6, 6});
    QTest::newRow("size") << 21 << QList<int>({2, 2});
    QTest::newRow("sizef") << 22 << QList<int>({6, 6});
    QTest::newRow("rect") << 19 << QList<int>({2, 2, 2, 2});
    QTest::newRow("rectf") << 20 << QList<int>({6, 6, 6, 6});
    QTest::newRow("color") << 67 << QList<int>({2, 2, 2, 2});
    QTest::newRow("sizepolicy") << 121 << QList<int>({e, e, 2, 2});
    QTest::newRow("font") << 64 << QList<int>({e, 2, 1, 1, 1, 1, 1});
    // Stays empty because no flag names are set here; flagNamesRewrap() covers the parts that
    // names bring.
    QTest::newRow("flag") << QtVariantPropertyManager::flagPropertyTypeId() << QList<int>();
}

// Each part of a compound value gets a wrapper of a simple type, named as
// the part, whose value is the part's.
void TestVariantManager::subPropertyWrapperTypes()
{
    QFETCH(int, type);
    QFETCH(QList<int>, partTypes);
    QtVariantPropertyManager manager;
    QtVariantProperty *p = manager.addVariantProperty(type, QStringLiteral("row"));
    // The parts of the internal property, which the public parts must mirror one for one and in
    // the same order.
    const QList<QtProperty *> internalParts = QtVariantPropertyManager::internalPropertyOf(p)->subProperties();
    const QList<QtProperty *> parts = p->subProperties();
    QCOMPARE(parts.count(), partTypes.count());
    // The two lists must be equally long before one index can be used for both in the loop.
    QCOMPARE(internalParts.count(), parts.count());
    for (int i = 0; i < parts.count(); ++i) {
        auto *part = static_cast<QtVariantProperty *>(parts.at(i));
        QCOMPARE(manager.propertyType(part), partTypes.at(i));
        QCOMPARE(part->propertyName(), internalParts.at(i)->propertyName());
        // Compares pointers, so a wrapper tied to a different part with the same name and text
        // would still fail.
        QCOMPARE(QtVariantPropertyManager::internalPropertyOf(part), internalParts.at(i));
        QCOMPARE(part->valueText(), internalParts.at(i)->valueText());
    }
}

void TestVariantManager::rectSubProperties()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *rect = manager.addVariantProperty(QVariant::Rect, QStringLiteral("geometry"));
    const QList<QtProperty *> subs = rect->subProperties();
    QCOMPARE(subs.count(), 4);
    QStringList names;
    for (QtProperty *sub : subs) {
        names << sub->propertyName();
        QCOMPARE(manager.propertyType(sub), int(QVariant::Int));
    }
    QCOMPARE(names, QStringList({"X", "Y", "Width", "Height"}));
    rect->setValue(QRect(10, 20, 30, 40));
    // Setting the whole rect also updates its parts: index 2 is Width, which takes the 30.
    QCOMPARE(manager.variantValue(subs.at(2)), QVariant(30));
    QCOMPARE(rect->valueText(), QStringLiteral("[(10, 20), 30 x 40]"));

    // An edit of X reaches the rect first, then X itself.
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    manager.setValue(subs.at(0), 15);
    // The rect carries the complete new value, with 15 in place of 10, so a receiver can act on
    // the first signal and ignore the one for X.
    QCOMPARE(values.count(), 2);
    QCOMPARE(spyProperty(values.at(0).at(0)), static_cast<QtProperty *>(rect));
    QCOMPARE(values.at(0).at(1).value<QVariant>(), QVariant(QRect(15, 20, 30, 40)));
    QCOMPARE(spyProperty(values.at(1).at(0)), subs.at(0));
    // Width keeps its minimum 0.
    manager.setValue(subs.at(2), -5);
    // The -5 was raised to 0 on its way into the rect, which keeps its other three numbers.
    QCOMPARE(rect->variantValue(), QVariant(QRect(15, 20, 0, 40)));
}

void TestVariantManager::enumNamesThenValue()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *e = manager.addVariantProperty(QtVariantPropertyManager::enumPropertyTypeId(), "e");
    // All three signals write to this list, so it shows how they interleave.
    QStringList order;
    connect(&manager, &QtVariantPropertyManager::attributeChanged, this,
            [&](QtProperty *, const QString &name, const QVariant &) { order << "attr:" + name; });
    connect(&manager, &QtVariantPropertyManager::valueChanged, this,
            [&](QtProperty *, const QVariant &v) { order << "value:" + v.toString(); });
    connect(&manager, &QtAbstractPropertyManager::propertyChanged, this,
            [&](QtProperty *) { order << "changed"; });
    e->setAttribute(QStringLiteral("enumNames"), QStringList({"a", "b", "c"}));
    e->setValue(2);
    // Setting the names also puts the value at 0, and that is announced too. Each step sends the
    // specific signal first and the general propertyChanged last.
    QCOMPARE(order, QStringList({"attr:enumNames", "value:0", "changed", "value:2", "changed"}));
    QCOMPARE(e->valueText(), QStringLiteral("c"));
    order.clear();
    // With three names the valid indexes are 0 to 2. The values 3 and -1 fall just outside, so
    // they are dropped without a signal and 2 is kept.
    e->setValue(3);
    e->setValue(-1);
    QVERIFY(order.isEmpty());
    QCOMPARE(e->variantValue(), QVariant(2));
}

void TestVariantManager::groupHasNoValue()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *g = manager.addVariantProperty(QtVariantPropertyManager::groupPropertyTypeId(), "g");
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    QVERIFY(!g->hasValue());
    QVERIFY(!g->variantValue().isValid());
    // A group ignores any value, so nothing is announced. The sub-properties it has are those
    // added to it by hand.
    g->setValue(5);
    QCOMPARE(values.count(), 0);
    QVERIFY(g->subProperties().isEmpty());
    QtVariantProperty *child = manager.addVariantProperty(QVariant::Bool, "child");
    g->addSubProperty(child);
    QCOMPARE(g->subProperties().count(), 1);
}

void TestVariantManager::clearDeletesEverything()
{
    QtVariantPropertyManager manager;
    manager.addVariantProperty(QVariant::Rect, "r");
    manager.addVariantProperty(QVariant::Font, "f");
    manager.addVariantProperty(QVariant::Color, "c");
    QtVariantProperty *kept = manager.addVariantProperty(QVariant::Font, "f2");
    QtProperty *internal = QtVariantPropertyManager::internalPropertyOf(kept);
    QVERIFY(internal);
    // Fetched before the clear, which deletes both the wrapper and its internal property. The
    // typed manager itself stays, so it can still be asked afterwards whether its list is empty.
    QtAbstractPropertyManager *fontManager = internal->propertyManager();
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    manager.clear();
    QVERIFY(manager.properties().isEmpty());
    QVERIFY(fontManager->properties().isEmpty());
    // Clearing must be silent: a valueChanged at this point could name a property that is on its
    // way out.
    QCOMPARE(values.count(), 0);
}

// A receiver of valueChanged may delete every property, the reported one
// included: no later signal names the deleted wrapper.
void TestVariantManager::clearedInsideValueChanged()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *number = manager.addVariantProperty(QVariant::Int, "n");
    QtVariantProperty *size = manager.addVariantProperty(QVariant::Size, "s");
    QSignalSpy changed(&manager, SIGNAL(propertyChanged(QtProperty*)));
    QSignalSpy attributes(&manager, SIGNAL(attributeChanged(QtProperty*,QString,QVariant)));
    // From here on any value change wipes the manager from inside its own signal, the changed
    // property included.
    connect(&manager, &QtVariantPropertyManager::valueChanged, &manager, &QtAbstractPropertyManager::clear);
    number->setValue(5);
    QVERIFY(manager.properties().isEmpty());
    // In a normal change propertyChanged follows valueChanged. Here the wrapper is gone by then,
    // so the second signal must not be sent.
    QCOMPARE(changed.count(), 0);

    // The first clear deleted the old size property as well, so the pointer is given a new one
    // before it is used again.
    size = manager.addVariantProperty(QVariant::Size, "s");
    // Moves the clear from valueChanged to attributeChanged, so that the second half tests the
    // attribute signals alone.
    disconnect(&manager, &QtVariantPropertyManager::valueChanged, &manager, &QtAbstractPropertyManager::clear);
    connect(&manager, &QtVariantPropertyManager::attributeChanged, &manager, &QtAbstractPropertyManager::clear);
    // One call announces "minimum" and then "maximum". The clear runs on the first of the two,
    // which is where the sending has to stop.
    size->setAttribute(QStringLiteral("maximum"), QSize(10, 10));
    QVERIFY(manager.properties().isEmpty());
    // Only "minimum" went out; "maximum" would have named a deleted wrapper.
    QCOMPARE(attributes.count(), 1);
    QCOMPARE(attributes.at(0).at(1).toString(), QStringLiteral("minimum"));
}

void TestVariantManager::subPropertyDeletion()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *rect = manager.addVariantProperty(QVariant::Rect, "r");
    QtProperty *x = rect->subProperties().at(0);
    QtProperty *internalX = QtVariantPropertyManager::internalPropertyOf(x);
    QtAbstractPropertyManager *intManager = internalX->propertyManager();
    // The four parts X, Y, Width and Height share one int manager, so its list shows whether the
    // internal ones come and go with their wrappers.
    QCOMPARE(intManager->properties().count(), 4);
    // Deleting the wrapper must delete its internal property too, which takes both lists from four
    // to three.
    delete x;
    QCOMPARE(intManager->properties().count(), 3);
    QCOMPARE(rect->subProperties().count(), 3);
    // With its X part gone the rect must still take and return a complete value, x included.
    rect->setValue(QRect(1, 2, 3, 4));
    QCOMPARE(rect->variantValue(), QVariant(QRect(1, 2, 3, 4)));

    // Deleting an internal sub-property takes its wrapper along.
    QtProperty *height = rect->subProperties().last();
    // Counted just before the delete, so the check holds however many properties the manager has
    // at this point.
    const int before = manager.properties().count();
    delete QtVariantPropertyManager::internalPropertyOf(height);
    QCOMPARE(manager.properties().count(), before - 1);
    // Only Y and Width are left: X was deleted through its wrapper, Height through its internal
    // property.
    QCOMPARE(rect->subProperties().count(), 2);
}

void TestVariantManager::flagNamesRewrap()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *flags = manager.addVariantProperty(QtVariantPropertyManager::flagPropertyTypeId(), "f");
    flags->setAttribute(QStringLiteral("flagNames"), QStringList({"X", "Y", "Z"}));
    QCOMPARE(flags->subProperties().count(), 3);
    QCOMPARE(manager.propertyType(flags->subProperties().at(1)), int(QVariant::Bool));
    // Each name stands for one bit, counted from the first: X is 1, Y is 2 and Z is 4. So 5 means
    // X and Z.
    flags->setValue(5);
    QCOMPARE(flags->valueText(), QStringLiteral("X|Z"));
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    // Switching on the second part adds its bit: 5 plus 2 gives 7.
    manager.setValue(flags->subProperties().at(1), true);
    QCOMPARE(flags->variantValue(), QVariant(7));
    // The parts may announce changes of their own, so only the calls that name the flag property
    // itself are counted.
    int flagChanges = 0;
    for (const QVariantList &call : values)
        flagChanges += spyProperty(call.at(0)) == flags ? 1 : 0;
    QCOMPARE(flagChanges, 1);
    // New names replace the parts and put the value back to 0, so 7 does not carry over to the new
    // set. Parts fetched before this call must not be used after it.
    flags->setAttribute(QStringLiteral("flagNames"), QStringList({"A", "B"}));
    QCOMPARE(flags->subProperties().count(), 2);
    QCOMPARE(flags->subProperties().at(0)->propertyName(), QStringLiteral("A"));
    QCOMPARE(flags->variantValue(), QVariant(0));
}

// Only the manager that owns a typed property may report its changes.
void TestVariantManager::foreignSenderIgnored()
{
    QtVariantPropertyManager manager;
    QtVariantProperty *number = manager.addVariantProperty(QVariant::Int, QStringLiteral("n"));
    QVERIFY(number);
    QtIntPropertyManager *owner = nullptr;
    // Looks through the typed managers that are direct children of the variant manager. It holds a
    // single int property, so the int manager with a non-empty list is the one that owns it.
    for (QtIntPropertyManager *m : manager.findChildren<QtIntPropertyManager *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!m->properties().isEmpty())
            owner = m;
    }
    QVERIFY(owner);
    QtProperty *internal = *owner->properties().cbegin();

    QtIntPropertyManager foreign;
    // Connected by signature text, which is looked up at run time and returns false on a mismatch.
    // Hence the check: a failed connection would let the test pass without testing anything.
    QVERIFY(connect(&foreign, SIGNAL(valueChanged(QtProperty*,int)), &manager, SLOT(slotValueChanged(QtProperty*,int))));
    QSignalSpy changed(&manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    // The property is a real one, but the sender does not own it, so the manager must not pass the
    // 42 on.
    emit foreign.valueChanged(internal, 42);
    QCOMPARE(changed.count(), 0);

    // The same internal property reported by its owner does get through and reaches the wrapper,
    // which shows that the silence before was due to the sender.
    owner->setValue(internal, 7);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager.variantValue(number).toInt(), 7);
}

// Makes an application object before the tests run, which the pixmaps, fonts and cursors used
// above need.
QTEST_MAIN(TestVariantManager)
#include "tst_variantmanager.moc"
