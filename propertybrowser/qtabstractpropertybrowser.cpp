/*
 * Keeps a tree of browser items in step with a set of properties and finds the editor factory for
 * a property's manager. Adding a top-level property creates items for its whole subtree and then
 * registers it, which connects the browser to the managers involved; their signals later insert,
 * remove or refresh items. Factories are paired with managers per browser in a registry shared by
 * the process, which createEditor consults. A property can be shown in several places, so the
 * parents recorded for it decide when it is forgotten.
 */
#include "qtabstractpropertybrowser.h"

#include "qtabstractpropertymanager.h"
#include "qtbrowseritem_p.h"
#include "qtproperty.h"

#include <QMap>
#include <QSet>

namespace {

using ManagerToFactory = QMap<QtAbstractPropertyManager*, QtAbstractEditorFactoryBase*>;
using FactoryToViews = QMap<QtAbstractEditorFactoryBase*, QList<QtAbstractPropertyBrowser*>>;

// Which factory serves which manager in which browser, for the whole
// process. A destroyed manager or factory takes its entries with it, so a
// new object at a recycled address never finds a stale pair.
struct FactoryRegistry
{
    // The same pairs as managerToFactoryToViews, keyed by browser. The two maps must change
    // together, or a pair dropped from one lives on in the other.
    QMap<QtAbstractPropertyBrowser*, ManagerToFactory> viewToManagerToFactory;
    QMap<QtAbstractPropertyManager*, FactoryToViews> managerToFactoryToViews;
    // Objects whose destroyed signal is connected already, so that a second watch() adds no second
    // purge.
    QSet<QObject*> watched;

    template <class T>
    void watch(T* object, void (FactoryRegistry::*purge)(T*));
    void purgeManager(QtAbstractPropertyManager* manager);
    void purgeFactory(QtAbstractEditorFactoryBase* factory);
};

Q_GLOBAL_STATIC(FactoryRegistry, factoryRegistry)

template <class T>
void FactoryRegistry::watch(T* object, void (FactoryRegistry::*purge)(T*))
{
    // Converted while the object is whole. When destroyed() fires its derived parts are gone, and
    // both pointers then serve as map keys alone.
    QObject* asObject = object;
    if (watched.contains(asObject))
        return;
    watched.insert(asObject);
    QObject::connect(asObject, &QObject::destroyed, [object, asObject, purge]() {
        // At process exit an object can outlive the registry.
        if (factoryRegistry.isDestroyed())
            return;
        FactoryRegistry* registry = factoryRegistry();
        // Without this a new object at the same address would count as watched and get no
        // connection.
        registry->watched.remove(asObject);
        (registry->*purge)(object);
    });
}

// Finds the browsers through managerToFactoryToViews and drops the manager from their maps. The
// factory is not called; QtAbstractEditorFactory follows the manager's destroyed() itself.
void FactoryRegistry::purgeManager(QtAbstractPropertyManager* manager)
{
    const auto entry = managerToFactoryToViews.constFind(manager);
    if (entry == managerToFactoryToViews.cend())
        return;
    for (const QList<QtAbstractPropertyBrowser*>& views : entry.value()) {
        for (QtAbstractPropertyBrowser* view : views) {
            auto inner = viewToManagerToFactory.find(view);
            if (inner == viewToManagerToFactory.end())
                continue;
            inner.value().remove(manager);
            if (inner.value().isEmpty())
                viewToManagerToFactory.erase(inner);
        }
    }
    // Comes last because entry points into this map during the loops.
    managerToFactoryToViews.remove(manager);
}

void FactoryRegistry::purgeFactory(QtAbstractEditorFactoryBase* factory)
{
    for (auto entry = managerToFactoryToViews.begin(); entry != managerToFactoryToViews.end();) {
        const QList<QtAbstractPropertyBrowser*> views = entry.value().take(factory);
        for (QtAbstractPropertyBrowser* view : views) {
            auto inner = viewToManagerToFactory.find(view);
            // A browser that pairs the manager with another factory keeps that pair.
            if (inner == viewToManagerToFactory.end() || inner.value().value(entry.key()) != factory)
                continue;
            inner.value().remove(entry.key());
            if (inner.value().isEmpty())
                viewToManagerToFactory.erase(inner);
        }
        if (entry.value().isEmpty())
            entry = managerToFactoryToViews.erase(entry);
        else
            ++entry;
    }
}

} // namespace

