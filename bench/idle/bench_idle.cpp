// Runs the monitor with nothing to do (no display) and streaming to the
// simulated display, each beside the floor program that reads the same
// sensor files every 200 ms and a Qt program that only wakes up every
// 200 ms, and prints for all three what /proc tells of every thread: CPU
// time a minute, wake-ups (voluntary context switches) a second, all
// context switches a second and resident memory.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "sensorfixture.h"

namespace {

struct ThreadSample
{
    qint64 cpuNs = 0;
    qint64 voluntary = 0;
    qint64 involuntary = 0;
};

struct Sample
{
    QMap<QString, ThreadSample> threads; // by thread id
    qint64 rssKib = 0;
};

qint64 statusField(const QByteArray &status, const QByteArray &key)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Sample sample(qint64 pid)
{
    Sample s;
    const QString proc = QString("/proc/%1").arg(pid);
    s.rssKib = statusField(readFile(proc + "/status"), "VmRSS");
    for (const QString &task : QDir(proc + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = proc + "/task/" + task;
        ThreadSample &t = s.threads[task];
        t.cpuNs = readFile(dir + "/schedstat").split(' ').first().toLongLong();
        const QByteArray status = readFile(dir + "/status");
        t.voluntary = statusField(status, "voluntary_ctxt_switches");
        t.involuntary = statusField(status, "nonvoluntary_ctxt_switches");
    }
    return s;
}

struct Figures
{
    double cpuPerMinute; // CPU seconds a minute
    double wakeups;      // a second
    double switches;     // a second
    double rssMiB;
    int threads;
};

// What the threads alive at the end did since the first sample (a thread
// that ended meanwhile, such as an idle pool thread, is left out).
Figures figures(const Sample &a, const Sample &b, double seconds)
{
    qint64 cpuNs = 0, voluntary = 0, all = 0;
    for (auto it = b.threads.cbegin(); it != b.threads.cend(); ++it) {
        const ThreadSample before = a.threads.value(it.key());
        cpuNs += it->cpuNs - before.cpuNs;
        voluntary += it->voluntary - before.voluntary;
        all += it->voluntary + it->involuntary - before.voluntary - before.involuntary;
    }
    return {double(cpuNs) / 1e9 * 60 / seconds, double(voluntary) / seconds, double(all) / seconds,
            double(b.rssKib) / 1024, int(b.threads.size())};
}

void printRow(const char *title, const char *program, const Figures &f, double floorCpu)
{
    std::printf("| %-31s | %-8s | %7.4f | %6.3f %% | %5.1f | %5.1f | %5.1f | %2d | %5.2f |\n", title, program,
                f.cpuPerMinute, f.cpuPerMinute / 60 * 100, f.wakeups, f.switches, f.rssMiB, f.threads,
                f.cpuPerMinute / floorCpu);
}

void startIn(QProcess &process, const QString &program, const QString &work, const QByteArray &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", work);
    env.insert("XDG_CONFIG_HOME", work + "/config");
    env.insert("XDG_RUNTIME_DIR", work + "/runtime");
    if (root.isEmpty())
        env.remove("ORVANE_SENSOR_ROOT");
    else
        env.insert("ORVANE_SENSOR_ROOT", root);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work);
    process.setProgram(program);
    process.start();
    process.waitForStarted();
}

void stop(QProcess &process)
{
    process.kill();
    process.waitForFinished();
}

// One case: the monitor and the floor started together, measured together
// after both have settled.
void runCase(const char *title, const char *monitor, const QByteArray &root, int seconds, int settle)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath("config");
    QDir(work.path()).mkpath("runtime");
    QFile::setPermissions(work.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess program, floor, timer;
    startIn(program, monitor, work.path(), root);
    startIn(floor, FLOOR, work.path(), root);
    startIn(timer, QT_TIMER, work.path(), root);
    QThread::sleep(unsigned(settle));
    const Sample p0 = sample(program.processId()), f0 = sample(floor.processId()),
                 t0 = sample(timer.processId());
    QThread::sleep(unsigned(seconds));
    const Sample p1 = sample(program.processId()), f1 = sample(floor.processId()),
                 t1 = sample(timer.processId());
    const bool running = program.state() == QProcess::Running && floor.state() == QProcess::Running
                         && timer.state() == QProcess::Running;
    stop(program);
    stop(floor);
    stop(timer);
    if (!running) {
        std::printf("| %-31s | stopped early |\n", title);
        return;
    }
    const Figures p = figures(p0, p1, seconds), f = figures(f0, f1, seconds),
                  t = figures(t0, t1, seconds);
    printRow(title, "monitor", p, f.cpuPerMinute);
    printRow(title, "floor", f, f.cpuPerMinute);
    printRow(title, "Qt timer", t, f.cpuPerMinute);
    std::printf("|   floor reads: %s\n", floor.readAllStandardOutput().trimmed().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const int settle = argc > 2 ? QByteArray(argv[2]).toInt() : 15;
    std::printf("%d s measured after %d s of settling\n\n", seconds, settle);
    std::printf("| case | program | CPU s/min | of a core | wake-ups/s | switches/s | RSS MiB | threads | x floor |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");

    runCase("this machine, no display", MONITOR, QByteArray(), seconds, settle);
    runCase("this machine, streaming", MONITOR_HIDSIM, QByteArray(), seconds, settle);
    SensorFixture large;
    large.buildLarge(6);
    runCase("large fixture, no display", MONITOR, large.root().toLocal8Bit(), seconds, settle);
    SensorFixture huge;
    huge.buildLarge(24);
    runCase("64 cores 24 chips, no display", MONITOR, huge.root().toLocal8Bit(), seconds, settle);
    runCase("64 cores 24 chips, streaming", MONITOR_HIDSIM, huge.root().toLocal8Bit(), seconds, settle);
    return 0;
}
