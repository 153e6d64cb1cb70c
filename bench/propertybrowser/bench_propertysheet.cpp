// Shows and clears a property sheet of 40 rows in a tree browser, as the
// theme editor does on every selection, and prints the time per step.

#include "qtboolpropertymanager.h"
#include "qtcheckboxfactory.h"
#include "qtgrouppropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtlineeditfactory.h"
#include "qtpatheditfactory.h"
#include "qtpathpropertymanager.h"
#include "qtspinboxfactory.h"
#include "qtstringpropertymanager.h"
#include "qttreepropertybrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// The managers own the properties they create, so the rows last until clear() deletes them. Groups
// get no factory, as their rows hold no value to edit.
struct Sheet
{
    QtGroupPropertyManager groups;
    QtIntPropertyManager ints;
    QtStringPropertyManager strings;
    QtBoolPropertyManager bools;
    QtPathPropertyManager paths;
    QtSpinBoxFactory spinFactory;
    QtLineEditFactory lineFactory;
    QtCheckBoxFactory boolFactory;
    QtPathEditFactory pathFactory;

    // 5 groups of 7 values: 40 properties.
    void show(QtTreePropertyBrowser& browser)
    {
        for (int g = 0; g < 5; ++g) {
            QtProperty* group = groups.addPropertyToManager(QStringLiteral("Group %1").arg(g));
            for (int i = 0; i < 2; ++i) {
                QtProperty* number = ints.addPropertyToManager(QStringLiteral("number %1").arg(i));
                ints.setRange(number, 0, 480);
                // Values run from 0 to 41 (10 * 4 + 1), inside the range set above, so none is
                // clamped.
                ints.setValue(number, 10 * g + i);
                group->addSubProperty(number);
                QtProperty* text = strings.addPropertyToManager(QStringLiteral("text %1").arg(i));
                strings.setValue(text, QStringLiteral("value %1").arg(i));
                group->addSubProperty(text);
                QtProperty* flag = bools.addPropertyToManager(QStringLiteral("flag %1").arg(i));
                bools.setValue(flag, i == 1);
                group->addSubProperty(flag);
            }
            QtProperty* path = paths.addPropertyToManager(QStringLiteral("picture"));
            paths.setValue(path, QStringLiteral("./images/background.png"));
            group->addSubProperty(path);
            // The group joins the browser after its children are attached, so this one call
            // creates its eight rows.
            browser.addProperty(group);
        }
    }

    void clear()
    {
        // Deleting a group leaves its subproperties alive, as they belong to their own managers,
        // so every manager needs its clear. With the groups first, a group's rows leave the
        // browser together.
        groups.clear();
        ints.clear();
        strings.clear();
        bools.clear();
        paths.clear();
    }
};

double median(std::vector<double> values)
{
    // The vector is a copy, so the caller's samples keep their order. An even count takes the
    // upper of the two middle samples: 200 rounds give index 100. At least one sample is needed.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform while it is constructed, so the variable must be set before.
    // A value already in the environment wins, which allows a run on a real screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtTreePropertyBrowser browser;
    Sheet sheet;
    browser.setFactoryForManager(&sheet.ints, &sheet.spinFactory);
    browser.setFactoryForManager(&sheet.strings, &sheet.lineFactory);
    browser.setFactoryForManager(&sheet.bools, &sheet.boolFactory);
    browser.setFactoryForManager(&sheet.paths, &sheet.pathFactory);
    browser.resize(320, 700);
    // The window is shown and its first events are handled before any timing, so round one does
    // not pay for them.
    browser.show();
    QCoreApplication::processEvents();

    const int rounds = 200;
    std::vector<double> shows, paints, clears;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        sheet.show(browser);
        shows.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        browser.repaint();
        // Events still pending from the inserts, and from the clear of the round before, are
        // counted under paint.
        QCoreApplication::processEvents();
        paints.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        sheet.clear();
        clears.push_back(timer.nsecsElapsed() / 1e6);
    }

    QTextStream out(stdout);
    out << "sheet of 40 properties, " << rounds << " rounds, median ms\n";
    out << "  show (build and insert rows): " << median(shows) << "\n";
    out << "  first paint:                  " << median(paints) << "\n";
    out << "  clear:                        " << median(clears) << "\n";
    // A sum of three medians, which need not equal the median of whole rounds.
    out << "  show + paint + clear:         " << median(shows) + median(paints) + median(clears) << "\n";
    return 0;
}
