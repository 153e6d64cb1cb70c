#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "app/projectdirectory.h"
#include "app/settings.h"
#include "app/themepreview.h"
#include "build/themefixture.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/propertybrowser.h"
#include "editor/propertyrows.h"
#include "editor/scalelabel.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "messagecapture.h"
#include "modalanswers.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "widgets/kvimage.h"
#include "widgets/kvprogressbar.h"
#include "widgets/picturestore.h"
#include "widgets/startuppicconfig.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "widgets/themepicture.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"

namespace {

// Has write put the file there again, and moves its modification time a
// minute on, so that the change shows whatever the file system's clock.
bool rewritten(const QString &file, const std::function<bool()> &write)
{
    const QDateTime modified = QFileInfo(file).lastModified();
    if (!write())
        return false;
    QFile changed(file);
    return changed.open(QIODevice::ReadWrite)
        && changed.setFileTime(modified.addSecs(60), QFileDevice::FileModificationTime);
}

} // namespace

// Each picture file of a theme is decoded once per load and shared by every
// widget that names it, and one theme's pictures stay within a budget of
// decoded pixels counted from their headers.
class tst_picturememory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneDecodePerFile_data();
    void oneDecodePerFile();
    void firstCanvasElementHolds();
    void brokenPictureTriedOnce_data();
    void brokenPictureTriedOnce();
    void budget_data();
    void budget();
    void budgetAndWidgetCapSaidTogether();
    void fileBytesBudget_data();
    void fileBytesBudget();
    void pictureChosenPastBudget_data();
    void pictureChosenPastBudget();
    void barPictureChosenPastBudget();
    void brokenPictureChosenAtFullBudget_data();
    void brokenPictureChosenAtFullBudget();
    void brokenPicturesLetGoAfterLoad();
    void pastePastBudget_data();
    void pastePastBudget();
    void changedFileOldCopyCounts();
    void rewrittenBackgroundFits();
    void scalingSaysWhy_data();
    void scalingSaysWhy();
    void progressStyleChangesDoNotDecode();
    void progressStyleSwitchedInSheet();
    void progressBarLetsGo_data();
    void progressBarLetsGo();
    void replacedWhileRead();
    void openingLetsOldBackgroundGo_data();
    void openingLetsOldBackgroundGo();
    void unusedPicturesLetGo_data();
    void unusedPicturesLetGo();
    void startupPictureCheckedInBudget_data();
    void startupPictureCheckedInBudget();

private:
    // A picture of the given size in the theme's images/, copied from the
    // suite's store of pictures so that each size is encoded only once.
    QString picture(const QString &name, const QSize &size);
    // A theme whose background, three image widgets and both pictures of a
    // bar name one picture.
    bool writeThemeNaming(const QString &path);
    // A picture outside the theme, of one colour, to be chosen in the editor.
    QString chosenPicture(const QString &name, const QSize &size, const QColor &color) const;
    // Selects widget and gives the property sheet that then shows it.
    static PropertyBrowser *sheetFor(Designer &designer, QWidget *widget);

    QTemporaryDir encoded;
    ThemeFixture *theme = nullptr;
    // Since the last clear, the debug lines of the theme pictures the store
    // decoded and of every read of a picture file's pixels, whoever reads it.
    QScopedPointer<MessageCapture> pictureLines;
    int decodeCount() const { return linesStarting("decoding"); }
    int readCount() const { return linesStarting("reading"); }
    int linesStarting(const char *word) const;
    // Run once, at the next decoding line: between a header and its decode.
    std::function<void()> atNextDecode;
};

void tst_picturememory::initTestCase()
{
    QVERIFY(encoded.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.pictures.debug=true\norvane.pictures.reads.debug=true"));
    pictureLines.reset(new MessageCapture([this](QtMsgType, const QMessageLogContext &context, const QString &message) {
        if (qstrcmp(context.category, "orvane.pictures.reads") == 0)
            return true;
        if (qstrcmp(context.category, "orvane.pictures") != 0 || !message.startsWith(QLatin1String("decoding")))
            return false;
        if (atNextDecode)
            std::exchange(atNextDecode, nullptr)();
        return true;
    }));
}

void tst_picturememory::cleanupTestCase()
{
    pictureLines.reset();
    QLoggingCategory::setFilterRules(QString());
}

void tst_picturememory::init()
{
    theme = new ThemeFixture;
    projectDirectory = theme->folder + "/";
    pictureLines->messages.clear();
    atNextDecode = nullptr;
}

void tst_picturememory::cleanup()
{
    delete theme;
    theme = nullptr;
}

int tst_picturememory::linesStarting(const char *word) const
{
    const QLatin1String start(word);
    return int(std::count_if(pictureLines->messages.cbegin(), pictureLines->messages.cend(),
                             [&](const QString &line) { return line.startsWith(start); }));
}

QString tst_picturememory::chosenPicture(const QString &name, const QSize &size, const QColor &color) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString file = encoded.filePath(name);
    return image.save(file, "PNG") ? file : QString();
}

PropertyBrowser *tst_picturememory::sheetFor(Designer &designer, QWidget *widget)
{
    emit designer.canvas->emitSelectedWidget(widget);
    return designer.findChild<PropertyBrowser *>();
}

QString tst_picturememory::picture(const QString &name, const QSize &size)
{
    const QString stored = encoded.filePath(QString("%1x%2.png").arg(size.width()).arg(size.height()));
    if (!QFile::exists(stored)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(qRgb(0x20, 0x60, 0xa0));
        if (!image.save(stored, "PNG"))
            return QString();
    }
    return QFile::copy(stored, theme->folder + "/images/" + name) ? "./images/" + name : QString();
}

