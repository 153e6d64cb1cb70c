// Build time of theme images: pictures, animations, texts and glyph sets.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "build/themebuild.h"
#include "widgets/themecipher.h"

namespace {

QTextStream out(stdout);

// The theme under test: pictures are saved straight into its temporary folder, while widgets
// gather in elements until write() wraps them in a fixed, plain-coloured canvas.
struct Theme
{
    QTemporaryDir dir;
    QString folder = dir.path() + "/theme_bench";
    QString file = folder + "/bench.ui";
    QString elements;

    Theme() { QDir().mkpath(folder + "/images"); }

    // save() gets no format and takes it from the suffix in the name, which is how case (a) gets
    // PNG and BMP files from the same pixels.
    void picture(const QString &name, int width, int height, int seed)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        // Alpha runs from 128 to 255 in a fine pattern: x = 5, y = 3 gives 5 ^ 3 = 6, so 134. The
        // colour parts wrap at 256.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgba(x + seed, y * 3, seed * 7, 128 + (x ^ y) % 128));
        image.save(folder + "/images/" + name);
    }

    void widget(int type, const QString &children)
    {
        // Static, so the count runs on through all the themes of the program rather than starting
        // again in each. The remainder below keeps the written id within 0 to 255: the 257th
        // widget gets 0 again.
        static int id = 0;
        elements += QString("<widget objectName=\"w\" parentName=\"background\" type=\"%1\" globalID=\"%2\">"
                            "<geometry><x>0</x><y>0</y><width>64</width><height>64</height></geometry>%3</widget>\n")
                        .arg(type).arg(id++ % 256).arg(children);
    }

    void image(const QString &path) { widget(4, "<imagePath>" + path + "</imagePath><imageDelay>50</imageDelay>"); }

    // Returns only the font element; callers append what else the widget needs, such as hAlign or
    // dateTimeFormat.
    static QString font(const QString &text, const QString &family, int size)
    {
        return QString("<font><text>%1</text><fontName>%2</fontName><fontColor>ff000000</fontColor>"
                       "<fontSize>%3</fontSize><bold>0</bold><italic>0</italic></font>")
            .arg(text, family).arg(size);
    }

    void write()
    {
        QByteArray bytes = ("<ui><widgetParent objectName=\"background\" type=\"1\"><geometry><width>480</width>"
                            "<height>320</height></geometry><backgroundType>0</backgroundType>"
                            "<backgroundColor>ff000000</backgroundColor><backgroundImagePath/></widgetParent>\n"
                            + elements + "</ui>\n").toUtf8();
        writeCipherFile(file, bytes);
    }
};

// Median of several builds, in milliseconds.
void measure(const QString &name, Theme &theme)
{
    // Written once, before the clock starts, so the times cover compileTheme() alone.
    theme.write();
    QVector<double> times;
    // Declared outside the loop because the row shows the last build's result: its size, or
    // "failed" if it was not ok. The time is printed in both cases, so a failed build shows how
    // long failing took.
    ThemeBuildResult result;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        result = compileTheme(theme.file);
        times << timer.nsecsElapsed() / 1e6;
    }
    // Seven runs, so after sorting times[3] is the middle one.
    std::sort(times.begin(), times.end());
    out << QString("| %1 | %2 | %3 |").arg(name, -44).arg(result.ok ? QString::number(result.image.size()) : "failed", 9)
               .arg(times[times.size() / 2], 8, 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    out << "| case | bytes | ms (median of 7) |\n|---|---:|---:|" << Qt::endl;

    // The same pictures once compressed and once not, so the two sets of rows differ by what the
    // file format costs.
    for (const QString suffix : {"png", "bmp"}) {
        for (int count : {1, 4, 8}) {
            Theme theme;
            for (int i = 0; i < count; ++i) {
                theme.picture(QString("full%1.%2").arg(i).arg(suffix), 480, 320, i);
                theme.image(QString("./images/full%1.%2").arg(i).arg(suffix));
            }
            measure(QString("(a) %1 full-screen %2").arg(count).arg(suffix.toUpper()), theme);
        }
    }
    // All the frames lie in the images folder under consecutive numbers, but the theme names only
    // the first, anim0.png.
    for (int frames : {10, 100, 255}) {
        Theme theme;
        for (int i = 0; i < frames; ++i)
            theme.picture(QString("anim%1.png").arg(i), 64, 64, i);
        theme.image("./images/anim0.png");
        measure(QString("(b) animation of %1 frames 64 x 64").arg(frames), theme);
    }
    {
        Theme theme;
        const QStringList families = {"DejaVu Sans", "DejaVu Serif"};
        // Family and size change together: even texts are Sans 12, odd ones Serif 16. With the
        // numbers at 20 and the date-times at 16 in both families, the theme uses five different
        // pairs of family and size, as Serif 16 occurs twice.
        for (int i = 0; i < 40; ++i)
            theme.widget(2, Theme::font(QString("Label %1").arg(i), families[i % 2], 12 + i % 2 * 4));
        for (int i = 0; i < 4; ++i)
            theme.widget(5, Theme::font("0", families[i % 2], 20) + "<hAlign>0</hAlign>");
        for (int i = 0; i < 2; ++i)
            theme.widget(6, Theme::font("", families[i], 16) + "<dateTimeFormat>yyyy-mm-dd hh:nn:ss</dateTimeFormat>");
        measure("(c) 40 texts, 4 numbers, 2 date-times, 2 fonts", theme);
    }
    {
        Theme theme;
        // 20 x 255 = 5100 small files. The number before the underscore keeps the sequences apart,
        // so that t1_0 and t11_0 start different animations.
        for (int a = 0; a < 20; ++a) {
            for (int i = 0; i < 255; ++i)
                theme.picture(QString("t%1_%2.bmp").arg(a).arg(i), 2, 2, i);
            theme.image(QString("./images/t%1_0.bmp").arg(a));
        }
        measure("(d) 20 animations of 255 frames 2 x 2", theme);
    }
    {
        // One sequence with the same frame size and count as each of those in (d), to show what a
        // single animation costs beside twenty.
        Theme theme;
        for (int i = 0; i < 255; ++i)
            theme.picture(QString("t_%1.bmp").arg(i), 2, 2, i);
        theme.image(QString("./images/t_0.bmp"));
        measure("(d') 1 animation of 255 frames 2 x 2", theme);
    }
    {
        // 2044 x 1024 is 2,093,056 pixels, about 13.6 times a full-screen picture of 480 x 320.
        Theme theme;
        theme.picture("max.bmp", 2044, 1024, 1);
        theme.image("./images/max.bmp");
        measure("(e) one picture filling the image to the limit", theme);
    }
    {
        // Two pictures more than the largest PNG theme of case (a). If the build is refused, the
        // row reads "failed" and its time is that of reaching the refusal.
        Theme theme;
        for (int i = 0; i < 10; ++i) {
            theme.picture(QString("full%1.png").arg(i), 480, 320, i);
            theme.image(QString("./images/full%1.png").arg(i));
        }
        measure("(f) 10 full-screen PNG (over the limit, refused)", theme);
    }
    return 0;
}
