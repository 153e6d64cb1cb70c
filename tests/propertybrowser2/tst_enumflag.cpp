/*
 * Checks the enum and flag property managers: which values they accept, what text and icon they
 * show, and which signals they send in which order. Tests set up a manager and a property, attach
 * a Trace where order matters, and compare its log after the calls. An enum value is an index into
 * the names, while a flag value is a bit mask whose bits are mirrored by bool sub-properties in a
 * second manager. Changes are tested in both directions between mask and sub-properties.
 */
#include "qtboolpropertymanager.h"
#include "qtenumpropertymanager.h"
#include "qtflagpropertymanager.h"
#include "qtproperty.h"
#include "spyhelpers.h"

#include <QtTest>

namespace {
// Records every signal of a manager as a short text, in order.
class Trace : public QObject
{
public:
    // The connections use this object as their context, so they end with it. Being direct, they
    // append to the log in the order of emission.
    explicit Trace(QtEnumPropertyManager *m)
    {
        connect(m, &QtEnumPropertyManager::enumNamesChanged, this, [this](QtProperty *, const QStringList &) { log << "names"; });
        connect(m, &QtEnumPropertyManager::enumIconsChanged, this, [this](QtProperty *, const QMap<int, QIcon> &) { log << "icons"; });
        connect(m, &QtEnumPropertyManager::valueChanged, this, [this](QtProperty *, int v) { log << QString("value %1").arg(v); });
        connect(m, &QtAbstractPropertyManager::propertyChanged, this, [this](QtProperty *) { log << "changed"; });
    }
    explicit Trace(QtFlagPropertyManager *m)
    {
        connect(m, &QtFlagPropertyManager::flagNamesChanged, this, [this](QtProperty *, const QStringList &) { log << "names"; });
        connect(m, &QtFlagPropertyManager::valueChanged, this, [this](QtProperty *, int v) { log << QString("value %1").arg(v); });
        connect(m, &QtAbstractPropertyManager::propertyChanged, this, [this](QtProperty *) { log << "changed"; });
    }
    QStringList log;
};
}

class TestEnumFlag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other slots, so the registration is in place when flagNamesRebuild() spies
    // on a signal with a QtProperty* argument.
    void initTestCase() { registerPropertyPointer(); }
    void newEnum();
    void namesResetIndex();
    void outOfRangeIgnored();
    void icons();
    void foreignProperty();
    void flagText();
    void flagValueSetsSubProperties();
    void flagSwitchOn();
    void flagNamesRebuild();
    void flagGap();
};

void TestEnumFlag::newEnum()
{
    QtEnumPropertyManager m;
    QtProperty *p = m.addPropertyToManager("e");
    // Without names there is no valid index, and -1 stands for that.
    QCOMPARE(m.value(p), -1);
    QCOMPARE(p->valueText(), QString());
    Trace t(&m);
    m.setValue(p, -7);
    QVERIFY(t.log.isEmpty());
}

void TestEnumFlag::namesResetIndex()
{
    QtEnumPropertyManager m;
    QtProperty *p = m.addPropertyToManager("e");
    Trace t(&m);
    m.setEnumNames(p, {"a", "b"});
    QCOMPARE(t.log, QStringList({"names", "changed", "value 0"}));
    m.setValue(p, 1);
    QCOMPARE(p->valueText(), QStringLiteral("b"));
    t.log.clear();
    // An equal list is no change: nothing is sent and the index stays at 1. A different list, as
    // below, puts the index back to 0.
    m.setEnumNames(p, {"a", "b"});
    QVERIFY(t.log.isEmpty());
    QCOMPARE(m.value(p), 1);
    m.setEnumNames(p, {"x", "y", "z"});
    QCOMPARE(t.log, QStringList({"names", "changed", "value 0"}));
    t.log.clear();
    m.setEnumNames(p, {});
    QCOMPARE(m.value(p), -1);
    // An empty list leaves no index to choose, so the reset goes to -1 and not to 0.
    QCOMPARE(t.log, QStringList({"names", "changed", "value -1"}));
}

void TestEnumFlag::outOfRangeIgnored()
{
    QtEnumPropertyManager m;
    QtProperty *p = m.addPropertyToManager("e");
    m.setEnumNames(p, {"a", "b"});
    Trace t(&m);
    // With two names the valid indexes are 0 and 1. 2 is one past the end, and -1 is refused once
    // names exist; 0 is valid but already set, so it is silent too.
    m.setValue(p, 2);
    m.setValue(p, -1);
    m.setValue(p, 0);
    QVERIFY(t.log.isEmpty());
    QCOMPARE(m.value(p), 0);
}