bool tst_picturememory::writeThemeNaming(const QString &path)
{
    QString elements = canvasXml(1, "ff000000", path);
    for (int i = 0; i < 3; ++i)
        elements += imageXml(i, path);
    elements += progressXml(3, 1, path, path);
    return theme->writeTheme(elements);
}

void tst_picturememory::oneDecodePerFile_data()
{
    QTest::addColumn<bool>("editor");
    QTest::newRow("editor open") << true;
    QTest::newRow("monitor preview") << false;
}

void tst_picturememory::oneDecodePerFile()
{
    QFETCH(bool, editor);
    const QString shared = picture("shared.png", QSize(4096, 4096));
    QVERIFY(!shared.isEmpty());
    QVERIFY(writeThemeNaming(shared));

    if (!editor) {
        ThemePreviewNotes notes;
        notes.pictureLeftOut = "unset";
        QVERIFY(!themePreviewPicture(theme->themePath, &notes).isNull());
        QCOMPARE(decodeCount(), 1);
        QCOMPARE(readCount(), 1);
        QCOMPARE(notes.pictureLeftOut, QString());
        return;
    }
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);
    const QList<kvImage *> images = designer.canvas->findChildren<kvImage *>();
    QCOMPARE(images.size(), 3);
    const qint64 key = designer.canvas->backgroundPicture().cacheKey();
    for (const kvImage *image : images) {
        const QPixmap shown = image->pixmap(Qt::ReturnByValue);
        QCOMPARE(shown.size(), QSize(4096, 4096));
        QCOMPARE(shown.cacheKey(), key);
    }
    auto *bar = designer.canvas->findChild<kvProgressBar *>();
    QVERIFY(bar);
    QVERIFY(!bar->grab().isNull());
    // the scaling dialog shows the canvas's own copy of the background
    ScalePictureDialog scaling;
    scaling.setPicture(designer.canvas->pictures(), shared, 480, 320);
    QCOMPARE(scaling.findChild<scaleLabel *>()->pixmap(Qt::ReturnByValue).cacheKey(), key);
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);

    // opening the theme again is a new load: decoded once more, once
    pictureLines->messages.clear();
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);
}

