/*
 * Takes the designer through the life of a theme: opening, changing, saving, backing up and being
 * refused. Each test writes enciphered theme files into a temporary folder, opens them through
 * slotOpenFile and changes the theme by resizing the canvas or emitting its need-save signal. Two
 * states are watched throughout: modified, which a successful save or open clears, and backup
 * pending, which a backup clears as well. Boxes that would block are answered by ModalAnswers,
 * which also records what they said. Failures are provoked by taking away write permission or
 * limiting the file size, and must leave both the open document and the file on disk as they were.
 */
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/projectdirectory.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/propertybrowser.h"
#include "editor/widgetbox.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "modalanswers.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "widgets/themefixture.h"
#include "writefaults.h"

class tst_designer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openShowsTheme();
    void panelsWorkTogether();
    void firstChangeMarksOnce();
    void ctrlSSaves();
    void backupKeepsDocument();
    void backupNameUsesBaseName();
    void backupFiresFromTimer();
    void saveFailureKeepsChanges_data();
    void saveFailureKeepsChanges();
    void oversizedThemeIsNotSaved();
    void cappedThemeBoxNamesFile();
    void vanishedFileIsWrittenAnew();
    void failedBackupStaysPending();
    void hostileFileKeepsDocument_data();
    void hostileFileKeepsDocument();
    void nestedWidgetLandsOnCanvas();
    void openAsksAboutChanges_data();
    void openAsksAboutChanges();
    void openStopsWhenSaveFails();
    void reopenAfterSavingReadsSavedFile();
    void resizeCanvasMarksOnlyChange();
    void jumpCodeNames();
    void fontCharsPerFont();

private:
    // A theme file in the temporary folder: the canvas and the elements.
    QString writeTheme(const QString& name, const QString& elements = QString(), int width = 480);
    QDomDocument fileDocument(const QString& path) const;
    QByteArray fileBytes(const QString& path) const;
    // The timer is found by its object name, so the designer has to keep naming it backupTimer;
    // otherwise this gives null and the tests crash.
    QTimer* backupTimer() const { return designer->findChild<QTimer*>(QStringLiteral("backupTimer")); }

    QTemporaryDir* dir = nullptr;
    Designer* designer = nullptr;
};

void tst_designer::init()
{
    dir = new QTemporaryDir;
    // Opening a theme changes this global, so each test starts from the same folder.
    projectDirectory = QStringLiteral("./");
    designer = new Designer;
    designer->path = QStringLiteral("./newTheme.ui");
}

void tst_designer::cleanup()
{
    delete designer;
    // A test that made the folder read-only may have stopped at a failed check before giving the
    // permission back, and then the folder could not be emptied and removed.
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete dir;
    selectionPositions.clear();
}

QString tst_designer::writeTheme(const QString& name, const QString& elements, int width)
{
    const QString path = dir->filePath(name);
    // The width is filled in before the elements, so a percent sign inside the elements is not
    // taken for a place marker. The canvas is 480 by 320 unless a width is given, and many tests
    // resize to 320 by 480 to make a real change.
    QByteArray bytes = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>"
                                      "<widgetParent objectName=\"background\" type=\"1\"><geometry><x>10</x>"
                                      "<y>50</y><width>%1</width><height>320</height></geometry>"
                                      "<backgroundType>0</backgroundType><backgroundColor>fff1f1f1</backgroundColor>"
                                      "<backgroundImagePath></backgroundImagePath></widgetParent>%2</ui>")
                           .arg(width)
                           .arg(elements)
                           .toUtf8();
    // a theme that was not written fails the test here and names no file
    if (!QTest::qVerify(writeCipherFile(path, bytes), "writeCipherFile(path, bytes)", "", __FILE__, __LINE__))
        return QString();
    return path;
}

QDomDocument tst_designer::fileDocument(const QString& path) const
{
    QDomDocument doc;
    // The result is not checked here; a file that could not be read shows up in the caller's
    // comparison.
    readThemeDocument(path, doc);
    return doc;
}

