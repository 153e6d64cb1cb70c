/*
 * Tests how properties are linked into a tree and what their managers announce while links and
 * properties come and go. The tests create properties with make(), start the shared SignalLog with
 * watch() and compare its text entries; take() returns the entries and empties the log. Where
 * watch() is called matters: the tests often call it after the setup, so that only the step under
 * test is recorded. The last three tests connect their own receivers instead, to look at
 * properties or delete them in the middle of a signal.
 */
#include "qtgrouppropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "signallog.h"

#include <QtTest>

class tst_PropertyModel : public QObject
{
    Q_OBJECT

private:
    // Creates the property through its manager and registers it with the log. The tests get their
    // properties from here so that the log can name them.
    QtProperty* make(QtAbstractPropertyManager& manager, const QString& name)
    {
        QtProperty* property = manager.addPropertyToManager(name);
        log.remember(property);
        return property;
    }
    static QStringList names(const QList<QtProperty*>& properties)
    {
        QStringList result;
        for (QtProperty* p : properties)
            result << p->propertyName();
        return result;
    }

    // Shared by the whole test object. Qt Test runs init() before each test function and each data
    // row, so no entries carry over.
    SignalLog log;

private slots:
    void init() { log.entries.clear(); }

    void newPropertyDefaults()
    {
        QtGroupPropertyManager manager;
        // Watched before the property exists, so that anything sent during creation is recorded
        // too.
        log.watch(&manager);
        QtProperty* p = make(manager, QStringLiteral("a"));
        QCOMPARE(p->propertyName(), QStringLiteral("a"));
        QVERIFY(p->isEnabled());
        QVERIFY(!p->isModified());
        QVERIFY(p->valueToolTip().isEmpty() && p->statusTip().isEmpty() && p->whatsThis().isEmpty());
        QCOMPARE(p->propertyManager(), &manager);
        QCOMPARE(manager.properties(), QSet<QtProperty*>{p});
        // No browser can know it yet, and insertion belongs to sub-properties.
        QVERIFY(!log.entries.join(' ').contains(QLatin1String("inserted")));
    }

    void setters_data()
    {
        QTest::addColumn<int>("which");
        // Must match the switch in setters(): cases 0 to 5 plus the default for 6. A further row
        // would just repeat setModified().
        for (int i = 0; i < 7; ++i)
            QTest::addRow("setter %d", i) << i;
    }

    void setters()
    {
        QFETCH(int, which);
        QtGroupPropertyManager manager;
        QtProperty* p = make(manager, QStringLiteral("p"));
        log.watch(&manager);
        // true and false stand for two different values of the chosen property, so that each
        // setter can be given a new value, the same value and another new value.
        auto apply = [&](bool variant) {
            const QString text = variant ? QStringLiteral("x") : QStringLiteral("y");
            switch (which) {
            case 0: p->setValueToolTip(text); break;
            case 1: p->setDescriptionToolTip(text); break;
            case 2: p->setStatusTip(text); break;
            case 3: p->setWhatsThis(text); break;
            case 4: p->setPropertyName(text); break;
            // Inverted because a new property starts enabled: the first call has to pass false to
            // be a change. Modified starts as false, so it takes the variant as it is.
            case 5: p->setEnabled(!variant); break;
            default: p->setModified(variant); break;
            }
        };
        apply(true);
        // The entry says p even for setPropertyName(), where the property is called x by now.
        QCOMPARE(log.take(), QStringList{QStringLiteral("changed p")});
        // Setting the value it already has must send no signal.
        apply(true);
        QVERIFY(log.take().isEmpty());
        apply(false);
        QCOMPARE(log.take().size(), 1);
    }

    void insertPlacement()
    {
        QtGroupPropertyManager manager;
        log.watch(&manager);
        QtProperty* parent = make(manager, QStringLiteral("P"));
        QtProperty* a = make(manager, QStringLiteral("a"));
        QtProperty* b = make(manager, QStringLiteral("b"));
        QtProperty* c = make(manager, QStringLiteral("c"));
        QtProperty* d = make(manager, QStringLiteral("d"));
        QtProperty* stranger = make(manager, QStringLiteral("x"));
        // Drops whatever was recorded while the properties were created.
        log.take();

        parent->addSubProperty(a);
        parent->addSubProperty(b);
        parent->insertSubProperty(c, stranger); // not a sibling: goes first
        parent->insertSubProperty(d, nullptr);  // null: goes first too
        // Insertion goes right after the given sibling. The list grows as a; a b; c a b; d c a b;
        // d c a x b.
        parent->insertSubProperty(stranger, a);
        QCOMPARE(names(parent->subProperties()), QStringList({"d", "c", "a", "x", "b"}));
        // An entry names the property, its parent and the sibling it now follows, with a dash when
        // it comes first.
        QCOMPARE(log.take(), QStringList({"inserted a P -", "inserted b P a", "inserted c P -", "inserted d P -",
                                          "inserted x P a"}));
    }

