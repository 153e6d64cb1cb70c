/*
 * Drives a complete editor window the way a user would and checks what reaches the screen, the
 * disk and the window's signals. A test puts theme files and the configured path in place, builds
 * the window with makeIde(), then clicks buttons, sends keys or sets rows of the property sheet.
 * Dialogs block the click that opens them, so a ModalAnswers queue has to be set up first. State
 * kept in globals (project folder, selection positions, last copy, sensors) outlives a window, so
 * it is emptied between tests. Expected theme images come from compileTheme(), which the download
 * tests call directly.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopedPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <iterator>

#include "app/projectdirectory.h"
#include "app/settings.h"
#include "build/pictureencoder.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/propertybrowser.h"
#include "editor/selection.h"
#include "editor/widgetbox.h"
#include "chinesetexts.h"
#include "fifofeeder.h"
#include "modalanswers.h"
#include "propertyrows.h"
#include "propertybrowser/qtproperty.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "widgets/kvimage.h"
#include "widgets/kvprogressbar.h"
#include "widgets/themecipher.h"
#include "widgets/themedata.h"
#include "widgets/themedocument.h"
#include "widgets/themepicture.h"
#include "widgets/widgetbase.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"
#include "writefaults.h"

// Qt Test calls the private slots in the order declared, with init() and cleanup() around each
// data row. A slot whose name ends in _data feeds the slot of the same name without that ending,
// and its column names must match the QFETCH names exactly.
class tst_ide : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowBeforeAnyTheme();
    void configuredThemeOpensAtStart_data();
    void configuredThemeOpensAtStart();
    void saveButtonFollowsName_data();
    void saveButtonFollowsName();
    void statusTextClearsOnce();
    void sizeChooserResizesOpenTheme();
    void selectThemeStoresPath();
    void selectThemeWithoutTheme();
    void selectThemeUnwritableSettings_data();
    void selectThemeUnwritableSettings();
    void labelsShowPlainText();
    void freeDragSwitchesSnap();
    void alignmentButtons_data();
    void alignmentButtons();
    void alignmentIconsShow_data();
    void alignmentIconsShow();
    void newThemeWritesSkeleton();
    void newThemeAppendsSuffix();
    void newThemeAsksBeforeReplacing_data();
    void newThemeAsksBeforeReplacing();
    void newThemeInUnwritableFolder();
    void newThemeAsksAboutChanges_data();
    void newThemeAsksAboutChanges();
    void failedSaveStopsCloseAndNew();
    void vanishedThemeSavedAgain_data();
    void vanishedThemeSavedAgain();
    void openTakesChosenFile();
    void openOfBadFileChangesNothing();
    void downloadAnnouncesFittingImage();
    void downloadRefusesLargerImage_data();
    void downloadRefusesLargerImage();
    void downloadShowsBuildFailure();
    void downloadNeedsSavedTheme_data();
    void downloadNeedsSavedTheme();
    void downloadTellsOfLeftOutPictures();
    void manyLeftOutPicturesFitScreen_data();
    void manyLeftOutPicturesFitScreen();
    void themeRoundTrip();
    void foreignSensorBindingsSurvive();
    void chosenPictureKeepsOthers_data();
    void chosenPictureKeepsOthers();
    void refusedBackgroundNotCopied_data();
    void refusedBackgroundNotCopied();
    void scaledBackgroundKeepsSharedFile_data();
    void scaledBackgroundKeepsSharedFile();
    void widgetCapHolds_data();
    void widgetCapHolds();
    void pasteOfNoWidgetsSaid_data();
    void pasteOfNoWidgetsSaid();
    void pasteTakesPicturesAlong_data();
    void pasteTakesPicturesAlong();
    void longTextShortened_data();
    void longTextShortened();
    void chineseTexts();

private:
    // Overwrites ide without deleting an earlier window, so a test that reopens the editor deletes
    // ide and sets it to null first.
    Ide* makeIde();
    // Looked up anew at each call, so no pointer outlives a window that a test deletes and builds
    // again. The search goes below the direct children too, and gives null for a name that no
    // child has.
    QPushButton* button(const QString& name) const { return ide->findChild<QPushButton*>(name); }
    QLabel* label(const QString& name) const { return ide->findChild<QLabel*>(name); }
    QComboBox* sizeChooser() const { return ide->findChild<QComboBox*>(QStringLiteral("comboBox_lcdInfo")); }
    // Returns the path it was given, so that a call can be nested in writeUiPath(). The one text
    // widget in the theme is named "w 0", which tests use to tell this theme from a newly made
    // one.
    QString writeTheme(const QString& path, int width = 480, int height = 320) const;
    // Gives the bytes as they lie on disk, not deciphered, which suits comparisons of before and
    // after. A file that cannot be opened gives an empty array, just like an empty file.
    QByteArray fileBytes(const QString& path) const;

    // Owned by the fixture; it must outlive ide, whose theme files lie in it.
    WorkingFolder* dir = nullptr;
    // Owned by the fixture, since the window has no parent. Null means that no window exists, and
    // cleanup() may delete it all the same.
    Ide* ide = nullptr;
};

void tst_ide::init()
{
    // "./config.ini" and "./newTheme.ui" live in the working folder
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    // A window built by an earlier test has set this global; emptied, it shows what the next
    // window itself puts there.
    projectDirectory.clear();
    // The built image has one fixed place. A file left there by an earlier download would break
    // the checks that a refused download writes nothing.
    QFile::remove(themeImagePath());
}

// Also runs after a check has failed and left its test early, so it undoes whatever may still be
// in force. The window goes before the folder that holds its files.
void tst_ide::cleanup()
{
    delete ide;
    // Null again, because a later row can end before makeIde(), and cleanup() would then delete
    // the same window a second time.
    ide = nullptr;
    // Entries cannot be removed from a folder without write permission, so a folder that was made
    // read-only gets its permissions back before it is deleted.
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete dir;
    // These globals are not part of the window. Left filled, they would carry one test's selection
    // and copied widgets into the next test's paste.
    selectionPositions.clear();
    copiedThemeFolder.clear();
    copiedBytes.clear();
}

// Call it after the configured path and the theme files are written: the constructor itself opens
// the configured theme. The window is not shown here; clicks and keys sent by the tests reach its
// widgets without that.
Ide* tst_ide::makeIde()
{
    ide = new Ide;
    return ide;
}

// Writes a theme with one canvas and one text. The check calls QTest::qVerify() directly because
// the QVERIFY macro leaves with a bare return, which a function returning a QString cannot do.
QString tst_ide::writeTheme(const QString& path, int width, int height) const
{
    // The canvas has background type 0, a plain colour and no picture, the same type and colour
    // that newThemeWritesSkeleton() expects of a new theme.
    QByteArray bytes =
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>" + canvasXml(0, "fff1f1f1", QString(), 0, width, height)
         + textXml(0, "hello") + "</ui>")
            .toUtf8();
    // a theme that was not written fails the test here and names no file
    if (!QTest::qVerify(QDir().mkpath(QFileInfo(path).path()) && writeCipherFile(path, bytes),
                        "writeCipherFile(path, bytes)", "", __FILE__, __LINE__))
        return QString();
    return path;
}

// Tags and texts of an element tree, without attributes.
static QString outline(const QDomElement& e)
{
    // A leaf becomes its tag with the text in square brackets, and an empty leaf a tag with empty
    // brackets. A geometry holding x 10 and y 50 becomes "geometry(x[10] y[50])", so one string
    // comparison covers names, values, nesting and order.
    if (e.firstChildElement().isNull())
        return e.tagName() + QLatin1Char('[') + e.text() + QLatin1Char(']');
    QStringList children;
    // Steps from element to element, so the line breaks and indentation between them do not enter
    // the outline.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << outline(c);
    return e.tagName() + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Opens the file read-only for the length of the call; nothing stays open that could hinder a
// later removal or replacement.
QByteArray tst_ide::fileBytes(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_ide::windowBeforeAnyTheme()
{
    makeIde();
    QCOMPARE(ide->size(), QSize(1024, 768));
    QCOMPARE(ide->windowTitle(), QStringLiteral("Theme Editor"));
    // The mask takes the window type out and leaves the hints. 0x6800 is the sum of Qt's
    // FramelessWindowHint (0x800), WindowSystemMenuHint (0x2000) and WindowMinimizeButtonHint
    // (0x4000).
    QCOMPARE(int(ide->windowFlags() & ~Qt::WindowType_Mask), 0x6800);
    QVERIFY(ide->designer->isHidden());
    QCOMPARE(ide->designer->path, QStringLiteral("./newTheme.ui"));
    // Until a theme opens, the project folder is the working folder, with the slash at the end
    // included.
    QCOMPARE(projectDirectory, QDir::currentPath() + QLatin1Char('/'));
    QVERIFY(!ide->findChild<QCheckBox*>(QStringLiteral("checkBox_freeDrag"))->isChecked());
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());

    // children() keeps the order of creation, which is also the stacking order, so creating,
    // raising or lowering a child elsewhere changes this list. Children that are no widgets, such
    // as timers, are skipped.
    QStringList order;
    for (QObject* child : ide->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    // These are the direct children only. The exit button that a later test clicks is missing here
    // because it sits deeper in the tree, where findChild() still finds it.
    QCOMPARE(order, QStringList({"label_bg", "widgetDesigner", "pushButton_new", "pushButton_load",
                                 "pushButton_save", "pushButton_selectTheme", "pushButton_startupImage",
                                 "checkBox_freeDrag", "pushButton_top", "pushButton_bottom", "pushButton_left",
                                 "pushButton_right", "pushButton_download", "comboBox_lcdInfo", "label",
                                 "label_projectName", "label_percent", "label_title", "widget_title",
                                 "pushButton_cutPic"}));
    // The designer lies inside the container of this name rather than directly in the window,
    // which is why it has no entry of its own in the list above.
    QCOMPARE(ide->designer->parentWidget(), ide->findChild<QWidget*>(QStringLiteral("widgetDesigner")));

    // the size chooser does nothing without a theme
    QSignalSpy shown(ide->designer, &Designer::emitShowFileName);
    // The Down key moves the combo box to its next entry and emits activated() as a user's choice
    // does; setting the index from code would not emit that signal.
    QTest::keyClick(sizeChooser(), Qt::Key_Down);
    // Without a theme the canvas keeps its size of 300 x 300, which is none of the sizes the other
    // tests choose.
    QCOMPARE(ide->designer->canvas->size(), QSize(300, 300));
    QCOMPARE(shown.size(), 0);
}

// The configured theme opens at start; one that cannot be read leaves no
// theme open, and a FIFO is never opened.
void tst_ide::configuredThemeOpensAtStart_data()
{
    // False with fifo false means that a regular file is there but holds plain text; false with
    // fifo true means that the contents are good and only the kind of file is not.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("fifo"); // holding the theme
    QTest::newRow("theme") << true << false;
    QTest::newRow("unreadable theme") << false << false;
    QTest::newRow("FIFO holding a theme") << false << true;
}

void tst_ide::configuredThemeOpensAtStart()
{
    QFETCH(bool, readable);
    QFETCH(bool, fifo);
    const QString path = dir->filePath(QStringLiteral("themes/theme_p/p.ui"));
    // 320 x 480 rather than the usual 480 x 320, so that the size chooser can show this text only
    // by following the opened theme.
    writeTheme(path, 320, 480);
    QScopedPointer<FifoFeeder> feeder;
    if (fifo) {
        // Read before the file is removed: the FIFO offers the very bytes that would open as a
        // theme, so a refusal can only be due to its being a FIFO.
        const QByteArray bytes = fileBytes(path);
        QVERIFY(QFile::remove(path));
        feeder.reset(new FifoFeeder(path, bytes));
        QVERIFY(feeder->valid());
    } else if (!readable) {
        // Opening for writing alone empties the file first. It is closed at the end of this block,
        // which also flushes the text before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a theme");
    }
    writeUiPath(path);
    makeIde();
    if (feeder)
        QVERIFY2(!feeder->wasOpened(), "opened the FIFO");
    // One flag decides all the checks from here on: the document, the designer's visibility and
    // the checked button go together, as the configured theme is either open or not.
    QCOMPARE(ide->designer->hasDocument(), readable);
    QCOMPARE(ide->designer->isHidden(), !readable);
    QCOMPARE(button(QStringLiteral("pushButton_selectTheme"))->isChecked(), readable);
    if (readable) {
        QCOMPARE(ide->designer->path, path);
        QCOMPARE(sizeChooser()->currentText(), QStringLiteral("320 480"));
        QCOMPARE(label(QStringLiteral("label_projectName"))->text(), QStringLiteral("p.ui"));
        QCOMPARE(projectDirectory, dir->filePath(QStringLiteral("themes/theme_p/")));
    } else {
        // Path and project folder are the same as in a window that never had a theme configured.
        QCOMPARE(ide->designer->path, QStringLiteral("./newTheme.ui"));
        QCOMPARE(projectDirectory, QDir::currentPath() + QLatin1Char('/'));
        if (!fifo)
            QVERIFY(!label(QStringLiteral("label_percent"))->text().isEmpty());
    }
}

void tst_ide::saveButtonFollowsName_data()
{
    // An asterisk at the end of the name marks unsaved changes; the button repeats it after its
    // own text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saveText");
    QTest::newRow("unsaved") << "a.ui*" << "Save *";
    QTest::newRow("saved") << "a.ui" << "Save";
    QTest::newRow("empty") << "" << "Save";
}

void tst_ide::saveButtonFollowsName()
{
    QFETCH(QString, name);
    QFETCH(QString, saveText);
    makeIde();
    // Starting from an unsaved name makes the "saved" and "empty" rows prove that the asterisk is
    // taken off the button again, rather than that it was never put there.
    ide->slotShowFileName(QStringLiteral("x.ui*"));
    ide->slotShowFileName(name);
    QCOMPARE(label(QStringLiteral("label_projectName"))->text(), name);
    QCOMPARE(button(QStringLiteral("pushButton_save"))->text(), saveText);
}

void tst_ide::statusTextClearsOnce()
{
    makeIde();
    auto* timer = ide->findChild<QTimer*>(QStringLiteral("statusTimer"));
    QVERIFY(timer);
    // The second argument is the time in milliseconds after which the text is cleared. 3000 is
    // long enough for the two checks below to see the text and the running timer.
    ide->slotSetStatusBar(QStringLiteral("first"), 3000);
    QCOMPARE(label(QStringLiteral("label_percent"))->text(), QStringLiteral("first"));
    QVERIFY(timer->isActive());
    // a message of 0 ms (or less) is cleared once, and the timer stops there
    for (int ms : {0, -5}) {
        // The timer has to be running right after the call even for -5: the text is cleared on a
        // later pass of the event loop, not within the call.
        ide->slotSetStatusBar(QStringLiteral("second"), ms);
        QVERIFY(timer->isActive());
        // QTRY_VERIFY runs the event loop while it waits. Without that the timer could never fire.
        QTRY_VERIFY(label(QStringLiteral("label_percent"))->text().isEmpty());
        // A repeating timer with an interval of 0 would fire on each pass of the event loop, so it
        // has to be stopped once the text is cleared.
        QVERIFY(!timer->isActive());
    }
}

void tst_ide::sizeChooserResizesOpenTheme()
{
    writeUiPath(writeTheme(dir->filePath(QStringLiteral("t/t.ui"))));
    makeIde();
    QCOMPARE(sizeChooser()->currentText(), QStringLiteral("480 320"));
    // The entry below "480 320" is "320 480", so one key press turns the canvas from landscape to
    // portrait.
    QTest::keyClick(sizeChooser(), Qt::Key_Down);
    QCOMPARE(ide->designer->canvas->size(), QSize(320, 480));
    QVERIFY(ide->designer->isModified());
    // The designer reports the change through the file name: the asterisk reaches the label and,
    // from there, the button.
    QCOMPARE(label(QStringLiteral("label_projectName"))->text(), QStringLiteral("t.ui*"));
    QCOMPARE(button(QStringLiteral("pushButton_save"))->text(), QStringLiteral("Save *"));

    // the size the canvas already has changes nothing
    button(QStringLiteral("pushButton_save"))->click();
    // The save has to have cleared the modified flag first; only then can the checks below show
    // that choosing the same size does not set it.
    QVERIFY(!ide->designer->isModified());
    // Emits the chooser's signal with a text of the test's choice, which also allows the entry
    // that is already current and, below, a text that the list need not hold.
    QMetaObject::invokeMethod(sizeChooser(), "activated", Q_ARG(QString, QStringLiteral("320 480")));
    QVERIFY(!ide->designer->isModified());
    // The chooser's entries part the two numbers with a space; a text without it must not bring
    // the canvas to some other size.
    QMetaObject::invokeMethod(sizeChooser(), "activated", Q_ARG(QString, QStringLiteral("320x480")));
    QCOMPARE(ide->designer->canvas->size(), QSize(320, 480));
}

void tst_ide::selectThemeStoresPath()
{
    const QString path = writeTheme(dir->filePath(QStringLiteral("t/t.ui")));
    makeIde();
    {
        // The answers are queued before the click, because a modal dialog runs its own event loop
        // and click() returns only after the dialog has closed. The braces end the queue's life
        // before the checks that follow.
        ModalAnswers answers({chooseFile(path)});
        button(QStringLiteral("pushButton_load"))->click();
    }
    // Opening a theme does not configure it: the button shows whether the open theme is the
    // configured one, and nothing is configured yet.
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    button(QStringLiteral("pushButton_selectTheme"))->click();
    QCOMPARE(readUiPath(), path);
    QVERIFY(button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    // A second click on a checkable button would turn it off. The open theme is still the
    // configured one, so the button has to come back checked.
    button(QStringLiteral("pushButton_selectTheme"))->click();
    QVERIFY(button(QStringLiteral("pushButton_selectTheme"))->isChecked());
}

// With no theme open the configured theme stays, and the editor says why.
void tst_ide::selectThemeWithoutTheme()
{
    // Names a file that does not exist, so the window starts without a theme while the setting
    // stays filled and any overwriting would show.
    const QString configured = dir->filePath(QStringLiteral("gone/gone.ui"));
    writeUiPath(configured);
    makeIde();
    QVERIFY(!ide->designer->hasDocument());
    button(QStringLiteral("pushButton_selectTheme"))->click();
    QCOMPARE(readUiPath(), configured);
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    QCOMPARE(label(QStringLiteral("label_percent"))->text(), QStringLiteral("No theme is open."));
}

// Settings that cannot be written leave the button unchecked, say so and
// leave what is there as it was.
void tst_ide::selectThemeUnwritableSettings_data()
{
    // The helper also adds the "kind" column that this function goes on to fill and the test
    // fetches; its call therefore has to come before newRow().
    addUnusableSettingsRows();
    QTest::newRow("read-only working folder") << "read-only";
}

void tst_ide::selectThemeUnwritableSettings()
{
    QFETCH(QString, kind);
    const QString path = writeTheme(dir->filePath(QStringLiteral("t/t.ui")));
    const QString config = QDir::current().filePath(QStringLiteral("config.ini"));
    // Puts the unusable settings in place before the window is built. The text is what the file
    // should still hold at the end, with a configured path that is not the theme opened below.
    UnusableSettings unusable(config, kind, "[targetUi]\nuiPath=/old/old.ui\n");
    QVERIFY(unusable.valid());
    makeIde();
    // Opened through the designer, since the configured path cannot be used to open this theme at
    // start.
    QVERIFY(ide->designer->slotOpenFile(path));
    {
        // Declared outside the if so that it lives until the closing brace, that is, during the
        // click and no longer. The window and the theme were set up while the folder could still
        // be written.
        QScopedPointer<ReadOnlyFolder> readOnly;
        if (kind == QLatin1String("read-only")) {
            readOnly.reset(new ReadOnlyFolder(dir->path()));
            QVERIFY(readOnly->valid());
        }
        button(QStringLiteral("pushButton_selectTheme"))->click();
    }
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    // The tool tip carries the whole message, path included, which is why it is compared here
    // rather than the label's text.
    QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), QStringLiteral("Cannot write the settings: ") + config);
    // The button being unchecked only shows what the user sees; this confirms that the failed
    // write did not damage the old settings.
    unusable.checkUnchanged();
}

// A theme's file name and a status text are shown as they are, markup
// included.
void tst_ide::labelsShowPlainText()
{
    // Angle brackets are legal in file names here, and unclosed tags like these are enough for a
    // label that detects rich text by itself to treat the name as markup.
    const QString path = writeTheme(dir->filePath(QStringLiteral("t/<b>x<i>y.ui")));
    makeIde();
    {
        ModalAnswers answers({chooseFile(path)});
        button(QStringLiteral("pushButton_load"))->click();
    }
    QCOMPARE(ide->designer->path, path);
    ide->slotSetStatusBar(QStringLiteral("<b>x<i>y"), 3000);
    for (const char* name : {"label_projectName", "label_percent"}) {
        QLabel* shown = label(QLatin1String(name));
        // Only the start is compared, because the project label goes on with the file's suffix
        // while the status text ends there.
        QVERIFY(shown->text().startsWith(QStringLiteral("<b>x<i>y")));
        // the tags take room as text: far wider than the words they would mark
        const QFontMetrics metrics(shown->font());
        // The label must be wider than the text without its tags by at least half the tags' own
        // width. Half is asked for, not all of it, so that margins and rounding do not decide the
        // result.
        QVERIFY2(shown->sizeHint().width()
                     > metrics.horizontalAdvance(QString(shown->text()).remove(QStringLiteral("<b>")).remove(
                           QStringLiteral("<i>")))
                         + metrics.horizontalAdvance(QStringLiteral("<b><i>")) / 2,
                 name);
    }
}

void tst_ide::freeDragSwitchesSnap()
{
    makeIde();
    auto* box = ide->findChild<QCheckBox*>(QStringLiteral("checkBox_freeDrag"));
    // The box has the opposite sense of the canvas setting: checked means free dragging and so no
    // snapping.
    box->click();
    QVERIFY(!ide->designer->canvas->snap());
    box->click();
    QVERIFY(ide->designer->canvas->snap());
}

void tst_ide::alignmentButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    // The selection lines up on its outermost edge. The widgets lie at (30, 10) with 40 x 20
    // pixels and at (50, 60) with 40 x 30, so the top edge is 10 and only the second one moves.
    QTest::newRow("top") << "pushButton_top" << true << QPoint(30, 10) << QPoint(50, 10);
    // The lower edges are 10 + 20 = 30 and 60 + 30 = 90. The first widget moves down to 90 - 20 =
    // 70 although it is the current one, so the current widget is not the reference.
    QTest::newRow("bottom") << "pushButton_bottom" << true << QPoint(30, 70) << QPoint(50, 60);
    QTest::newRow("left") << "pushButton_left" << true << QPoint(30, 10) << QPoint(30, 60);
    // The right edges are 30 + 40 = 70 and 50 + 40 = 90, so the first widget goes to x = 90 - 40 =
    // 50.
    QTest::newRow("right") << "pushButton_right" << true << QPoint(50, 10) << QPoint(50, 60);
    // a selection without a current widget stays where it is
    for (const char* name : {"pushButton_top", "pushButton_bottom", "pushButton_left", "pushButton_right"})
        QTest::addRow("%s, no current widget", name) << name << false << QPoint(30, 10) << QPoint(50, 60);
}

void tst_ide::alignmentButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, current);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    writeUiPath(writeTheme(dir->filePath(QStringLiteral("t/t.ui"))));
    makeIde();
    Canvas* canvas = ide->designer->canvas;
    QList<QWidget*> widgets;
    for (const QRect& r : {QRect(30, 10, 40, 20), QRect(50, 60, 40, 30)}) {
        // The widget is made as a child of the canvas; position and size are then set outright so
        // that the expected points do not depend on what creation makes of them.
        QWidget* w = createWidgetByTypeName(QStringLiteral("Image"), canvas, r.topLeft(), canvas, nullptr);
        w->move(r.topLeft());
        w->setFixedSize(r.size());
        canvas->selection->addWidget(w);
        // Selecting takes two steps: the selection object gets the widget, and the global list of
        // positions gets its entry. Other tests count one entry there per selected widget.
        Grid::rememberPosition(w, false);
        widgets << w;
    }
    // The alignment acts only with a current widget. Two selected widgets alone are not enough,
    // which the rows with false check.
    canvas->currentWidget = current ? widgets.first() : nullptr;
    QSignalSpy needSave(canvas, &Canvas::emitNeedSave);
    // The fetched string named button hides the member function, hence the explicit this.
    this->button(button)->click();
    QCOMPARE(widgets.at(0)->pos(), first);
    QCOMPARE(widgets.at(1)->pos(), second);
    // Nothing moved, so the canvas must not report a change either; otherwise the theme would be
    // marked as unsaved for no reason.
    if (!current)
        QCOMPARE(needSave.size(), 0);
}

void tst_ide::alignmentIconsShow_data()
{
    QTest::addColumn<QString>("button");
    for (const char* name : {"pushButton_top", "pushButton_bottom", "pushButton_left", "pushButton_right"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_ide::alignmentIconsShow()
{
    QFETCH(QString, button);
    makeIde();
    ide->show();
    // Waits until the window system has put the window on screen, so that both pictures below are
    // taken of a window in the same state.
    QVERIFY(QTest::qWaitForWindowExposed(ide));
    QPushButton* align = this->button(button);
    QVERIFY(!align->icon().isNull());
    const QImage withIcon = align->grab().toImage();
    // Kept so that it can be put back after the picture of the bare button is taken.
    const QIcon icon = align->icon();
    align->setIcon(QIcon());
    const QImage without = align->grab().toImage();
    align->setIcon(icon);
    // The loops below use the first picture's size for both, so a difference would make pixel()
    // read outside the second one.
    QCOMPARE(withIcon.size(), without.size());
    // the icon's pixels differ from the bare button picture
    int drawn = 0;
    // Counts the pixels that the icon alone changed. An icon that is set but paints nothing leaves
    // the count at 0, which isNull() would not tell.
    for (int y = 0; y < withIcon.height(); ++y) {
        for (int x = 0; x < withIcon.width(); ++x)
            drawn += withIcon.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    }
    // A few stray pixels do not count as a visible icon; the number found is printed when the
    // check fails.
    QVERIFY2(drawn >= 16, qPrintable(QString::number(drawn)));
}

void tst_ide::newThemeWritesSkeleton()
{
    // Another theme is configured and open, so the checks at the end can tell that New switched to
    // the new theme without configuring it.
    writeUiPath(writeTheme(dir->filePath(QStringLiteral("old/old.ui"))));
    makeIde();
    const QString folder = dir->filePath(QStringLiteral("F"));
    QVERIFY(QDir().mkpath(folder));
    {
        // The folder that the chosen file lies in is only the parent: New makes a folder for the
        // theme inside it.
        ModalAnswers answers({chooseFile(folder + QStringLiteral("/my.theme.ui"))});
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.at(0).title, QStringLiteral("New File"));
    }
    // The theme folder is named after the part of the file name before its first dot:
    // "my.theme.ui" goes into "theme_my" and keeps its full name there.
    const QString file = folder + QStringLiteral("/theme_my/my.theme.ui");
    QByteArray bytes;
    readCipherFile(file, bytes);
    // Compares the raw text too, as the declaration, the line breaks and the indentation by four
    // spaces are lost once the XML is parsed.
    QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>\n    <widgetParent "), bytes);
    QVERIFY(bytes.contains("<backgroundImagePath></backgroundImagePath>"));
    QDomDocument written;
    QVERIFY(written.setContent(bytes));
    const QDomElement root = written.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("ui"));
    // Counts child nodes of any type, not just elements, so a stray text or comment under the root
    // would fail here as well.
    QCOMPARE(root.childNodes().size(), 1);
    const QDomElement canvas = root.firstChildElement();
    QCOMPARE(canvas.tagName(), QStringLiteral("widgetParent"));
    QCOMPARE(canvas.attributes().size(), 2);
    QCOMPARE(canvas.attribute(QStringLiteral("objectName")), QStringLiteral("background"));
    QCOMPARE(canvas.attribute(QStringLiteral("type")), QStringLiteral("1"));
    // Covers the element order and the default values in one string. The x and y of the canvas are
    // written although they have no part in the canvas size checked below.
    QCOMPARE(outline(canvas), QStringLiteral("widgetParent(geometry(x[10] y[50] width[480] height[320]) "
                                             "backgroundType[0] backgroundColor[fff1f1f1] backgroundImagePath[])"));

    QCOMPARE(ide->designer->path, file);
    QCOMPARE(projectDirectory, folder + QStringLiteral("/theme_my/"));
    QCOMPARE(ide->designer->canvas->size(), QSize(480, 320));
    QCOMPARE(ide->designer->canvas->getBackgroundColor(), QColor(241, 241, 241));
    QCOMPARE(sizeChooser()->currentText(), QStringLiteral("480 320"));
    QCOMPARE(button(QStringLiteral("pushButton_save"))->text(), QStringLiteral("Save"));
    // The old theme is still the configured one; making a theme leaves that choice to the user.
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    // Settings belong in the working folder, and the theme's own folder must not get a copy of
    // them.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/theme_my/config.ini")));
}

void tst_ide::newThemeAppendsSuffix()
{
    makeIde();
    // The name is given without a suffix. ".ui" is added before the folder name is derived, giving
    // "theme_plain/plain.ui".
    ModalAnswers answers({chooseFile(dir->filePath(QStringLiteral("plain")))});
    button(QStringLiteral("pushButton_new"))->click();
    QCOMPARE(ide->designer->path, dir->filePath(QStringLiteral("theme_plain/plain.ui")));
    QVERIFY(QFileInfo(ide->designer->path).isFile());
}

void tst_ide::newThemeAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("No keeps the theme") << false;
    QTest::newRow("Yes replaces it") << true;
}

void tst_ide::newThemeAsksBeforeReplacing()
{
    QFETCH(bool, replace);
    // The existing theme lies in theme_demo/, whereas the test chooses demo.ui one level above.
    // The question must be about the path that New derives, not about the chosen one, which does
    // not exist.
    const QString existing = writeTheme(dir->filePath(QStringLiteral("theme_demo/demo.ui")));
    const QByteArray before = fileBytes(existing);
    makeIde();
    {
        ModalAnswers answers(
            {chooseFile(dir->filePath(QStringLiteral("demo.ui"))), press(replace ? QMessageBox::Yes : QMessageBox::No)});
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.seen.size(), 2);
        // Pressing Enter without reading must not destroy a theme, hence No as the default.
        QCOMPARE(answers.seen.at(1).defaultButton, QMessageBox::No);
        QVERIFY(answers.seen.at(1).text.contains(QDir::toNativeSeparators(existing)));
    }
    // The stored bytes have to differ exactly when the answer was Yes.
    QCOMPARE(fileBytes(existing) == before, !replace);
    // No theme was open before, so a refused New leaves the window without one.
    QCOMPARE(ide->designer->hasDocument(), replace);
    // The text widget of the old theme must be gone; finding it would mean that the old file was
    // opened instead of replaced.
    if (replace)
        QVERIFY(!findWidgetByName(ide->designer->canvas, QStringLiteral("w 0")));
}

void tst_ide::newThemeInUnwritableFolder()
{
    const QString old = writeTheme(dir->filePath(QStringLiteral("old/old.ui")));
    writeUiPath(old);
    makeIde();
    const QString folder = dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    // The folder can be listed and entered but not written, so making the theme folder inside it
    // fails.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        // Permission bits do not hold back a superuser, so the click runs under this guard. It is
        // declared first and so is released after the answers.
        const WithoutPermissionOverride asUser;
        ModalAnswers answers({chooseFile(folder + QStringLiteral("/n.ui")), press(QMessageBox::Ok)});
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(answers.seen.at(1).text.contains(QStringLiteral("could not be written")));
    }
    // With write permission back, the folder can be removed by cleanup(). It must also be empty: a
    // failed New leaves no half-made theme folder behind.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(folder).isEmpty());
    // A New that fails must not have let go of the theme that was open, nor of the project folder
    // or the checked button that go with it.
    QCOMPARE(ide->designer->path, old);
    QCOMPARE(projectDirectory, dir->filePath(QStringLiteral("old/")));
    QVERIFY(button(QStringLiteral("pushButton_selectTheme"))->isChecked());
}

void tst_ide::newThemeAsksAboutChanges_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Yes saves the old theme") << true;
    QTest::newRow("No drops the changes") << false;
}

void tst_ide::newThemeAsksAboutChanges()
{
    QFETCH(bool, save);
    const QString old = writeTheme(dir->filePath(QStringLiteral("old/old.ui")));
    writeUiPath(old);
    makeIde();
    // Changes the theme from 480 x 320 to 320 x 480 and so marks it as unsaved. The new size later
    // shows which version reached the disk.
    ide->designer->resizeCanvas(QSize(320, 480));
    {
        // The file is chosen first and the question about the changes comes second, so cancelling
        // the file dialog costs no decision about them.
        ModalAnswers answers({chooseFile(dir->filePath(QStringLiteral("n.ui"))),
                              press(save ? QMessageBox::Yes : QMessageBox::No)});
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.seen.size(), 2); // asked once
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(ide->designer->path, dir->filePath(QStringLiteral("theme_n/n.ui")));
    // The new theme has the default size with either answer, not the 320 x 480 of the theme it
    // took over from.
    QCOMPARE(ide->designer->canvas->size(), QSize(480, 320));
    QVERIFY(!ide->designer->isModified());
    // A second window opens the configured theme, still the old one, from disk. It therefore shows
    // what was saved: 320 x 480 after Yes and the original 480 x 320 after No.
    Ide reopened;
    QCOMPARE(reopened.designer->canvas->size(), save ? QSize(320, 480) : QSize(480, 320));
}

void tst_ide::failedSaveStopsCloseAndNew()
{
    const QString old = writeTheme(dir->filePath(QStringLiteral("old/old.ui")));
    const QByteArray before = fileBytes(old);
    writeUiPath(old);
    makeIde();
    ide->designer->resizeCanvas(QSize(320, 480));
    const QString folder = dir->filePath(QStringLiteral("F"));
    QVERIFY(QDir().mkpath(folder));
    QSignalSpy rejected(ide, &QDialog::rejected);
    // The folder is locked rather than the theme file, and the save has to fail under that
    // condition alone.
    QVERIFY(QFile::setPermissions(dir->filePath(QStringLiteral("old")), QFile::ReadOwner | QFile::ExeOwner));
    {
        const WithoutPermissionOverride asUser;
        // save the changes? Yes; the save fails
        ModalAnswers answers({press(QMessageBox::Yes), press(QMessageBox::Ok), chooseFile(folder + "/n.ui"),
                              press(QMessageBox::Yes), press(QMessageBox::Ok)});
        // Takes the first two answers: Yes to saving, then Ok to the error box. The click on New
        // uses the other three: the file, Yes, and Ok again.
        ide->reject();
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.seen.size(), 5);
        QCOMPARE(answers.unexpected, 0);
    }
    // A failed save counts as a refusal to go on: the window stays open and New makes nothing,
    // since either would lose the changes.
    QCOMPARE(rejected.size(), 0);
    QVERIFY(QDir(folder).isEmpty());
    QCOMPARE(ide->designer->path, old);
    QVERIFY(ide->designer->isModified());
    QCOMPARE(ide->designer->canvas->size(), QSize(320, 480));
    // The attempts that failed must have left the old file whole, not cut short or emptied.
    QCOMPARE(fileBytes(old), before);
}

// A theme whose file was removed meanwhile is written again by Save,
// changed or not, and closing asks about it first; a backup still waits
// for a change.
void tst_ide::vanishedThemeSavedAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Save") << "save";
    QTest::newRow("close, Yes") << "yes";
    QTest::newRow("close, No") << "no";
    QTest::newRow("New of its name, Yes, then keep it") << "new";
}

void tst_ide::vanishedThemeSavedAgain()
{
    QFETCH(QString, how);
    const QString path = writeTheme(dir->filePath(QStringLiteral("theme_t/t.ui")));
    writeUiPath(path);
    makeIde();
    QVERIFY(ide->designer->hasDocument());
    QVERIFY(QFile::remove(path));
    // This call with true makes the backup. With nothing changed it reports success but writes no
    // backup folder, and the missing theme file does not alter that.
    QVERIFY(ide->designer->saveTheme(path, true));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("theme_t/backup"))));
    QSignalSpy rejected(ide, &QDialog::rejected);
    if (how == QLatin1String("save")) {
        // An empty queue: a dialog that appeared would still be recorded in seen, and that has to
        // stay empty.
        ModalAnswers answers;
        button(QStringLiteral("pushButton_save"))->click();
        QCOMPARE(answers.seen.size(), 0);
        // nothing left to ask about
        ide->reject();
        QCOMPARE(answers.seen.size(), 0);
    } else if (how == QLatin1String("new")) {
        // the theme just saved is not replaced without asking
        ModalAnswers answers({chooseFile(dir->filePath(QStringLiteral("t.ui"))), press(QMessageBox::Yes),
                              press(QMessageBox::No)});
        // Yes saves the vanished theme, so its file exists again by the time New looks. New
        // therefore has to ask about replacing it, and No keeps the theme that is open.
        button(QStringLiteral("pushButton_new"))->click();
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(answers.seen.size(), 3);
        QVERIFY(answers.seen.at(2).text.contains(QStringLiteral("replace")));
        QCOMPARE(ide->designer->path, path);
        QVERIFY(findWidgetByName(ide->designer->canvas, QStringLiteral("w 0")));
    } else {
        ModalAnswers answers({press(how == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)});
        ide->reject();
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).text.contains(QStringLiteral("t.ui")));
    }
    // In the "new" case the window is never told to close. In the others reject() goes through
    // once, also after No.
    QCOMPARE(rejected.size(), how == QLatin1String("new") ? 0 : 1);
    // the theme as it was on screen
    QByteArray bytes;
    // Only No leaves the theme without a file; saving by the button, by closing or on the way to
    // New brings it back.
    QCOMPARE(QFile::exists(path), how != QLatin1String("no"));
    if (QFile::exists(path)) {
        QVERIFY(readCipherFile(path, bytes));
        // The text of the widget shows that the screen's contents were written and not an empty
        // theme.
        QVERIFY2(bytes.contains("hello"), bytes);
    }
}

void tst_ide::openTakesChosenFile()
{
    const QString configured = writeTheme(dir->filePath(QStringLiteral("a/a.ui")));
    const QString other = writeTheme(dir->filePath(QStringLiteral("b/b.ui")), 320, 480);
    writeUiPath(configured);
    makeIde();
    // Connected after the window has been built, so the theme opened at start does not count and
    // each later opening adds one.
    QSignalSpy refresh(ide, &Ide::emitRefreshSensor);
    {
        ModalAnswers answers({chooseFile(other)});
        button(QStringLiteral("pushButton_load"))->click();
    }
    QCOMPARE(ide->designer->path, other);
    QCOMPARE(projectDirectory, dir->filePath(QStringLiteral("b/")));
    QCOMPARE(sizeChooser()->currentText(), QStringLiteral("320 480"));
    // The configured theme is still the first one, and opening the second does not change that.
    QVERIFY(!button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    QCOMPARE(refresh.size(), 1);
    {
        // a name typed without ".ui" finds the theme file
        ModalAnswers answers({chooseFile(dir->filePath(QStringLiteral("a/a")))});
        button(QStringLiteral("pushButton_load"))->click();
    }
    QCOMPARE(ide->designer->path, configured);
    // Back in the configured theme, the button is checked again without a click, so it follows the
    // open path and not the last press.
    QVERIFY(button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    QCOMPARE(refresh.size(), 2);
}

void tst_ide::openOfBadFileChangesNothing()
{
    const QString configured = writeTheme(dir->filePath(QStringLiteral("a/a.ui")));
    writeUiPath(configured);
    makeIde();
    const QString bad = dir->filePath(QStringLiteral("b/bad.ui"));
    QDir().mkpath(dir->filePath(QStringLiteral("b")));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as it stands, not through writeCipherFile(), and so not in the form that themes are
    // stored in.
    file.write("<ui version=\"4.0\"/>");
    // Closed before the dialog opens, so that the text is on disk and not in the file object's
    // buffer when the editor reads it.
    file.close();
    QSignalSpy refresh(ide, &Ide::emitRefreshSensor);
    {
        ModalAnswers answers({chooseFile(bad)});
        button(QStringLiteral("pushButton_load"))->click();
        // The failure is told in the status line; no message box may appear after the file dialog.
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(ide->designer->path, configured);
    QCOMPARE(projectDirectory, dir->filePath(QStringLiteral("a/")));
    QVERIFY(button(QStringLiteral("pushButton_selectTheme"))->isChecked());
    // Nothing was opened, so the sensors must not be refreshed either.
    QCOMPARE(refresh.size(), 0);
    QVERIFY(label(QStringLiteral("label_percent"))->toolTip().contains(QDir::toNativeSeparators(bad)));
    QVERIFY(label(QStringLiteral("label_percent"))->text().startsWith(QStringLiteral("Not a theme file: ")));
}

void tst_ide::downloadAnnouncesFittingImage()
{
    // 2044 x 1024 pixels of two bytes fill the image to its last byte
    ThemeFixture theme;
    theme.picture(QStringLiteral("big.bmp"), 2044, 1024);
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/big.bmp")));
    // Configures a path other than the theme's own, so that the later readUiPath() check can pass
    // only if the download stored the open theme.
    writeUiPath(QStringLiteral("elsewhere.ui"));
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    QSignalSpy download(ide, &Ide::emitDownload);
    QSignalSpy rejected(ide, &QDialog::rejected);
    {
        ModalAnswers answers;
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 0);
    }
    // The signal hands over the path of the written image; the transfer itself is up to whoever
    // receives it.
    QCOMPARE(download.size(), 1);
    QCOMPARE(download.at(0).at(0).toString(), themeImagePath());
    // The image takes 4096 + 2044 x 1024 x 2 = 4190208 bytes, exactly the limit, so the limit
    // itself is still allowed.
    QCOMPARE(QFileInfo(themeImagePath()).size(), maxThemeImageSize);
    QCOMPARE(readUiPath(), theme.themePath);
    // The button stays disabled until slotDownloadEnd() is called, which keeps a second download
    // from starting over the first.
    QVERIFY(!button(QStringLiteral("pushButton_download"))->isEnabled());

    // no closing while the display takes the image
    QTest::keyClick(ide, Qt::Key_Escape);
    button(QStringLiteral("pushButton_exit"))->click();
    QCOMPARE(rejected.size(), 0);
    // Reports the end of the transfer. The refused attempts to close were not stored up: the
    // window closes only with the next Escape.
    ide->slotDownloadEnd();
    QVERIFY(button(QStringLiteral("pushButton_download"))->isEnabled());
    QTest::keyClick(ide, Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void tst_ide::downloadRefusesLargerImage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The size shown is 4190209 / 1048576 = 3.99609, the byte count over 1024 x 1024. This is why
    // a theme refused as too large reads as slightly below 4 MB.
    QTest::newRow("en") << false << "File Size" << "Size: 3.99609MB\nFile size is greater than 4MB.\n";
    QTest::newRow("zh") << true << QStringLiteral("文件大小")
                        << QStringLiteral("大小：3.99609MB\n文件大小超过 4MB。\n");
}

void tst_ide::downloadRefusesLargerImage()
{
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Declared before the window is built and kept until the test ends. A QTranslator takes itself
    // off the application when destroyed, so the next test runs in English again.
    QTranslator translator;
    if (chinese)
        QVERIFY(installChinese(translator));
    // 4096 + 2001 x 1046 x 2 + 1 x 7 x 3 (a png carries an alpha byte)
    ThemeFixture theme;
    theme.picture(QStringLiteral("big.bmp"), 2001, 1046);
    theme.picture(QStringLiteral("small.png"), 1, 7);
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", "./images/big.bmp") + imageXml(0, "./images/small.png")));
    // The sum is 4096 + 4186092 + 21 = 4190209, a single byte past the limit. Checked first, so
    // that a change in the build shows up here and not as a wrong dialog.
    QCOMPARE(compileTheme(theme.themePath).size, maxThemeImageSize + 1);
    writeUiPath(QStringLiteral("elsewhere.ui"));
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    QSignalSpy download(ide, &Ide::emitDownload);
    {
        ModalAnswers answers({press(QMessageBox::Ok)});
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.at(0).title, title);
        QCOMPARE(answers.seen.at(0).text, text);
    }
    QCOMPARE(download.size(), 0);
    // The image is measured before it is written: a refused one must not even reach the disk.
    QVERIFY(!QFile::exists(themeImagePath()));
    // Only a download that goes ahead makes the theme the configured one.
    QCOMPARE(readUiPath(), QStringLiteral("elsewhere.ui"));
    QVERIFY(button(QStringLiteral("pushButton_download"))->isEnabled());
}

void tst_ide::downloadShowsBuildFailure()
{
    ThemeFixture theme;
    QFile header(theme.folder + QStringLiteral("/images/wide.bmp"));
    QVERIFY(header.open(QIODevice::WriteOnly));
    // Only a header, 70000 pixels wide and 1 high, without pixel data. The build fails on this
    // picture rather than leaving it out with a warning.
    header.write(bmpHeader(70000, 1));
    header.close();
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/wide.bmp")));
    const ThemeBuildResult expected = compileTheme(theme.themePath);
    QVERIFY(!expected.ok);
    // Rules out the other refusal: the size is within the limit, so the box that appears has to be
    // about the failed build.
    QVERIFY(themeImageFits(expected.size));
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    QSignalSpy download(ide, &Ide::emitDownload);
    {
        ModalAnswers answers({press(QMessageBox::Ok)});
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 1);
        // The box shows the build's own message with a line break after it, the same as the
        // message about the size ends.
        QCOMPARE(answers.seen.at(0).text, expected.message + QLatin1Char('\n'));
    }
    QCOMPARE(download.size(), 0);
    QVERIFY(button(QStringLiteral("pushButton_download"))->isEnabled());
}

// Only a saved theme is downloaded; otherwise the status says why, and
// nothing else happens.
void tst_ide::downloadNeedsSavedTheme_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("said");
    QTest::newRow("no theme open") << "none" << "No theme is open.";
    QTest::newRow("unsaved changes") << "changed" << "Save the theme first.";
    QTest::newRow("theme file gone") << "gone" << "Save the theme first.";
}

void tst_ide::downloadNeedsSavedTheme()
{
    QFETCH(QString, state);
    QFETCH(QString, said);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")));
    writeUiPath(QStringLiteral("elsewhere.ui"));
    makeIde();
    if (state != QLatin1String("none"))
        QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    // Emits the signal by which the canvas reports an edit, so the theme becomes unsaved without
    // changing anything in it.
    if (state == QLatin1String("changed"))
        emit ide->designer->canvas->emitNeedSave();
    // Removed only after it was opened: the theme on screen is unmodified, yet there is no saved
    // file to build an image from.
    if (state == QLatin1String("gone"))
        QVERIFY(QFile::remove(theme.themePath));
    QSignalSpy download(ide, &Ide::emitDownload);
    {
        // No box is wanted in these cases, only the status text, so the queue is empty and must
        // have seen nothing.
        ModalAnswers answers;
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 0);
    }
    QCOMPARE(download.size(), 0);
    QVERIFY(!QFile::exists(themeImagePath()));
    QVERIFY(button(QStringLiteral("pushButton_download"))->isEnabled());
    // A download that does not start must not configure the theme either.
    QCOMPARE(readUiPath(), QStringLiteral("elsewhere.ui"));
    QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), said);
}

void tst_ide::downloadTellsOfLeftOutPictures()
{
    ThemeFixture theme;
    // The picture named here is never created, which the build treats as a warning and not as a
    // failure.
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + imageXml(0, "./images/gone.bmp")));
    const ThemeBuildResult expected = compileTheme(theme.themePath);
    QVERIFY(expected.ok);
    QCOMPARE(expected.warnings.size(), 1);
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    QSignalSpy download(ide, &Ide::emitDownload);
    {
        ModalAnswers answers({press(QMessageBox::Ok)});
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.at(0).text, expected.warnings.at(0) + QLatin1Char('\n'));
    }
    // The box only informs: once it is closed, the download goes ahead without the missing
    // picture.
    QCOMPARE(download.size(), 1);
}

void tst_ide::manyLeftOutPicturesFitScreen_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("en") << false << QStringLiteral("picture_from_the_holiday_camera_number_1");
    QTest::newRow("zh") << true << QStringLiteral("picture_from_the_holiday_camera_number_1");
    // markup in a picture's name is shown as written, lines kept apart
    QTest::newRow("markup in a name") << false << QStringLiteral("<b>bold<b>");
}

// The box names a few left-out pictures and counts the rest; it fits the
// screen, also with its details, which list them all, open.
void tst_ide::manyLeftOutPicturesFitScreen()
{
    QFETCH(bool, chinese);
    QFETCH(QString, firstName);
    QTranslator translator;
    if (chinese) {
        QVERIFY(translator.load(QStringLiteral(ORVANE_PROGRAM_DIR "/zh_CN.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    ThemeFixture theme;
    QString elements = canvasXml(0, "ff000000");
    // None of the 62 pictures exists, so each yields one warning. The first name is the row's own
    // and the others are long on purpose, to make the box as wide as it gets.
    for (int i = 1; i <= 62; ++i) {
        const QString name =
            i == 1 ? firstName : QStringLiteral("picture_from_the_holiday_camera_number_%1").arg(i);
        elements += imageXml(i, QStringLiteral("./images/%1.png").arg(name), 0, geometryXml(5 * i, 5 * i, 30, 30));
    }
    QVERIFY(theme.writeTheme(elements));
    const ThemeBuildResult expected = compileTheme(theme.themePath);
    QVERIFY(expected.ok);
    QCOMPARE(expected.warnings.size(), 62);
    const QString more = QCoreApplication::translate("Ide", "And %1 more: see the details.");
    // The text differs from the English source exactly in the Chinese row. A missing translation
    // would otherwise let that row pass in English unnoticed.
    QCOMPARE(more == QLatin1String("And %1 more: see the details."), !chinese);
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));

    QStringList lines;
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    QRect screen;
    QSize closed;
    QSize open;
    {
        // The answer is a function that gets the open dialog. It measures the box from inside its
        // event loop, as the box is gone once click() returns, and leaves the results in the
        // variables above.
        ModalAnswers answers({[&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Any other dialog has to be dealt with as well, or it would stay open and the test
            // would hang.
            if (!box) {
                cannotAnswer(modal, "not a message box");
                return;
            }
            lines = box->text().split(QLatin1Char('\n'));
            format = box->textFormat();
            details = box->detailedText();
            screen = box->screen()->availableGeometry();
            closed = box->frameGeometry().size();
            for (QAbstractButton* shown : box->buttons()) {
                // The button that opens the details is added by QMessageBox itself and is not one
                // of its standard buttons, so it is found by its role.
                if (box->buttonRole(shown) != QMessageBox::ActionRole)
                    continue;
                shown->click();
                // the box grows by the details
                if (QTest::qWaitFor([&] { return box->frameGeometry().height() > closed.height(); }))
                    open = box->frameGeometry().size();
            }
            // Ends the dialog's event loop; until then the click on the download button does not
            // return.
            box->button(QMessageBox::Ok)->click();
        }});
        button(QStringLiteral("pushButton_download"))->click();
        QCOMPARE(answers.seen.size(), 1);
    }
    QCoreApplication::removeTranslator(&translator);
    // closed, then open: no size when the details did not open
    for (const QSize& size : {closed, open}) {
        QVERIFY2(size.isValid() && size.width() <= screen.width() && size.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }
    // Of 62 warnings the first 4 are named and 62 - 4 = 58 are counted. Comparing line by line
    // also shows that a name with markup has not merged two lines.
    QCOMPARE(lines, expected.warnings.mid(0, 4) << more.arg(58));
    // Plain text is set explicitly; with the automatic format a tag in a picture's name would turn
    // the whole message into rich text.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(details, expected.warnings.join(QLatin1Char('\n')));
}

void tst_ide::themeRoundTrip()
{
    makeIde();
    const QString folder = dir->filePath(QStringLiteral("F"));
    QVERIFY(QDir().mkpath(folder));
    {
        ModalAnswers answers({chooseFile(folder + QStringLiteral("/trip.ui"))});
        button(QStringLiteral("pushButton_new"))->click();
    }
    const QString path = folder + QStringLiteral("/theme_trip/trip.ui");
    QCOMPARE(ide->designer->path, path);

    // a Number dropped from the palette
    Canvas* canvas = ide->designer->canvas;
    QMimeData mime;
    // The palette's own functions build the data, so the drop carries what a real drag of "Number"
    // would.
    mime.setData(WidgetBox::dragFormat(), WidgetBox::dragPayload(QStringLiteral("Number")));
    QDropEvent drop(QPointF(40, 60), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // event() is protected in the widget classes but public in QObject. The cast makes the call
    // possible, and being virtual it still ends in the canvas.
    static_cast<QObject*>(canvas)->event(&drop); // no drag runs: handed to the surface itself
    QVERIFY(findWidgetByName(canvas, QStringLiteral("Number 0")));
    QVERIFY(ide->designer->isModified());
    QImage picture(480, 320, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString source = dir->filePath(QStringLiteral("sky.bmp"));
    QVERIFY(picture.save(source, "BMP"));
    // The path lies outside the theme. Once the change is reported below, a copy has to be in the
    // theme's images folder.
    canvas->setProperty("backgroundImagePath", source);
    canvas->setProperty("backgroundType", 1);
    emit canvas->emitNeedSave();
    QVERIFY(QFile::exists(folder + QStringLiteral("/theme_trip/images/sky.bmp")));

    button(QStringLiteral("pushButton_save"))->click();
    QVERIFY(!ide->designer->isModified());
    QSignalSpy rejected(ide, &QDialog::rejected);
    {
        ModalAnswers answers; // saved: closing asks nothing
        ide->reject();
        QCOMPARE(answers.seen.size(), 0);
    }
    QCOMPARE(rejected.size(), 1);
    // The first window goes entirely, so that the second one can know the theme only from its
    // file.
    delete ide;
    ide = nullptr;
    QByteArray saved;
    // Deciphered, so a mismatch further down can be read as XML.
    readCipherFile(path, saved);

    makeIde();
    {
        ModalAnswers answers({chooseFile(path)});
        button(QStringLiteral("pushButton_load"))->click();
    }
    QCOMPARE(ide->designer->path, path);
    QVERIFY(findWidgetByName(ide->designer->canvas, QStringLiteral("Number 0")));
    // saving what was opened writes the same theme again
    emit ide->designer->canvas->emitNeedSave();
    ide->designer->slotSaveFile();
    QByteArray again;
    readCipherFile(path, again);
    // Byte for byte equal: reading a theme and writing it back loses nothing and reorders nothing,
    // not even attributes or whitespace.
    QCOMPARE(again, saved);

    QSignalSpy download(ide, &Ide::emitDownload);
    button(QStringLiteral("pushButton_download"))->click();
    QCOMPARE(download.size(), 1);
    const QByteArray image = fileBytes(themeImagePath());
    // The file announced for download is the same as a build made directly from the saved theme.
    QCOMPARE(image, compileTheme(path).image);
    // The helper returns the first item that reaches outside the image; an empty string means
    // there is none.
    QCOMPARE(itemOutsideImage(image), QString());
    QCOMPARE(quint8(image.at(0)), quint8(0x96));
    // the background record and its picture, then the number's glyphs
    const QByteArray background = imageRecord(image, 1);
    QCOMPARE(quint8(background.at(0)), quint8(0x81));
    // Width and height of the background are 16-bit numbers with the high byte first, at offsets 7
    // and 9 of the record.
    QCOMPARE(be16(background, 7), quint16(480));
    QCOMPARE(be16(background, 9), quint16(320));
    // The picture data begins at 4096, the same 4096 bytes that the size sums of the download
    // tests start with.
    QCOMPARE(be32(background, 14), quint32(4096));
    uint16_t width = 0;
    uint16_t height = 0;
    const QByteArray pixels = imageToPixelData(folder + QStringLiteral("/theme_trip/images/sky.bmp"), 16, width, height);
    // Two bytes a pixel at 16 bits: 480 x 320 x 2 = 307200 bytes.
    QCOMPARE(pixels.size(), 480 * 320 * 2);
    QCOMPARE(image.mid(4096, pixels.size()), pixels);
    const QByteArray number = imageRecord(image, 2);
    QCOMPARE(quint8(number.at(0)), quint8(0x92));
    // The number's data follows the background's pixels without a gap: 4096 + 307200 = 311296.
    QCOMPARE(be32(number, 16), quint32(4096 + pixels.size()));
    // The image has to go on past that offset, or the number's record would point at nothing.
    QVERIFY(image.size() > 4096 + pixels.size());
}

// Readings named by a theme from another machine are written back as
// they were until the user chooses the widget's sensor anew.
void tst_ide::foreignSensorBindingsSurvive()
{
    fillFixtureSensors();
    const QString sensor = QStringLiteral(
        "<sensor><fastSensor>0</fastSensor><sensorTypeName>%1</sensorTypeName><sensorName>%2</sensorName>"
        "<readingName>%3</readingName></sensor>");
    // The three texts are put in by one arg() call, so a percent sign in one of them would not be
    // taken for a place to fill.
    const QString foreign = sensor.arg("Temperature", "CPU", "Core #0");
    const QString partly = sensor.arg("Voltage", "Board", "Vsoc");
    const QString here = sensor.arg("Voltage", "PSU", "5V");
    const QString path = dir->filePath(QStringLiteral("t/t.ui"));
    QDir().mkpath(dir->filePath(QStringLiteral("t")));
    QByteArray bytes = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>" + canvasXml(0, "fff1f1f1")
                        + widgetXml(5, 1, geometryXml(3, 4, 50, 20) + foreign)
                        + widgetXml(3, 2, geometryXml(3, 40, 90, 10) + partly)
                        + widgetXml(5, 3, geometryXml(3, 80, 50, 20) + here) + "</ui>")
                           .toUtf8();
    QVERIFY(writeCipherFile(path, bytes));
    // Reads the saved file anew at each call and gives one "type/sensor/reading" text per widget,
    // in the order in which the file holds them.
    const auto storedTexts = [&path]() {
        QDomDocument doc;
        readThemeDocument(path, doc);
        QStringList texts;
        for (QDomElement w = doc.documentElement().firstChildElement(QStringLiteral("widget")); !w.isNull();
             w = w.nextSiblingElement(QStringLiteral("widget"))) {
            const QDomElement s = w.firstChildElement(QStringLiteral("sensor"));
            texts << QStringList {s.firstChildElement(QStringLiteral("sensorTypeName")).text(),
                                  s.firstChildElement(QStringLiteral("sensorName")).text(),
                                  s.firstChildElement(QStringLiteral("readingName")).text()}
                         .join(QLatin1Char('/'));
        }
        return texts;
    };

    makeIde();
    {
        ModalAnswers answers({chooseFile(path)});
        button(QStringLiteral("pushButton_load"))->click();
    }
    QCOMPARE(ide->designer->path, path);
    Canvas* canvas = ide->designer->canvas;
    QWidget* number = findWidgetByName(canvas, QStringLiteral("w 1"));
    QVERIFY(number);
    // shown with the first choices, as far as the names lead
    QCOMPARE(number->property("iSensorTypeName").toInt(), 0);
    QCOMPARE(findWidgetByName(canvas, QStringLiteral("w 2"))->property("iReadingName").toInt(), 0);
    // showing its sheet and copying it keep the texts, the copy's too
    QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    button(QStringLiteral("pushButton_save"))->click();
    QVERIFY(!ide->designer->isModified());
    // The fourth entry belongs to the pasted copy, which comes last in the file and carries the
    // foreign names of its original.
    QCOMPARE(storedTexts(), (QStringList {"Temperature/CPU/Core #0", "Voltage/Board/Vsoc", "Voltage/PSU/5V",
                                          "Temperature/CPU/Core #0"}));

    // chosen anew in the property sheet: the new choice is written, the
    // copy keeps its own (it lies over the original's top left corner)
    QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier, QPoint(40, 18));
    QCOMPARE(canvas->currentWidget, number);
    auto* browser = ide->designer->findChild<PropertyBrowser*>();
    QtProperty* hardware = nullptr;
    // The sheet's top level holds groups, and the rows with values are one level below.
    for (QtProperty* group : browser->properties()) {
        for (QtProperty* row : group->subProperties()) {
            if (row->propertyName() == QLatin1String("Hardware"))
                hardware = row;
        }
    }
    QVERIFY(hardware);
    // Setting the value through the manager acts like a choice in the sheet, and only then does
    // the widget give up the foreign names.
    browser->manager->setValue(hardware, 1);
    QCOMPARE(number->property("iSensorName").toInt(), 1);
    button(QStringLiteral("pushButton_save"))->click();
    // Type index 0 is "Voltage", hardware index 1 is "PSU" and its first reading "5V", so the
    // first widget now stores "Voltage/PSU/5V". The three others are written as before.
    QCOMPARE(storedTexts(),
             (QStringList {"Voltage/PSU/5V", "Voltage/Board/Vsoc", "Voltage/PSU/5V", "Temperature/CPU/Core #0"}));
    // The sensor list is global; emptied, it leaves later tests without this fixture's readings.
    sensorList.clear();
}

// The files in a theme's images/ folder, by name.
static QStringList imageFiles(const QString& themeFolder)
{
    // Hidden files are included so that a temporary file left behind by a copy shows up too.
    // Sorting by name makes the list fit for a direct comparison, and a missing folder gives an
    // empty one.
    return QDir(themeFolder + QStringLiteral("/images"))
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {

// The users of one picture in the theme of chosenPictureKeepsOthers: the
// row kind, the object, its property sheet row and its property.
struct PictureUser
{
    // Goes into the name of the data row.
    const char* kind;
    // Object name of the widget. "background" is a special case that stands for the canvas itself.
    const char* object;
    const char* row;
    const char* property;
};
// The position in this table is the "user" column of the test. The progress bar appears twice
// because it names two pictures, and choosing one must leave the other alone.
const PictureUser pictureUsers[] = {
    {"image widget", "w 1", "Path", "imagePath"},
    {"progress bar", "w 2", "Background Image", "bgImagePath"},
    {"bar foreground", "w 2", "Foreground Image", "fgImagePath"},
    {"background", "background", "Path", "backgroundImagePath"},
};

} // namespace

// Users of one picture; choosing another picture of the same name for one
// of them in its property sheet changes that one only. A picture refused
// (no picture, its copy fails, or it is too large) changes none.
void tst_ide::chosenPictureKeepsOthers_data()
{
    // The index is stored instead of the entry itself, so that the test can also walk over the
    // users that were not chosen.
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("fault"); // of the chosen picture
    // The message before the picture's path. An empty text means that the choice is accepted, and
    // the test derives "refused" from that.
    QTest::addColumn<QString>("status");
    const QString unreadable = QStringLiteral("The picture cannot be read: ");
    const QString nameRefused = QStringLiteral("A theme cannot keep this file name; rename it: ");
    for (int user = 0; user < int(std::size(pictureUsers)); ++user) {
        QTest::addRow("%s, other contents", pictureUsers[user].kind) << user << QString() << QString();
        QTest::addRow("%s, same contents", pictureUsers[user].kind) << user << QStringLiteral("same") << QString();
        QTest::addRow("%s, copy fails", pictureUsers[user].kind)
            << user << QStringLiteral("disk full") << QStringLiteral("The picture could not be copied into the theme: ");
        // names the theme's readers refuse; the background takes no name
        // without a picture suffix
        QTest::addRow("%s, name with a backslash", pictureUsers[user].kind)
            << user << QStringLiteral("backslash name") << nameRefused;
        // The entries are plain character pointers, so comparing them with != would compare
        // addresses.
        if (qstrcmp(pictureUsers[user].object, "background") != 0)
            QTest::addRow("%s, name of dots", pictureUsers[user].kind) << user << QStringLiteral("dots name") << nameRefused;
        // saved, the name would lose the character and name logo.bmp
        QTest::addRow("%s, name with a control character", pictureUsers[user].kind)
            << user << QStringLiteral("control name") << nameRefused;
        QTest::addRow("%s, too large", pictureUsers[user].kind)
            << user << QStringLiteral("too large") << QStringLiteral("Picture over 4096 x 4096 pixels: ");
        QTest::addRow("%s, not a picture", pictureUsers[user].kind)
            << user << QStringLiteral("not a picture") << unreadable;
        QTest::addRow("%s, FIFO holding a picture", pictureUsers[user].kind)
            << user << QStringLiteral("fifo") << unreadable;
        QTest::addRow("%s, header cut", pictureUsers[user].kind) << user << QStringLiteral("header cut") << unreadable;
        QTest::addRow("%s, body cut", pictureUsers[user].kind) << user << QStringLiteral("body cut") << unreadable;
        // a theme path typed into the field
        QTest::addRow("%s, typed path of no file", pictureUsers[user].kind)
            << user << QStringLiteral("typed missing") << unreadable;
        QTest::addRow("%s, typed path outside images/", pictureUsers[user].kind)
            << user << QStringLiteral("typed text") << unreadable;
        QTest::addRow("%s, typed key by key", pictureUsers[user].kind)
            << user << QStringLiteral("typed keys") << QString();
    }
}

void tst_ide::chosenPictureKeepsOthers()
{
    QFETCH(int, user);
    QFETCH(QString, fault);
    QFETCH(QString, status);
    const QString object = pictureUsers[user].object;
    const bool refused = !status.isEmpty();

    ThemeFixture theme;
    // The old picture is red and the chosen one blue, so one pixel of the painted widget tells
    // which of them is in use. All the users in the table start with the red one.
    const QString old = theme.picture(QStringLiteral("logo.bmp"), 8, 8, qRgb(255, 0, 0));
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", old) + imageXml(1, old, 0, geometryXml(100, 100, 8, 8))
                             + progressXml(2, 1, old, old)));
    const QString oldFile = theme.folder + QStringLiteral("/images/logo.bmp");
    const QByteArray oldBytes = fileBytes(oldFile);
    // One pixel past the permitted side for the "too large" row; the height stays 8, so the limit
    // applies to each side and not to the area.
    QImage blue(fault == QLatin1String("too large") ? maxPictureSide + 1 : 8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("pics"))));
    // The chosen file has the same name as the one in the theme but lies elsewhere, which forces a
    // new name for the copy.
    QString source = dir->filePath(QStringLiteral("pics/logo.bmp"));
    QVERIFY(blue.save(source, "BMP"));
    QScopedPointer<FifoFeeder> fifo;
    if (fault == QLatin1String("same")) {
        // QFile::copy() does not write over an existing file, so the blue picture has to go first.
        QVERIFY(QFile::remove(source));
        QVERIFY(QFile::copy(oldFile, source));
    } else if (fault == QLatin1String("not a picture")) {
        QFile text(source);
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(text.write("not a picture\n") > 0);
    } else if (fault == QLatin1String("fifo")) {
        const QByteArray bytes = fileBytes(source);
        QVERIFY(QFile::remove(source));
        fifo.reset(new FifoFeeder(source, bytes));
        QVERIFY(fifo->valid());
    } else if (fault == QLatin1String("header cut")) {
        // 20 bytes end in the middle of a BMP's headers, before its width and height are complete.
        QVERIFY(QFile::resize(source, 20));
        QVERIFY(!pictureFileSize(source).isValid());
    } else if (fault.endsWith(QLatin1String(" name"))) {
        // All three are names that the file system accepts: three dots, an escape character before
        // the dot, and a backslash.
        const QString odd = dir->filePath(fault == QLatin1String("dots name")      ? QStringLiteral("pics/...")
                                          : fault == QLatin1String("control name") ? QStringLiteral("pics/logo\x1b.bmp")
                                                                                   : QStringLiteral("pics/logo\\1.bmp"));
        QVERIFY(QFile::rename(source, odd));
        source = odd;
    } else if (fault == QLatin1String("body cut")) {
        // the header reads, the pixels do not
        QVERIFY(blue.save(source, "PNG"));
        // Only the end is cut off, so the size at the front can still be read. The two checks
        // below confirm that the file is damaged in just this way.
        QVERIFY(QFile::resize(source, QFileInfo(source).size() - 20));
        QVERIFY(pictureFileSize(source).isValid());
        QVERIFY(readPictureFile(source).isNull());
    } else if (fault == QLatin1String("typed missing")) {
        source = QStringLiteral("./images/missing.bmp");
    } else if (fault == QLatin1String("typed text")) {
        // This file exists, but beside the images folder and without a picture in it.
        QFile text(theme.folder + QStringLiteral("/notes.bmp"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        QVERIFY(text.write("not a picture\n") > 0);
        source = QStringLiteral("./notes.bmp");
    } else if (fault == QLatin1String("typed keys")) {
        // The picture is already in the theme here, so accepting the finished path needs no copy.
        QVERIFY(QFile::copy(source, theme.folder + QStringLiteral("/images/logo_1.bmp")));
    }

    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    // The canvas is not a child of itself, so a search by name would not return it; "background"
    // is therefore handled apart.
    const auto userNamed = [canvas](const QString& name) -> QWidget* {
        return name == QLatin1String("background") ? canvas : findWidgetByName(canvas, name);
    };
    QWidget* chosenFor = userNamed(object);
    QVERIFY(chosenFor);
    auto* browser = ide->designer->findChild<PropertyBrowser*>();
    browser->slotShowProperty(chosenFor);
    QtProperty* row = findRow(browser->properties(), pictureUsers[user].row);
    QVERIFY(row);
    {
        // A BMP has 54 bytes of headers before its pixels, so a limit of 64 lets the copy begin
        // and then fail. The limit is lifted at the closing brace; in other rows the pointer is
        // null.
        QScopedPointer<FileSizeLimit> full(fault == QLatin1String("disk full") ? new FileSizeLimit(64) : nullptr);
        if (fault == QLatin1String("typed keys")) {
            // the field takes its text at each key
            const QString typed = QStringLiteral("./images/logo_1.bmp");
            // Each key hands over a longer beginning, "." and then "./" and so on for 19 steps.
            // Until the last one the text names no file, so these steps must change nothing and
            // leave no message behind.
            for (int length = 1; length <= typed.size(); ++length)
                browser->manager->setValue(row, typed.left(length));
        } else {
            browser->manager->setValue(row, source);
        }
    }
    if (fifo)
        QVERIFY2(!fifo->wasOpened(), "opened the FIFO");

    // the same picture is used from where it is
    const bool reused = fault == QLatin1String("same");
    // A refused or identical picture leaves "./images/logo.bmp"; a different one arrives as
    // "logo_1.bmp", since its own name is taken. In the typed row that is the path entered.
    const QString expected = refused || reused ? old : QStringLiteral("./images/logo_1.bmp");
    QCOMPARE(chosenFor->property(pictureUsers[user].property).toString(), expected);
    for (int other = 0; other < int(std::size(pictureUsers)); ++other) {
        if (other != user)
            QCOMPARE(userNamed(pictureUsers[other].object)->property(pictureUsers[other].property).toString(), old);
    }
    // The file in the theme is never written over, whoever still uses it.
    QCOMPARE(fileBytes(oldFile), oldBytes);
    const QStringList files = imageFiles(theme.folder);
    // the progress bar's left half is its chunk, in the foreground picture
    const bool barBackground = pictureUsers[user].property == QByteArray("bgImagePath");
    // The bar's background shows only to the right of the chunk, so that row samples close to the
    // right edge. The other rows can use the top left corner.
    const QPoint sample = barBackground ? QPoint(chosenFor->width() - 2, 1) : QPoint(1, 1);
    const QRgb shown = chosenFor->grab().toImage().pixel(sample);
    if (refused) {
        QCOMPARE(files, QStringList{"logo.bmp"});
        // The message ends with the path in the form it was given, so the typed rows name the
        // short theme path and not a full one.
        QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), status + QDir::toNativeSeparators(source));
        QVERIFY(!ide->designer->isModified());
        QCOMPARE(shown, qRgb(255, 0, 0));
        // the row shows the picture kept, not the one refused
        QCOMPARE(browser->manager->variantValue(row).toString(), old);
    } else if (reused) {
        // Identical contents are recognised and no second copy is stored.
        QCOMPARE(files, QStringList{"logo.bmp"});
        QCOMPARE(shown, qRgb(255, 0, 0));
        QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), QString());
    } else {
        // Exactly one file is added, with the same bytes as the chosen one.
        QCOMPARE(files, (QStringList{"logo.bmp", "logo_1.bmp"}));
        QCOMPARE(fileBytes(theme.folder + QStringLiteral("/images/logo_1.bmp")), fileBytes(source));
        QVERIFY(ide->designer->isModified());
        QCOMPARE(shown, qRgb(0, 0, 255));
        QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), QString());
    }
}

// A picture of a type the background refuses is not copied into the
// theme: the warning says why, and the background keeps its picture.
void tst_ide::refusedBackgroundNotCopied_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("png") << "pic.png";
    QTest::newRow("png of a name in images/") << "logo.png";
    QTest::newRow("no suffix") << "pic";
}

void tst_ide::refusedBackgroundNotCopied()
{
    QFETCH(QString, file);
    ThemeFixture theme;
    const QString old = theme.picture(QStringLiteral("logo.bmp"), 8, 8, qRgb(255, 0, 0));
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", old)));
    // Puts a file of the chosen name into images/ beforehand. A background may then not take it up
    // as already present and so get round the check of the type.
    if (file == QLatin1String("logo.png"))
        QVERIFY(QFile::copy(theme.folder + QStringLiteral("/images/logo.bmp"), theme.folder + "/images/" + file));
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const QString source = dir->filePath(file);
    // Written as PNG whatever the name says, so the row without a suffix also holds a picture that
    // can be read.
    QVERIFY(blue.save(source, "PNG"));
    // Listed before the choice, because the rows start with different files in the folder.
    const QStringList images = imageFiles(theme.folder);

    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    auto* browser = ide->designer->findChild<PropertyBrowser*>();
    browser->slotShowProperty(canvas);
    QtProperty* row = findRow(browser->properties(), "Path");
    QVERIFY(row);
    {
        // Choosing a refused type opens a warning, which would hold up setValue() until it is
        // answered.
        ModalAnswers answers({press(QMessageBox::Ok)});
        browser->manager->setValue(row, source);
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen.at(0).text, QStringLiteral("Only bmp, jpg and jpeg file can be used for background.\n"));
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(canvas->getBackgroundImagePath(), old);
    QCOMPARE(imageFiles(theme.folder), images);
    QCOMPARE(canvas->grab().toImage().pixel(1, 1), qRgb(255, 0, 0));
    QVERIFY(!ide->designer->isModified());
    // the sheet is shown anew, with the picture kept
    row = findRow(browser->properties(), "Path");
    QVERIFY(row);
    QCOMPARE(browser->manager->variantValue(row).toString(), old);
}

// The display widgets on the canvas, as a save writes them.
static int displayWidgets(QWidget* canvas)
{
    int count = 0;
    // Looks at the canvas's direct children only, so the inner parts of a widget are not counted
    // as widgets of their own.
    for (QWidget* child : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The canvas may have children that are no theme widgets; only a type listed in the kind
        // map counts.
        if (widgetKindMap().contains(child->property("widgetType").toInt()))
            ++count;
    }
    return count;
}

// Scaling the background writes over its picture only when nothing else in
// the theme names that file; otherwise the scaled picture goes into a new
// file that the background then names, and the others keep theirs.
void tst_ide::scaledBackgroundKeepsSharedFile_data()
{
    // Which user besides the background names the picture; the "nothing else" row leaves it empty.
    QTest::addColumn<QString>("sharer");
    QTest::addColumn<QString>("background"); // before
    QTest::addColumn<QString>("scaled");     // the background's path after
    QTest::newRow("nothing else") << "" << "pic.bmp" << "pic.bmp";
    QTest::newRow("image widget") << "image" << "pic.bmp" << "pic_1.bmp";
    QTest::newRow("bar background") << "bar background" << "pic.bmp" << "pic_1.bmp";
    QTest::newRow("bar foreground") << "bar foreground" << "pic.bmp" << "pic_1.bmp";
    QTest::newRow("startup picture") << "startup" << "pic.bmp" << "pic_1.bmp";
    // the image widget shows s0.bmp, s1.bmp, ...
    QTest::newRow("frame of an image widget's sequence") << "frames" << "s1.bmp" << "s1_1.bmp";
}

void tst_ide::scaledBackgroundKeepsSharedFile()
{
    QFETCH(QString, sharer);
    QFETCH(QString, background);
    QFETCH(QString, scaled);
    ThemeFixture theme;
    // The picture for every user that does not share, so that exactly one of them names the
    // background's file.
    const QString other = theme.picture(QStringLiteral("x.bmp"), 8, 8, qRgb(255, 0, 0));
    const QString picture = theme.picture(background, 8, 8, qRgb(0, 0, 255));
    const QString first = theme.picture(QStringLiteral("s0.bmp"), 8, 8, qRgb(0, 255, 0));
    // Gives the shared picture to the user the row is about and x.bmp to the others. For "bar
    // background" the bar's background is pic.bmp, while its foreground and the image widget get
    // x.bmp.
    const auto named = [&](const char* user) { return sharer == QLatin1String(user) ? picture : other; };
    // In the "frames" row the widget names s0.bmp and uses s1.bmp only as the next picture of its
    // sequence. The background's file appears in no path of that widget and still counts as
    // shared.
    const QString image = sharer == QLatin1String("frames") ? first : named("image");
    const QString barBackground = named("bar background");
    const QString barForeground = named("bar foreground");
    // The canvas is 96 x 64 and the picture 8 x 8, so filling the canvas has to change the
    // picture's size.
    QVERIFY(theme.writeTheme(canvasXml(1, "ff000000", picture, 0, 96, 64)
                             + imageXml(1, image, 0, geometryXml(10, 10, 8, 8))
                             + progressXml(2, 1, barBackground, barForeground)));
    // The startup picture is set apart from the widgets, so a search among the canvas's children
    // alone would miss it.
    if (sharer == QLatin1String("startup"))
        theme.startup(picture, 3000, 100, QStringLiteral("#000000"));
    const QString file = theme.folder + QStringLiteral("/images/") + background;
    const QByteArray before = fileBytes(file);
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    {
        // The first answer works the dialog that cuts the picture: fill, then ok. The second is
        // for the question about writing over the file and is used only when nothing shares it,
        // hence 2 dialogs or 1.
        ModalAnswers answers({later([](QWidget* modal) {
                                  modal->findChild<QPushButton*>(QStringLiteral("pushButton_fill"))->click();
                                  modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
                              }),
                              press(QMessageBox::Yes)});
        button(QStringLiteral("pushButton_cutPic"))->click();
        // only writing over the file is asked about
        QCOMPARE(answers.seen.size(), sharer.isEmpty() ? 2 : 1);
    }
    QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/") + scaled);
    // Checked twice: the file on disk has the new size, and below, the canvas has loaded it rather
    // than gone on with the old picture.
    QCOMPARE(QImageReader(theme.folder + QStringLiteral("/images/") + scaled).size(), QSize(96, 64));
    QCOMPARE(canvas->backgroundPicture().size(), QSize(96, 64));
    QCOMPARE(findWidgetByName(canvas, QStringLiteral("w 1"))->property("imagePath").toString(), image);
    QCOMPARE(findWidgetByName(canvas, QStringLiteral("w 2"))->property("bgImagePath").toString(), barBackground);
    QCOMPARE(findWidgetByName(canvas, QStringLiteral("w 2"))->property("fgImagePath").toString(), barForeground);
    // The row without a sharer ends here, as its file was meant to be written over.
    if (scaled == background)
        return;
    // The shared file keeps its bytes, so the other user still shows the picture unscaled.
    QCOMPARE(fileBytes(file), before);
    QVERIFY(ide->designer->isModified());
    // the saved theme names the new file
    ide->designer->slotSaveFile();
    QDomDocument doc;
    QVERIFY(readThemeDocument(theme.themePath, doc));
    QCOMPARE(doc.elementsByTagName(QStringLiteral("backgroundImagePath")).at(0).toElement().text(),
             QStringLiteral("./images/") + scaled);
}

// Pastes and drops stop at the widget cap of the whole theme, so that the
// saved theme opens whole. A paste that would cross the cap pastes nothing:
// a part of a copied group would be an arbitrary cut of it.
void tst_ide::widgetCapHolds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("copied");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    // With N as the cap, the theme starts at N - 1. The first paste fills it and the second is
    // refused.
    QTest::newRow("paste repeated") << maxThemeWidgets - 1 << 1 << "paste paste" << maxThemeWidgets;
    // N - 2 plus 3 would be N + 1, so nothing is pasted and the count stays at N - 2 rather than
    // being filled up to N.
    QTest::newRow("paste that would cross the cap") << maxThemeWidgets - 2 << 3 << "paste" << maxThemeWidgets - 2;
    // N - 3 plus 3 gives exactly N, which is allowed; the drop after it is refused.
    QTest::newRow("paste up to the cap, then drop") << maxThemeWidgets - 3 << 3 << "paste drop" << maxThemeWidgets;
    QTest::newRow("drop repeated") << maxThemeWidgets - 1 << 0 << "drop drop" << maxThemeWidgets;
}

void tst_ide::widgetCapHolds()
{
    QFETCH(int, start);
    QFETCH(int, copied);
    QFETCH(QString, action);
    QFETCH(int, expected);

    ThemeFixture theme;
    QString elements = canvasXml(0, "fff1f1f1");
    // The widgets are numbered from 1, which is how the loop below finds those to copy.
    for (int i = 0; i < start; ++i)
        elements += textXml(i + 1, QStringLiteral("t"));
    QVERIFY(theme.writeTheme(elements));
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    QCOMPARE(displayWidgets(canvas), start);

    selectionPositions.clear();
    // Selects the first widgets of the theme. In the row that only drops, nothing is selected and
    // the copy has nothing to take.
    for (int i = 0; i < copied; ++i) {
        QWidget* w = findWidgetByName(canvas, QStringLiteral("w %1").arg(i + 1));
        QVERIFY(w);
        canvas->selection->addWidget(w);
        Grid::rememberPosition(w, false);
    }
    canvas->currentWidget = findWidgetByName(canvas, QStringLiteral("w 1"));
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);

    QMimeData mime;
    mime.setData(WidgetBox::dragFormat(), WidgetBox::dragPayload(QStringLiteral("Number")));
    for (const QString& step : action.split(QLatin1Char(' '))) {
        if (step == QLatin1String("paste")) {
            QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A new event for each step, as an event remembers whether it was accepted.
            QDropEvent drop(QPointF(40, 60), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            static_cast<QObject*>(canvas)->event(&drop);
        }
    }
    QCOMPARE(displayWidgets(canvas), expected);
    // In each row the last step is the refused one, so its message is what the status shows at the
    // end.
    QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(),
             QStringLiteral("A theme holds at most %1 widgets.").arg(maxThemeWidgets));

    // saved, the theme opens whole and saves again
    emit canvas->emitNeedSave();
    button(QStringLiteral("pushButton_save"))->click();
    QVERIFY(!ide->designer->isModified());
    delete ide;
    ide = nullptr;
    makeIde();
    // Connected before the theme is opened again: a theme saved at the cap must open without a
    // word about widgets left out.
    QSignalSpy status(ide->designer, &Designer::emitSetStatusBar);
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    QCOMPARE(displayWidgets(ide->designer->canvas), expected);
    QCOMPARE(status.size(), 0);
    emit ide->designer->canvas->emitNeedSave();
    {
        // Saving the reopened theme has nothing to ask or warn about, which shows that it was read
        // whole.
        ModalAnswers answers;
        button(QStringLiteral("pushButton_save"))->click();
        QCOMPARE(answers.seen.size(), 0);
    }
    QVERIFY(!ide->designer->isModified());
}

// A paste that yields no widget says so and keeps the selection.
void tst_ide::pasteOfNoWidgetsSaid_data()
{
    QTest::addColumn<QByteArray>("clipboard");
    // A widget that could be pasted as it is. The rows that contain it are therefore refused
    // because of what surrounds it.
    const QByteArray widget = textXml(2, QStringLiteral("pasted")).toUtf8();
    QTest::newRow("nothing copied") << QByteArray();
    // The filler sits in an XML comment, so the text stays well formed and only its length is at
    // fault. The filler alone has 8 MiB, and the rest takes the total past that.
    QTest::newRow("over 8 MiB") << "<copyUi>" + widget + "<!--" + QByteArray(8 * 1024 * 1024, 'x') + "--></copyUi>";
    QTest::newRow("document type") << "<!DOCTYPE copyUi><copyUi>" + widget + "</copyUi>";
    QTest::newRow("not a theme") << QByteArray("<html><body>pasted</body></html>");
    QTest::newRow("only a canvas") << "<copyUi>" + canvasXml(0, "ff000000").toUtf8() + "</copyUi>";
    // Kind 9 is not a known widget type, so reading the text works but leaves no widget to paste.
    QTest::newRow("only an unknown kind") << "<copyUi>" + widgetXml(9, 2, QString()).toUtf8() + "</copyUi>";
}

void tst_ide::pasteOfNoWidgetsSaid()
{
    QFETCH(QByteArray, clipboard);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "fff1f1f1") + textXml(1, QStringLiteral("t"))));
    makeIde();
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    QWidget* kept = findWidgetByName(canvas, QStringLiteral("w 1"));
    QVERIFY(kept);
    // Starts from exactly one remembered position, so that the count at the end shows whether the
    // failed paste touched the list.
    selectionPositions.clear();
    canvas->selection->addWidget(kept);
    Grid::rememberPosition(kept, false);
    canvas->currentWidget = kept;

    // The clipboard takes ownership of the data, so it is made with new and not deleted here.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/xml"), clipboard);
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(displayWidgets(canvas), 1);
    QCOMPARE(label(QStringLiteral("label_percent"))->toolTip(), QStringLiteral("The clipboard holds no widgets."));
    // The old selection is given up only once there are new widgets to select.
    QCOMPARE(canvas->selection->selectedWidgets(), QList<QWidget*>{kept});
    QCOMPARE(selectionPositions.size(), 1);
    QVERIFY(!ide->designer->isModified());
}

// A paste of a copy made in another theme takes the pictures it names along
// into the open theme: one of the same name and other contents stays, and
// the copy gets a free name. A picture that cannot be copied is shown by no
// widget and said. Text from elsewhere names the open theme's pictures.
void tst_ide::pasteTakesPicturesAlong_data()
{
    // what the open theme's images/logo.png holds: "other", "same" or nothing;
    // "full": nothing, and the open theme is at the widget cap
    QTest::addColumn<QString>("there");
    // "copy", "copy, picture gone", "copy, picture 4097x1", "copy, picture
    // headless" or "foreign" (the copy's text, other bytes)
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("shown");
    // Empty when no message is expected; otherwise the test appends the path of the copied
    // logo.png to it.
    QTest::addColumn<QString>("said"); // before the copied picture's path
    QTest::newRow("other contents there") << "other" << "copy" << "./images/logo_1.png" << QColor(Qt::red) << "";
    QTest::newRow("no picture there") << "" << "copy" << "./images/logo.png" << QColor(Qt::red) << "";
    QTest::newRow("same contents there") << "same" << "copy" << "./images/logo.png" << QColor(Qt::red) << "";
    // refused as choosing them would be
    const QString unreadable = QStringLiteral("The picture cannot be read: ");
    // The open theme has a picture of the same name, but the widget must not fall back to it: it
    // would show something that was never copied.
    QTest::newRow("copied picture gone") << "other" << "copy, picture gone" << "" << QColor() << unreadable;
    QTest::newRow("copied picture too wide")
        << "" << "copy, picture 4097x1" << "" << QColor() << "Picture over 4096 x 4096 pixels: ";
    QTest::newRow("copied picture headless") << "" << "copy, picture headless" << "" << QColor() << unreadable;
    QTest::newRow("copied picture body cut") << "" << "copy, picture body cut" << "" << QColor() << unreadable;
    QTest::newRow("copied picture a FIFO") << "" << "copy, picture a FIFO" << "" << QColor() << unreadable;
    // the bar's own picture is refused after the image's, which is said
    QTest::newRow("two copied pictures gone") << "" << "copy, two pictures gone" << "" << QColor() << unreadable;
    QTest::newRow("copied picture linked out of its theme")
        << "" << "copy, picture linked out" << "" << QColor() << "The picture could not be copied into the theme: ";
    // a paste refused by the widget cap copies nothing
    QTest::newRow("open theme full") << "full" << "copy" << "" << QColor() << "";
    // The path is read as one of the open theme's own, so the blue picture that is already there
    // shows.
    QTest::newRow("foreign text") << "other" << "foreign" << "./images/logo.png" << QColor(Qt::blue) << "";
}

void tst_ide::pasteTakesPicturesAlong()
{
    QFETCH(QString, there);
    QFETCH(QString, clipboard);
    QFETCH(QString, path);
    QFETCH(QColor, shown);
    QFETCH(QString, said);
    // Theme a is the one copied from and theme b the one pasted into; each has a folder of its
    // own.
    ThemeFixture a;
    ThemeFixture b;
    const QString logo = a.picture("logo.png", 32, 32, qRgba(255, 0, 0, 255));
    // With one shared file a picture has one reason to fail. The row with two missing files needs
    // a second name, to show that just the image's file is named.
    const QString barPicture =
        clipboard == "copy, two pictures gone" ? a.picture("bar.png", 32, 32, qRgba(255, 0, 0, 255)) : logo;
    QVERIFY(a.writeTheme(canvasXml(0, "ff203040") + imageXml(0, logo) + progressXml(1, 1, barPicture, barPicture)));
    QString bWidgets;
    // The test for "full" is part of the loop condition, so no widget is added in the other rows.
    for (int i = 0; there == "full" && i < maxThemeWidgets; ++i)
        bWidgets += textXml(i + 1, QStringLiteral("t"));
    QVERIFY(b.writeTheme(canvasXml(0, "ff203040") + bWidgets));
    if (there == "other")
        b.picture("logo.png", 32, 32, qRgba(0, 0, 255, 255));
    else if (there == "same")
        QVERIFY(QFile::copy(a.folder + "/images/logo.png", b.folder + "/images/logo.png"));
    // Empty when the open theme has no such picture; it is compared later only in rows where
    // "there" is set.
    const QByteArray bLogo = fileBytes(b.folder + "/images/logo.png");

    makeIde();
    QVERIFY(ide->designer->slotOpenFile(a.themePath));
    Canvas* canvas = ide->designer->canvas;
    selectionPositions.clear();
    // The image is "w 0" and the bar "w 1". The pattern picks both and nothing else, and the size
    // check below confirms that two were found.
    for (QWidget* w : canvas->findChildren<QWidget*>(QRegularExpression("^w [01]$"))) {
        canvas->selection->addWidget(w);
        Grid::rememberPosition(w, false);
        canvas->currentWidget = w;
    }
    QCOMPARE(selectionPositions.size(), 2);
    // Copied while theme a is open and whole. The changes below come after it on purpose: they
    // spoil the picture between copying and pasting.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    if (clipboard == "copy, picture gone")
        QVERIFY(QFile::remove(a.folder + "/images/logo.png"));
    if (clipboard == "copy, two pictures gone") {
        QVERIFY(QFile::remove(a.folder + "/images/logo.png"));
        QVERIFY(QFile::remove(a.folder + "/images/bar.png"));
    }
    if (clipboard == "copy, picture 4097x1")
        a.picture("logo.png", 4097, 1, qRgba(255, 0, 0, 255));
    if (clipboard == "copy, picture headless") {
        QFile headless(a.folder + "/images/logo.png");
        QVERIFY(headless.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 64 bytes without any picture header, so not even the size can be read.
        QCOMPARE(headless.write(QByteArray(64, 'x')), qint64(64));
    }
    if (clipboard == "copy, picture body cut") {
        // the header reads, the pixels do not
        QVERIFY(QFile::resize(a.folder + "/images/logo.png", QFileInfo(a.folder + "/images/logo.png").size() - 20));
        QVERIFY(pictureFileSize(a.folder + "/images/logo.png").isValid());
    }
    QScopedPointer<FifoFeeder> fifo;
    if (clipboard == "copy, picture a FIFO") {
        // Read before the removal, so that the FIFO offers a picture that would be good as a
        // regular file.
        const QByteArray bytes = fileBytes(a.folder + "/images/logo.png");
        QVERIFY(QFile::remove(a.folder + "/images/logo.png"));
        fifo.reset(new FifoFeeder(a.folder + "/images/logo.png", bytes));
        QVERIFY(fifo->valid());
    }
    if (clipboard == "copy, picture linked out") {
        const QString outside = a.dir.filePath("outside.png");
        // The link has the expected name and leads to a readable picture, but that picture lies
        // outside the images folder; it is refused for where it is.
        QVERIFY(QFile::rename(a.folder + "/images/logo.png", outside));
        QVERIFY(QFile::link(outside, a.folder + "/images/logo.png"));
    }
    if (clipboard == "foreign") {
        auto* mime = new QMimeData;
        // A newline after the text leaves the XML's meaning as it was but makes the bytes differ
        // from those last copied. The paste therefore cannot count as one from theme a.
        mime->setData(QStringLiteral("text/xml"), QApplication::clipboard()->mimeData()->data("text/xml") + "\n");
        QApplication::clipboard()->setMimeData(mime);
    }

    QVERIFY(ide->designer->slotOpenFile(b.themePath));
    canvas = ide->designer->canvas;
    // Connected after theme b is open, so that only messages of the paste are counted.
    QSignalSpy status(ide->designer, &Designer::emitSetStatusBar);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    if (fifo)
        QVERIFY2(!fifo->wasOpened(), "opened the FIFO");
    if (there == "full") {
        QCOMPARE(canvas->displayWidgetCount(), maxThemeWidgets);
        // Refused by the cap before any picture is copied, so no files without a user are left in
        // the folder.
        QCOMPARE(QDir(b.folder + "/images").entryList(QDir::Files), QStringList());
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toString(), QString("A theme holds at most %1 widgets.").arg(maxThemeWidgets));
        return;
    }
    const auto* image = canvas->findChild<kvImage*>();
    const auto* bar = canvas->findChild<kvProgressBar*>();
    QVERIFY(image && bar);
    QCOMPARE(image->getImagePath(), path);
    QCOMPARE(bar->getBgImagePath(), path);
    QCOMPARE(bar->getFgImagePath(), path);
    const QPixmap picture = image->pixmap(Qt::ReturnByValue);
    // A widget whose picture was refused shows none at all, exactly in the rows without an
    // expected colour.
    QCOMPARE(picture.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(picture.toImage().pixelColor(1, 1), shown);
    // the open theme's own picture stays, and nothing else is written
    if (!there.isEmpty())
        QCOMPARE(fileBytes(b.folder + "/images/logo.png"), bLogo);
    else if (shown.isValid())
        QCOMPARE(fileBytes(b.folder + "/images/logo.png"), fileBytes(a.folder + "/images/logo.png"));
    // The free name is used in just one case, when the same name with other contents is there
    // already.
    QCOMPARE(QFile::exists(b.folder + "/images/logo_1.png"), path.endsWith("logo_1.png"));
    // With nothing taken over, the folder holds what it held before, without a partly written
    // copy.
    if (path.isEmpty())
        QCOMPARE(QDir(b.folder + "/images").entryList(QDir::Files),
                 there.isEmpty() ? QStringList() : QStringList{"logo.png"});
    QStringList texts;
    for (const QList<QVariant>& signal : status)
        texts << signal.first().toString();
    // At most one message for the whole paste, although the image and both pictures of the bar are
    // affected, and it names the image's file.
    QCOMPARE(texts, said.isEmpty() ? QStringList() : QStringList{said + a.folder + "/images/logo.png"});
}

// A text past the length bound, opened or pasted, is shortened, and the
// status says so once.
void tst_ide::longTextShortened_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("opened") << false;
    QTest::newRow("pasted") << true;
}

void tst_ide::longTextShortened()
{
    QFETCH(bool, pasted);
    // One text is a single character past the bound and the other 1 MiB long; both have to end at
    // exactly the bound.
    const QString text = textXml(2, QString(maxThemeTextLength + 1, QLatin1Char('x')))
        + textXml(3, QString(1024 * 1024, QLatin1Char('y')));
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "fff1f1f1") + (pasted ? QString() : text)));
    makeIde();
    QSignalSpy status(ide->designer, &Designer::emitSetStatusBar);
    QVERIFY(ide->designer->slotOpenFile(theme.themePath));
    Canvas* canvas = ide->designer->canvas;
    if (pasted) {
        // The theme without the texts opens without a message, so what is counted later comes from
        // the paste.
        QCOMPARE(status.size(), 0);
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("text/xml"), ("<copyUi>" + text + "</copyUi>").toUtf8());
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(displayWidgets(canvas), 2);
    for (QWidget* w : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Other children of the canvas have no text to measure, so the same test as in
        // displayWidgets() picks the widgets.
        if (widgetKindMap().contains(w->property("widgetType").toInt()))
            QCOMPARE(w->property("showText").toString().size(), maxThemeTextLength);
    }
    // Two texts were shortened, but it is said once for the whole opening or paste.
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(),
             QStringLiteral("Texts past %1 characters shortened").arg(maxThemeTextLength));
}

void tst_ide::chineseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(ORVANE_PROGRAM_DIR "/zh_CN.qm")));
    QCoreApplication::installTranslator(&translator);
    makeIde();
    // Called while the translator is installed, because the button's text is put together at this
    // moment and not when the window is built.
    ide->slotShowFileName(QStringLiteral("a.ui*"));
    // The texts already set stay as they are. Taking the translator off before the checks means
    // that a failed one cannot leave it installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ide->windowTitle(), QStringLiteral("主题编辑器"));
    QCOMPARE(button(QStringLiteral("pushButton_selectTheme"))->text(), QStringLiteral("选择\n主题"));
    QCOMPARE(button(QStringLiteral("pushButton_save"))->text(), QStringLiteral("保存 *"));
}

// Supplies main() with a QApplication, which widgets and the clipboard need. The include after it
// brings in the meta-object code, necessary because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(tst_ide)
#include "tst_ide.moc"
