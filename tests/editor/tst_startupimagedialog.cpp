/*
 * Checks how the startup picture, its two times and its background colour get from the theme
 * folder's config.ini into StartupImageDialog and back, and what becomes of picture files copied
 * on the way. Tests that need an editor with a theme call openTheme, queue answers in ModalAnswers
 * and click pushButton_startupImage. The queue has to exist before the click, which returns only
 * after the dialog has closed. Answers are taken in the order the dialogs open, so a file
 * chooser's answer follows that of the startup dialog. The outcome is then read from the settings,
 * from images/ and from the status label label_percent.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "app/projectdirectory.h"
#include "app/settings.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/startupimagedialog.h"
#include "editor/themeskeleton.h"
#include "fifofeeder.h"
#include "modalanswers.h"
#include "widgets/picturestore.h"
#include "widgets/startuppicconfig.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"
#include "widgets/themepicture.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"
#include "writefaults.h"

// QtTest runs init and cleanup around each data row, so a row starts in a new folder, with no Ide
// and no startup settings stored.
class tst_startupimagedialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void cleanStoresNoPicture();
    void cancelWritesNothing();
    void unwritableSettingsAreSaid();
    void chosenPictureIsCopied_data();
    void chosenPictureIsCopied();
    void withdrawnCopiesRemoved_data();
    void withdrawnCopiesRemoved();
    void chosenPictureRefused_data();
    void chosenPictureRefused();
    void colorChoice_data();
    void colorChoice();
    void withoutThemeRefused();
    void programSettingsRefused_data();
    void programSettingsRefused();

private:
    // A new theme at path, the configured one.
    void writeTheme(const QString& path);
    // An editor window on a new theme in the temporary folder.
    void openTheme();
    QString picture(const QString& name) const;
    void stored(QString& path, uint16_t& total, uint16_t& delay, QColor& color) const;
    QString storedPath() const;
    // Answers the startup dialog: checks or changes it, then Ok.
    static ModalAnswers::Answer inDialog(std::function<void(StartupImageDialog*)> work);

    WorkingFolder* dir = nullptr;
    QString folder;
    Ide* ide = nullptr;
};

// The contents of a file; empty when it cannot be read.
static QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_startupimagedialog::init()
{
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    // Only the path is set here. Nothing may exist under it yet, because one row of
    // programSettingsRefused puts a link there.
    folder = dir->filePath(QStringLiteral("theme_s"));
}

void tst_startupimagedialog::cleanup()
{
    // The editor goes before the folder its theme lies in. The pointer is reset because form and
    // colorChoice create no Ide, and a stale one would be deleted again.
    delete ide;
    ide = nullptr;
    delete dir;
}

void tst_startupimagedialog::writeTheme(const QString& path)
{
    // Creates the theme folder and its images/ in one step; the document and the pictures are
    // written into them later.
    QDir().mkpath(QFileInfo(path).path() + QStringLiteral("/images"));
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ui"));
    document.appendChild(root);
    writeThemeSkeleton(document, root);
    QVERIFY(writeThemeDocument(path, document));
    // The next Ide opens the theme named here, so this has to happen before the Ide is built.
    writeUiPath(path);
}

void tst_startupimagedialog::openTheme()
{
    writeTheme(folder + QStringLiteral("/s.ui"));
    // A failed QVERIFY in writeTheme returns from that function only, so the failure is looked up
    // here before an Ide is built.
    if (QTest::currentTestFailed())
        return;
    ide = new Ide;
    QVERIFY(ide->designer->hasDocument());
}

// Returns the path as the settings hold it, relative to the theme folder. The data is BMP whatever
// the name ends in. QVERIFY expands to a plain return, which a function returning QString cannot
// use, hence the direct call of qVerify.
QString tst_startupimagedialog::picture(const QString& name) const
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    // a picture that was not written fails the test here and names no file
    if (!QTest::qVerify(image.save(folder + QStringLiteral("/images/") + name, "BMP"), "image.save(path)", "",
                        __FILE__, __LINE__))
        return QString();
    return QStringLiteral("./images/") + name;
}

void tst_startupimagedialog::stored(QString& path, uint16_t& total, uint16_t& delay, QColor& color) const
{
    readStartupPicConfig(folder, path, total, delay, color);
}

QString tst_startupimagedialog::storedPath() const
{
    QString path;
    uint16_t total = 0;
    uint16_t delay = 0;
    QColor color;
    stored(path, total, delay, color);
    return path;
}

ModalAnswers::Answer tst_startupimagedialog::inDialog(std::function<void(StartupImageDialog*)> work)
{
    // work is captured by value because it runs after inDialog has returned. A check that fails
    // inside it returns from work alone, so Ok is still clicked and the modal dialog ends.
    return later([work](QWidget* modal) {
        auto* dialog = qobject_cast<StartupImageDialog*>(modal);
        QVERIFY(dialog);
        work(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    });
}

void tst_startupimagedialog::form()
{
    StartupImageDialog dialog;
    QCOMPARE(dialog.size(), QSize(401, 231));
    QCOMPARE(int(dialog.windowFlags()), 0x803);
    auto* total = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_startupTotalTime"));
    auto* delay = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox_startupDelayTime"));
    QCOMPARE(total->maximum(), 30000);
    QCOMPARE(total->singleStep(), 1000);
    QCOMPARE(delay->maximum(), 1000);
    QCOMPARE(delay->singleStep(), 10);
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_startupPicPath"))->isReadOnly());
    // No values have been set yet, so the colour is still an invalid QColor.
    QVERIFY(!dialog.color.isValid());
}

void tst_startupimagedialog::valuesRoundTrip_data()
{
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("shownTotal");
    QTest::addColumn<int>("shownDelay");
    QTest::newRow("kept, never swapped") << true << 3000 << 100 << 3000 << 100;
    // Both numbers fit in uint16_t, which goes up to 65535, so the casts in the test keep them; it
    // is the spin box maximums, 30000 and 1000, that cut them.
    QTest::newRow("clamped to the spin boxes") << true << 40000 << 5000 << 30000 << 1000;
    // When the file behind the path is missing, the path comes up empty, both times are 0 and the
    // colour is black, whatever was stored with it.
    QTest::newRow("missing picture drops the rest") << false << 3000 << 100 << 0 << 0;
}

void tst_startupimagedialog::valuesRoundTrip()
{
    QFETCH(bool, pictureExists);
    QFETCH(int, total);
    QFETCH(int, delay);
    QFETCH(int, shownTotal);
    QFETCH(int, shownDelay);
    openTheme();
    const QString path = pictureExists ? picture(QStringLiteral("logo.bmp")) : QStringLiteral("./images/gone.bmp");
    writeStartupPicConfig(folder, path, uint16_t(total), uint16_t(delay), QColor(0x1e, 0x90, 0xff));
    const QColor expectedColor = pictureExists ? QColor(0x1e, 0x90, 0xff) : QColor(Qt::black);
    {
        // The checks run while the dialog is open, then inDialog clicks Ok, which stores what is
        // shown. A total of 40000 is therefore read back as 30000 below.
        ModalAnswers answers({inDialog([&](StartupImageDialog* dialog) {
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_startupPicPath"))->text(),
                     pictureExists ? path : QString());
            QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_startupTotalTime"))->value(), shownTotal);
            QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_startupDelayTime"))->value(), shownDelay);
            const QLabel* swatch = dialog->findChild<QLabel*>(QStringLiteral("label_bgColor"));
            // A label paints the Window colour of its palette only when it fills its own
            // background, so the colour alone would not prove that it is seen.
            QVERIFY(swatch->autoFillBackground());
            QCOMPARE(swatch->palette().color(QPalette::Window), expectedColor);
        })});
        ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
        QCOMPARE(answers.seen.size(), 1);
    }
    // This local hides the method storedPath(). The times start at 1 so that a read which leaves
    // them untouched cannot pass for a stored 0.
    QString storedPath;
    uint16_t storedTotal = 1;
    uint16_t storedDelay = 1;
    QColor storedColor;
    stored(storedPath, storedTotal, storedDelay, storedColor);
    QCOMPARE(storedPath, pictureExists ? path : QString());
    QCOMPARE(int(storedTotal), shownTotal);
    QCOMPARE(int(storedDelay), shownDelay);
    QCOMPARE(storedColor, expectedColor);
}

// Cleaning drops the picture and both times but not the colour: of logo.bmp, 3000, 100 and green,
// only green is left after Ok.
void tst_startupimagedialog::cleanStoresNoPicture()
{
    openTheme();
    writeStartupPicConfig(folder, picture(QStringLiteral("logo.bmp")), 3000, 100, QColor(Qt::green));
    ModalAnswers answers({inDialog([](StartupImageDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_cleanStartup"))->click();
    })});
    ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
    // Path and times start at values other than the expected ones, so a read that fills in nothing
    // fails the test.
    QString path = QStringLiteral("x");
    uint16_t total = 1;
    uint16_t delay = 1;
    QColor color;
    stored(path, total, delay, color);
    QVERIFY(path.isEmpty());
    QCOMPARE(total, uint16_t(0));
    QCOMPARE(delay, uint16_t(0));
    QCOMPARE(color, QColor(Qt::green)); // as shown
}

void tst_startupimagedialog::cancelWritesNothing()
{
    openTheme();
    ModalAnswers answers({later(dismiss())});
    ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
    QCOMPARE(answers.seen.size(), 1);
    // openTheme puts only s.ui and images/ into the theme folder, so the mere existence of this
    // file would show that something was written.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/config.ini")));
}

// A "config.ini" that is a folder cannot take the settings: the status says
// so and the folder stays.
void tst_startupimagedialog::unwritableSettingsAreSaid()
{
    openTheme();
    const QString config = folder + QStringLiteral("/config.ini");
    // A folder in the place of the file makes the write fail without any change of permissions.
    QVERIFY(QDir().mkpath(config));
    ModalAnswers answers({inDialog([](StartupImageDialog*) {})});
    ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(ide->findChild<QLabel*>(QStringLiteral("label_percent"))->toolTip(),
             QStringLiteral("Cannot write the startup settings: ") + QDir::toNativeSeparators(config));
    QVERIFY(QFileInfo(config).isDir());
}

// A chosen picture is copied into images/ under its name, or under a free
// name when another picture has it; the dialog shows the copy.
void tst_startupimagedialog::chosenPictureIsCopied_data()
{
    QTest::addColumn<QString>("taken"); // what images/ holds under the name
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new name, cancelled") << "" << false << "./images/BOOT.JPG";
    // The free name is made by adding _1 before the suffix. In the next row the contents match, so
    // the existing file is used and no second one appears.
    QTest::newRow("name of other contents") << "other" << true << "./images/BOOT_1.JPG";
    QTest::newRow("name of the same contents") << "same" << true << "./images/BOOT.JPG";
}

void tst_startupimagedialog::chosenPictureIsCopied()
{
    QFETCH(QString, taken);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    openTheme();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString source = dir->filePath(QStringLiteral("BOOT.JPG"));
    QVERIFY(image.save(source, "JPEG"));
    const QString images = folder + QStringLiteral("/images/");
    // picture() writes a yellow BMP under the .JPG name while the source is a red JPEG, so the two
    // differ in contents though not in name.
    if (taken == QLatin1String("other"))
        QCOMPARE(picture(QStringLiteral("BOOT.JPG")), QStringLiteral("./images/BOOT.JPG"));
    else if (taken == QLatin1String("same"))
        QVERIFY(QFile::copy(source, images + QStringLiteral("BOOT.JPG")));
    const QByteArray takenBytes = fileBytes(images + QStringLiteral("BOOT.JPG"));
    // chosen, then the dialog taken or cancelled
    QString shown;
    // The answers nest: the first runs in the startup dialog, and its click on
    // toolButton_startupPic opens the file chooser, which takes the second. That click returns
    // when the chooser is done, so the path read next already names the copy.
    ModalAnswers answers({later([&shown, ok](QWidget* modal) {
                              modal->findChild<QToolButton*>(QStringLiteral("toolButton_startupPic"))->click();
                              shown = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_startupPicPath"))->text();
                              if (ok)
                                  modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
                              else
                                  static_cast<QDialog*>(modal)->reject();
                          }),
                          chooseFile(source)});
    ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(answers.unexpected, 0);
    QCOMPARE(shown, expected);
    // a picture of the name that was there is kept as it was
    if (!taken.isEmpty())
        QCOMPARE(fileBytes(images + QStringLiteral("BOOT.JPG")), takenBytes);
    if (!ok) {
        // the settings do not change, and the copy goes again
        QVERIFY(!QFile::exists(folder + QStringLiteral("/config.ini")));
        // mid(1) drops the leading dot, so "./images/BOOT.JPG" becomes "/images/BOOT.JPG" and can
        // follow folder.
        QVERIFY(!QFile::exists(folder + expected.mid(1)));
        return;
    }
    // fileBytes gives an empty array for a file it cannot open, so a missing copy cannot equal the
    // source.
    QCOMPARE(fileBytes(folder + expected.mid(1)), fileBytes(source));
    QCOMPARE(storedPath(), expected);
}

// Copies the dialog made for pictures that were not stored go again; a
// picture the theme held before, or one a widget names, stays.
void tst_startupimagedialog::withdrawnCopiesRemoved_data()
{
    QTest::addColumn<QStringList>("chosen"); // pictures chosen in turn, from outside the theme
    QTest::addColumn<QString>("end");        // "ok", "cancel" or "unwritable" (Ok, settings not written)
    QTest::addColumn<QString>("before");     // in images/ before: "same" contents as a.bmp, or a "widget" names it
    QTest::addColumn<QStringList>("left");   // images/ afterwards
    QTest::addColumn<QString>("stored");
    const QStringList ab{QStringLiteral("a.bmp"), QStringLiteral("b.bmp")};
    QTest::newRow("cancelled") << ab << "cancel" << "" << QStringList() << "";
    // Choosing b.bmp withdraws a.bmp, so only the picture that is stored in the end keeps its
    // copy.
    QTest::newRow("Ok keeps the last chosen") << ab << "ok" << "" << QStringList{"b.bmp"} << "./images/b.bmp";
    QTest::newRow("Ok with settings unwritable") << ab << "unwritable" << "" << QStringList() << "";
    // a.bmp is replaced by b.bmp and then chosen once more, so its copy has to be there at the
    // end, under its plain name, and that of b.bmp must be gone.
    QTest::newRow("chosen again") << QStringList{"a.bmp", "b.bmp", "a.bmp"} << "ok" << "" << QStringList{"a.bmp"}
                                  << "./images/a.bmp";
    // The theme's own a.bmp has the same contents and serves as the chosen picture, so cancelling
    // may remove b.bmp only.
    QTest::newRow("held before, cancelled") << ab << "cancel" << "same" << QStringList{"a.bmp"} << "";
    // Here a.bmp is a copy the dialog made, yet it stays after Cancel because a widget refers to
    // it.
    QTest::newRow("named by a widget, cancelled") << ab << "cancel" << "widget" << QStringList{"a.bmp"} << "";
}

void tst_startupimagedialog::withdrawnCopiesRemoved()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, end);
    QFETCH(QString, before);
    QFETCH(QStringList, left);
    // This variable hides the method stored(), so the settings are read through storedPath()
    // below.
    QFETCH(QString, stored);
    openTheme();
    const QString outside = dir->filePath(QStringLiteral("pics"));
    QVERIFY(QDir().mkpath(outside));
    // Red for a.bmp, then blue for b.bmp, so the two never count as the same contents.
    QColor fill(Qt::red);
    for (const QString& name : {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(fill);
        fill = Qt::blue;
        QVERIFY(image.save(outside + QLatin1Char('/') + name, "BMP"));
    }
    const QString images = folder + QStringLiteral("/images/");
    if (before == QLatin1String("same"))
        QVERIFY(QFile::copy(outside + QStringLiteral("/a.bmp"), images + QStringLiteral("a.bmp")));
    if (before == QLatin1String("widget")) {
        // names a picture the theme no longer holds
        QVERIFY(QFile::copy(outside + QStringLiteral("/a.bmp"), images + QStringLiteral("a.bmp")));
        QWidget* image = createWidgetByTypeName(QStringLiteral("Image"), ide->designer->canvas, QPoint(10, 10),
                                                ide->designer->canvas, nullptr);
        QVERIFY(image);
        // The path is set and read back while the file exists, and the file is removed afterwards.
        // The widget then names a missing picture until the dialog's copy of a.bmp takes that
        // name.
        image->setProperty("imagePath", QStringLiteral("./images/a.bmp"));
        QCOMPARE(image->property("imagePath").toString(), QStringLiteral("./images/a.bmp"));
        QVERIFY(QFile::remove(images + QStringLiteral("a.bmp")));
    }
    // With a folder in the place of config.ini, Ok cannot store the picture, so the copies count
    // as withdrawn just as after Cancel.
    if (end == QLatin1String("unwritable"))
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/config.ini")));

    // One answer serves the startup dialog for the whole row, and each click in its loop waits for
    // a file chooser, which takes the next entry appended below. Choosing a, b, a therefore needs
    // 1 + 3 = 4 answers.
    QList<ModalAnswers::Answer> list{later([&chosen, &end](QWidget* modal) {
        for (int i = 0; i < chosen.size(); ++i)
            modal->findChild<QToolButton*>(QStringLiteral("toolButton_startupPic"))->click();
        if (end == QLatin1String("cancel"))
            static_cast<QDialog*>(modal)->reject();
        else
            modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    })};
    for (const QString& name : chosen)
        list << chooseFile(outside + QLatin1Char('/') + name);
    {
        ModalAnswers answers(list);
        ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.seen.size(), chosen.size() + 1);
    }
    // The whole listing is compared, so a leftover under another name, such as a_1.bmp, would fail
    // as well.
    QCOMPARE(QDir(images).entryList(QDir::Files, QDir::Name), left);
    // In the unwritable rows config.ini is a folder, so there are no settings to read back.
    if (end != QLatin1String("unwritable"))
        QCOMPARE(storedPath(), stored);
}

// A chosen file that is no usable picture, or cannot be copied, leaves the
// picture shown and stored; the status says why.
void tst_startupimagedialog::chosenPictureRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");
    // Each status is only the start of the message; the test appends the path of the source.
    const QString unreadable = QStringLiteral("The picture cannot be read: ");
    QTest::newRow("not a picture") << "not a picture" << unreadable;
    QTest::newRow("FIFO holding a picture") << "fifo" << unreadable;
    QTest::newRow("header that reads over pixels that do not") << "body cut" << unreadable;
    QTest::newRow("too large") << "too large" << QStringLiteral("Picture over 4096 x 4096 pixels: ");
    QTest::newRow("read-only images/") << "read-only"
                                       << QStringLiteral("The picture could not be copied into the theme: ");
    // a name the theme's readers refuse
    const QString nameRefused = QStringLiteral("A theme cannot keep this file name; rename it: ");
    QTest::newRow("name with a backslash") << "backslash name" << nameRefused;
    QTest::newRow("name with a control character") << "control name" << nameRefused;
}

void tst_startupimagedialog::chosenPictureRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, status);
    openTheme();
    const QString old = picture(QStringLiteral("BOOT.JPG"));
    // Settings that are already stored give the refusal something to disturb; path and total are
    // checked against them at the end.
    writeStartupPicConfig(folder, old, 3000, 100, QColor(Qt::green));
    const QString images = folder + QStringLiteral("/images");
    const QByteArray oldBytes = fileBytes(images + QStringLiteral("/BOOT.JPG"));
    // 4097 is one pixel over the limit. The height stays at 4, so the width alone decides.
    QImage image(fault == QLatin1String("too large") ? 4097 : 4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // On Unix a backslash is an ordinary character in a file name, so both odd names can be
    // created. The escape \x1b ends at the dot; a hex digit right after it would be read as part
    // of it.
    const QString source = dir->filePath(fault == QLatin1String("backslash name") ? QStringLiteral("B\\OOT.JPG")
                                         : fault == QLatin1String("control name")  ? QStringLiteral("BOOT\x1b.JPG")
                                                                                   : QStringLiteral("BOOT.JPG"));
    QVERIFY(image.save(source, "JPEG"));
    // Both are declared outside the branches so that they last until the dialog has run and its
    // results are checked.
    QScopedPointer<FifoFeeder> fifo;
    QScopedPointer<WithoutPermissionOverride> asUser;
    if (fault == QLatin1String("not a picture")) {
        QFile text(source);
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data reaches the disk when text is destroyed at the end of this branch, before the
        // dialog reads the file.
        QVERIFY(text.write("not a picture\n") > 0);
    } else if (fault == QLatin1String("fifo")) {
        // The FIFO offers the bytes of a good JPEG, so only its file type can be the reason for
        // the refusal. wasOpened() below also demands that it was left unopened, since opening a
        // FIFO can block.
        QFile jpeg(source);
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        const QByteArray bytes = jpeg.readAll();
        jpeg.close();
        QVERIFY(QFile::remove(source));
        fifo.reset(new FifoFeeder(source, bytes));
        QVERIFY(fifo->valid());
    } else if (fault == QLatin1String("body cut")) {
        // The last 12 bytes of a PNG are its end chunk, so cutting 20 also damages the chunk
        // before it. The header at the front is untouched, and pictureFileSize still gets a size
        // from it.
        QVERIFY(image.save(source, "PNG"));
        QVERIFY(QFile::resize(source, QFileInfo(source).size() - 20));
        QVERIFY(pictureFileSize(source).isValid());
    } else if (fault == QLatin1String("read-only")) {
        // Without write permission on images/ no file can be created in it, while those inside
        // stay readable. Superuser rights would override the permission bits, so asUser comes
        // first.
        asUser.reset(new WithoutPermissionOverride);
        QVERIFY(QFile::setPermissions(images, QFile::ReadOwner | QFile::ExeOwner));
    }
    QString shown;
    {
        ModalAnswers answers({later([&shown](QWidget* modal) {
                                  // Ok is clicked even though the choice was refused, so the old
                                  // values are stored again; a form that the refusal had changed
                                  // would show up in the settings.
                                  modal->findChild<QToolButton*>(QStringLiteral("toolButton_startupPic"))->click();
                                  shown = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_startupPicPath"))->text();
                                  modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
                              }),
                              chooseFile(source)});
        ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(shown, old);
    // The write permission has to come back before cleanup, or the files in images/ could not be
    // deleted with the folder.
    QFile::setPermissions(images, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (fifo)
        QVERIFY2(!fifo->wasOpened(), "opened the FIFO");
    QCOMPARE(ide->findChild<QLabel*>(QStringLiteral("label_percent"))->toolTip(),
             status + QDir::toNativeSeparators(source));
    // The old picture already has the name BOOT.JPG, so a copy of a source called the same would
    // appear as a second file. Hidden makes names that begin with a dot count too.
    QCOMPARE(QDir(images).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"BOOT.JPG"});
    QFile kept(images + QStringLiteral("/BOOT.JPG"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), oldBytes);
    QString path;
    uint16_t total = 0;
    uint16_t delay = 0;
    QColor color;
    stored(path, total, delay, color);
    QCOMPARE(path, old);
    QCOMPARE(total, uint16_t(3000));
}

void tst_startupimagedialog::colorChoice_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("Cancel keeps the colour") << false << QColor(0x1e, 0x90, 0xff);
    // The chosen colour has alpha 100 but comes back opaque. Comparing QColor values includes
    // alpha, so a stored 100 would fail.
    QTest::newRow("alpha is not stored") << true << QColor(10, 20, 30);
}

void tst_startupimagedialog::colorChoice()
{
    QFETCH(bool, choose);
    QFETCH(QColor, expected);
    // No Ide is built here, so the test itself creates images/ for picture() and sets the project
    // folder.
    QDir().mkpath(folder + QStringLiteral("/images"));
    setProjectFolder(folder);
    StartupImageDialog dialog;
    PictureStore pictures;
    // setValues takes the delay before the total, the reverse of writeStartupPicConfig. The final
    // checks for 3000 and 100 would catch a swap.
    dialog.setValues(pictures, picture(QStringLiteral("logo.bmp")), 100, 3000, QColor(0x1e, 0x90, 0xff));
    // Shown without a modal loop, so the colour dialog is the only one that needs an answer.
    dialog.show();
    {
        ModalAnswers answers({choose ? chooseColor(QColor(10, 20, 30, 100)) : dismiss()});
        dialog.findChild<QPushButton*>(QStringLiteral("pushButton_setBgColor"))->click();
        QCOMPARE(answers.seen.size(), 1);
    }
    // rgb() leaves alpha out, so this checks the shade on the swatch only; alpha is covered by the
    // stored colour below.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_bgColor"))->palette().color(QPalette::Window).rgb(),
             expected.rgb());
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    writeStartupPicConfig(folder, dialog.path, dialog.totalMs, dialog.delayMs, dialog.color);
    QString path;
    uint16_t total = 0;
    uint16_t delay = 0;
    QColor color;
    stored(path, total, delay, color);
    QCOMPARE(color, expected);
    QCOMPARE(total, uint16_t(3000));
    QCOMPARE(delay, uint16_t(100));
}

// Without a theme there is no theme folder: the program's own settings in
// the working folder are left alone, as Select Theme leaves them.
void tst_startupimagedialog::withoutThemeRefused()
{
    ide = new Ide;
    QVERIFY(!ide->designer->hasDocument());
    auto* startup = ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"));
    {
        // No dialog is expected. The answer is queued so that one which did open would be closed
        // and counted in seen, instead of keeping the test waiting.
        ModalAnswers answers({inDialog([](StartupImageDialog*) {})});
        startup->click();
        QCOMPARE(answers.seen.size(), 0);
    }
    QVERIFY(!QSettings(QStringLiteral("./config.ini"), QSettings::IniFormat).childGroups().contains("StartupPic"));
    // A click that opens no dialog must not leave the button checked.
    QVERIFY(!startup->isChecked());
    QCOMPARE(ide->findChild<QLabel*>(QStringLiteral("label_percent"))->text(), QStringLiteral("No theme is open."));
}

void tst_startupimagedialog::programSettingsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("theme in the working folder") << "here";
    QTest::newRow("theme folder a link to the working folder") << "folder link";
    QTest::newRow("settings file a link into the theme") << "settings link";
}

// A theme whose folder's settings file is the program's own: the dialog
// is refused, and neither that file nor the program's settings change.
void tst_startupimagedialog::programSettingsRefused()
{
    QFETCH(QString, kind);
    QString theme = folder + QStringLiteral("/s.ui");
    if (kind == "here") {
        theme = dir->filePath(QStringLiteral("s.ui"));
    } else if (kind == "folder link") {
        // The link is made before writeTheme, whose mkpath would otherwise create a real folder
        // under this name. Through it, theme_s/config.ini and the program's config.ini are one
        // file.
        QVERIFY(QFile::link(dir->path(), folder));
    }
    writeTheme(theme);
    if (QTest::currentTestFailed())
        return;
    if (kind == "settings link") {
        // The program's settings file moves into the theme and a link takes its place, so both
        // names lead to the same file. readUiPath() below shows that the program still finds its
        // settings through the link.
        QVERIFY(QFile::rename(QStringLiteral("config.ini"), folder + QStringLiteral("/config.ini")));
        QVERIFY(QFile::link(folder + QStringLiteral("/config.ini"), QStringLiteral("config.ini")));
    }
    QCOMPARE(readUiPath(), theme);
    QFile settings(QStringLiteral("config.ini"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // Taken after the theme path is stored and the links are made, so a later difference can only
    // come from the editor or from the direct write below.
    const QByteArray before = settings.readAll();
    settings.close();

    ide = new Ide;
    QVERIFY(ide->designer->hasDocument());
    {
        ModalAnswers answers({inDialog([](StartupImageDialog*) {})});
        ide->findChild<QPushButton*>(QStringLiteral("pushButton_startupImage"))->click();
        QCOMPARE(answers.seen.size(), 0);
    }
    // Built from the theme's path and not from folder, because in the row "here" the theme lies in
    // the working folder itself.
    const QString config = QFileInfo(theme).path() + QStringLiteral("/config.ini");
    QCOMPARE(ide->findChild<QLabel*>(QStringLiteral("label_percent"))->toolTip(),
             QStringLiteral("Cannot write the startup settings: ") + QDir::toNativeSeparators(config));
    // The writer refuses on its own too, so the program's settings do not depend on the dialog
    // having been refused first.
    QVERIFY(!writeStartupPicConfig(QFileInfo(theme).path(), QStringLiteral("./images/s.png"), 100, 10, Qt::red));
    // Closed after the first read, so this open starts again at the beginning of the file.
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), before);
}

QTEST_MAIN(tst_startupimagedialog)
#include "tst_startupimagedialog.moc"
