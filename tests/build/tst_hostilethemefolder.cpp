/*
 * Writes one theme to disk per data row, with elements nested too deep, oversized text or picture
 * links that lead elsewhere, and passes it in turn to the sensor list, the document reader, a
 * Canvas in both modes and compileTheme. The row says how far the theme gets: whether it parses,
 * how many pictures show and how the build ends. One OpenWatch on the picture outside the theme
 * spans all these steps and is read once at the end.
 */
#include <QApplication>
#include <QFile>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include "app/device/themesensorlist.h"
#include "app/projectdirectory.h"
#include "build/themebuild.h"
#include "editor/canvas.h"
#include "themefixture.h"
#include "widgets/kvimage.h"
#include "widgets/kvprogressbar.h"
#include "widgets/kvtext.h"
#include "widgets/themedocument.h"
#include "widgets/widgetbase.h"
#include "widgets/themefixture.h"

// Tells whether anything opened or read a file since the watch began.
class OpenWatch
{
public:
    // IN_NONBLOCK matters to opened(): without it a read with no event waiting would hang the
    // test.
    explicit OpenWatch(const QString &path)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (fd >= 0)
            close(fd);
    }
    bool valid() const { return fd >= 0; }
    bool opened() const
    {
        char buffer[4096];
        // With no event queued the read fails at once with -1. A read takes events off the queue,
        // so a second call would tell only of what came after the first.
        return read(fd, buffer, sizeof buffer) > 0;
    }

private:
    const int fd;
};

// Theme folders made to harm, each through every reader of a theme: the
// monitor's theme sensor list, the document reader, the editor's and the
// preview's load through the widget factory, and the image build. None may
// crash, read a file from outside the theme or build a broken image.
class tst_hostilethemefolder : public QObject
{
    Q_OBJECT

public:
    // How compileTheme must end: Refused gives a message and no image, Warned an image with
    // warnings, Sound an image with neither.
    enum Build { Refused, Warned, Sound };
    Q_ENUM(Build)

private slots:
    void everyReader_data();
    void everyReader();

private:
    static QString nested(int depth, bool closed)
    {
        // With closed false the end tags are left out, so the text stops at its full depth.
        return QString("<x>").repeated(depth) + (closed ? QString("</x>").repeated(depth) : QString());
    }
};

void tst_hostilethemefolder::everyReader_data()
{
    QTest::addColumn<QString>("elements"); // inside the root, after a canvas and a number widget
    QTest::addColumn<bool>("closed");      // false: the file ends without closing the root
    // "name>target" in images/, "@canary" a picture outside the theme; ".>@outside" makes images/ itself
    // a link to the canary's folder
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("build");
    QTest::addColumn<int>("pictures"); // image widgets of the editor that show a picture

    const QStringList none;
    // The root element takes one level itself, so what is inside it may go maxThemeNestingDepth -
    // 1 deep and just fits.
    const int ui = 1;
    QTest::newRow("nesting at the limit") << nested(maxThemeNestingDepth - ui, true) << true << none << true << int(Sound) << 0;
    QTest::newRow("nesting 100, closed") << nested(100, true) << true << none << false << int(Refused) << 0;
    QTest::newRow("nesting 100, unclosed") << nested(100, false) << false << none << false << int(Refused) << 0;
    QTest::newRow("nesting 30000, closed") << nested(30000, true) << true << none << false << int(Refused) << 0;
    QTest::newRow("nesting 30000, unclosed") << nested(30000, false) << false << none << false << int(Refused) << 0;
    // The stored line break is a backslash followed by n, so 5000000 repeats and a last W make
    // 5000001 lines. The document still reads and loads; the build is what turns it down.
    QTest::newRow("5000001 lines at 1000 points")
        << textXml(1, QString("W\\n").repeated(5000000) + "W", "ff000000", 1000) << true << none << true << int(Refused) << 0;
    QTest::newRow("a line wider than the font engine counts")
        << textXml(1, QString(30000, 'W'), "ff000000", 1000) << true << none << true << int(Refused) << 0;
    QTest::newRow("picture is a link outside")
        << imageXml(1, "./images/p.png") << true << QStringList{"p.png>@canary"} << true << int(Warned) << 0;
    QTest::newRow("first frame is a link outside")
        << imageXml(1, "./images/f0.png") << true << QStringList{"f0.png>@canary", "f1.png>a.png"} << true << int(Warned) << 0;
    // Here the first frame is a picture of the theme and only the second leads outside: the
    // picture shows and the build gives no warning, unlike the row above, where the first frame is
    // the link.
    QTest::newRow("later frame is a link outside")
        << imageXml(1, "./images/g0.png") << true << QStringList{"g0.png>a.png", "g1.png>@canary"} << true << int(Sound) << 1;
    QTest::newRow("background is a link outside")
        << canvasXml(1, "ff000000", "./images/bg.jpg") << true << QStringList{"bg.jpg>@canary"} << true << int(Warned) << 0;
    QTest::newRow("bar pictures are links outside")
        << progressXml(2, 1, "./images/pb.png", "./images/pf.png") << true
        << QStringList{"pb.png>@canary", "pf.png>@canary"} << true << int(Warned) << 0;
    QTest::newRow("images folder is a link outside")
        << imageXml(1, "./images/canary.png") << true << QStringList{".>@outside"} << true << int(Warned) << 0;
    // A relative target is resolved from images/, so this one points to the folder above the
    // theme, where no such file is made.
    QTest::newRow("dangling link") << imageXml(1, "./images/gone.png") << true
                                   << QStringList{"gone.png>../../nothing.png"} << true << int(Warned) << 0;
    QTest::newRow("link to a picture of the theme")
        << imageXml(1, "./images/same.png") << true << QStringList{"same.png>a.png"} << true << int(Sound) << 1;
}

