// Times one polling pass: device count, library refresh, the reads of the
// registered readings and the value update of sensorList, as the monitor
// makes it every 200 ms, against the library's refresh alone.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/sensors/sensoracquisition.h"
#include "sensorfixture.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void run(const char *title, const QByteArray &root, int passes)
{
    if (root.isEmpty())
        qunsetenv("ORVANE_SENSOR_ROOT");
    else
        qputenv("ORVANE_SENSOR_ROOT", root);
    sensorList.clear();
    SensorAcquisition acquisition(nullptr);
    if (!acquisition.loadSensorLibrary(SENSORLIB)) {
        std::printf("%s: the sensor library did not load\n", title);
        return;
    }
    SensorLibrary *library = acquisition.sensorLibrary();
    const int devices = library->deviceCount();

    for (int i = 0; i < 10; ++i)
        acquisition.refreshSensorValues();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < passes; ++i)
        acquisition.refreshSensorValues();
    const double pass = double(timer.nsecsElapsed()) / 1000.0 / passes;

    timer.restart();
    for (int i = 0; i < passes; ++i)
        library->refresh();
    const double refresh = double(timer.nsecsElapsed()) / 1000.0 / passes;
    library->shutdown();

    std::printf("%-22s %3d devices %4d entries  pass %7.1f us  library refresh %7.1f us  "
                "ratio %.2f  %.3f %% of one core at 5 passes/s\n",
                title, devices, int(sensorList.size()), pass, refresh, pass / refresh,
                pass * 5 / 1e6 * 100);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    fillSensorClassNames();
    const int passes = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    run("this machine", QByteArray(), passes);
    // 64 cores; the default 6 board chips are the large fixture
    for (int chips : {6, 0, 10, 24}) {
        SensorFixture large;
        if (!large.isValid())
            return 1;
        large.buildLarge(chips);
        const QByteArray title = "64 cores, " + QByteArray::number(chips) + " board chips";
        run(title.constData(), large.root().toLocal8Bit(), passes);
    }
    return 0;
}