// The item tree and its indexes for one browser. Parents are recorded per property and items per
// place: if A stands at the top and also under B, a child C of A has the one parent A in
// propertyParents but two items in propertyItems.
class QtAbstractPropertyBrowserPrivate
{
public:
    explicit QtAbstractPropertyBrowserPrivate(QtAbstractPropertyBrowser* owner) : q_ptr(owner) {}

    QtAbstractPropertyBrowser* q_ptr;
    QList<QtProperty*> topLevelProperties;
    // A manager with an entry here is connected to the browser; its first property connects it and
    // the last one to go disconnects it.
    QMap<QtAbstractPropertyManager*, QList<QtProperty*>> managerProperties;
    // A null parent stands for the top level.
    QMap<QtProperty*, QList<QtProperty*>> propertyParents;
    QMap<QtProperty*, QtBrowserItem*> topLevelItemByProperty;
    QList<QtBrowserItem*> topLevelItems;
    QMap<QtProperty*, QList<QtBrowserItem*>> propertyItems;
    QtBrowserItem* currentItem = nullptr;

    void createItemsFor(QtProperty* property, QtProperty* parentProperty, QtProperty* afterProperty);
    QtBrowserItem* createItem(QtProperty* property, QtBrowserItem* parentItem, QtBrowserItem* afterItem);
    void registerSubTree(QtProperty* property, QtProperty* parentProperty);
    void unregisterSubTree(QtProperty* property, QtProperty* parentProperty);
    void removeItemsFor(QtProperty* property, QtProperty* parentProperty);
    void removeItem(QtBrowserItem* item);
    void connectManager(QtAbstractPropertyManager* manager, bool connectIt);
    static void deleteItemTree(QtBrowserItem* item);
};

namespace {
// Does the item stand under the given parent property (null: at the top)?
bool itemUnder(const QtBrowserItem* item, const QtProperty* parentProperty)
{
    QtBrowserItem* parentItem = item->parent();
    if (parentProperty)
        return parentItem && parentItem->property() == parentProperty;
    return !parentItem;
}
} // namespace

// Adds one item for the property at each place where the parent, or the predecessor under that
// parent, is shown.
void QtAbstractPropertyBrowserPrivate::createItemsFor(QtProperty* property, QtProperty* parentProperty,
                                                      QtProperty* afterProperty)
{
    // Gathered before an item is made, since createItem changes propertyItems.
    QMap<QtBrowserItem*, QtBrowserItem*> pairs; // parent item -> after item
    if (afterProperty) {
        const auto afterItems = propertyItems.constFind(afterProperty);
        if (afterItems == propertyItems.cend())
            return;
        for (QtBrowserItem* item : afterItems.value()) {
            if (itemUnder(item, parentProperty))
                pairs[item->parent()] = item;
        }
    } else if (parentProperty) {
        const auto parentItems = propertyItems.constFind(parentProperty);
        if (parentItems == propertyItems.cend())
            return;
        for (QtBrowserItem* item : parentItems.value())
            pairs[item] = nullptr;
    } else {
        // The null key means the top level and the null value the first position.
        pairs[nullptr] = nullptr;
    }
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        createItem(property, it.key(), it.value());
}

QtBrowserItem* QtAbstractPropertyBrowserPrivate::createItem(QtProperty* property, QtBrowserItem* parentItem,
                                                           QtBrowserItem* afterItem)
{
    auto* item = new QtBrowserItem(q_ptr, property, parentItem);
    if (parentItem) {
        QList<QtBrowserItem*>& children = parentItem->d_ptr->children;
        // indexOf gives -1 for a null or unknown afterItem, so the item goes to -1 + 1 = 0, the
        // front; after an item at index 2 it goes to 3.
        if (!children.contains(item))
            children.insert(children.indexOf(afterItem) + 1, item);
    } else {
        topLevelItemByProperty[property] = item;
        topLevelItems.insert(topLevelItems.indexOf(afterItem) + 1, item);
    }
    propertyItems[property].append(item);
    // Called once the item is in the indexes and before its children exist, so a view can build
    // the parent row first.
    q_ptr->itemInserted(item, afterItem);

    QtBrowserItem* after = nullptr;
    const QList<QtProperty*> subProperties = property->subProperties();
    for (QtProperty* sub : subProperties)
        after = createItem(sub, item, after);
    return item;
}