void TestEnumFlag::icons()
{
    QtEnumPropertyManager m;
    QtProperty *p = m.addPropertyToManager("e");
    m.setEnumNames(p, {"a", "b"});
    QPixmap pix(4, 4);
    pix.fill(Qt::red);
    QMap<int, QIcon> icons;
    icons[0] = QIcon(pix);
    Trace t(&m);
    m.setEnumIcons(p, icons);
    // The same icons signal again, unlike the same names: QIcon offers no equality comparison by
    // which a repeat could be recognised.
    m.setEnumIcons(p, icons);
    QCOMPARE(t.log, QStringList({"icons", "changed", "icons", "changed"}));
    QVERIFY(!p->valueIcon().isNull());
    m.setValue(p, 1);
    // Index 1 has no entry in the map, which gives a null icon and not the one of index 0.
    QVERIFY(p->valueIcon().isNull());
}

void TestEnumFlag::foreignProperty()
{
    QtEnumPropertyManager m;
    QtEnumPropertyManager other;
    QtProperty *p = other.addPropertyToManager("e");
    // A manager answers for a property of another manager with its default and ignores attempts to
    // set anything on it.
    QCOMPARE(m.value(p), -1);
    QVERIFY(m.enumNames(p).isEmpty());
    Trace t(&m);
    m.setEnumNames(p, {"a"});
    m.setEnumIcons(p, {});
    QVERIFY(t.log.isEmpty());
    QtFlagPropertyManager f;
    // The flag manager's answer for an unknown property is 0, whereas its own new property starts
    // at -1, as flagText() shows.
    QCOMPARE(f.value(p), 0);
}

void TestEnumFlag::flagText()
{
    QtFlagPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QCOMPARE(m.value(p), -1);
    QCOMPARE(p->valueText(), QString());
    m.setFlagNames(p, {"X", "Y", "Z"});
    // 5 is 1 + 4, so bits 0 and 2 are set, which are the first and third names.
    m.setValue(p, 5);
    QCOMPARE(p->valueText(), QStringLiteral("X|Z"));
    m.setValue(p, 0);
    QCOMPARE(p->valueText(), QString());
}

void TestEnumFlag::flagValueSetsSubProperties()
{
    QtFlagPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    m.setFlagNames(p, {"X", "Y", "Z"});
    Trace t(&m);
    // Three flags allow masks from 0 to 7, so 8 and -1 are both refused in silence.
    m.setValue(p, 8);
    m.setValue(p, -1);
    QVERIFY(t.log.isEmpty());
    m.setValue(p, 5);
    // Two sub-properties flip here, yet the flag property reports a single change with the final
    // mask and no value 1 or 4 in between.
    QCOMPARE(t.log, QStringList({"changed", "value 5"}));
    const QList<QtProperty *> subs = p->subProperties();
    QtBoolPropertyManager *b = m.subBoolPropertyManager();
    QCOMPARE(b->value(subs.at(0)), true);
    QCOMPARE(b->value(subs.at(1)), false);
    QCOMPARE(b->value(subs.at(2)), true);
}

void TestEnumFlag::flagSwitchOn()
{
    QtFlagPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    m.setFlagNames(p, {"X", "Y", "Z"});
    m.setValue(p, 5);
    Trace t(&m);
    // The edit goes through the bool manager, as a browser's check box would. Switching on the
    // second flag adds bit 1: 5 + 2 = 7.
    m.subBoolPropertyManager()->setValue(p->subProperties().at(1), true);
    QCOMPARE(t.log, QStringList({"changed", "value 7"}));
    QCOMPARE(m.value(p), 7);
}

void TestEnumFlag::flagNamesRebuild()
{
    QtFlagPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    m.setFlagNames(p, {"X", "Y"});
    m.setValue(p, 3);
    QSignalSpy destroyed(m.subBoolPropertyManager(), SIGNAL(propertyDestroyed(QtProperty*)));
    Trace t(&m);
    m.setFlagNames(p, {"A", "B", "C"});
    // The two old sub-properties are destroyed, not reused, so pointers to them must not be kept
    // across a change of names.
    QCOMPARE(destroyed.count(), 2);
    QCOMPARE(t.log, QStringList({"names", "changed", "value 0"}));
    QCOMPARE(p->subProperties().count(), 3);
    for (QtProperty *sub : p->subProperties())
        QCOMPARE(m.subBoolPropertyManager()->value(sub), false);
    // Counting in the bool manager itself would reveal old sub-properties that were detached but
    // not deleted.
    QCOMPARE(m.subBoolPropertyManager()->properties().count(), 3);
}

void TestEnumFlag::flagGap()
{
    QtFlagPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    m.setFlagNames(p, {"X", "Y", "Z"});
    // Fetched before the deletion, because the list closes up afterwards and this property moves
    // from index 2 to index 1.
    QtProperty *z = p->subProperties().at(2);
    delete p->subProperties().at(1);
    // The third flag keeps its bit value 4 although it is now second in the list; the gap must not
    // shift the bits.
    m.setValue(p, 4);
    QCOMPARE(m.subBoolPropertyManager()->value(z), true);
    QCOMPARE(p->valueText(), QStringLiteral("Z"));
    // Deleting the property takes its remaining flags along.
    delete p;
    QVERIFY(m.subBoolPropertyManager()->properties().isEmpty());
}

QTEST_MAIN(TestEnumFlag)
#include "tst_enumflag.moc"