void tst_hostilethemefolder::everyReader()
{
    QFETCH(QString, elements);
    QFETCH(bool, closed);
    QFETCH(QStringList, links);
    QFETCH(bool, readable);
    QFETCH(int, build);
    QFETCH(int, pictures);

    ThemeFixture theme;
    theme.picture("a.png", 4, 3);
    const QString outside = theme.dir.path() + "/outside";
    const QString canary = outside + "/canary.png";
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QImage(5, 5, QImage::Format_RGB32).save(canary, "PNG"));
    for (const QString &link : links) {
        // "p.png>@canary" splits into the link's name p.png and its target @canary.
        const QString name = link.section('>', 0, 0);
        const QString target = link.section('>', 1);
        if (name == ".") {
            // QFile::link fails if the name is taken, so the real folder has to go first.
            QVERIFY(QDir(theme.folder + "/images").removeRecursively());
            QVERIFY(QFile::link(outside, theme.folder + "/images"));
        } else {
            QVERIFY(QFile::link(target == "@canary" ? canary : target, theme.folder + "/images/" + name));
        }
    }
    // the startup picture is a link outside as well in every theme
    QVERIFY(QFile::link(canary, theme.folder + "/images/s.png"));
    theme.startup("./images/s.png", 1000, 100, "ff000000");
    // This widget supplies the one sensor that a readable theme must report below, and it keeps
    // the widget count above zero whatever the row adds.
    const QString number = "<widget objectName=\"n\" parentName=\"background\" type=\"5\" globalID=\"7\">"
                           "<sensor><fastSensor>0</fastSensor></sensor></widget>\n";
    QByteArray text = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>\n" + canvasXml(0, "ff000000") + number
                       + elements + (closed ? "</ui>\n" : ""))
                          .toUtf8();
    QVERIFY(writeCipherFile(theme.themePath, text));
    // The watch starts only after the canary is saved, since saving opens the file and would count
    // as a read.
    const OpenWatch watch(canary);
    QVERIFY(watch.valid());

    QCOMPARE(readThemeSensorList(theme.themePath).size(), readable ? 1 : 0);
    QDomDocument doc;
    QCOMPARE(readThemeDocument(theme.themePath, doc), readable);

    projectDirectory = theme.folder + "/";
    QWidget host;
    // false loads as the editor does, true as the preview does.
    for (bool preview : {false, true}) {
        Canvas *canvas = new Canvas(&host, preview);
        loadTheme(canvas, doc);
        int widgets = 0;
        // Children without a nonzero widgetType are left out, so other objects of the canvas
        // cannot make a refused theme look loaded.
        for (QObject *child : canvas->children())
            widgets += objectPropertyByName(child, "widgetType").toInt() != 0 ? 1 : 0;
        QCOMPARE(widgets > 0, readable);
        int shown = 0;
        for (const kvImage *image : canvas->findChildren<kvImage *>())
            shown += image->pixmap(Qt::ReturnByValue).isNull() ? 0 : 1;
        QCOMPARE(shown, pictures);
        QVERIFY(canvas->backgroundPicture().isNull());
        if (preview) {
            canvas->resize(48, 32); // the preview paints what it loaded
            canvas->grab();
        }
        delete canvas;
    }
    // From here on the build has to find the theme's pictures from themePath alone.
    projectDirectory.clear();

    const ThemeBuildResult result = compileTheme(theme.themePath);
    QCOMPARE(result.ok, build != Refused);
    QCOMPARE(result.image.isEmpty(), build == Refused);
    QCOMPARE(result.message.isEmpty(), build != Refused);
    QCOMPARE(result.warnings.isEmpty(), build != Warned);
    if (result.ok)
        QCOMPARE(itemOutsideImage(result.image), QString());

    // Events stay queued until they are read, so this one check covers the sensor list, the
    // document reader, both canvases and the build.
    QVERIFY2(!watch.opened(), "a file outside the theme was read");
}

QTEST_MAIN(tst_hostilethemefolder)
#include "tst_hostilethemefolder.moc"