// Of several canvas elements the first holds, in the editor as in the
// preview; the others decode nothing.
void tst_picturememory::firstCanvasElementHolds()
{
    const QString red = theme->picture("red.bmp", 64, 64, qRgb(255, 0, 0));
    const QString blue = theme->picture("blue.bmp", 64, 64, qRgb(0, 0, 255));
    QString elements;
    for (int i = 0; i < 8; ++i)
        elements += canvasXml(1, "ff000000", i % 2 ? blue : red);
    QVERIFY(theme->writeTheme(elements));

    const QImage preview = themePreviewPicture(theme->themePath).toImage();
    QCOMPARE(preview.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(decodeCount(), 1);
    pictureLines->messages.clear();
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(designer.canvas->backgroundPicture().toImage().pixel(5, 5), preview.pixel(5, 5));
}

void tst_picturememory::brokenPictureTriedOnce_data()
{
    oneDecodePerFile_data();
}

void tst_picturememory::brokenPictureTriedOnce()
{
    QFETCH(bool, editor);
    // a sound header over a cut-off body: each decode runs long and fails
    const QString broken = picture("broken.png", QSize(4096, 4096));
    QVERIFY(!broken.isEmpty());
    QFile file(theme->folder + "/images/broken.png");
    QVERIFY(file.resize(file.size() - 200));
    QVERIFY(readPictureFile(file.fileName()).isNull());
    QVERIFY(writeThemeNaming(broken));

    if (!editor) {
        QVERIFY(!themePreviewPicture(theme->themePath).isNull());
        QCOMPARE(decodeCount(), 1);
        return;
    }
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    auto *bar = designer.canvas->findChild<kvProgressBar *>();
    QVERIFY(bar);
    QVERIFY(!bar->grab().isNull());
    QCOMPARE(decodeCount(), 1);

    // two pictures shown fill the file bytes with it; written again as a
    // sound picture, it takes the bytes its broken copy held
    const qint64 brokenBytes = file.size();
    QVERIFY(theme->linkedPictures({"f1.bmp", "f2.bmp"}, (maxThemePictureFileBytes - brokenBytes) / 2));
    PictureStore &store = designer.canvas->pictures();
    const QPixmap f1 = store.picture("./images/f1.bmp");
    const QPixmap f2 = store.picture("./images/f2.bmp");
    QVERIFY(!f1.isNull() && !f2.isNull());
    QVERIFY(rewritten(file.fileName(), [&] {
        return QFile::remove(file.fileName()) && theme->picture("broken.png", 2, 2) == broken;
    }));
    QVERIFY(QFileInfo(file.fileName()).size() < brokenBytes);
    QCOMPARE(store.picture(broken).size(), QSize(2, 2));
    QCOMPARE(store.takeLeftOut(), QString());
}

void tst_picturememory::budget_data()
{
    // name:width x height, one image widget each; a "!" after it cuts the file to half its length;
    // "gif " before it makes a GIF of that screen whose frame is a pixel
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<QString>("leftOut");
    // the first picture that failed to decode
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("decodes");

    QTest::newRow("exactly at the budget") << QStringList{"a:4096x4096", "b:4096x4096"} << QList<bool>{true, true}
                                           << QString() << QString() << 2;
    QTest::newRow("one pixel past it")
        << QStringList{"a:4096x4096", "b:4096x4096", "c:1x1"} << QList<bool>{true, true, false} << "c" << QString()
        << 2;
    QTest::newRow("a smaller one after a refused one still fits")
        << QStringList{"a:4096x4096", "b:4096x4095", "c:4096x2", "d:4096x1"} << QList<bool>{true, true, false, true}
        << "c" << QString() << 3;
    QTest::newRow("a file named again is counted once")
        << QStringList{"a:4096x4096", "a:4096x4096", "a:4096x4096", "b:4096x4096"}
        << QList<bool>{true, true, true, true} << QString() << QString() << 2;
    QTest::newRow("pictures that fail to decode leave the budget to others")
        << QStringList{"a:4096x4096!", "b:4096x4096!", "c:32x32"} << QList<bool>{false, false, true} << QString()
        << "a" << 3;
    QTest::newRow("and have an allowance of their own")
        << QStringList{"a:4096x4096!", "b:4096x4096!", "c:4096x4096!", "d:4096x4096!", "e:1x1"}
        << QList<bool>{false, false, false, false, false} << "e" << "a" << 4;
    QTest::newRow("a GIF counts at the size of its screen")
        << QStringList{"a:gif 4096x4096", "b:gif 4096x4096", "c:1x1"} << QList<bool>{true, true, false} << "c"
        << QString() << 2;
    QTest::newRow("also when it fails to decode")
        << QStringList{"a:gif 4096x4096!", "b:gif 4096x4096!", "c:gif 4096x4096!", "d:gif 4096x4096!",
                       "e:gif 4096x4096!"}
        << QList<bool>{false, false, false, false, false} << "e" << "a" << 4;
}

void tst_picturememory::budget()
{
    QFETCH(QStringList, pictures);
    QFETCH(QList<bool>, shown);
    QFETCH(QString, leftOut);
    QFETCH(QString, broken);
    QFETCH(int, decodes);
    QCOMPARE(maxThemePicturePixels, qint64(32) * 1024 * 1024);
    QCOMPARE(maxFailedPicturePixels, qint64(64) * 1024 * 1024);

    QString elements = canvasXml(0, "ff000000");
    for (int i = 0; i < pictures.size(); ++i) {
        const QStringList parts = pictures.at(i).split(':');
        QString size = parts.at(1);
        const bool cut = size.endsWith('!');
        const bool gif = size.startsWith("gif ");
        size.remove('!').remove("gif ");
        const QStringList sides = size.split('x');
        const QSize sized(sides.at(0).toInt(), sides.at(1).toInt());
        QFile file(theme->folder + "/images/" + parts.at(0) + ".png");
        if (gif) {
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(gifOfPixels(sized, 1, cut)) > 0);
            file.close();
        } else {
            const QString path = picture(parts.at(0) + ".png", sized);
            QVERIFY(!path.isEmpty() || file.exists());
            if (!path.isEmpty() && cut)
                QVERIFY(file.resize(file.size() / 2));
        }
        elements += imageXml(i, "./images/" + parts.at(0) + ".png");
    }
    QVERIFY(theme->writeTheme(elements));
    const QString leftOutFile = leftOut.isEmpty() ? QString() : theme->folder + "/images/" + leftOut + ".png";
    const QString brokenFile = broken.isEmpty() ? QString() : theme->folder + "/images/" + broken + ".png";

    // the editor shows the pictures within the budget and says what it left out
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QList<bool> taken;
    for (int i = 0; i < pictures.size(); ++i) {
        const auto *image = designer.canvas->findChild<kvImage *>(QString("w %1").arg(i));
        QVERIFY(image);
        taken << !image->pixmap(Qt::ReturnByValue).isNull();
    }
    QCOMPARE(taken, shown);
    QStringList texts;
    for (const QList<QVariant> &signal : status)
        texts << signal.first().toString();
    QStringList said;
    if (!brokenFile.isEmpty())
        said << QString("The picture cannot be read: %1").arg(brokenFile);
    if (!leftOutFile.isEmpty())
        said << QString("Past 32 M pixels/256 MiB; not shown: %1").arg(leftOutFile);
    QCOMPARE(texts, said.isEmpty() ? QStringList() : QStringList{said.join("; ")});
    QCOMPARE(decodeCount(), decodes);
    QCOMPARE(readCount(), decodes);

    // so does the monitor's preview
    pictureLines->messages.clear();
    ThemePreviewNotes notes;
    notes.pictureLeftOut = "unset";
    notes.pictureBroken = "unset";
    const QImage preview = themePreviewPicture(theme->themePath, &notes).toImage();
    QVERIFY(!preview.isNull());
    QCOMPARE(notes.pictureLeftOut, leftOutFile);
    QCOMPARE(notes.pictureBroken, brokenFile);
    QCOMPARE(decodeCount(), decodes);
    QCOMPARE(readCount(), decodes);
    // the widgets lie on one another: the last one, shown, is painted on top
    if (shown.last())
        QCOMPARE(preview.pixel(10, 20), qRgb(0x20, 0x60, 0xa0));
}

void tst_picturememory::budgetAndWidgetCapSaidTogether()
{
    // a picture past the budget and widgets past the cap: one status says both
    QString elements = canvasXml(0, "ff000000") + imageXml(0, picture("a.png", QSize(4096, 4096)))
        + imageXml(1, picture("b.png", QSize(4096, 4096))) + imageXml(2, picture("c.png", QSize(1, 1)));
    for (int i = 3; i <= maxThemeWidgets; ++i)
        elements += widgetXml(5, i, QString());
    QVERIFY(theme->writeTheme(elements));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(),
             QString("Opened 1000 widgets only; Past 32 M pixels/256 MiB; not shown: %1")
                 .arg(theme->folder + "/images/c.png"));
}