QByteArray tst_designer::fileBytes(const QString& path) const
{
    QFile file(path);
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

static QString textElement(const QString& name, const QString& parent = QStringLiteral("background"))
{
    // The ids are taken from the last character of the name, so "StaticText 1" gets 1. From 10 on
    // they repeat: "StaticText 12" gets 2.
    return QStringLiteral("<widget objectName=\"%1\" parentName=\"%2\" type=\"2\" globalID=\"%3\" sameTypeID=\"%3\">"
                          "<geometry><x>20</x><y>30</y><width>100</width><height>40</height></geometry>"
                          "<font><text>%1</text></font></widget>")
        .arg(name, parent)
        .arg(name.right(1).toInt());
}

void tst_designer::openShowsTheme()
{
    // A width other than the usual 480 shows that the canvas size really comes from the file.
    const QString path = writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")), 320);
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    // The designer stays hidden until a theme has been opened.
    QVERIFY(designer->isHidden());
    QVERIFY(designer->slotOpenFile(path));
    QVERIFY(!designer->isHidden());
    QCOMPARE(designer->path, path);
    QCOMPARE(designer->fileName, QStringLiteral("demo.ui"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("demo.ui"));
    QCOMPARE(designer->canvas->size(), QSize(320, 320));
    QVERIFY(findWidgetByName(designer->canvas, QStringLiteral("StaticText 0")));
    // the theme folder, absolute and with its trailing "/"
    QCOMPARE(projectDirectory, dir->path() + QLatin1Char('/'));
    QVERIFY(!designer->isModified());
}

void tst_designer::panelsWorkTogether()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")))));
    auto* tabs = designer->findChild<QTabWidget*>();
    auto* browser = designer->findChild<PropertyBrowser*>();
    QVERIFY(designer->findChild<WidgetBox*>());
    QCOMPARE(tabs->tabText(0), QStringLiteral("Attribute"));
    QCOMPARE(tabs->widget(0), browser);
    QCOMPARE(browser->shownObject(), nullptr);

    // selecting shows the widget's rows; an edited row is a change
    QWidget* text = findWidgetByName(designer->canvas, QStringLiteral("StaticText 0"));
    emit designer->canvas->emitSelectedWidget(text);
    QCOMPARE(browser->shownObject(), text);
    // propMap leads from a row to its label, so the row is found by a search for the value.
    QtProperty* showText = browser->propMap.key(QStringLiteral("Show Text"));
    QVERIFY(showText);
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    // Setting the value stands for the user editing the row. The cast relies on the row having
    // been made by a variant property manager.
    static_cast<QtVariantProperty*>(showText)->setValue(QStringLiteral("edited"));
    QCOMPARE(text->property("showText").toString(), QStringLiteral("edited"));
    QVERIFY(designer->isModified());
    QCOMPARE(shown.size(), 1);

    // the browser's status texts leave through the designer
    QSignalSpy status(designer, &Designer::emitSetStatusBar);
    emit browser->emitSetStatusBar(QStringLiteral("note"), 3000);
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.at(0), (QList<QVariant>{QStringLiteral("note"), 3000}));

    // a new theme starts with an empty browser
    ModalAnswers answers({press(QMessageBox::No)});
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("other.ui"))));
    QCOMPARE(browser->shownObject(), nullptr);
}

void tst_designer::firstChangeMarksOnce()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("demo.ui"))));
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    emit designer->canvas->emitNeedSave();
    emit designer->canvas->emitNeedSave();
    // Only the step from unchanged to changed announces the name with its "*"; the second change
    // is silent.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("demo.ui*"));
    QVERIFY(designer->isModified());
    QVERIFY(designer->isBackupPending());
}

void tst_designer::ctrlSSaves()
{
    const QString path = writeTheme(QStringLiteral("demo.ui"));
    QVERIFY(designer->slotOpenFile(path));
    designer->resizeCanvas(QSize(320, 480));
    // The canvas has been resized but not saved, so the file still holds the old size. Any write
    // by the wrong keys would change these bytes.
    const QByteArray before = fileBytes(path);

    // only Control+S saves; every key stays in the designer
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    QApplication::sendEvent(designer, &plain);
    QVERIFY(plain.isAccepted());
    QTest::keyClick(designer, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fileBytes(path), before);
    QVERIFY(designer->isModified());

    // Stopped by hand so that finding it active after the save shows that saving starts it again.
    backupTimer()->stop();
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    QTest::keyClick(designer, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!designer->isModified());
    QVERIFY(!designer->isBackupPending());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("demo.ui"));
    QVERIFY(backupTimer()->isActive()); // the next backup is five minutes away again
    // Both sides go through canonical, so the comparison does not hang on the order of attributes,
    // which QDom leaves open.
    QCOMPARE(canonical(fileDocument(path).documentElement()),
             canonical(saveTheme(designer->canvas).documentElement()));

    // nothing changed: nothing written
    QFile kept(path);
    // Puts a marker in place of the theme. Saving an unchanged theme would replace it, so the
    // marker surviving shows that nothing was written.
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    QTest::keyClick(designer, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fileBytes(path), QByteArray("kept"));
    // but a file removed meanwhile is written again
    QFile::remove(path);
    QTest::keyClick(designer, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(canonical(fileDocument(path).documentElement()),
             canonical(saveTheme(designer->canvas).documentElement()));
}

