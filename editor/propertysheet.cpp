/*
 * Picks a sheet by the object's widgetType number, then lets the object's own class add its rows
 * to the browser.
 */
#include "propertysheet.h"

#include "canvas.h"

#include "widgets/kvdatetime.h"
#include "widgets/kvimage.h"
#include "widgets/kvnumber.h"
#include "widgets/kvprogressbar.h"
#include "widgets/kvtext.h"

namespace {
// Runs the sheet of T when the object is exactly a T.
template<typename T>
void showAs(PropertyBrowser* browser, QObject* object)
{
    // The exact class match guards the static_cast, since widgetType is just a property value: a 2
    // on something other than a kvText adds no rows. A subclass of T is turned away too.
    if (object->metaObject() == &T::staticMetaObject)
        static_cast<T*>(object)->addProperties(browser, object);
}
} // namespace

void showPropertySheet(PropertyBrowser* browser, QObject* object)
{
    switch (objectPropertyByName(object, QStringLiteral("widgetType")).toInt()) {
    case 1:
        showAs<Canvas>(browser, object);
        break;
    case 2:
        showAs<kvText>(browser, object);
        break;
    case 3:
        showAs<kvProgressBar>(browser, object);
        break;
    case 4:
        showAs<kvImage>(browser, object);
        break;
    case 5:
        showAs<kvNumber>(browser, object);
        break;
    case 6:
        showAs<kvDateTime>(browser, object);
        break;
    default:
        break;
    }
}