// Pictures of one pixel in large files, under several names of one file:
// the files read for them stay within a budget of their own.
void tst_picturememory::fileBytesBudget_data()
{
    QTest::addColumn<bool>("editor");
    QTest::newRow("editor open") << true;
    QTest::newRow("monitor preview") << false;
}

void tst_picturememory::fileBytesBudget()
{
    QFETCH(bool, editor);
    QCOMPARE(maxThemePictureFileBytes, qint64(256) * 1024 * 1024);
    const QStringList names = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"};
    // four fill the budget to the byte
    QVERIFY(theme->linkedPictures(names, maxThemePictureFileBytes / 4));
    QString elements = canvasXml(0, "ff000000");
    for (int i = 0; i < names.size(); ++i)
        elements += imageXml(i, "./images/" + names.at(i));
    QVERIFY(theme->writeTheme(elements));
    const QString leftOut = theme->folder + "/images/e.bmp";

    if (!editor) {
        ThemePreviewNotes notes;
        QVERIFY(!themePreviewPicture(theme->themePath, &notes).isNull());
        QCOMPARE(notes.pictureLeftOut, leftOut);
        QCOMPARE(decodeCount(), 4);
        return;
    }
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    for (int i = 0; i < names.size(); ++i) {
        const auto *image = designer.canvas->findChild<kvImage *>(QString("w %1").arg(i));
        QVERIFY(image);
        QCOMPARE(image->pixmap(Qt::ReturnByValue).isNull(), i == 4);
    }
    QCOMPARE(decodeCount(), 4);
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(),
             QString("Past 32 M pixels/256 MiB; not shown: %1").arg(leftOut));

    // a picture given up frees its file's bytes: the left-out one is taken when chosen again
    designer.canvas->findChild<kvImage *>("w 0")->setImagePath(QString());
    auto *last = designer.canvas->findChild<kvImage *>("w 4");
    last->setImagePath("./images/e.bmp");
    QCOMPARE(last->pixmap(Qt::ReturnByValue).size(), QSize(1, 1));
}

// The theme opens at the budget; a third picture chosen in the editor is
// refused and said so. An image widget keeps the picture it shows, and no
// copy of the refused one is left in images/.
void tst_picturememory::pictureChosenPastBudget_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("widget without a picture") << false;
    QTest::newRow("widget sharing its picture") << true;
}

void tst_picturememory::pictureChosenPastBudget()
{
    QFETCH(bool, shared);
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + imageXml(0, a) + imageXml(1, shared ? a : b)
                              + imageXml(2, shared ? b : QString())));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 0);
    QCOMPARE(decodeCount(), 2);
    auto *chosenFor = designer.canvas->findChild<kvImage *>(shared ? "w 0" : "w 2");
    QVERIFY(chosenFor);
    const QString kept = chosenFor->getImagePath();
    const qint64 keptKey = chosenFor->pixmap(Qt::ReturnByValue).cacheKey();
    PropertyBrowser *browser = sheetFor(designer, chosenFor);
    QVERIFY(browser);
    QtProperty *path = findRow(browser->properties(), "Path");
    QVERIFY(path);

    const QString chosen = chosenPicture("c.png", shared ? QSize(64, 64) : QSize(1, 1), Qt::red);
    QVERIFY(!chosen.isEmpty());
    browser->manager->setValue(path, chosen);
    QCOMPARE(chosenFor->getImagePath(), kept);
    QCOMPARE(chosenFor->pixmap(Qt::ReturnByValue).cacheKey(), keptKey);
    QCOMPARE(chosenFor->pixmap(Qt::ReturnByValue).isNull(), !shared);
    QCOMPARE(browser->manager->variantValue(findRow(browser->properties(), "Path")).toString(), kept);
    QVERIFY(!QFile::exists(theme->folder + "/images/c.png"));
    QVERIFY(!designer.isModified());
    QCOMPARE(decodeCount(), 2);
    QCOMPARE(status.size(), 1);
    // the copy is gone: the text names the file chosen
    QCOMPARE(status.last().first().toString(),
             QString("Past 32 M pixels/256 MiB; not shown: %1").arg(chosen));
    if (shared)
        return;

    // once a picture is given up, its pixels are free again
    auto *first = designer.canvas->findChild<kvImage *>("w 0");
    first->setImagePath(chosen);
    QCOMPARE(first->getImagePath(), QString("./images/c.png"));
    emit designer.canvas->emitSelectedWidget(chosenFor);
    browser->manager->setValue(findRow(browser->properties(), "Path"), chosen);
    QCOMPARE(chosenFor->pixmap(Qt::ReturnByValue).size(), QSize(1, 1));
    QCOMPARE(status.size(), 1);
    QCOMPARE(decodeCount(), 3);
}

void tst_picturememory::barPictureChosenPastBudget()
{
    // a bar's background left out for the budget keeps the bar's size; one taken gives it
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + imageXml(0, a) + imageXml(1, b) + progressXml(2, 1, "", "")));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 0);
    auto *bar = designer.canvas->findChild<kvProgressBar *>();
    QVERIFY(bar);
    const QSize before = bar->size();
    PropertyBrowser *browser = sheetFor(designer, bar);
    QVERIFY(browser);

    const QString chosen = chosenPicture("c.png", QSize(64, 16), Qt::red);
    QVERIFY(!chosen.isEmpty());
    browser->manager->setValue(findRow(browser->properties(), "Background Image"), chosen);
    QCOMPARE(bar->getBgImagePath(), QString("./images/c.png"));
    QCOMPARE(bar->size(), before);
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.last().first().toString(), PictureStore::leftOutText(theme->folder + "/images/c.png"));

    delete designer.canvas->findChild<kvImage *>("w 0");
    emit designer.canvas->emitSelectedWidget(bar);
    browser->manager->setValue(findRow(browser->properties(), "Background Image"), chosen);
    QCOMPARE(bar->size(), QSize(64, 16));
    QCOMPARE(QColor(bar->grab().toImage().pixel(5, 5)), QColor(Qt::red));
    QCOMPARE(status.size(), 1);
}

