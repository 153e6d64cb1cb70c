/*
 * Sets up one property of each simple type under a common group, for tests to show in a browser
 * and change through the managers. The managers own the properties; the pointers beside them only
 * give tests quick access and are null until build has run. bind tells a browser which factory
 * makes the editors for which manager, and build creates the properties and hands over the group.
 */
#ifndef SHEETFIXTURE_H
#define SHEETFIXTURE_H

#include "qtabstractpropertybrowser.h"
#include "qtcheckboxfactory.h"
#include "qtdoublespinboxfactory.h"
#include "qtgrouppropertymanager.h"
#include "qtlineeditfactory.h"
#include "qtpatheditfactory.h"
#include "qtspinboxfactory.h"
#include "signallog.h"

// A small property sheet of every simple type, bound to one browser:
// group "General" holding x (int), d (double), b (bool), s (string) and
// p (path).
struct SheetFixture
{
    QtGroupPropertyManager groups;
    QtIntPropertyManager ints;
    QtDoublePropertyManager doubles;
    QtBoolPropertyManager bools;
    QtStringPropertyManager strings;
    QtPathPropertyManager paths;
    // Declared after the managers, so the factories are destroyed before the managers they serve.
    QtSpinBoxFactory spinFactory;
    QtDoubleSpinBoxFactory doubleFactory;
    QtCheckBoxFactory boolFactory;
    QtLineEditFactory lineFactory;
    QtPathEditFactory pathFactory;

    QtProperty* general = nullptr;
    QtProperty* x = nullptr;
    QtProperty* d = nullptr;
    QtProperty* b = nullptr;
    QtProperty* s = nullptr;
    QtProperty* p = nullptr;

    // The group manager gets no factory, as a group has no value to edit.
    void bind(QtAbstractPropertyBrowser* browser)
    {
        browser->setFactoryForManager(&ints, &spinFactory);
        browser->setFactoryForManager(&doubles, &doubleFactory);
        browser->setFactoryForManager(&bools, &boolFactory);
        browser->setFactoryForManager(&strings, &lineFactory);
        browser->setFactoryForManager(&paths, &pathFactory);
    }

    void build(QtAbstractPropertyBrowser* browser)
    {
        general = groups.addPropertyToManager(QStringLiteral("General"));
        x = ints.addPropertyToManager(QStringLiteral("x"));
        d = doubles.addPropertyToManager(QStringLiteral("d"));
        b = bools.addPropertyToManager(QStringLiteral("b"));
        s = strings.addPropertyToManager(QStringLiteral("s"));
        p = paths.addPropertyToManager(QStringLiteral("p"));
        for (QtProperty* property : {x, d, b, s, p})
            general->addSubProperty(property);
        // Added last, so the browser receives the group with its five children already in place.
        browser->addProperty(general);
    }

    // Destroys the properties but leaves the pointers as they were; they must not be used again
    // until build has set them anew.
    void clearAll()
    {
        groups.clear();
        ints.clear();
        doubles.clear();
        bools.clear();
        strings.clear();
        paths.clear();
    }
};

#endif // SHEETFIXTURE_H
