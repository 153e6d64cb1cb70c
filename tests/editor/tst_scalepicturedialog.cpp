/*
 * Drives the scale picture dialog with real image files in a temporary theme folder and checks
 * what it shows, asks and writes. A test usually creates a picture, opens the dialog on it for a
 * given canvas size, works its buttons or sends it events, then compares label geometry or file
 * bytes. Where OK is clicked, the replies to the message boxes are queued first, because the boxes
 * open and close within the click. The last test goes through the editor window instead. Folder
 * and dialog pointers are shared by the helpers and renewed for each test.
 */
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include "app/projectdirectory.h"
#include "app/settings.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/scalelabel.h"
#include "editor/scalepicturedialog.h"
#include "modalanswers.h"
#include "widgets/picturestore.h"
#include "widgets/themefolder.h"
#include "workingfolder.h"
#include "writefaults.h"

class tst_scalepicturedialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so no files or dialog carry over between rows. A slot ending in _data
    // supplies the rows for the slot of the same name.
    void init();
    void cleanup();
    void frameForCanvas();
    void zoomSteps_data();
    void zoomSteps();
    void fillStretches();
    void zoomIsCapped_data();
    void zoomIsCapped();
    void dragMovesPicture();
    void writesBySuffix_data();
    void writesBySuffix();
    void uncoveredAreaIsBlack();
    void noSafePictureWritesNothing_data();
    void noSafePictureWritesNothing();
    void failedWriteKeepsPicture();
    void animationWritesNothing_data();
    void animationWritesNothing();
    void cutFromEditorWindow();

private:
    // A picture in the theme's images folder; the suffix picks the format
    // unless one is given.
    QString picture(const QString& name, int width, int height, const char* format = nullptr) const;
    // Width and height are the canvas size, not the picture's. Meant to be called once per test,
    // since cleanup deletes only the dialog stored last.
    ScalePictureDialog* open(const QString& relative, int width = 480, int height = 320);
    scaleLabel* pictureLabel() const { return dialog->findChild<scaleLabel*>(); }
    // The click is synchronous: it returns after the dialog has handled OK, including any message
    // boxes, so results can be checked on the next line.
    void clickOk() { dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click(); }
    QByteArray fileBytes(const QString& path) const;

    // Owned by the test object: created in init, deleted in cleanup.
    QTemporaryDir* dir = nullptr;
    QString folder;
    // Stays null in a test that never calls open; deleting null in cleanup is harmless.
    ScalePictureDialog* dialog = nullptr;
};

void tst_scalepicturedialog::init()
{
    dir = new QTemporaryDir;
    folder = dir->filePath(QStringLiteral("theme_c"));
    QDir().mkpath(folder + QStringLiteral("/images"));
    setProjectFolder(folder);
}