// The theme opens at the budget, so a picture chosen is tried only once its
// user has let its own picture go: one whose header reads but whose pixels
// do not decode is refused then, and its user takes its own picture again.
void tst_picturememory::brokenPictureChosenAtFullBudget_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("image widget") << "w 0" << "Path" << QByteArray("imagePath");
    QTest::newRow("bar background") << "w 2" << "Background Image" << QByteArray("bgImagePath");
    QTest::newRow("bar foreground") << "w 2" << "Foreground Image" << QByteArray("fgImagePath");
}

void tst_picturememory::brokenPictureChosenAtFullBudget()
{
    QFETCH(QString, object);
    QFETCH(QString, row);
    QFETCH(QByteArray, property);
    const bool bar = property != "imagePath";
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000")
                              + (bar ? progressXml(2, 1, a, b) : imageXml(0, a) + imageXml(1, b))));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 0);
    QWidget *chosenFor = designer.canvas->findChild<QWidget *>(object);
    QVERIFY(chosenFor);
    const QString kept = chosenFor->property(property).toString();
    const QRect geometry = chosenFor->geometry();
    PropertyBrowser *browser = sheetFor(designer, chosenFor);
    QVERIFY(browser);

    const QString chosen = chosenPicture("cut.png", QSize(4096, 4096), Qt::green);
    QVERIFY(!chosen.isEmpty());
    QVERIFY(QFile::resize(chosen, QFileInfo(chosen).size() - 20));
    QVERIFY(pictureFileSize(chosen).isValid());
    browser->manager->setValue(findRow(browser->properties(), row), chosen);

    QCOMPARE(chosenFor->property(property).toString(), kept);
    QCOMPARE(browser->manager->variantValue(findRow(browser->properties(), row)).toString(), kept);
    QCOMPARE(chosenFor->geometry(), geometry);
    QCOMPARE(QDir(theme->folder + "/images").entryList(QDir::Files), (QStringList{"a.png", "b.png"}));
    QVERIFY(!designer.isModified());
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.last().first().toString(), "The picture cannot be read: " + chosen);
    // the kept picture is shown again
    const QImage shown = chosenFor->grab().toImage();
    const QPoint sample = property == "bgImagePath" ? QPoint(shown.width() - 2, 1) : QPoint(1, 1);
    QCOMPARE(QColor(shown.pixel(sample)), QColor(qRgb(0x20, 0x60, 0xa0)));
    // the copy that went is not said again
    QCOMPARE(designer.canvas->takeLoadTexts(), QStringList());
}

void tst_picturememory::brokenPicturesLetGoAfterLoad()
{
    // broken pictures leave the budget to a picture chosen after the theme
    // opens; four of them fill the allowance broken pictures have
    QString widgets = canvasXml(0, "ff000000") + imageXml(2, QString());
    QStringList broken;
    for (const char *name : {"a.png", "b.png", "d.png", "e.png"}) {
        broken << picture(name, QSize(4096, 4096));
        QFile file(theme->folder + broken.last().mid(1));
        QVERIFY(file.resize(file.size() / 2));
        widgets += imageXml(broken.size() == 1 ? 0 : broken.size() + 1, broken.last());
    }
    const QString b = broken.at(1);
    QVERIFY(theme->writeTheme(widgets));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(decodeCount(), 4);
    auto *third = designer.canvas->findChild<kvImage *>("w 2");
    QVERIFY(third);
    PropertyBrowser *browser = sheetFor(designer, third);
    QVERIFY(browser);
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);

    const QString chosen = chosenPicture("c.png", QSize(1, 1), Qt::red);
    QVERIFY(!chosen.isEmpty());
    browser->manager->setValue(findRow(browser->properties(), "Path"), chosen);
    QCOMPARE(third->pixmap(Qt::ReturnByValue).size(), QSize(1, 1));
    QCOMPARE(status.size(), 0);

    // and they are still tried only once
    designer.canvas->findChild<kvImage *>("w 0")->setImagePath(b);
    QCOMPARE(decodeCount(), 5);
}

// Pasted widgets draw their pictures from the theme's store too: one past
// the budget is not shown, and the status says so at once.
void tst_picturememory::pastePastBudget_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("leftOut");
    const QString c = "./images/c.png";
    QTest::newRow("image widget, a third picture") << imageXml(5, c) << true;
    QTest::newRow("progress bar, a third picture") << progressXml(5, 1, c, c) << true;
    QTest::newRow("image widget, a picture shown already") << imageXml(5, "./images/a.png") << false;
}

void tst_picturememory::pastePastBudget()
{
    QFETCH(QString, copied);
    QFETCH(bool, leftOut);
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    QVERIFY(!picture("c.png", QSize(4096, 4096)).isEmpty());
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + imageXml(0, a) + imageXml(1, b)));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 0);

    auto *mime = new QMimeData;
    mime->setData("text/xml", ("<copyUi>" + copied + "</copyUi>").toUtf8());
    QApplication::clipboard()->setMimeData(mime);
    designer.canvas->pasteWidgets();
    QCOMPARE(designer.canvas->displayWidgetCount(), 3);
    QStringList texts;
    for (const QList<QVariant> &said : status)
        texts << said.first().toString();
    const QStringList expected{
        QString("Past 32 M pixels/256 MiB; not shown: %1").arg(theme->folder + "/images/c.png")};
    QCOMPARE(texts, leftOut ? expected : QStringList());
    QCOMPARE(decodeCount(), 2);
}

