#ifndef PROPERTYSHEET_H
#define PROPERTYSHEET_H

class PropertyBrowser;
class QObject;

// Builds the rows of the object's kind (by its "widgetType") into the
// browser; an object whose class does not match its type gets no row.
void showPropertySheet(PropertyBrowser* browser, QObject* object);

#endif // PROPERTYSHEET_H
