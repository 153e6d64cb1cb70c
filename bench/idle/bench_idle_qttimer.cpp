// What a Qt program pays to wake up every 200 ms and do nothing: an
// application with one timer and no work, on the same platform plugin as
// the monitor.

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(200);
    return app.exec();
}