void tst_picturememory::changedFileOldCopyCounts()
{
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    PictureStore store;
    QPixmap shownA = store.picture(a);
    const QPixmap shownB = store.picture(b);
    QVERIFY(!shownA.isNull() && !shownB.isNull());

    // a.png is written again: the old copy still shown fills the budget with b
    const QString file = theme->folder + "/images/a.png";
    QVERIFY(rewritten(file, [&] { return QFile::remove(file) && picture("a.png", QSize(4096, 4096)) == a; }));
    QVERIFY(store.picture(a).isNull());
    QCOMPARE(store.takeLeftOut(), file);

    // once it is let go, the new one fits
    shownA = QPixmap();
    QVERIFY(!store.picture(a).isNull());
    QCOMPARE(decodeCount(), 3);
}

// The scaling dialog writes a small background over a large one; read
// again, it fits the budget the old copy leaves: no widget on the canvas
// (a style sheet keeps its widget's palette) holds that copy.
void tst_picturememory::rewrittenBackgroundFits()
{
    const QString back = picture("back.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    QVERIFY(theme->writeTheme(canvasXml(1, "ff000000", back) + imageXml(0, b) + progressXml(1, 0, "", "")
                              + textXml(2, "t")));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));

    const QString file = theme->folder + "/images/back.png";
    QVERIFY(rewritten(file, [&] { return QFile::remove(file) && picture("back.png", QSize(480, 320)) == back; }));
    designer.canvas->setBackgroundColor(designer.canvas->getBackgroundColor());
    QCOMPARE(designer.canvas->backgroundPicture().size(), QSize(480, 320));
    QCOMPARE(designer.canvas->pictures().takeLeftOut(), QString());
    // the canvas alone, without the widgets on it
    QPixmap painted(designer.canvas->size());
    painted.fill(Qt::white);
    designer.canvas->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(painted.toImage().pixel(5, 5), qRgb(0x20, 0x60, 0xa0));
}

// A background left out for the budget is said so in the scaling dialog,
// and only there; one that does not decode cannot be read.
void tst_picturememory::scalingSaysWhy_data()
{
    QTest::addColumn<bool>("budgetFull");
    QTest::newRow("past the budget") << true;
    QTest::newRow("does not decode") << false;
}

void tst_picturememory::scalingSaysWhy()
{
    QFETCH(bool, budgetFull);
    PictureStore store;
    QPixmap shownA;
    QPixmap shownB;
    const QString chosen = picture("c.png", QSize(4096, 4096));
    QString said = PictureStore::leftOutText(theme->folder + "/images/c.png");
    if (budgetFull) {
        const QString a = picture("a.png", QSize(4096, 4096));
        shownA = store.picture(a);
        shownB = store.picture(picture("b.png", QSize(4096, 4096)));
        QVERIFY(!shownA.isNull() && !shownB.isNull());
        // a dialog on a picture shown leaves another's left-out mark alone
        QVERIFY(store.picture(chosen).isNull());
        ScalePictureDialog shown;
        shown.setPicture(store, a, 480, 320);
        QCOMPARE(store.takeLeftOut(), theme->folder + "/images/c.png");
    } else {
        QFile file(theme->folder + "/images/c.png");
        QVERIFY(file.resize(file.size() - 200));
        said = QString("The picture %1 cannot be read.").arg(QDir::toNativeSeparators(file.fileName()));
    }

    ScalePictureDialog scaling;
    scaling.setPicture(store, chosen, 480, 320);
    ModalAnswers answers({press(QMessageBox::Ok)});
    scaling.on_pushButton_ok_clicked();
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(answers.seen.at(0).text, said + "\n");
    QCOMPARE(store.takeLeftOut(), QString());
}

void tst_picturememory::progressStyleChangesDoNotDecode()
{
    const QString path = theme->picture("bar.png", 64, 16, qRgb(255, 0, 0));
    Canvas canvas(nullptr, false);
    QDomDocument doc;
    doc.setContent(progressXml(1, 1, path, path));
    auto *bar = qobject_cast<kvProgressBar *>(createWidgetFromXml(3, &canvas, doc.documentElement(), false, false));
    QVERIFY(bar);
    QCOMPARE(QColor(bar->grab().toImage().pixel(5, 5)), QColor(Qt::red));
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);

    // the colour style and back takes the same copy again
    bar->setShowType(kvProgressBar::color);
    bar->setShowType(kvProgressBar::image);
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);

    // a decode after this would show the picture blue
    const QString file = theme->folder + "/images/bar.png";
    QVERIFY(rewritten(file, [&] { return theme->picture("bar.png", 64, 16, qRgb(0, 0, 255)) == path; }));

    bar->setBgColor(Qt::yellow);
    bar->setFgColor(Qt::green);
    bar->setFrameColor(Qt::white);
    bar->setShowPercentText(true);
    bar->setDefaultPercent(80);
    const QImage shown = bar->grab().toImage();
    QCOMPARE(QColor(shown.pixel(5, 5)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(85, 5)), QColor(Qt::red));
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);

    // in the colour style another background sizes the bar from its header alone
    const QString other = theme->picture("other.png", 64, 16, qRgb(0, 255, 0));
    bar->setShowType(kvProgressBar::color);
    QVERIFY(bar->size() != QSize(64, 16));
    bar->setBgImagePath(other);
    QCOMPARE(bar->getBgImagePath(), other);
    QCOMPARE(bar->size(), QSize(64, 16));
    QVERIFY(!bar->grab().isNull());
    QCOMPARE(decodeCount(), 1);
    QCOMPARE(readCount(), 1);
}