    void refusedInsertions_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("self") << "self";
        QTest::newRow("duplicate") << "duplicate";
        QTest::newRow("direct cycle") << "direct";
        // c is a grandchild of a, so looking at the direct parent alone would miss this cycle.
        QTest::newRow("deep cycle") << "deep";
        QTest::newRow("null") << "null";
    }

    void refusedInsertions()
    {
        QFETCH(QString, what);
        QtGroupPropertyManager manager;
        QtProperty* a = make(manager, QStringLiteral("a"));
        QtProperty* b = make(manager, QStringLiteral("b"));
        QtProperty* c = make(manager, QStringLiteral("c"));
        a->addSubProperty(b);
        b->addSubProperty(c);
        // Watched only after the chain a > b > c is built, so the log starts empty and must stay
        // so.
        log.watch(&manager);
        if (what == QLatin1String("self"))
            a->addSubProperty(a);
        else if (what == QLatin1String("duplicate"))
            a->addSubProperty(b);
        else if (what == QLatin1String("direct"))
            b->addSubProperty(a);
        else if (what == QLatin1String("deep"))
            c->addSubProperty(a);
        else
            a->addSubProperty(nullptr);
        QVERIFY(log.entries.isEmpty());
        // Besides staying silent, a refused call must leave the whole chain as it was.
        QCOMPARE(a->subProperties(), QList<QtProperty*>{b});
        QCOMPARE(b->subProperties(), QList<QtProperty*>{c});
        QVERIFY(c->subProperties().isEmpty());
    }

    void removeSubProperty()
    {
        QtGroupPropertyManager manager;
        QtProperty* parent = make(manager, QStringLiteral("P"));
        QtProperty* a = make(manager, QStringLiteral("a"));
        QtProperty* other = make(manager, QStringLiteral("o"));
        parent->addSubProperty(a);
        log.watch(&manager);
        parent->removeSubProperty(a);
        QVERIFY(parent->subProperties().isEmpty());
        // Not a sub-property: still announced, nothing changes.
        parent->removeSubProperty(other);
        // Null is ignored without an announcement, which is why the list below has two entries and
        // not three.
        parent->removeSubProperty(nullptr);
        QCOMPARE(log.take(), QStringList({"removed a P", "removed o P"}));
        // The link is gone both ways: deleting a tells nobody about P.
        delete a;
        QCOMPARE(log.take(), QStringList({"destroyed a"}));
    }

    void deletingSharedChild()
    {
        QtGroupPropertyManager groups;
        QtIntPropertyManager ints;
        QtProperty* p1 = make(groups, QStringLiteral("P1"));
        QtProperty* p2 = make(groups, QStringLiteral("P2"));
        QtProperty* child = make(ints, QStringLiteral("c"));
        p1->addSubProperty(child);
        p2->addSubProperty(child);
        // The child and its parents belong to different managers. Both are watched, and the count
        // of three below shows that each event is announced once and not by both.
        log.watch(&groups);
        log.watch(&ints);
        delete child;
        QStringList entries = log.take();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.last(), QStringLiteral("destroyed c"));
        entries.removeLast();
        // The order in which the two parents are told is not fixed, so the entries are sorted
        // first. That "destroyed" comes last is fixed and is checked before.
        entries.sort();
        QCOMPARE(entries, QStringList({"removed c P1", "removed c P2"}));
        QVERIFY(p1->subProperties().isEmpty());
        QVERIFY(p2->subProperties().isEmpty());
        // The deleted pointer is only compared here, not followed.
        QVERIFY(!ints.properties().contains(child));
    }

    void deletingParentKeepsChildren()
    {
        QtGroupPropertyManager manager;
        QtProperty* parent = make(manager, QStringLiteral("P"));
        QtProperty* a = make(manager, QStringLiteral("a"));
        QtProperty* other = make(manager, QStringLiteral("Q"));
        parent->addSubProperty(a);
        delete parent;
        QVERIFY(manager.properties().contains(a));
        // a no longer lists P as a parent: it can go under Q and be deleted.
        other->addSubProperty(a);
        log.watch(&manager);
        delete a;
        // A single removal, for Q. A leftover link to P would make a second one, with a dead
        // parent.
        QCOMPARE(log.take(), QStringList({"removed a Q", "destroyed a"}));
    }

    void clearDeletesOwnAndUnlinksForeign()
    {
        QtGroupPropertyManager groups;
        QtIntPropertyManager ints;
        QtProperty* group = make(groups, QStringLiteral("G"));
        QtProperty* sub = make(groups, QStringLiteral("s"));
        QtProperty* foreign = make(ints, QStringLiteral("f"));
        group->addSubProperty(sub);
        group->addSubProperty(foreign);
        // Deletes the manager's own G and s. The foreign f belongs to the int manager and merely
        // loses its parent.
        groups.clear();
        QVERIFY(groups.properties().isEmpty());
        QCOMPARE(ints.properties(), QSet<QtProperty*>{foreign});
        groups.clear(); // empty: nothing happens
        log.watch(&ints);
        delete foreign; // no parent left to tell
        QCOMPARE(log.take(), QStringList({"destroyed f"}));
    }

    void listenersSeeIntactProperty()
    {
        QStringList seen;
        QtGroupPropertyManager manager;
        QtProperty* parent = make(manager, QStringLiteral("P"));
        QtProperty* a = make(manager, QStringLiteral("a"));
        parent->addSubProperty(a);
        // Reads the parent's list during the signal. This works only if the link is cut after the
        // announcement; otherwise first() would be called on an empty list.
        connect(&manager, &QtAbstractPropertyManager::propertyRemoved, this, [&](QtProperty* p, QtProperty* par) {
            seen << p->propertyName() + QLatin1Char('/') + par->subProperties().first()->propertyName();
        });
        connect(&manager, &QtAbstractPropertyManager::propertyDestroyed, this,
                [&](QtProperty* p) { seen << p->propertyName(); });
        delete a;
        // In "a/a" the left name comes from the property and the right one from the parent's list.
        QCOMPARE(seen, QStringList({"a/a", "a"}));
    }

    void receiverDeletingOtherParentDuringDestruction()
    {
        QtGroupPropertyManager manager;
        QtProperty* p1 = make(manager, QStringLiteral("P1"));
        QtProperty* p2 = make(manager, QStringLiteral("P2"));
        QtProperty* child = make(manager, QStringLiteral("c"));
        p1->addSubProperty(child);
        p2->addSubProperty(child);
        int removals = 0;
        connect(&manager, &QtAbstractPropertyManager::propertyRemoved, this, [&](QtProperty* p, QtProperty* par) {
            // Deleting the other parent may send signals of its own; those about other properties
            // are left out.
            if (p != child)
                return;
            ++removals;
            delete (par == p1 ? p2 : p1); // the other parent goes
        });
        delete child;
        // The second parent is gone by the time its turn would come, so the destruction must not
        // work from an old copy of the parent list.
        QCOMPARE(removals, 1);
        // Of the three properties, the child and one parent are gone. Which parent is left is not
        // fixed.
        QCOMPARE(manager.properties().size(), 1);
    }

    void receiverDeletingParentDuringRemoval()
    {
        // removeSubProperty announces first; a receiver may delete the parent.
        QtGroupPropertyManager manager;
        QtProperty* parent = make(manager, QStringLiteral("P"));
        QtProperty* a = make(manager, QStringLiteral("a"));
        parent->addSubProperty(a);
        connect(&manager, &QtAbstractPropertyManager::propertyRemoved, this,
                [&](QtProperty* p, QtProperty* par) {
                    if (p == a && par == parent) {
                        // Done before the delete, so that a removal sent by the parent's
                        // destruction does not enter this receiver again.
                        QObject::disconnect(&manager, &QtAbstractPropertyManager::propertyRemoved, this, nullptr);
                        delete par;
                    }
                });
        parent->removeSubProperty(a);
        // removeSubProperty() has to return without touching the deleted parent; the child itself
        // survives.
        QCOMPARE(manager.properties(), QSet<QtProperty*>{a});
        QVERIFY(a->subProperties().isEmpty());
    }
};

QTEST_MAIN(tst_PropertyModel)
#include "tst_propertymodel.moc"