void tst_designer::backupKeepsDocument()
{
    const QString path = writeTheme(QStringLiteral("demo.ui"));
    QVERIFY(designer->slotOpenFile(path));
    const QByteArray before = fileBytes(path);
    QVERIFY(backupTimer()->isActive());
    QCOMPARE(backupTimer()->interval(), Designer::backupInterval);

    designer->slotBackupSave(); // nothing changed: no backup
    QVERIFY(!QDir(dir->filePath(QStringLiteral("backup"))).exists());

    designer->resizeCanvas(QSize(320, 480));
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    // A backup is not a save: the theme's own file and its modified mark stay, no new name is
    // announced, and only the pending mark is cleared.
    designer->slotBackupSave();
    const QStringList backups = QDir(dir->filePath(QStringLiteral("backup"))).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    // The name is the theme's base name, an underscore and the time as
    // year.month.day_hour.minute.second, each but the year in two digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^demo_\\d{4}\\.\\d\\d\\.\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d\\.ui$"))
                 .match(backups.first())
                 .hasMatch(),
             qPrintable(backups.first()));
    const QDomDocument backup = fileDocument(dir->filePath(QStringLiteral("backup/") + backups.first()));
    QCOMPARE(canonical(backup.documentElement()), canonical(saveTheme(designer->canvas).documentElement()));
    QCOMPARE(fileBytes(path), before);
    QVERIFY(designer->isModified());
    QVERIFY(!designer->isBackupPending());
    QCOMPARE(shown.size(), 0);

    // no change since the last backup: none more
    QDir(dir->filePath(QStringLiteral("backup"))).removeRecursively();
    designer->slotBackupSave();
    QVERIFY(!QDir(dir->filePath(QStringLiteral("backup"))).exists());
}

void tst_designer::backupNameUsesBaseName()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("my.theme.ui"))));
    emit designer->canvas->emitNeedSave();
    designer->slotBackupSave();
    const QStringList backups = QDir(dir->filePath(QStringLiteral("backup"))).entryList(QDir::Files);
    QCOMPARE(backups.size(), 1);
    // The base name ends at the first dot, so my.theme.ui gives "my". The 2 after the underscore
    // is the first digit of the year.
    QVERIFY2(backups.first().startsWith(QStringLiteral("my_2")) && !backups.first().contains(QStringLiteral("theme")),
             qPrintable(backups.first()));
}

// The timer itself writes one backup of pending changes, and no more
// while nothing changes.
void tst_designer::backupFiresFromTimer()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("demo.ui"))));
    QCOMPARE(backupTimer()->interval(), Designer::backupInterval);
    QCOMPARE(Designer::backupInterval, 300000);
    designer->resizeCanvas(QSize(320, 480));
    QSignalSpy fired(backupTimer(), &QTimer::timeout);
    // Shortened only after the real interval of 300000 ms has been checked. Changing the interval
    // of a running timer restarts it, so it fires soon afterwards.
    backupTimer()->setInterval(10);
    const QDir backups(dir->filePath(QStringLiteral("backup")));
    QTRY_VERIFY(!fired.isEmpty());
    // One file, although the timer keeps running: the first timeout clears the pending mark.
    QCOMPARE(backups.entryList(QDir::Files).size(), 1);
    QVERIFY(!designer->isBackupPending());
    QVERIFY(designer->isModified());

    QVERIFY(QDir(backups).removeRecursively());
    fired.clear();
    // Waits for at least three more timeouts, so the missing folder means that they wrote nothing
    // and not that they never came.
    QTRY_VERIFY(fired.size() >= 3);
    QVERIFY(!backups.exists());
}

void tst_designer::saveFailureKeepsChanges_data()
{
    // One row makes the write fail at the folder, the other in the middle of the file, where a
    // careless writer would already have cut the old theme short.
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("file size limit") << false;
}