void tst_scalepicturedialog::cleanup()
{
    delete dialog;
    dialog = nullptr;
    // failedWriteKeepsPicture takes write permission from this folder. It has to be given back
    // before the temporary directory goes, or the files inside could not be removed.
    QFile::setPermissions(folder + QStringLiteral("/images"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete dir;
}

// Returns the path relative to the theme, in the "./images/name" form the dialog is given. qVerify
// is called directly because QVERIFY expands to a bare return, which does not compile in a
// function returning a value.
QString tst_scalepicturedialog::picture(const QString& name, int width, int height, const char* format) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = folder + QStringLiteral("/images/") + name;
    // a picture that was not written fails the test here and names no file
    if (!QTest::qVerify(image.save(path, format ? format : QFileInfo(name).suffix().toUpper().toLatin1().constData()),
                        "image.save(path)", "", __FILE__, __LINE__))
        return QString();
    return QStringLiteral("./images/") + name;
}

ScalePictureDialog* tst_scalepicturedialog::open(const QString& relative, int width, int height)
{
    dialog = new ScalePictureDialog;
    // The store is gone when this function returns, so the dialog is used for the rest of the test
    // without it.
    PictureStore pictures;
    dialog->setPicture(pictures, relative, width, height);
    dialog->show();
    return dialog;
}

// An unreadable or missing file gives an empty array, the same as an empty file.
QByteArray tst_scalepicturedialog::fileBytes(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_scalepicturedialog::frameForCanvas()
{
    open(picture(QStringLiteral("a.bmp"), 100, 50));
    // The window is the canvas size plus a fixed margin: 480 + 70 by 320 + 100.
    QCOMPARE(dialog->size(), QSize(550, 420));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QWidget* frame = pictureLabel()->parentWidget();
    QCOMPARE(frame->geometry(), QRect(30, 30, 480, 320));
    // A picture smaller than the canvas starts unscaled in the frame's top left corner.
    QCOMPARE(pictureLabel()->geometry(), QRect(0, 0, 100, 50));
    QVERIFY(pictureLabel()->hasScaledContents());
}

void tst_scalepicturedialog::zoomSteps_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::newRow("buttons") << false;
    QTest::newRow("wheel") << true;
}

void tst_scalepicturedialog::zoomSteps()
{
    QFETCH(bool, wheel);
    open(picture(QStringLiteral("a.bmp"), 100, 50));
    const auto step = [this, wheel](bool in) {
        if (wheel) {
            // 120 is the angle delta of one notch on a common mouse wheel; its sign gives the
            // direction.
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(dialog, &event);
        } else {
            dialog->findChild<QPushButton*>(in ? QStringLiteral("pushButton_zoomIn") : QStringLiteral("pushButton_zoomOut"))
                ->click();
        }
    };
    step(true);
    QCOMPARE(pictureLabel()->size(), QSize(110, 55));
    step(false);
    // Zooming out takes 0.9 of the current size rather than undoing the step in: 110 x 55 becomes
    // 99 x 49.5, not 100 x 50 again.
    QCOMPARE(pictureLabel()->size(), QSize(99, 50)); // 49.5 rounds up
    QCOMPARE(pictureLabel()->pos(), QPoint(0, 0));
}

void tst_scalepicturedialog::fillStretches()
{
    open(picture(QStringLiteral("a.bmp"), 100, 50));
    // Moved and zoomed first, so that fill has to reset the position as well as the size. The 2:1
    // picture ends up at 3:2, so the aspect ratio is not kept.
    pictureLabel()->move(40, 70);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_zoomIn"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_fill"))->click();
    QCOMPARE(pictureLabel()->geometry(), QRect(0, 0, 480, 320));
}

void tst_scalepicturedialog::zoomIsCapped_data()
{
    QTest::addColumn<int>("side"); // of the square canvas
    QTest::addColumn<int>("limit");
    QTest::newRow("480: four canvas sides") << 480 << ScalePictureDialog::maxZoomFactor * 480;
    // whatever the canvas, the label's copy stays within 4096 x 4096
    QTest::newRow("2048: the pixel cap") << 2048 << 4096;
    QTest::newRow("4096: the pixel cap") << 4096 << 4096;
}

void tst_scalepicturedialog::zoomIsCapped()
{
    QFETCH(int, side);
    QFETCH(int, limit);
    open(picture(QStringLiteral("a.bmp"), 100, 50), side, side);
    // Without a cap, 80 steps of 1.1 would enlarge the picture about 2000 times, to some 200,000
    // pixels wide, so each row reaches its limit.
    for (int i = 0; i < 80; ++i)
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_zoomIn"))->click();
    QVERIFY(pictureLabel()->width() <= limit);
    // The width must also come within one step of the limit; for 4096 that is above 3723. A cap
    // that stops zooming too early fails here.
    QVERIFY(pictureLabel()->width() > limit / 1.1);
    // zooming out still works from there
    const QSize capped = pictureLabel()->size();
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_zoomOut"))->click();
    QVERIFY(pictureLabel()->width() < capped.width());
}