// Switching a bar between the colour and the picture style in its sheet
// takes its pictures again from the store, without decoding them again.
void tst_picturememory::progressStyleSwitchedInSheet()
{
    const QString a = picture("a.png", QSize(2048, 2048));
    const QString b = picture("b.png", QSize(2048, 2048));
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + progressXml(0, 1, a, b)));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    auto *bar = designer.canvas->findChild<kvProgressBar *>();
    QVERIFY(bar);
    PropertyBrowser *browser = sheetFor(designer, bar);
    QVERIFY(browser);
    for (int i = 0; i < 3; ++i) {
        for (const int type : {int(kvProgressBar::color), int(kvProgressBar::image)}) {
            // the sheet is shown again at each switch
            QtProperty *row = findRow(browser->properties(), "Show Type");
            QVERIFY(row);
            browser->manager->setValue(row, type);
            QCOMPARE(int(bar->getShowType()), type);
        }
    }
    QCOMPARE(QColor(bar->grab().toImage().pixel(5, 5)), QColor(0x20, 0x60, 0xa0));
    QCOMPARE(decodeCount(), 2);
}

// A bar lets its pictures go in the colour style, and takes them again
// when they are chosen again after being left out.
void tst_picturememory::progressBarLetsGo_data()
{
    QTest::addColumn<bool>("barFillsBudget");
    QTest::newRow("colour style gives the budget back") << true;
    QTest::newRow("pictures chosen again once the budget is free") << false;
}

void tst_picturememory::progressBarLetsGo()
{
    QFETCH(bool, barFillsBudget);
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    const QString c = theme->picture("c.png", 64, 16, qRgb(0x20, 0xa0, 0x60));
    const QString elements = barFillsBudget ? progressXml(0, 1, a, b) + imageXml(1, c)
                                            : imageXml(0, a) + imageXml(1, b) + progressXml(2, 1, c, c);
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + elements));
    Designer designer;
    QSignalSpy status(&designer, &Designer::emitSetStatusBar);
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.last().first().toString(), PictureStore::leftOutText(theme->folder + "/images/c.png"));
    auto *bar = designer.canvas->findChild<kvProgressBar *>();
    QVERIFY(bar);

    if (barFillsBudget) {
        bar->setShowType(kvProgressBar::color);
        auto *image = designer.canvas->findChild<kvImage *>();
        QVERIFY(image);
        image->setImagePath(c);
        QCOMPARE(image->pixmap(Qt::ReturnByValue).size(), QSize(64, 16));
    } else {
        delete designer.canvas->findChild<kvImage *>("w 0");
        bar->setBgImagePath(c);
        bar->setFgImagePath(c);
        QCOMPARE(QColor(bar->grab().toImage().pixel(5, 5)), QColor(0x20, 0xa0, 0x60));
    }
    QCOMPARE(designer.canvas->pictures().takeLeftOut(), QString());
}

// A file replaced between its header and its decode is decoded as it was
// counted, so that the budget holds whatever the file holds by then.
void tst_picturememory::replacedWhileRead()
{
    PictureStore store;
    const QPixmap shownA = store.picture(picture("a.png", QSize(4096, 4096)));
    const QPixmap shownB = store.picture(picture("b.png", QSize(4096, 4095)));
    QVERIFY(!shownA.isNull() && !shownB.isNull());
    const QString small = picture("c.png", QSize(64, 64));
    const QString large = theme->folder + "/images/large.png";
    QVERIFY(!picture("large.png", QSize(4096, 4096)).isEmpty());
    const QString file = theme->folder + "/images/c.png";
    bool replaced = false;
    atNextDecode = [&] {
        replaced = std::rename(QFile::encodeName(large).constData(), QFile::encodeName(file).constData()) == 0;
    };
    QCOMPARE(store.picture(small).size(), QSize(64, 64));
    QVERIFY(replaced);
    QCOMPARE(decodeCount(), 3);

    // the file there now does not fit
    QVERIFY(store.picture(small).isNull());
    QCOMPARE(store.takeLeftOut(), file);
    QCOMPARE(decodeCount(), 3);
}

// Opening a theme lets the last one's background go before it decodes
// anything; a theme without a canvas element has a fresh canvas's background
// and size.
void tst_picturememory::openingLetsOldBackgroundGo_data()
{
    QTest::addColumn<bool>("canvasElement");
    QTest::newRow("canvas element after the widgets") << true;
    QTest::newRow("no canvas element") << false;
}