void tst_designer::saveFailureKeepsChanges()
{
    QFETCH(bool, readOnlyFolder);
    const QString path = writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(path));
    designer->resizeCanvas(QSize(320, 480));
    const QByteArray before = fileBytes(path);
    QSignalSpy shown(designer, &Designer::emitShowFileName);

    // Both start as true, the opposite of what is expected, so only the calls below can make the
    // checks pass.
    bool saved = true;
    bool confirmed = true;
    {
        // a save, then the question before closing answered with Yes
        ModalAnswers answers({press(QMessageBox::Ok), press(QMessageBox::Yes), press(QMessageBox::Ok)});
        // Held by pointers so that just one of them is active, and for this block only; the files
        // are read and the permissions restored after both are gone.
        std::unique_ptr<WithoutPermissionOverride> asUser;
        std::unique_ptr<FileSizeLimit> limit;
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            // Permission bits do not stop a privileged user, so they are not enough when the tests
            // run as root.
            asUser = std::make_unique<WithoutPermissionOverride>();
        } else {
            // The theme is longer than 100 bytes, so writing it cannot finish.
            limit = std::make_unique<FileSizeLimit>(100);
        }
        saved = designer->saveTheme(designer->path, false);
        confirmed = designer->confirmUnsaved();
        QCOMPARE(answers.seen.size(), 3);
        QVERIFY(answers.seen.at(0).text.contains(QStringLiteral("could not be saved")));
        QCOMPARE(answers.unexpected, 0);
    }
    QVERIFY(!saved);
    QVERIFY(!confirmed); // the caller must not close
    QCOMPARE(fileBytes(path), before);
    QVERIFY(designer->isModified());
    QCOMPARE(shown.size(), 0); // "*" stays

    // once the file can be written the same save goes through
    QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(designer->saveTheme(designer->path, false));
    QVERIFY(!designer->isModified());
    QCOMPARE(canonical(fileDocument(path).documentElement()),
             canonical(saveTheme(designer->canvas).documentElement()));
}

// A theme text over the read limit could be written but never opened
// again: the save is refused with a message and the old file stays.
void tst_designer::oversizedThemeIsNotSaved()
{
    // Starts from a small theme that opens and saves normally, so the long name set below is the
    // only reason for the refusal.
    const QString path = writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(path));
    const QByteArray before = fileBytes(path);
    auto* text = designer->canvas->findChild<QWidget*>(QStringLiteral("StaticText 0"));
    QVERIFY(text);
    // three bytes of UTF-8 a character: just over the limit
    text->setObjectName(QString(int(maxThemeFileSize / 3) + 1, QChar(0x4E2D)));
    emit designer->canvas->emitNeedSave();
    {
        ModalAnswers answers({press(QMessageBox::Ok)});
        QVERIFY(!designer->saveTheme(designer->path, false));
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen.at(0).text.contains(QStringLiteral("larger than 64 MB")),
                 qPrintable(answers.seen.at(0).text));
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(fileBytes(path), before);
    QVERIFY(designer->isModified());

    // Once the theme is small again the same save must succeed, so a refusal may leave nothing
    // behind that blocks later saves.
    text->setObjectName(QStringLiteral("StaticText 0"));
    QVERIFY(designer->saveTheme(designer->path, false));
    QVERIFY(!designer->isModified());
    QDomDocument reread;
    QVERIFY(readThemeDocument(path, reread));
}

// A theme opened in part is not saved; the box names its file as it is.
void tst_designer::cappedThemeBoxNamesFile()
{
    QString widgets;
    // Runs up to and including the limit, which makes one widget more than will be opened.
    for (int i = 0; i <= maxThemeWidgets; ++i)
        widgets += textElement(QStringLiteral("StaticText %1").arg(i));
    // The folder name contains a place marker of QString::arg. Were the message put together by
    // replacing markers in a text that already holds the path, the path would come out changed.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("t%1x")));
    const QString path = writeTheme(QStringLiteral("t%1x/demo.ui"), widgets);
    QVERIFY(designer->slotOpenFile(path));
    const QByteArray before = fileBytes(path);
    emit designer->canvas->emitNeedSave();
    {
        ModalAnswers answers({press(QMessageBox::Ok)});
        QVERIFY(!designer->saveTheme(path, false));
        QCOMPARE(answers.seen.size(), 1);
        // The expected text is joined with plus for the same reason.
        const QString said = QDir::toNativeSeparators(path)
            + QStringLiteral(" holds more than 1000 widgets; only the first 1000 were opened.");
        QVERIFY2(answers.seen.at(0).text.startsWith(said), qPrintable(answers.seen.at(0).text));
    }
    QCOMPARE(fileBytes(path), before);
    // The file still holds the widget that was left out, so the save is refused to keep it, and
    // the theme stays marked as changed.
    QVERIFY(designer->isModified());
}

