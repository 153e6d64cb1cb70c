/*
 * Maps each selected widget to a WidgetSelection taken from a pool. Deselecting through detachAll
 * keeps the pooled objects for the next addWidget, while clear deletes them as well.
 */
#include "selection.h"

#include "widgetselection.h"

#include <QWidget>

Selection::Selection(QWidget* canvas)
    : canvas(canvas)
{
}

Selection::~Selection()
{
    clear();
}

WidgetSelection* Selection::addWidget(QWidget* w)
{
    if (WidgetSelection* s = hash.value(w)) {
        s->showHandles();
        return s;
    }
    WidgetSelection* s = nullptr;
    // A pooled entry without a widget is idle and is reused before a new one is made.
    for (WidgetSelection* candidate : qAsConst(pool)) {
        if (!candidate->widget) {
            s = candidate;
            break;
        }
    }
    if (!s) {
        s = new WidgetSelection(canvas);
        connect(s, &WidgetSelection::sizeChanged, this, &Selection::sizeChanged);
        pool.append(s);
    }
    hash.insert(w, s);
    connect(w, &QObject::destroyed, this, &Selection::forgetWidget, Qt::UniqueConnection);
    s->setWidget(w);
    return s;
}

// A selected widget that goes away drops out of the selection.
void Selection::forgetWidget(QObject* w)
{
    // QObject's destructor emits destroyed when the QWidget part is already gone, so the pointer
    // may serve as a key but must not be dereferenced.
    QWidget* key = static_cast<QWidget*>(w);
    if (WidgetSelection* s = hash.take(key))
        s->setWidget(nullptr);
}

void Selection::clear()
{
    // Widgets are detached first, so the hash never points at deleted entries.
    if (!hash.isEmpty())
        detachAll();
    qDeleteAll(pool);
    pool.clear();
}

void Selection::detachAll()
{
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        disconnect(it.key(), &QObject::destroyed, this, &Selection::forgetWidget);
        it.value()->setWidget(nullptr);
    }
    hash.clear();
}

QList<QWidget*> Selection::selectedWidgets() const
{
    return hash.keys();
}