void QtAbstractPropertyBrowserPrivate::connectManager(QtAbstractPropertyManager* manager, bool connectIt)
{
    // Both branches must name the same four signals, or a connection would survive the disconnect.
    if (connectIt) {
        QObject::connect(manager, SIGNAL(propertyInserted(QtProperty*,QtProperty*,QtProperty*)), q_ptr,
                         SLOT(slotPropertyInserted(QtProperty*,QtProperty*,QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyRemoved(QtProperty*,QtProperty*)), q_ptr,
                         SLOT(slotPropertyRemoved(QtProperty*,QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyDestroyed(QtProperty*)), q_ptr,
                         SLOT(slotPropertyDestroyed(QtProperty*)));
        QObject::connect(manager, SIGNAL(propertyChanged(QtProperty*)), q_ptr,
                         SLOT(slotPropertyDataChanged(QtProperty*)));
    } else {
        QObject::disconnect(manager, SIGNAL(propertyInserted(QtProperty*,QtProperty*,QtProperty*)), q_ptr,
                            SLOT(slotPropertyInserted(QtProperty*,QtProperty*,QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyRemoved(QtProperty*,QtProperty*)), q_ptr,
                            SLOT(slotPropertyRemoved(QtProperty*,QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyDestroyed(QtProperty*)), q_ptr,
                            SLOT(slotPropertyDestroyed(QtProperty*)));
        QObject::disconnect(manager, SIGNAL(propertyChanged(QtProperty*)), q_ptr,
                            SLOT(slotPropertyDataChanged(QtProperty*)));
    }
}

void QtAbstractPropertyBrowserPrivate::registerSubTree(QtProperty* property, QtProperty* parentProperty)
{
    auto parents = propertyParents.find(property);
    if (parents != propertyParents.end()) {
        // Already registered along with its subtree, so one more parent is enough.
        parents.value().append(parentProperty);
        return;
    }
    QtAbstractPropertyManager* manager = property->propertyManager();
    QList<QtProperty*>& managed = managerProperties[manager];
    // Tested before the append: an empty list means this is the manager's first property here. A
    // second connection would run the slots twice.
    if (managed.isEmpty())
        connectManager(manager, true);
    managed.append(property);
    propertyParents[property].append(parentProperty);

    const QList<QtProperty*> subProperties = property->subProperties();
    for (QtProperty* sub : subProperties)
        registerSubTree(sub, property);
}

// Takes away one parent and forgets the property once none is left. The property is read for its
// manager and subproperties, so it must still be alive.
void QtAbstractPropertyBrowserPrivate::unregisterSubTree(QtProperty* property, QtProperty* parentProperty)
{
    auto parents = propertyParents.find(property);
    if (parents == propertyParents.end())
        return;
    parents.value().removeAll(parentProperty);
    // Still shown under another parent, so its subtree stays registered too.
    if (!parents.value().isEmpty())
        return;
    propertyParents.erase(parents);

    QtAbstractPropertyManager* manager = property->propertyManager();
    auto managed = managerProperties.find(manager);
    if (managed != managerProperties.end()) {
        managed.value().removeAll(property);
        if (managed.value().isEmpty()) {
            connectManager(manager, false);
            managerProperties.erase(managed);
        }
    }

    const QList<QtProperty*> subProperties = property->subProperties();
    for (QtProperty* sub : subProperties)
        unregisterSubTree(sub, property);
}

void QtAbstractPropertyBrowserPrivate::removeItemsFor(QtProperty* property, QtProperty* parentProperty)
{
    const auto items = propertyItems.constFind(property);
    if (items == propertyItems.cend())
        return;
    // Collected first, because removeItem edits the list being read and may erase its entry.
    QList<QtBrowserItem*> matching;
    for (QtBrowserItem* item : items.value()) {
        if (itemUnder(item, parentProperty))
            matching.append(item);
    }
    for (QtBrowserItem* item : qAsConst(matching))
        removeItem(item);
}

void QtAbstractPropertyBrowserPrivate::removeItem(QtBrowserItem* item)
{
    // A copy, as the children take themselves out of the original list. They go last to first,
    // before their parent.
    const QList<QtBrowserItem*> children = item->d_ptr->children;
    for (int i = children.size() - 1; i >= 0; --i)
        removeItem(children.at(i));

    // The item is still complete and indexed here, with its children gone.
    q_ptr->itemRemoved(item);

    QtProperty* property = item->property();
    if (QtBrowserItem* parentItem = item->parent()) {
        parentItem->d_ptr->children.removeAll(item);
    } else {
        topLevelItemByProperty.remove(property);
        topLevelItems.removeAll(item);
    }
    auto items = propertyItems.find(property);
    if (items != propertyItems.end()) {
        items.value().removeAll(item);
        // An absent entry means not shown, so empty lists are not kept.
        if (items.value().isEmpty())
            propertyItems.erase(items);
    }
    delete item;
}

// Frees items for the destructor without calling itemRemoved or updating the indexes, which are
// deleted right after.
void QtAbstractPropertyBrowserPrivate::deleteItemTree(QtBrowserItem* item)
{
    for (QtBrowserItem* child : qAsConst(item->d_ptr->children))
        deleteItemTree(child);
    delete item;
}

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget* parent)
    : QWidget(parent), d_ptr(new QtAbstractPropertyBrowserPrivate(this))
{
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    // Managers may outlive us or die among our children: stop listening now.
    const QList<QtAbstractPropertyManager*> managers = d_ptr->managerProperties.keys();
    for (QtAbstractPropertyManager* manager : managers)
        d_ptr->connectManager(manager, false);

    // Drop this browser's factory pairs, so that a later browser at the same
    // address starts with none.
    if (!factoryRegistry.isDestroyed()) {
        // A copy of the keys, since unsetFactoryForManager changes the map they come from.
        const QList<QtAbstractPropertyManager*> registered =
            factoryRegistry->viewToManagerToFactory.value(this).keys();
        for (QtAbstractPropertyManager* manager : registered)
            unsetFactoryForManager(manager);
    }

    for (QtBrowserItem* item : qAsConst(d_ptr->topLevelItems))
        QtAbstractPropertyBrowserPrivate::deleteItemTree(item);
    delete d_ptr;
}

QList<QtProperty*> QtAbstractPropertyBrowser::properties() const
{
    return d_ptr->topLevelProperties;
}

QList<QtBrowserItem*> QtAbstractPropertyBrowser::items(QtProperty* property) const
{
    return d_ptr->propertyItems.value(property);
}

QtBrowserItem* QtAbstractPropertyBrowser::topLevelItem(QtProperty* property) const
{
    return d_ptr->topLevelItemByProperty.value(property);
}

QList<QtBrowserItem*> QtAbstractPropertyBrowser::topLevelItems() const
{
    return d_ptr->topLevelItems;
}

void QtAbstractPropertyBrowser::clear()
{
    // A copy, because removeProperty shortens the original.
    const QList<QtProperty*> properties = d_ptr->topLevelProperties;
    for (int i = properties.size() - 1; i >= 0; --i)
        removeProperty(properties.at(i));
}

QtBrowserItem* QtAbstractPropertyBrowser::addProperty(QtProperty* property)
{
    QtProperty* after = d_ptr->topLevelProperties.isEmpty() ? nullptr : d_ptr->topLevelProperties.last();
    return insertProperty(property, after);
}

QtBrowserItem* QtAbstractPropertyBrowser::insertProperty(QtProperty* property, QtProperty* afterProperty)
{
    // A property already at the top level is refused; one shown below a parent may still be added.
    if (!property || d_ptr->topLevelProperties.contains(property))
        return nullptr;
    // Anything but one of our top-level properties places it first.
    const int position = afterProperty ? d_ptr->topLevelProperties.indexOf(afterProperty) + 1 : 0;
    // With top-level properties A, B, C, inserting after B gives 1 + 1 = 2, before C. An unknown
    // one gives -1 + 1 = 0, and createItemsFor must then not look it up.
    if (position == 0)
        afterProperty = nullptr;
    d_ptr->createItemsFor(property, nullptr, afterProperty);
    d_ptr->registerSubTree(property, nullptr);
    d_ptr->topLevelProperties.insert(position, property);
    return topLevelItem(property);
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty* property)
{
    const int index = d_ptr->topLevelProperties.indexOf(property);
    if (!property || index < 0)
        return;
    // Out of the list first, so itemRemoved already finds properties() without it.
    d_ptr->topLevelProperties.removeAt(index);
    d_ptr->unregisterSubTree(property, nullptr);
    d_ptr->removeItemsFor(property, nullptr);
}

QtBrowserItem* QtAbstractPropertyBrowser::currentItem() const
{
    return d_ptr->currentItem;
}

void QtAbstractPropertyBrowser::setCurrentItem(QtBrowserItem* item)
{
    if (item == d_ptr->currentItem)
        return;
    d_ptr->currentItem = item;
    emit currentItemChanged(item);
}

QWidget* QtAbstractPropertyBrowser::createEditor(QtProperty* property, QWidget* parent)
{
    if (factoryRegistry.isDestroyed())
        return nullptr;
    // value() returns a default for an absent browser or manager, so a miss yields null and adds
    // no entry.
    QtAbstractEditorFactoryBase* factory =
        factoryRegistry->viewToManagerToFactory.value(this).value(property->propertyManager());
    if (!factory)
        return nullptr;
    QWidget* editor = factory->createEditor(property, parent);
    if (editor)
        editor->setFocusPolicy(Qt::WheelFocus);
    return editor;
}

// Pairs the manager with the factory for this browser. True tells the caller that no browser used
// the pair before, so factory and manager still have to be connected.
bool QtAbstractPropertyBrowser::addFactory(QtAbstractPropertyManager* manager, QtAbstractEditorFactoryBase* factory)
{
    if (factoryRegistry.isDestroyed())
        return false;
    FactoryRegistry* registry = factoryRegistry();
    bool connectNeeded = true;
    const auto managerEntry = registry->managerToFactoryToViews.constFind(manager);
    if (managerEntry != registry->managerToFactoryToViews.cend()) {
        const auto factoryEntry = managerEntry.value().constFind(factory);
        if (factoryEntry != managerEntry.value().cend()) {
            if (factoryEntry.value().contains(this))
                return false;
            // Another browser uses the pair, so the two count as connected.
            connectNeeded = false;
        }
    }
    // One factory per manager in a browser: the old pair goes first. This may erase the entry
    // managerEntry points to, so that iterator is not used again.
    if (registry->viewToManagerToFactory.value(this).contains(manager))
        unsetFactoryForManager(manager);

    registry->managerToFactoryToViews[manager][factory].append(this);
    registry->viewToManagerToFactory[this][manager] = factory;
    registry->watch(manager, &FactoryRegistry::purgeManager);
    registry->watch(factory, &FactoryRegistry::purgeFactory);
    return connectNeeded;
}

// Drops this browser's pair for the manager and, if no other browser shares it, has the factory
// let go of the manager.
void QtAbstractPropertyBrowser::unsetFactoryForManager(QtAbstractPropertyManager* manager)
{
    if (factoryRegistry.isDestroyed())
        return;
    FactoryRegistry* registry = factoryRegistry();
    auto viewEntry = registry->viewToManagerToFactory.find(this);
    if (viewEntry == registry->viewToManagerToFactory.end() || !viewEntry.value().contains(manager))
        return;
    QtAbstractEditorFactoryBase* oldFactory = viewEntry.value().take(manager);
    if (viewEntry.value().isEmpty())
        registry->viewToManagerToFactory.erase(viewEntry);

    auto managerEntry = registry->managerToFactoryToViews.find(manager);
    if (managerEntry == registry->managerToFactoryToViews.end())
        return;
    auto factoryEntry = managerEntry.value().find(oldFactory);
    if (factoryEntry != managerEntry.value().end()) {
        factoryEntry.value().removeAll(this);
        // Other browsers share the pair, so the factory stays connected.
        if (!factoryEntry.value().isEmpty())
            return;
        managerEntry.value().erase(factoryEntry);
    }
    const bool managerDone = managerEntry.value().isEmpty();
    if (managerDone)
        registry->managerToFactoryToViews.erase(managerEntry);
    // Called with both maps settled. The factory may act on the manager, which must still be
    // alive.
    oldFactory->breakConnection(manager);
}

void QtAbstractPropertyBrowser::slotPropertyInserted(QtProperty* property, QtProperty* parentProperty,
                                                     QtProperty* afterProperty)
{
    // A manager also reports on properties that this browser does not show.
    if (!d_ptr->propertyParents.contains(parentProperty))
        return;
    d_ptr->createItemsFor(property, parentProperty, afterProperty);
    d_ptr->registerSubTree(property, parentProperty);
}

void QtAbstractPropertyBrowser::slotPropertyRemoved(QtProperty* property, QtProperty* parentProperty)
{
    if (!d_ptr->propertyParents.contains(property))
        return;
    d_ptr->unregisterSubTree(property, parentProperty);
    d_ptr->removeItemsFor(property, parentProperty);
}

void QtAbstractPropertyBrowser::slotPropertyDestroyed(QtProperty* property)
{
    // Top-level places are taken down here; places under a parent are left to slotPropertyRemoved.
    if (d_ptr->topLevelProperties.contains(property))
        removeProperty(property);
}

void QtAbstractPropertyBrowser::slotPropertyDataChanged(QtProperty* property)
{
    const auto items = d_ptr->propertyItems.constFind(property);
    if (!d_ptr->propertyParents.contains(property) || items == d_ptr->propertyItems.cend())
        return;
    // A copy, so the list being walked stays the same if itemChanged leads to changes in
    // propertyItems.
    const QList<QtBrowserItem*> list = items.value();
    for (QtBrowserItem* item : list)
        itemChanged(item);
}