void tst_designer::vanishedFileIsWrittenAnew()
{
    const QString path = writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(path));
    emit designer->canvas->emitNeedSave();
    QVERIFY(QFile::remove(path));
    // No answer is prepared, so a file that has vanished must be written again without a question.
    designer->slotSaveFile();
    QVERIFY(!designer->isModified());
    QCOMPARE(canonical(fileDocument(path).documentElement()),
             canonical(saveTheme(designer->canvas).documentElement()));
}

void tst_designer::failedBackupStaysPending()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("demo.ui"))));
    emit designer->canvas->emitNeedSave();
    QSignalSpy status(designer, &Designer::emitSetStatusBar);
    QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const WithoutPermissionOverride asUser;
        designer->slotBackupSave();
    }
    QVERIFY(designer->isBackupPending());
    // A backup runs unasked, so its failure is reported on the status line and not in a box. The
    // pending mark stays, which is what makes the next timeout try again.
    QCOMPARE(status.size(), 1);
    QVERIFY(status.at(0).at(0).toString().contains(QStringLiteral("backup")));

    QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    designer->slotBackupSave(); // the next timeout tries again
    QVERIFY(!designer->isBackupPending());
    QCOMPARE(QDir(dir->filePath(QStringLiteral("backup"))).entryList(QDir::Files).size(), 1);
}

void tst_designer::hostileFileKeepsDocument_data()
{
    QTest::addColumn<QByteArray>("content"); // written as is
    QTest::addColumn<bool>("encipher");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<qint64>("size"); // content padded with blanks to this size; 0: as it is
    QTest::addColumn<QString>("said"); // how the status line begins
    const QString notTheme = QStringLiteral("Not a theme file: ");
    // 14 bytes, counting the NUL in the middle and the one that closes the literal, so the length
    // has to be given.
    QTest::newRow("garbage") << QByteArray("\x01\xff garbage \x00\x7f", 14) << false << true << qint64(0) << notTheme;
    QTest::newRow("plain XML (a foreign .ui)")
        << QByteArray("<?xml version=\"1.0\"?><ui version=\"4.0\"><class>Form</class></ui>") << false << true
        << qint64(0) << notTheme;
    QTest::newRow("empty") << QByteArray() << false << true << qint64(0) << notTheme;
    // The broken documents are enciphered, so that deciphering succeeds and the refusal has to
    // come from the XML itself.
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><ui><widgetParent type=\"1\"><geom") << true
                               << true << qint64(0) << notTheme;
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?><html><widget type=\"2\"/></html>") << true
                                << true << qint64(0) << notTheme;
    // One level more than the nesting limit, not counting the root element. The XML is otherwise
    // well formed.
    QTest::newRow("nested too deep") << "<ui>" + QByteArray("<a>").repeated(maxThemeNestingDepth + 1)
            + QByteArray("</a>").repeated(maxThemeNestingDepth + 1) + "</ui>"
                                     << true << true << qint64(0) << notTheme;
    // a sound theme, only one byte larger than any theme read
    QTest::newRow("oversized") << QByteArray("<?xml version=\"1.0\"?><ui/>") << true << true << maxThemeFileSize + 1
                               << QStringLiteral("Cannot read the theme file: ");
    QTest::newRow("missing path") << QByteArray() << false << false << qint64(0)
                                  << QStringLiteral("Theme file not found: ");
}

