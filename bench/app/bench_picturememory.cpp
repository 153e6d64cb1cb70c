// CPU time and peak memory of opening themes with large pictures in the
// monitor's preview and in the editor. Each case runs in a process of its
// own (this program started again), so that its peak is its own.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <sys/resource.h>

#include "app/themepreview.h"
#include "build/themefixture.h"
#include "editor/designer.h"

namespace {

QTextStream out(stdout);

// A case that has not ended after this long is stopped and shown as such.
const int caseLimitMs = 120000;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident memory in MiB (VmHWM).
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// A theme of count image widgets, or of picture-style progress bars, whose
// widget i shows picture(i).
bool writeTheme(const ThemeFixture &theme, int count, bool bars, const std::function<QString(int)> &picture)
{
    QString elements = canvasXml(0, "ff203040");
    for (int i = 0; i < count; ++i) {
        if (bars)
            elements += progressXml(i, 1, picture(i), picture(i));
        else
            elements += imageXml(i, picture(i), 0, geometryXml((i % 40) * 48, (i / 40) * 48, 40, 40));
    }
    return theme.writeTheme(elements);
}

// One case in this process: prints CPU seconds and peak MiB. The mode
// "decode" is the floor: one decode of the picture file alone.
int runCase(const QString &mode, const QString &file)
{
    const double start = cpuSeconds();
    if (mode == QLatin1String("decode")) {
        QImage(file).size();
    } else if (mode == QLatin1String("preview")) {
        themePreviewPicture(file).scaled(QSize(480, 480), Qt::KeepAspectRatio, Qt::FastTransformation);
    } else {
        Designer designer;
        designer.slotOpenFile(file);
        designer.grab();
    }
    out << QString::number(cpuSeconds() - start, 'f', 2) << ' ' << QString::number(peakMiB(), 'f', 0) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--case"))
        return runCase(args.at(2), args.at(3));

    QTemporaryDir dir;
    QImage picture(4096, 4096, QImage::Format_RGB32);
    picture.fill(qRgb(0x20, 0x60, 0xa0));
    const QString encoded = dir.filePath("picture.png");
    picture.save(encoded, "PNG");

    // an icon whose 16 x 16 entry holds that PNG
    QFile png(encoded);
    QFile icon(dir.filePath("picture.ico"));
    if (png.open(QIODevice::ReadOnly) && icon.open(QIODevice::WriteOnly))
        icon.write(iconHolding(png.readAll(), 16, 16));
    icon.close();

    // GIFs whose header gives less than reading them costs: a 4096 x 4096
    // screen whose one frame is a pixel, and a million frames of a pixel
    QFile screen(dir.filePath("screen.gif"));
    if (screen.open(QIODevice::WriteOnly))
        screen.write(gifOfPixels(QSize(4096, 4096)));
    screen.close();
    QFile frames(dir.filePath("frames.gif"));
    if (frames.open(QIODevice::WriteOnly))
        frames.write(gifOfPixels(QSize(1, 1), 1000000));
    frames.close();

    struct Case
    {
        QString name;
        int count;
        bool bars;
        bool distinct;
        QString file;
    };
    const QList<Case> cases{
        {"10 image widgets, one shared 4096 x 4096 PNG", 10, false, false, encoded},
        {"10 image widgets, 10 distinct copies", 10, false, true, encoded},
        {"10 progress bars, picture style", 10, true, false, encoded},
        {"1000 progress bars, picture style", 1000, true, false, encoded},
        {"100 image widgets, 100 copies of an icon whose 16 x 16 entry is that PNG", 100, false, true,
         icon.fileName()},
        {"20 image widgets, 20 copies of a GIF of a 4096 x 4096 screen whose frame is a pixel", 20, false, true,
         screen.fileName()},
        {"20 image widgets, 20 copies of a GIF of 1,000,000 frames of a pixel (15 MB)", 20, false, true,
         frames.fileName()},
    };
    out << "| case | preview CPU s | preview peak MiB | editor CPU s | editor peak MiB |" << Qt::endl;
    out << "|---|---:|---:|---:|---:|" << Qt::endl;
    const auto runChild = [](const QString &mode, const QString &file) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--case", mode, file});
        QStringList figures;
        if (child.waitForFinished(caseLimitMs) && child.exitStatus() == QProcess::NormalExit)
            figures = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
        else
            child.kill();
        child.waitForFinished();
        return figures.size() == 2 ? " " + figures.at(0) + " | " + figures.at(1) + " |"
                                   : QString(" > %1 (stopped) | - |").arg(caseLimitMs / 1000);
    };
    out << "| floor: one decode of the picture alone |" << runChild("decode", encoded) << " | |" << Qt::endl;
    for (const Case &c : cases) {
        const ThemeFixture theme;
        for (int i = 0; i < (c.distinct ? c.count : 1); ++i)
            QFile::copy(c.file, theme.folder + QString("/images/p%1.png").arg(i));
        QString row = "| " + c.name + " |";
        if (!writeTheme(theme, c.count, c.bars,
                        [&c](int i) { return QString("./images/p%1.png").arg(c.distinct ? i : 0); })) {
            out << row << " theme not written | | | |" << Qt::endl;
            continue;
        }
        for (const QString &mode : {QStringLiteral("preview"), QStringLiteral("editor")})
            row += runChild(mode, theme.themePath);
        out << row << Qt::endl;
    }
    return 0;
}
