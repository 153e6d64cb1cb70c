// Shows each property sheet of the theme editor in the real property panel
// (build, paint, clear) and times a handle resize of a selected number,
// which rebuilds the sheet at every step.

#include "app/projectdirectory.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/settings.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "editor/selection.h"
#include "editor/widgethandle.h"
#include "widgets/widgetfactory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

// Takes its own copy, so sorting leaves the caller's order alone. Of an even number of values it
// returns the upper middle one: index 100 of 200. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The list must not be empty here either, as the end iterator would be dereferenced.
double largest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

// 220 readings: 8 classes, several devices each, as a large PC reports them.
void fillReadings()
{
    fillSensorClassNames();
    sensorList.clear();
    // 8 and 11 share no factor, so class and device pair up in 88 ways before repeating: every
    // class gets all 11 devices, and each pair has two or three readings.
    for (int i = 0; i < 220; ++i) {
        SensorEntry e;
        e.classCode = 1 + i % 8;
        e.deviceName = QStringLiteral("Device %1").arg(i % 11);
        e.readingName = QStringLiteral("Reading %1").arg(i);
        e.unit = QStringLiteral("u");
        sensorList.append(e);
    }
}

// Milliseconds of one sheet's rounds, a value per round in each list, kept apart so that each
// phase gets its own median.
struct Times
{
    std::vector<double> build, paint, clear;
};

