/*
 * The tests drive a property browser through RecordingBrowser, which logs each item event as a
 * string: "+a/b after -" for an insertion with the sibling before it, "-a/b" for a removal and
 * "*a/B" for a change. The first tests change properties held by a manager and compare the log, or
 * count the receivers left on the manager's signals. The later ones bind factories to managers and
 * check which browser gets an editor. Browsers can share one manager-factory pair, so the order in
 * which browsers, managers and factories die matters, and Slot makes that order and the reuse of
 * addresses repeatable.
 */
#include "qtgrouppropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtsliderfactory.h"
#include "qtspinboxfactory.h"
#include "recordingbrowser.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <new>

namespace {

// Managers that can tell how many receivers their signals have.
class CountingGroupManager : public QtGroupPropertyManager
{
public:
    using QtGroupPropertyManager::QtGroupPropertyManager;
    // Sums the receivers of four signals, so one browser that watches the manager counts as 4.
    // QObject::receivers() is protected, which is why a subclass is needed.
    int structureReceivers() const
    {
        return receivers(SIGNAL(propertyInserted(QtProperty*,QtProperty*,QtProperty*)))
            + receivers(SIGNAL(propertyChanged(QtProperty*))) + receivers(SIGNAL(propertyRemoved(QtProperty*,QtProperty*)))
            + receivers(SIGNAL(propertyDestroyed(QtProperty*)));
    }
};

// Counts only valueChanged, the signal a factory listens to in order to keep its editors up to
// date. The result is thus the number of factory connections as long as nothing else connects to
// it.
class CountingIntManager : public QtIntPropertyManager
{
public:
    using QtIntPropertyManager::QtIntPropertyManager;
    int valueReceivers() const { return receivers(SIGNAL(valueChanged(QtProperty*,int))); }
};

// Room for an object that is made and destroyed at one address again and
// again, as a heap allocator may do.
template <class T>
struct Slot
{
    // Raw bytes with the alignment of T, so a Slot can exist without holding a T. A Slot does not
    // destroy its object by itself: each make() needs a destroy() before the next make() or the
    // end of the scope.
    alignas(T) unsigned char storage[sizeof(T)];
    T* object = nullptr;
    T* make()
    {
        // Placement new builds the object in the storage without allocating, so its address is the
        // same each time.
        object = new (storage) T;
        return object;
    }
    void destroy()
    {
        // The memory did not come from the heap, so the destructor is called directly; delete
        // would try to free the storage.
        object->~T();
        object = nullptr;
    }
};

} // namespace

