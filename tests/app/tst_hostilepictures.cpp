#include <QDomDocument>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/device/themesensorlist.h"
#include "app/projectdirectory.h"
#include "app/sensors/sensorcatalogue.h"
#include "app/themepreview.h"
#include "build/pictureencoder.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/scalelabel.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "modalanswers.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"
#include "widgets/themepaths.h"
#include "widgets/widgetfactory.h"

namespace {

// Notes whether anything opens a FIFO for reading, and lets such a reader
// go at once (it finds the FIFO empty) instead of waiting for a writer.
// Watches nothing when path is no FIFO.
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path)
        : name(QFile::encodeName(path))
        , watcher([this] {
            struct stat status;
            if (::lstat(name.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
                return;
            while (!stop.load()) {
                // succeeds only while a reader holds the FIFO open
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened.store(true);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    ~FifoWatch()
    {
        stop.store(true);
        watcher.join();
    }
    // Whether a reader opened the FIFO since the last call.
    bool takeOpened() { return opened.exchange(false); }

private:
    const QByteArray name;
    std::atomic<bool> stop{false};
    std::atomic<bool> opened{false};
    std::thread watcher;
};

QDomElement parseElement(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// Pictures a theme may name that must never be decoded, or opened at all,
// through every reader of a theme's pictures; and themes with more widgets
// than any screen holds.
class tst_hostilepictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyReader_data();
    void everyReader();
    void widgetCap();

private:
    // The readers, each true when it took the picture at path.
    QMap<QString, std::function<bool(const QString &)>> readers() const;

    QTemporaryDir hugeDir;
    QString hugePicture;
    ThemeFixture *theme = nullptr;
};

void tst_hostilepictures::initTestCase()
{
    // 12000 x 12000 in one bit per pixel: a small file whose header gives
    // a size far over any canvas.
    QImage huge(12000, 12000, QImage::Format_Mono);
    huge.fill(0);
    hugePicture = hugeDir.filePath("huge.png");
    QVERIFY(huge.save(hugePicture, "PNG"));
    QCOMPARE(QImageReader(hugePicture).size(), QSize(12000, 12000));
}

void tst_hostilepictures::init()
{
    theme = new ThemeFixture;
    setProjectFolder(theme->folder);
}

void tst_hostilepictures::cleanup()
{
    delete theme;
    theme = nullptr;
}

QMap<QString, std::function<bool(const QString &)>> tst_hostilepictures::readers() const
{
    QMap<QString, std::function<bool(const QString &)>> all;
    const auto canvasReader = [](int type) {
        return [type](const QString &path) {
            Canvas canvas(nullptr, false);
            QDomDocument doc;
            canvas.loadXml(parseElement(doc, canvasXml(type, "ff00ff00", path)));
            return !canvas.palette().brush(QPalette::Window).texture().isNull();
        };
    };
    all["canvas background type 1"] = canvasReader(1);
    all["canvas background type 2"] = canvasReader(2);
    all["image widget"] = [](const QString &path) {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        auto *image = qobject_cast<QLabel *>(
            createWidgetFromXml(4, &canvas, parseElement(doc, imageXml(1, path)), false, false));
        return image && !image->pixmap(Qt::ReturnByValue).isNull();
    };
    all["image frames in the build"] = [](const QString &path) {
        return readPictureData(themePictureFile(path), maxThemeImageSize).status == PictureStatus::Ok;
    };
    all["progress bar"] = [](const QString &path) {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QWidget *bar = createWidgetFromXml(3, &canvas, parseElement(doc, progressXml(1, 1, path, path)), false, false);
        // the sound picture is blue; the bar paints nothing without one
        return bar && QColor(bar->grab().toImage().pixel(5, 5)) == QColor(Qt::blue);
    };
    all["startup picture"] = [](const QString &path) {
        StartupImageDialog dialog;
        dialog.setValues(path, 100, 1000, Qt::black);
        return !dialog.findChild<QLineEdit *>("lineEdit_startupPicPath")->text().isEmpty();
    };
    all["scaling dialog"] = [](const QString &path) {
        ScalePictureDialog dialog;
        dialog.setPicture(path, 480, 320);
        return !dialog.findChild<scaleLabel *>()->pixmap(Qt::ReturnByValue).isNull();
    };
    all["preview"] = [this](const QString &path) {
        const bool written = theme->writeTheme(canvasXml(1, "ff00ff00", path));
        const QImage shown = themePreviewPicture(theme->themePath).toImage();
        // the sound picture is blue; without one the background is green
        return written && !shown.isNull() && QColor(shown.pixel(5, 5)) != QColor(Qt::green);
    };
    return all;
}

void tst_hostilepictures::everyReader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::newRow("sound picture") << "sound" << true;
    QTest::newRow("12000 x 12000 picture") << "huge" << false;
    QTest::newRow("truncated picture") << "truncated" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link out of the theme") << "link" << false;
    QTest::newRow("folder") << "folder" << false;
}

void tst_hostilepictures::everyReader()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);

    QImage sound(64, 48, QImage::Format_RGB32);
    sound.fill(Qt::blue);
    const QString file = theme->folder + "/images/p.png";
    const QString outside = theme->dir.filePath("outside.png");
    QVERIFY(sound.save(outside, "PNG"));
    if (kind == "sound") {
        QVERIFY(QFile::copy(outside, file));
    } else if (kind == "huge") {
        QVERIFY(QFile::copy(hugePicture, file));
    } else if (kind == "truncated") {
        QFile whole(outside);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() / 2));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == "link") {
        QVERIFY(QFile::link(outside, file));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(file));
    }
    FifoWatch watch(file);

    QStringList wrong;
    const auto all = readers();
    for (auto reader = all.cbegin(); reader != all.cend(); ++reader) {
        const bool took = reader.value()("./images/p.png");
        if (watch.takeOpened())
            wrong << reader.key() + ": opened the FIFO";
        if (took != taken)
            wrong << reader.key() + (took ? ": took it" : ": refused it");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

void tst_hostilepictures::widgetCap()
{
    // Far more widgets than Qt paints without running out of stack.
    const int count = 30000;
    QString widgets = canvasXml(0, "ff000000");
    for (int i = 0; i < count; ++i)
        widgets += QString("<widget objectName=\"Number %1\" parentName=\"background\" type=\"5\" globalID=\"%1\" "
                           "sameTypeID=\"%1\"><sensor><fastSensor>0</fastSensor></sensor></widget>\n").arg(i);
    QVERIFY(theme->writeTheme(widgets));
    sensorList.clear();

    bool leftOut = false;
    QVERIFY(!themePreviewPicture(theme->themePath, &leftOut).isNull());
    QVERIFY(leftOut);

    const QString warning = QString("The theme holds more than %1 widgets: the sensors of the first %1 are read.")
                                .arg(maxThemeWidgets);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QCOMPARE(readThemeSensorList(theme->themePath).size(), maxThemeWidgets);

    Designer designer;
    QSignalSpy status(&designer, SIGNAL(emitSetStatusBar(QString,int)));
    QVERIFY(designer.slotOpenFile(theme->themePath));
    const auto *canvas = designer.findChild<Canvas *>();
    QVERIFY(canvas);
    int shown = 0;
    for (const QObject *child : canvas->children())
        shown += child->objectName().startsWith("Number ") ? 1 : 0;
    QCOMPARE(shown, maxThemeWidgets);
    QVERIFY(!designer.grab().isNull());
    QVERIFY(!status.isEmpty());
    QCOMPARE(status.last().first().toString(), QString("Opened %1 widgets only").arg(maxThemeWidgets));

    // saving would drop the widgets left out: refused with a message, also
    // when closing asks first; the changes stay, a backup is still written
    const auto fileBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes(theme->themePath);
    emit designer.canvas->emitNeedSave();
    {
        ModalAnswers answers({press(QMessageBox::Ok), press(QMessageBox::Yes), press(QMessageBox::Ok)});
        designer.slotSaveFile();
        QVERIFY(!designer.confirmUnsaved());
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.seen.size(), 3);
        for (int i : {0, 2})
            QVERIFY2(answers.seen.at(i).text.contains("the theme is not saved"), qPrintable(answers.seen.at(i).text));
    }
    QVERIFY(designer.isModified());
    QCOMPARE(fileBytes(theme->themePath), before);
    designer.slotBackupSave();
    QVERIFY(!designer.isBackupPending());
    QCOMPARE(QDir(theme->folder + "/backup").entryList({"*.ui"}, QDir::Files).size(), 1);
    QCOMPARE(fileBytes(theme->themePath), before);

    // a theme at the cap loses nothing, says nothing and is saved
    widgets = canvasXml(0, "ff000000");
    for (int i = 0; i < maxThemeWidgets; ++i)
        widgets += QString("<widget objectName=\"Number %1\" parentName=\"background\" type=\"5\" globalID=\"%1\" "
                           "sameTypeID=\"%1\"/>\n").arg(i);
    QVERIFY(theme->writeTheme(widgets));
    QVERIFY(!themePreviewPicture(theme->themePath, &leftOut).isNull());
    QVERIFY(!leftOut);
    {
        ModalAnswers answers({press(QMessageBox::No)});
        QVERIFY(designer.slotOpenFile(theme->themePath));
        QCOMPARE(answers.seen.size(), 1); // the unsaved changes above, let go
    }
    emit designer.canvas->emitNeedSave();
    ModalAnswers none;
    designer.slotSaveFile();
    QCOMPARE(none.seen.size(), 0);
    QVERIFY(!designer.isModified());
}

QTEST_MAIN(tst_hostilepictures)
#include "tst_hostilepictures.moc"