void tst_scalepicturedialog::dragMovesPicture()
{
    open(picture(QStringLiteral("a.bmp"), 100, 50));
    scaleLabel* label = pictureLabel();
    // The local position is always (1, 1), so only the global position can move the label.
    auto send = [label](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(1, 1), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(label, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(230, 190), Qt::NoButton, Qt::LeftButton);
    // The pointer went 30 right and 10 up from the press, and the label follows by the same
    // amount. A negative position, partly outside the frame, is allowed.
    QCOMPARE(label->pos(), QPoint(30, -10));
    send(QEvent::MouseMove, QPoint(1000, 1000), Qt::NoButton, Qt::NoButton); // not held: stays
    QCOMPARE(label->pos(), QPoint(30, -10));
    // A right press must not restart the drag. If it did, the next move would put the label at
    // (270, 180) instead of (40, -10).
    send(QEvent::MouseButtonPress, QPoint(0, 0), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(240, 190), Qt::NoButton, Qt::LeftButton); // offset of the left press
    QCOMPARE(label->pos(), QPoint(40, -10));
}

void tst_scalepicturedialog::writesBySuffix_data()
{
    QTest::addColumn<QString>("name");
    // An empty format marks the row whose suffix the dialog must refuse.
    QTest::addColumn<QByteArray>("format"); // as read back
    QTest::newRow("bmp") << "a.bmp" << QByteArray("bmp");
    QTest::newRow("BMP") << "a.BMP" << QByteArray("bmp");
    QTest::newRow("jpg") << "a.jpg" << QByteArray("jpeg");
    QTest::newRow("jpeg") << "a.jpeg" << QByteArray("jpeg");
    QTest::newRow("JPEG") << "a.JPEG" << QByteArray("jpeg");
    QTest::newRow("Jpg") << "a.Jpg" << QByteArray("jpeg");
    QTest::newRow("png") << "a.png" << QByteArray("png");
    QTest::newRow("other suffix") << "a.xyz" << QByteArray();
}

void tst_scalepicturedialog::writesBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // The refused row is still saved with PNG content, so the file holds a real picture and only
    // its suffix is unusual.
    const QString relative = picture(name, 100, 50, format.isEmpty() ? "PNG" : format.toUpper().constData());
    const QString file = folder + QStringLiteral("/images/") + name;
    const QByteArray before = fileBytes(file);
    open(relative, 48, 32);
    ModalAnswers answers({press(format.isEmpty() ? QMessageBox::Ok : QMessageBox::Yes)});
    clickOk();
    QCOMPARE(answers.seen.size(), 1);
    if (format.isEmpty()) {
        // Refusal means one box, unchanged bytes and a dialog that stays open.
        QCOMPARE(fileBytes(file), before);
        QVERIFY(dialog->isVisible());
        return;
    }
    QCOMPARE(answers.seen.at(0).text, QStringLiteral("Clicking OK will overwrite the source file?\n"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QImageReader reader(file);
    // Makes the reader go by content and ignore the suffix, so a file written in the wrong format
    // under the right name is noticed.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    // The written picture has the canvas size, not the 100 x 50 of the source.
    QCOMPARE(reader.size(), QSize(48, 32));
}

void tst_scalepicturedialog::uncoveredAreaIsBlack()
{
    const QString relative = picture(QStringLiteral("a.png"), 10, 10);
    open(relative, 48, 32);
    ModalAnswers answers({press(QMessageBox::Yes)});
    clickOk();
    const QImage written(folder + QStringLiteral("/images/a.png"));
    QCOMPARE(written.size(), QSize(48, 32));
    // (5, 5) lies inside the 10 x 10 white picture, (40, 30) outside it. PNG can store
    // transparency, so the alpha of 255 is part of the check.
    QCOMPARE(written.pixel(5, 5), qRgb(255, 255, 255));
    QCOMPARE(written.pixel(40, 30), qRgba(0, 0, 0, 255));
}

void tst_scalepicturedialog::noSafePictureWritesNothing_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("outside the theme") << "./../outside.jpg";
    QTest::newRow("no picture") << "";
    QTest::newRow("missing") << "./images/gone.jpg";
    QTest::newRow("undecodable") << "./images/broken.jpg";
}

void tst_scalepicturedialog::noSafePictureWritesNothing()
{
    QFETCH(QString, relative);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // This is where "./../outside.jpg" leads from the theme folder. The file exists and decodes,
    // so its row can only be refused for its location.
    const QString outside = dir->filePath(QStringLiteral("outside.jpg"));
    QVERIFY(image.save(outside, "JPEG"));
    QFile broken(folder + QStringLiteral("/images/broken.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    const QByteArray outsideBefore = fileBytes(outside);
    open(relative, 48, 32);
    ModalAnswers answers({press(QMessageBox::Ok)});
    clickOk();
    QCOMPARE(answers.seen.size(), 1);
    // The single box must be a refusal, not the question whether to overwrite.
    QVERIFY(!answers.seen.at(0).text.contains(QStringLiteral("overwrite")));
    QCOMPARE(fileBytes(outside), outsideBefore);
    QCOMPARE(fileBytes(broken.fileName()), QByteArray("no picture"));
    QVERIFY(dialog->isVisible());
}

void tst_scalepicturedialog::failedWriteKeepsPicture()
{
    const QString relative = picture(QStringLiteral("a.jpg"), 100, 50);
    const QString file = folder + QStringLiteral("/images/a.jpg");
    const QByteArray before = fileBytes(file);
    open(relative, 48, 32);
    // Only the folder loses write permission; a.jpg keeps its own. Files can still be read, but
    // none can be created or renamed in the folder.
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/images"), QFile::ReadOwner | QFile::ExeOwner));
    {
        const WithoutPermissionOverride asUser;
        // The overwrite question comes first, then the report of the failure.
        ModalAnswers answers({press(QMessageBox::Yes), press(QMessageBox::Ok)});
        clickOk();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen.at(1).text.contains(QStringLiteral("could not be written")));
    }
    QCOMPARE(fileBytes(file), before);
    QVERIFY(dialog->isVisible());
    // No partial or temporary file may be left beside the picture.
    QCOMPARE(QDir(folder + QStringLiteral("/images")).entryList(QDir::Files), QStringList(QStringLiteral("a.jpg")));
}

// Only the first frame of an animation is shown: OK writes no frame, and
// no new file beside them.
void tst_scalepicturedialog::animationWritesNothing_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("its own") << false;
    QTest::newRow("shared") << true;
}

void tst_scalepicturedialog::animationWritesNothing()
{
    QFETCH(bool, shared);
    // The dialog is opened on bg0.bmp alone; the numbered files next to it make it an animation.
    const QString relative = picture(QStringLiteral("bg0.bmp"), 32, 32);
    picture(QStringLiteral("bg1.bmp"), 32, 32);
    picture(QStringLiteral("bg2.bmp"), 32, 32);
    const QDir images(folder + QStringLiteral("/images"));
    // The list is taken before the click and its order is reused below, so before.at(i) belongs to
    // names.at(i).
    const QStringList names = images.entryList(QDir::Files);
    QList<QByteArray> before;
    for (const QString& name : names)
        before << fileBytes(images.filePath(name));
    open(relative, 48, 32);
    dialog->setShared(shared);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_fill"))->click();
    ModalAnswers answers({press(QMessageBox::Ok)});
    clickOk();
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(answers.seen.at(0).text,
             QStringLiteral("The background is an animation: only a single picture can be cut.\n"));
    QCOMPARE(images.entryList(QDir::Files), names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(fileBytes(images.filePath(names.at(i))), before.at(i));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->writtenPath().isEmpty());
}

void tst_scalepicturedialog::cutFromEditorWindow()
{
    // the editor's "./config.ini" and "./newTheme.ui" are the test's own
    const WorkingFolder working;
    QVERIFY(working.isValid());
    Ide ide;
    setProjectFolder(folder); // as an open theme would
    Canvas* canvas = ide.designer->canvas;
    canvas->resize(48, 32);
    picture(QStringLiteral("sky.bmp"), 100, 50);
    canvas->setProperty("backgroundImagePath", folder + QStringLiteral("/images/sky.bmp"));
    // The property was set with an absolute path, but the canvas reports it relative to the theme
    // folder.
    QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/sky.bmp"));
    // The second answer is used while the first is still running: clicking OK inside the callback
    // opens the overwrite question on top of the dialog.
    ModalAnswers answers({later([](QWidget* modal) {
                              QCOMPARE(modal->windowTitle(), QStringLiteral(" "));
                              modal->findChild<QPushButton*>(QStringLiteral("pushButton_fill"))->click();
                              modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
                          }),
                          press(QMessageBox::Yes)});
    ide.findChild<QPushButton*>(QStringLiteral("pushButton_cutPic"))->click();
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(QImageReader(folder + QStringLiteral("/images/sky.bmp")).size(), QSize(48, 32));
    // The window must not keep the dialog as a child once it has closed.
    QVERIFY(!ide.findChild<ScalePictureDialog*>());
}

// Creates the application object that widgets need, then runs the tests.
QTEST_MAIN(tst_scalepicturedialog)
#include "tst_scalepicturedialog.moc"