class tst_AbstractPropertyBrowser : public QObject
{
    Q_OBJECT

private:
    // Works for any manager, not just group managers: deletionsRemoveItems also uses it to make an
    // int property.
    QtProperty* group(QtAbstractPropertyManager& m, const char* name)
    {
        return m.addPropertyToManager(QString::fromLatin1(name));
    }

private slots:
    // addProperty answers null for a null property and for one that is already at the top level.
    // The single log entry at the end shows that neither refusal touched the items.
    void addRefusals()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* a = group(manager, "a");
        QVERIFY(!browser.addProperty(nullptr));
        QtBrowserItem* item = browser.addProperty(a);
        QVERIFY(item);
        QCOMPARE(item->property(), a);
        QVERIFY(!item->parent());
        QCOMPARE(item->browser(), &browser);
        QVERIFY(!browser.addProperty(a));
        QCOMPARE(browser.topLevelItems(), QList<QtBrowserItem*>{item});
        QCOMPARE(browser.entries, QStringList{"+a after -"});
    }

    // Items are announced parent first, then depth first through the children. The name behind
    // "after" is the previous sibling, not the parent: c comes after a/b, while d is the first
    // child of c and so has "-".
    void subTreeOrder()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* a = group(manager, "a");
        QtProperty* b = group(manager, "b");
        QtProperty* c = group(manager, "c");
        QtProperty* d = group(manager, "d");
        a->addSubProperty(b);
        a->addSubProperty(c);
        c->addSubProperty(d);
        QtProperty* top2 = group(manager, "t");
        browser.addProperty(a);
        // A null predecessor means the front, so the top level becomes t, a although a was added
        // first.
        browser.insertProperty(top2, nullptr);
        QCOMPARE(browser.entries,
                 QStringList({"+a after -", "+a/b after -", "+a/c after a/b", "+a/c/d after -", "+t after -"}));
        browser.entries.clear();
        QCOMPARE(browser.properties(), QList<QtProperty*>({top2, a}));
        // After a property that is not at the top: placed first.
        QtProperty* u = group(manager, "u");
        // The browser knows b, but only as a child of a, so b cannot serve as a position at the
        // top level.
        QVERIFY(browser.insertProperty(u, b));
        QCOMPARE(browser.properties(), QList<QtProperty*>({u, top2, a}));
        QCOMPARE(browser.topLevelItems().first()->property(), u);
        browser.removeProperty(u);
        browser.entries.clear();
        // Removal mirrors insertion: children go before their parent and later siblings before
        // earlier ones, so no item is reported after its parent is gone.
        browser.removeProperty(a);
        QCOMPARE(browser.entries, QStringList({"-a/c/d", "-a/c", "-a/b", "-a"}));
    }

    // The browser has to follow changes made after addProperty. Inserting c with a null
    // predecessor puts it before b, hence "+a/c after -". The rename is logged under the new name,
    // and once c has left a, its own rename must log nothing.
    void followsModelChanges()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* a = group(manager, "a");
        QtProperty* b = group(manager, "b");
        QtProperty* c = group(manager, "c");
        browser.addProperty(a);
        a->addSubProperty(b);
        a->insertSubProperty(c, nullptr);
        b->setPropertyName(QStringLiteral("B"));
        a->removeSubProperty(c);
        c->setPropertyName(QStringLiteral("unseen"));
        QCOMPARE(browser.entries, QStringList({"+a after -", "+a/b after -", "+a/c after -", "*a/B", "-a/c"}));
    }

    // One property below two parents has two items. Dropping one of them must not end the watch on
    // the property while the other remains.
    void propertyUnderTwoParents()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* p1 = group(manager, "p1");
        QtProperty* p2 = group(manager, "p2");
        QtProperty* shared = group(manager, "s");
        browser.addProperty(p1);
        browser.addProperty(p2);
        p1->addSubProperty(shared);
        p2->addSubProperty(shared);
        QCOMPARE(browser.items(shared).size(), 2);
        browser.entries.clear();
        p1->removeSubProperty(shared);
        QCOMPARE(browser.entries, QStringList{"-p1/s"});
        browser.entries.clear();
        shared->setPropertyName(QStringLiteral("S"));
        QCOMPARE(browser.entries, QStringList{"*p2/S"}); // still known through p2
    }

    // removeProperty takes away the top-level item only. The item below the parent is separate and
    // stays, as the last check shows by its parent item.
    void topLevelAndChild()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* parent = group(manager, "p");
        QtProperty* child = group(manager, "c");
        parent->addSubProperty(child);
        browser.addProperty(parent);
        browser.addProperty(child);
        QCOMPARE(browser.items(child).size(), 2);
        browser.removeProperty(child);
        QCOMPARE(browser.items(child).size(), 1);
        QCOMPARE(browser.items(child).first()->parent(), browser.topLevelItem(parent));
    }

    void deletionsRemoveItems()
    {
        QtGroupPropertyManager manager;
        QtIntPropertyManager ints;
        RecordingBrowser browser;
        QtProperty* top = group(manager, "t");
        QtProperty* p1 = group(manager, "p1");
        QtProperty* p2 = group(manager, "p2");
        QtProperty* sub = group(ints, "s");
        top->addSubProperty(p1);
        top->addSubProperty(p2);
        p1->addSubProperty(sub);
        p2->addSubProperty(sub);
        browser.addProperty(top);
        browser.entries.clear();
        QStringList order;
        // Connected after the browser has taken in the tree. The lambda asks for the items of sub
        // while it is being destroyed and must find none, so other listeners of this signal see a
        // browser that has already let go of the property.
        connect(&ints, &QtAbstractPropertyManager::propertyDestroyed, this,
                [&](QtProperty*) { order << QStringLiteral("destroyed with %1 items").arg(browser.items(sub).size()); });
        delete sub;
        // The order in which the two parents lose sub is left open, so the log is sorted before it
        // is compared.
        browser.entries.sort();
        QCOMPARE(browser.entries, QStringList({"-t/p1/s", "-t/p2/s"}));
        QCOMPARE(order, QStringList{"destroyed with 0 items"});
        browser.entries.clear();
        delete top;
        // The children of top leave the browser before top does, the later sibling p2 first.
        QCOMPARE(browser.entries, QStringList({"-t/p2", "-t/p1", "-t"}));
        QVERIFY(browser.topLevelItems().isEmpty());
    }

    // Both browsers listen to the same manager and keep their own items, so each must log the same
    // three events.
    void twoBrowsers()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser first;
        RecordingBrowser second;
        QtProperty* a = group(manager, "a");
        first.addProperty(a);
        second.addProperty(a);
        a->addSubProperty(group(manager, "b"));
        a->setPropertyName(QStringLiteral("A"));
        const QStringList expected({"+a after -", "+a/b after -", "*A"});
        QCOMPARE(first.entries, expected);
        QCOMPARE(second.entries, expected);
    }

    void clearLeavesNoConnections()
    {
        CountingGroupManager manager;
        QtIntPropertyManager ints;
        RecordingBrowser browser;
        QtProperty* a = group(manager, "a");
        QtProperty* b = group(manager, "b");
        a->addSubProperty(b);
        a->addSubProperty(group(ints, "i"));
        browser.addProperty(a);
        browser.addProperty(group(manager, "c"));
        // Three group properties on two levels still give only one connection for each of the four
        // signals: a manager is connected once for a browser, not once for each property.
        QCOMPARE(manager.structureReceivers(), 4);
        // Destroys a, b and c but not the int property, which belongs to another manager.
        manager.clear();
        QCOMPARE(manager.structureReceivers(), 0);
        QVERIFY(browser.topLevelItems().isEmpty());
        QVERIFY(browser.properties().isEmpty());
        // The int property lost its parent and is forgotten as well.
        browser.entries.clear();
        // The int property is still alive and its manager still emits, so a connection left behind
        // would show up in the log here.
        ints.properties().values().first()->setPropertyName(QStringLiteral("x"));
        QVERIFY(browser.entries.isEmpty());
    }

    // Setting the item that is already current must not emit again, so two calls leave one
    // announcement.
    void currentItem()
    {
        QtGroupPropertyManager manager;
        RecordingBrowser browser;
        QtBrowserItem* item = browser.addProperty(group(manager, "a"));
        QList<QtBrowserItem*> announced;
        connect(&browser, &QtAbstractPropertyBrowser::currentItemChanged, this,
                [&](QtBrowserItem* current) { announced << current; });
        browser.setCurrentItem(item);
        browser.setCurrentItem(item);
        QCOMPARE(announced, QList<QtBrowserItem*>{item});
        QCOMPARE(browser.currentItem(), item);
    }

    void registryConnectsOnce()
    {
        CountingIntManager manager;
        // Typed as the base class so that it matches the manager type the spin box factory is made
        // for.
        QtIntPropertyManager* intManager = &manager;
        QtSpinBoxFactory factory;
        RecordingBrowser first;
        RecordingBrowser second;
        QtProperty* p = manager.addPropertyToManager(QStringLiteral("p"));
        QVERIFY(!first.editorFor(p));
        first.setFactoryForManager(intManager, &factory);
        first.setFactoryForManager(intManager, &factory);
        second.setFactoryForManager(intManager, &factory);
        // Three bindings, one repeated and one from another browser, share a single connection.
        // With more than one, each value change would reach the factory several times.
        QCOMPARE(manager.valueReceivers(), 1);
        // No parent is passed, so the scoped pointer owns the editor.
        QScopedPointer<QWidget> editor(first.editorFor(p));
        QVERIFY(qobject_cast<QSpinBox*>(editor.data()));
        QCOMPARE(editor->focusPolicy(), Qt::WheelFocus);
        first.unsetFactoryForManager(&manager);
        QCOMPARE(manager.valueReceivers(), 1); // the second browser still uses it
        // The pair lives on for the second browser, but the first one has given it up and gets no
        // editor from it any more.
        QVERIFY(!first.editorFor(p));
        second.unsetFactoryForManager(&manager);
        QCOMPARE(manager.valueReceivers(), 0);
        // With its last user gone, the factory has to drop the manager too, not just the signal
        // connection.
        QVERIFY(factory.propertyManagers().isEmpty());
    }

    // Binding a second factory unbinds the first. No other browser uses the spin box pair, so that
    // factory loses the manager, and the receiver count stays at 1 instead of growing to 2.
    void registryReplacesFactory()
    {
        CountingIntManager manager;
        QtIntPropertyManager* intManager = &manager;
        QtSpinBoxFactory spins;
        QtSliderFactory sliders;
        RecordingBrowser browser;
        QtProperty* p = manager.addPropertyToManager(QStringLiteral("p"));
        browser.setFactoryForManager(intManager, &spins);
        browser.setFactoryForManager(intManager, &sliders);
        QVERIFY(spins.propertyManagers().isEmpty());
        QCOMPARE(manager.valueReceivers(), 1);
        QScopedPointer<QWidget> editor(browser.editorFor(p));
        QVERIFY(qobject_cast<QSlider*>(editor.data()));
    }

    void registryForgetsDestroyedObjects()
    {
        QtIntPropertyManager manager;
        RecordingBrowser browser;
        QtProperty* p = manager.addPropertyToManager(QStringLiteral("p"));
        {
            // Lives only in the inner scope, so it dies while the browser and the manager are
            // still bound to it.
            QtSpinBoxFactory factory;
            browser.setFactoryForManager(&manager, &factory);
        }
        QVERIFY(!browser.editorFor(p)); // no call into the dead factory
        QtSpinBoxFactory factory;
        browser.setFactoryForManager(&manager, &factory);
        QScopedPointer<QWidget> editor(browser.editorFor(p));
        QVERIFY(editor);
    }

    // A browser's destruction drops its pairs: the factory serves the
    // manager until the last browser using the pair is gone, and a browser
    // made at the same address starts without any factory.
    void browserDestructionUnsetsPairs()
    {
        CountingIntManager manager;
        QtIntPropertyManager* intManager = &manager;
        QtSpinBoxFactory factory;
        QtProperty* p = manager.addPropertyToManager(QStringLiteral("p"));
        // Only the first browser sits in a slot, because only its address is used again below.
        Slot<RecordingBrowser> firstSlot;
        auto* second = new RecordingBrowser;
        firstSlot.make()->setFactoryForManager(intManager, &factory);
        second->setFactoryForManager(intManager, &factory);
        firstSlot.destroy();
        // The second browser still holds the pair, so the death of the first must not disconnect
        // the factory.
        QCOMPARE(manager.valueReceivers(), 1);
        QCOMPARE(factory.propertyManagers().size(), 1);
        delete second;
        QCOMPARE(manager.valueReceivers(), 0);
        QVERIFY(factory.propertyManagers().isEmpty());
        // Built in the storage of the dead first browser. An entry still kept under that address
        // would hand the newcomer a factory it never asked for.
        RecordingBrowser* recycled = firstSlot.make();
        QVERIFY(!recycled->editorFor(p));
        firstSlot.destroy();
    }

    // The theme editor makes a new browser, manager and factory each time it
    // opens; here each is rebuilt at the very same address.
    void registrySurvivesRecycledAddresses_data()
    {
        QTest::addColumn<QString>("order");
        // Each letter names one object to destroy, in that order: b for the browser, m for the
        // manager, f for the factory.
        QTest::newRow("browser, manager, factory") << "bmf";
        QTest::newRow("factory, manager, browser") << "fmb";
        QTest::newRow("manager, browser, factory") << "mbf";
    }

    void registrySurvivesRecycledAddresses()
    {
        QFETCH(QString, order);
        Slot<RecordingBrowser> browserSlot;
        Slot<QtIntPropertyManager> managerSlot;
        Slot<QtSpinBoxFactory> factorySlot;
        // One round builds and destroys all three objects; the next ones repeat this at the same
        // addresses, where leftovers of an earlier round would do harm.
        for (int round = 0; round < 3; ++round) {
            RecordingBrowser* browser = browserSlot.make();
            QtIntPropertyManager* manager = managerSlot.make();
            QtSpinBoxFactory* factory = factorySlot.make();
            browser->setFactoryForManager(manager, factory);
            QtProperty* p = manager->addPropertyToManager(QStringLiteral("p"));
            // The value differs in each round, 10, 11 and 12, so an editor tied to data of an
            // earlier round would show the wrong number.
            manager->setValue(p, round + 10);
            browser->addProperty(p);
            // The browser is the parent, so nothing here has to delete the editor.
            auto* editor = qobject_cast<QSpinBox*>(browser->editorFor(p, browser));
            QVERIFY2(editor, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(editor->value(), round + 10);
            // Each order string holds every letter once, so all three slots are empty again before
            // the next round builds into them.
            for (const QChar which : order) {
                if (which == QLatin1Char('b'))
                    browserSlot.destroy();
                else if (which == QLatin1Char('m'))
                    managerSlot.destroy();
                else
                    factorySlot.destroy();
            }
        }
    }
};

// The tests create widgets, so the generated main() needs a QApplication. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_AbstractPropertyBrowser)
#include "tst_abstractpropertybrowser.moc"