void tst_picturememory::openingLetsOldBackgroundGo()
{
    QFETCH(bool, canvasElement);
    QVERIFY(theme->writeTheme(canvasXml(1, "ff000000", picture("back.png", QSize(4096, 4096)))));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(designer.canvas->backgroundPicture().size(), QSize(4096, 4096));

    QString elements = imageXml(0, picture("a.png", QSize(4096, 4096))) + imageXml(1, picture("b.png", QSize(4096, 4096)));
    if (canvasElement)
        elements += canvasXml(0, "ff102030");
    const QString other = theme->folder + "/other.ui";
    QByteArray text = themeText(elements);
    QVERIFY(writeCipherFile(other, text));
    pictureLines->messages.clear();
    QList<bool> backgroundHeld;
    atNextDecode = [&] {
        backgroundHeld << !designer.canvas->backgroundPicture().isNull();
        atNextDecode = [&] { backgroundHeld << !designer.canvas->backgroundPicture().isNull(); };
    };
    QVERIFY(designer.slotOpenFile(other));
    QCOMPARE(backgroundHeld, (QList<bool>{false, false}));
    QVERIFY(designer.canvas->backgroundPicture().isNull());
    for (const kvImage *image : designer.canvas->findChildren<kvImage *>())
        QCOMPARE(image->pixmap(Qt::ReturnByValue).size(), QSize(4096, 4096));

    // saved, it holds nothing of the last theme's background
    designer.slotNeedSave();
    designer.slotSaveFile();
    QDomDocument saved;
    QVERIFY(readThemeDocument(other, saved));
    const QDomElement canvas = saved.documentElement().firstChildElement("widgetParent");
    QCOMPARE(canvas.firstChildElement("backgroundType").text(), QString("0"));
    QCOMPARE(canvas.firstChildElement("backgroundImagePath").text(), QString());
    QCOMPARE(canvas.firstChildElement("backgroundColor").text(), QString(canvasElement ? "ff102030" : "fff0f0f0"));
    // nor its size
    if (!canvasElement) {
        Designer fresh;
        QCOMPARE(designer.canvas->geometry(), fresh.canvas->geometry());
    }
}

// Pictures no widget shows any more stay until their room is needed:
// asked for again, they are not decoded again, and a picture that needs
// their room has it.
void tst_picturememory::unusedPicturesLetGo_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("image widgets deleted") << true;
    QTest::newRow("bar set to the colour style") << false;
}

void tst_picturememory::unusedPicturesLetGo()
{
    QFETCH(bool, deleted);
    const QString a = picture("a.png", QSize(4096, 4096));
    const QString b = picture("b.png", QSize(4096, 4096));
    const QString c = picture("c.png", QSize(4096, 4096));
    const QString elements = deleted ? imageXml(0, a) + imageXml(1, b) : progressXml(0, 1, a, b);
    QVERIFY(theme->writeTheme(canvasXml(0, "ff000000") + elements));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme->themePath));
    QCOMPARE(decodeCount(), 2);

    if (deleted) {
        for (kvImage *image : designer.canvas->findChildren<kvImage *>()) {
            designer.canvas->currentWidget = image;
            designer.canvas->deleteWidget();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(designer.canvas->displayWidgetCount(), 0);
    } else {
        auto *bar = designer.canvas->findChild<kvProgressBar *>();
        QVERIFY(bar);
        PropertyBrowser *browser = sheetFor(designer, bar);
        QVERIFY(browser);
        browser->manager->setValue(findRow(browser->properties(), "Show Type"), int(kvProgressBar::color));
        QCOMPARE(bar->getShowType(), kvProgressBar::color);
    }
    pictureLines->messages.clear();
    PictureStore &pictures = designer.canvas->pictures();
    QVERIFY(!pictures.picture(a).isNull());
    QVERIFY(!pictures.picture(b).isNull());
    QCOMPARE(decodeCount(), 0);
    QVERIFY(!pictures.picture(c).isNull());
    QCOMPARE(pictures.takeLeftOut(), QString());
    QCOMPARE(decodeCount(), 1);
}

// The startup picture dialog checks the stored picture through the theme's
// pictures: within the budget by decoding it, past it by its header only,
// so that a full budget neither decodes it nor loses the stored choice.
void tst_picturememory::startupPictureCheckedInBudget_data()
{
    QTest::addColumn<bool>("budgetFull");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("decodes");
    QTest::newRow("past the budget: kept, not decoded") << true << true << 0;
    QTest::newRow("within the budget: decoded, refused") << false << false << 1;
}

void tst_picturememory::startupPictureCheckedInBudget()
{
    QFETCH(bool, budgetFull);
    QFETCH(bool, kept);
    QFETCH(int, decodes);
    // a sound header over a cut-off body: only a decode finds it broken
    const QString startup = picture("start.png", QSize(4096, 4096));
    QFile file(theme->folder + "/images/start.png");
    QVERIFY(file.resize(file.size() - 200));
    QString elements = canvasXml(0, "ff000000");
    if (budgetFull)
        elements += imageXml(0, picture("a.png", QSize(4096, 4096))) + imageXml(1, picture("b.png", QSize(4096, 4096)));
    QVERIFY(theme->writeTheme(elements));
    QVERIFY(writeStartupPicConfig(theme->folder, startup, 3000, 100, QColor(0x1e, 0x90, 0xff)));

    WorkingFolder working;
    QVERIFY(working.isValid());
    writeUiPath(theme->themePath);
    Ide ide;
    QVERIFY(ide.designer->hasDocument());
    pictureLines->messages.clear();
    QString shown = "unset";
    ModalAnswers answers({later([&shown](QWidget *modal) {
        auto *dialog = qobject_cast<StartupImageDialog *>(modal);
        QVERIFY(dialog);
        shown = dialog->findChild<QLineEdit *>("lineEdit_startupPicPath")->text();
        dialog->findChild<QPushButton *>("pushButton_ok")->click();
    })});
    ide.findChild<QPushButton *>("pushButton_startupImage")->click();
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(shown, kept ? startup : QString());
    QCOMPARE(decodeCount(), decodes);
    QString path;
    uint16_t total = 0;
    uint16_t delay = 0;
    QColor color;
    readStartupPicConfig(theme->folder, path, total, delay, color);
    QCOMPARE(path, kept ? startup : QString());
}

QTEST_MAIN(tst_picturememory)
#include "tst_picturememory.moc"