void tst_designer::hostileFileKeepsDocument()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, encipher);
    QFETCH(bool, exists);
    QFETCH(qint64, size);
    QFETCH(QString, said);
    const QString good = writeTheme(QStringLiteral("demo.ui"), textElement(QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(good));
    // The theme is left modified on purpose: a file that cannot be opened must be turned away
    // before the user is asked about unsaved changes.
    emit designer->canvas->emitNeedSave();
    const QString folder = projectDirectory;

    // The bad file lies in a folder of its own, so that a project directory taken over too early
    // would show in the check below.
    QTemporaryDir other;
    const QString bad = other.filePath(QStringLiteral("bad.ui"));
    // A size of 0 leaves the content alone; otherwise blanks are added up to the wanted length.
    if (size > 0)
        content = content.leftJustified(int(size), ' ');
    if (exists) {
        if (encipher) {
            QVERIFY(writeCipherFile(bad, content));
        } else {
            // The file is closed at the end of this block, so its bytes are on disk before it is
            // read back or opened.
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }
    const QByteArray badBefore = fileBytes(bad);
    QSignalSpy status(designer, &Designer::emitSetStatusBar);
    QSignalSpy shown(designer, &Designer::emitShowFileName);
    {
        // With no answers prepared, any box that appears is counted as unexpected.
        ModalAnswers answers; // nothing may be asked
        QVERIFY(!designer->slotOpenFile(bad));
        QCOMPARE(answers.unexpected, 0);
    }
    QCOMPARE(status.size(), 1);
    QVERIFY2(status.at(0).at(0).toString().startsWith(said), qPrintable(status.at(0).at(0).toString()));
    QCOMPARE(shown.size(), 0);
    // After the refusal the path, the name, the folder, the modified mark and the widgets must all
    // still belong to the first theme.
    QCOMPARE(designer->path, good);
    QCOMPARE(designer->fileName, QStringLiteral("demo.ui"));
    QCOMPARE(projectDirectory, folder);
    QVERIFY(designer->isModified());
    QVERIFY(findWidgetByName(designer->canvas, QStringLiteral("StaticText 0")));

    // the next save writes the open theme, never the file that failed
    designer->slotSaveFile();
    QCOMPARE(fileBytes(bad), badBefore);
    QVERIFY(findWidgetByName(designer->canvas, QStringLiteral("StaticText 0")));
    // The theme saved here still has its one widget, so the failed opening did not empty the
    // canvas behind the save.
    QCOMPARE(fileDocument(good).documentElement().elementsByTagName(QStringLiteral("widget")).size(), 1);
}

void tst_designer::nestedWidgetLandsOnCanvas()
{
    const QString path = writeTheme(QStringLiteral("demo.ui"),
                                    textElement(QStringLiteral("StaticText 0"))
                                        + textElement(QStringLiteral("StaticText 1"), QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(path));
    QWidget* inner = findWidgetByName(designer->canvas, QStringLiteral("StaticText 1"));
    QVERIFY(inner);
    // The file names another widget as the parent, but the widget is put directly on the canvas.
    QCOMPARE(inner->parentWidget(), designer->canvas);

    emit designer->canvas->emitNeedSave();
    designer->slotSaveFile();
    const QDomNodeList widgets = fileDocument(path).documentElement().elementsByTagName(QStringLiteral("widget"));
    QCOMPARE(widgets.size(), 2);
    // Saving writes the real parent, so the nesting in the file is gone after one save.
    QCOMPARE(widgets.at(1).toElement().attribute(QStringLiteral("parentName")), QStringLiteral("background"));
}

void tst_designer::openAsksAboutChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes saves the old theme first") << int(QMessageBox::Yes);
    QTest::newRow("No drops the changes") << int(QMessageBox::No);
}

void tst_designer::openAsksAboutChanges()
{
    QFETCH(int, answer);
    const QString first = writeTheme(QStringLiteral("first.ui"));
    const QString second = writeTheme(QStringLiteral("second.ui"), textElement(QStringLiteral("StaticText 0")));
    QVERIFY(designer->slotOpenFile(first));
    // Changes the size from 480 by 320 to 320 by 480, so the width in first.ui later tells whether
    // the change was saved.
    designer->resizeCanvas(QSize(320, 480));
    {
        ModalAnswers answers({press(QMessageBox::StandardButton(answer))});
        QVERIFY(designer->slotOpenFile(second));
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).text.contains(QStringLiteral("first.ui\nThe file has not been saved")));
    }
    QCOMPARE(designer->path, second);
    QVERIFY(!designer->isModified());
    QVERIFY(findWidgetByName(designer->canvas, QStringLiteral("StaticText 0")));
    // Goes down from the root to the canvas element, to its geometry and to the width. Yes must
    // have stored 320, while No leaves the 480 first written.
    const QString width =
        fileDocument(first).documentElement().firstChildElement().firstChildElement().firstChildElement(
            QStringLiteral("width")).text();
    QCOMPARE(width, answer == QMessageBox::Yes ? QStringLiteral("320") : QStringLiteral("480"));
}