// Delivers the event directly, so the target's handler has finished on return and its work falls
// inside the caller's timing. The local position is worked out from the global one at each call,
// because a handle may have moved since the last. button is the one that caused the event, buttons
// those held after it: a move has none and left, a release left and none.
void send(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before QApplication, which reads the platform name as it is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    projectDirectory = dir.path() + QStringLiteral("/");
    writeLanguage(QStringLiteral("English"));
    fillReadings();

    Canvas canvas(nullptr, false);
    canvas.resize(480, 320);
    PropertyBrowser browser;
    browser.setCanvas(&canvas);
    // This connection is what makes the drag at the end rebuild the sheet: the panel shows its
    // properties again whenever the canvas emits the signal.
    QObject::connect(&canvas, &Canvas::emitSelectedWidget, &browser, &PropertyBrowser::slotShowProperty);
    browser.resize(320, 700);
    browser.show();
    canvas.show();
    // Lets the first show and paint events run now, so that they don't fall into a timed round.
    QCoreApplication::processEvents();

    struct Case
    {
        const char* name;
        QWidget* object;
        const char* property;
        int value;
    };
    auto make = [&canvas](const char* kind) {
        return createWidgetByTypeName(QLatin1String(kind), &canvas, QPoint(20, 20), &canvas, nullptr);
    };
    QWidget* bar = make("ProgressBar");
    QWidget* pictureBar = make("ProgressBar");
    // Set before any sheet is shown, so the two progress bars lead to different sheets.
    pictureBar->setProperty("showType", 1);
    // The make() calls run while this list is built, so all the widgets are on the canvas before
    // the first round.
    const std::vector<Case> cases {
        { "canvas, colour", &canvas, "backgroundType", 0 },
        { "canvas, picture", &canvas, nullptr, 0 },
        { "static text", make("StaticText"), nullptr, 0 },
        { "number", make("Number"), nullptr, 0 },
        { "image", make("Image"), nullptr, 0 },
        { "progress bar, colours", bar, nullptr, 0 },
        { "progress bar, pictures", pictureBar, nullptr, 0 },
        { "date-time", make("DateTime"), nullptr, 0 },
    };

    const int rounds = 200;
    QElapsedTimer timer;

    // Floor: the same round on a plain two-column tree of 12 text rows.
    QTreeWidget plain;
    plain.setColumnCount(2);
    plain.resize(320, 700);
    plain.show();
    QCoreApplication::processEvents();
    std::vector<double> floors;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        // The tree owns the items through the parent given to them, and clear() deletes them, so
        // each round starts from an empty tree without a leak.
        for (int i = 0; i < 12; ++i)
            new QTreeWidgetItem(&plain, { QStringLiteral("Label %1").arg(i), QStringLiteral("value %1").arg(i) });
        // repaint() paints at once; update() would only queue the painting, and it would fall
        // outside the timer.
        plain.repaint();
        plain.clear();
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double floor = median(floors);
    // Hidden so that its painting can't mix with the sheets measured next.
    plain.hide();

    QTextStream out(stdout);
    out << "property panel, " << sensorList.size() << " sensor readings, " << rounds << " rounds, median ms\n";
    out << "floor (plain tree of 12 rows: build, paint, clear): " << floor << " ms\n";
    // A field width holds for everything written after it, so it goes back to 0 before the
    // newline, which would be padded too.
    out << qSetFieldWidth(26) << Qt::left << "sheet" << qSetFieldWidth(9) << Qt::right << "build"
        << "paint" << "clear" << "total" << "/ floor" << qSetFieldWidth(0) << "\n";
    for (const Case& c : cases) {
        // Both canvas rows use the same object, so the background type is switched before their
        // rounds: a row with a property name gets type 0, the one with null gets 1.
        if (c.object == &canvas)
            canvas.setBackgroundType(c.property ? 0 : 1);
        Times t;
        for (int round = 0; round < rounds; ++round) {
            timer.start();
            browser.slotShowProperty(c.object);
            t.build.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            browser.repaint();
            t.paint.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            // Showing null empties the panel, so the next round builds from nothing again.
            browser.slotShowProperty(nullptr);
            t.clear.push_back(timer.nsecsElapsed() / 1e6);
        }
        // A sum of medians, which may come from different rounds, and so not necessarily the
        // median of whole rounds.
        const double total = median(t.build) + median(t.paint) + median(t.clear);
        out << qSetFieldWidth(26) << Qt::left << c.name << qSetFieldWidth(9) << Qt::right << qSetRealNumberPrecision(3)
            << median(t.build) << median(t.paint) << median(t.clear) << total << total / floor << qSetFieldWidth(0)
            << "\n";
    }

    // a selected number resized by its bottom-right handle, 100 steps of one pixel
    QWidget* number = make("Number");
    // Moved off (20, 20), where make() puts every widget, so that it doesn't lie in the pile of
    // the others.
    number->move(100, 100);
    // The selection is set by hand, as no click goes through the canvas. It has to be done before
    // the search below, which accepts only a visible handle.
    canvas.selection->clear();
    canvas.selection->addWidget(number);
    canvas.currentWidget = number;
    browser.slotShowProperty(number);
    WidgetHandle* handle = nullptr;
    for (WidgetHandle* h : canvas.findChildren<WidgetHandle*>()) {
        if (h->isVisible() && h->handleType == WidgetHandle::BottomRight)
            handle = h;
    }
    if (!handle) {
        out << "no handle\n";
        return 1;
    }
    std::vector<double> steps;
    int rebuilds = 0;
    // Connected after the selection was made, so only signals from the drag are counted. It counts
    // emissions of the signal, each of which also reaches the panel.
    QObject::connect(&canvas, &Canvas::emitSelectedWidget, [&rebuilds] { ++rebuilds; });
    // Fixed in global coordinates before the drag. Each move is an offset from this point and not
    // from the last position, so a handle that moves along adds no error.
    const QPoint start = handle->mapToGlobal(QPoint(3, 3));
    send(handle, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 100; ++step) {
        timer.start();
        // Whole-number division makes the pointer go down one pixel in every four steps: steps 1
        // to 3 add 0, step 4 adds 1, step 100 adds 25. The release below uses that same last
        // point.
        send(handle, QEvent::MouseMove, start + QPoint(step, step / 4), Qt::NoButton, Qt::LeftButton);
        // Both are painted at once, so a step's time holds the resize, the rebuilt sheet and the
        // painting of panel and canvas.
        browser.repaint();
        canvas.repaint();
        steps.push_back(timer.nsecsElapsed() / 1e6);
    }
    send(handle, QEvent::MouseButtonRelease, start + QPoint(100, 25), Qt::LeftButton, Qt::NoButton);
    out << "handle resize of a selected number, 100 steps (sheet rebuilt each step): median "
        << qSetRealNumberPrecision(3) << median(steps) << " ms (" << median(steps) / floor << " x floor), slowest "
        << largest(steps) << " ms, " << rebuilds << " rebuilds, final width " << number->width() << "\n";
    return 0;
}
