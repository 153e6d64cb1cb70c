// Time of one theme preview as the main window makes it: read the theme,
// load the canvas and its widgets off screen, grab, scale into the label.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "app/themepreview.h"
#include "widgets/themecipher.h"

namespace {

QTextStream out(stdout);

const QSize labelSize(480, 480);

// A theme on disk in a temporary directory of its own. canvas and elements gather markup in
// memory, and nothing reaches the theme file until write(). The directory goes when the object
// does, so a Theme has to outlive the measurements made on it.
struct Theme
{
    // Members are initialised in the order they are declared: folder needs dir, and file needs
    // folder, so these three lines can't be reordered.
    QTemporaryDir dir;
    QString folder = dir.path() + "/theme_bench";
    QString file = folder + "/bench.ui";
    QString canvas;
    QString elements;
    int id = 0;

    // Making the images folder makes the theme folder above it as well, so picture() and write()
    // both find their target there.
    Theme() { QDir().mkpath(folder + "/images"); }

    // Saves a picture in the theme's images folder and returns its path relative to the theme
    // folder, the form the markup uses. The seed shifts red and blue, so pictures with different
    // seeds differ in content.
    QString picture(const QString &name, int seed)
    {
        QImage image(480, 320, QImage::Format_RGB32);
        // qRgb keeps the low 8 bits of each part, so the gradients wrap round: with seed 1, x =
        // 300 gives red 301 - 256 = 45.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x + seed, y * 3, seed * 7));
        image.save(folder + "/images/" + name, "BMP");
        return "./images/" + name;
    }

    // One id fills the name, globalID and sameTypeID, and counts from 0 in each Theme. The
    // children go in last, so a percent sign inside them can't be taken for one of the numbered
    // places.
    void widget(int type, int x, int y, int w, int h, const QString &children)
    {
        elements += QString("<widget objectName=\"w %2\" parentName=\"background\" type=\"%1\" globalID=\"%2\" "
                            "sameTypeID=\"%2\"><geometry><x>%3</x><y>%4</y><width>%5</width><height>%6</height>"
                            "</geometry>%7</widget>\n")
                        .arg(type).arg(id++).arg(x).arg(y).arg(w).arg(h).arg(children);
    }

    static QString font(const QString &text)
    {
        return QString("<font><text>%1</text><fontName>DejaVu Sans</fontName><fontColor>ffffffff</fontColor>"
                       "<fontSize>14</fontSize><bold>0</bold><italic>0</italic></font>")
            .arg(text);
    }

    // Has to run after the last widget() call, since it writes the markup gathered so far. The
    // canvas element comes before the widgets.
    void write()
    {
        QByteArray bytes = ("<ui>" + canvas + elements + "</ui>\n").toUtf8();
        writeCipherFile(file, bytes);
    }
};

QString canvasElement(int type, const QString &path)
{
    return QString("<widgetParent objectName=\"background\" type=\"1\"><geometry><width>480</width>"
                   "<height>320</height></geometry><backgroundType>%1</backgroundType>"
                   "<backgroundColor>ff203040</backgroundColor><backgroundImagePath>%2</backgroundImagePath>"
                   "</widgetParent>\n")
        .arg(type)
        .arg(path);
}

// Times 21 runs in milliseconds. The count is odd, so times[10] is the true middle with ten runs
// on either side, and a slow first run hardly moves it.
double median(const std::function<void()> &step)
{
    QVector<double> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The preview and, as its floor, one decode of a full-screen picture.
void measure(const QString &name, Theme &theme)
{
    theme.write();
    // Each theme measured here needs an images/bg.bmp, even if its canvas shows no picture.
    // Without the file the decode would fail at once and the ratio would mean nothing.
    const QString floorPicture = theme.folder + "/images/bg.bmp";
    const double floor = median([&] { QImage(floorPicture).size(); });
    const double preview = median([&] {
        themePreviewPicture(theme.file).scaled(labelSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    });
    out << QString("| %1 | %2 | %3 | %4 |")
               .arg(name, -40)
               .arg(preview, 8, 'f', 2)
               .arg(floor, 8, 'f', 2)
               .arg(preview / floor, 6, 'f', 1)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    out << "| case | preview ms | floor ms (one picture decode) | ratio |" << Qt::endl;
    out << "|---|---:|---:|---:|" << Qt::endl;

    {
        Theme theme;
        theme.canvas = canvasElement(1, theme.picture("bg.bmp", 1));
        const QString icon = theme.picture("icon.bmp", 9);
        // Eight columns of 60 pixels and five rows of 64: widget 39 lands at x = 420, y = 256 and
        // ends at 478 x 296, inside the 480 x 320 canvas. The five kinds take turns, eight widgets
        // each, and the image widgets share one file.
        for (int i = 0; i < 40; ++i) {
            const int x = (i % 8) * 60;
            const int y = (i / 8) * 64;
            switch (i % 5) {
            case 0:
                theme.widget(2, x, y, 58, 30, Theme::font("CPU") + "<hAlign>0</hAlign>");
                break;
            case 1:
                theme.widget(5, x, y, 58, 30, Theme::font("42") + "<sensor><fastSensor>1</fastSensor></sensor>");
                break;
            case 2:
                theme.widget(6, x, y, 58, 30, "<isEnable>1</isEnable>" + Theme::font("00:00")
                                                  + "<dateTimeFormat>hh:mm</dateTimeFormat>");
                break;
            case 3:
                theme.widget(3, x, y, 58, 12, "<style><showType>0</showType><bgColor>ff404040</bgColor>"
                                              "<fgColor>ff00ff00</fgColor><frameColor>ffffffff</frameColor>"
                                              "</style><sensor><fastSensor>3</fastSensor></sensor>");
                break;
            default:
                theme.widget(4, x, y, 58, 40, "<imagePath>" + icon + "</imagePath>");
                break;
            }
        }
        measure("(a) picture background, 40 widgets", theme);
    }
    {
        Theme theme;
        theme.canvas = canvasElement(0, QString());
        // No element of this theme shows this picture; it is there for the floor in measure().
        theme.picture("bg.bmp", 1);
        // Eight different files, with seeds 0 to 140, each covering the whole canvas on top of the
        // one before.
        for (int i = 0; i < 8; ++i)
            theme.widget(4, 0, 0, 480, 320, "<imagePath>" + theme.picture(QString("p%1.bmp").arg(i), i * 20)
                                                + "</imagePath>");
        measure("(b) 8 full-screen pictures", theme);
    }
    return 0;
}