void tst_designer::openStopsWhenSaveFails()
{
    const QString first = writeTheme(QStringLiteral("first.ui"), textElement(QStringLiteral("StaticText 0")));
    QTemporaryDir otherDir;
    const QString second = otherDir.filePath(QStringLiteral("second.ui"));
    // Copied before the first folder becomes read-only, into a folder that stays writable. The
    // second theme could be opened, so only the failed save can stop it.
    QVERIFY(QFile::copy(first, second));
    QVERIFY(designer->slotOpenFile(first));
    designer->resizeCanvas(QSize(320, 480));
    QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        const WithoutPermissionOverride asUser;
        // Yes asks for the save, which fails, and Ok closes the box that says so. The opening must
        // then stop, or the unsaved changes would be lost.
        ModalAnswers answers({press(QMessageBox::Yes), press(QMessageBox::Ok)});
        QVERIFY(!designer->slotOpenFile(second));
        QCOMPARE(answers.seen.size(), 2);
    }
    QCOMPARE(designer->path, first);
    QCOMPARE(projectDirectory, dir->path() + QLatin1Char('/'));
    QVERIFY(designer->isModified());
    // The canvas keeps the new size, so neither theme was loaded again over the changes.
    QCOMPARE(designer->canvas->size(), QSize(320, 480));
}

void tst_designer::reopenAfterSavingReadsSavedFile()
{
    const QString path = writeTheme(QStringLiteral("demo.ui"));
    QVERIFY(designer->slotOpenFile(path));
    designer->resizeCanvas(QSize(320, 480));
    // Opening the same file again with unsaved changes: Yes writes it first, and the opening goes
    // on after that.
    ModalAnswers answers({press(QMessageBox::Yes)});
    QVERIFY(designer->slotOpenFile(path));
    // The document must be read after the save. One read before the question would still give 480
    // by 320 and undo what was just saved.
    QCOMPARE(designer->canvas->size(), QSize(320, 480));
    QVERIFY(!designer->isModified());
}

void tst_designer::resizeCanvasMarksOnlyChange()
{
    QVERIFY(designer->slotOpenFile(writeTheme(QStringLiteral("demo.ui"))));
    // This is the size the theme was opened with, so nothing changes and the theme must not be
    // marked.
    designer->resizeCanvas(QSize(480, 320));
    QVERIFY(!designer->isModified());
    designer->resizeCanvas(QSize(320, 480));
    QVERIFY(designer->isModified());
    QCOMPARE(designer->canvas->size(), QSize(320, 480));
}

void tst_designer::jumpCodeNames()
{
    // Set directly, as only the name matters and no file is read. The base name ends at the first
    // dot, so "my" begins both the source file name and the function name.
    designer->path = QStringLiteral("/t/my.theme.ui");
    QSignalSpy jump(designer, &Designer::emitJumpCode);
    designer->slotJumpCode(QStringLiteral("press"));
    QCOMPARE(jump.size(), 1);
    QCOMPARE(jump.at(0).at(0).toString(), QStringLiteral("myLogic.c"));
    QCOMPARE(jump.at(0).at(1).toString(), QStringLiteral("bool myAction_press(kvConnectInfo info)"));
}

void tst_designer::fontCharsPerFont()
{
    const QFont small(QStringLiteral("DejaVu Sans"), 12);
    const QFont large(QStringLiteral("DejaVu Sans"), 20);
    QVERIFY(designer->collectedFontChars().isEmpty());
    designer->collectFontChars(QStringLiteral("abca"), small);
    designer->collectFontChars(QStringLiteral("cd"), small);
    designer->collectFontChars(QStringLiteral("x"), large);
    const QList<FontChars>& chars = designer->collectedFontChars();
    // Characters are gathered per font, and a different point size is a different font. "abca" and
    // then "cd" in the small font give "abcd": each character is kept once, in the order first
    // seen, and the fonts are listed in the order they were first used.
    QCOMPARE(chars.size(), 2);
    QCOMPARE(chars.at(0).chars, QStringLiteral("abcd"));
    QCOMPARE(chars.at(0).font, small);
    QCOMPARE(chars.at(1).chars, QStringLiteral("x"));
}

QTEST_MAIN(tst_designer)
#include "tst_designer.moc"
