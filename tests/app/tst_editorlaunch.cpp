#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/device/protocol.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "colourtheme.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "exitguards.h"
#include "hidsim.h"
#include "modalanswers.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"
#include "writefaults.h"

// The theme editor opened from the main window, end to end with the
// simulated display.
class tst_editorlaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editorDownloadGoesOut();
    void windowFollowsSelectedTheme();
    void downloadSaysUnwritableSettings_data();
    void downloadSaysUnwritableSettings();
    void exitOffersToSave();
    void exitDuringEditorDownload();
    void exitWhileEditorAsks_data();
    void exitWhileEditorAsks();
    void editorDownloadWithoutDisplay();
    void refusedWhileBusy();
    void otherWindowsTakeClicksMeanwhile_data();
    void otherWindowsTakeClicksMeanwhile();

private:
    QString theme(const char *name) const
    {
        return QCoreApplication::applicationDirPath() + QString("/theme_%1/%1.ui").arg(name);
    }
    void makeWindow();
    // Presses the editor button; act gets the editor once it shows.
    void runEditor(const std::function<void(Ide *)> &act);
    // act gets the first modal widget that wanted accepts, once it shows.
    void onModal(const std::function<bool(QWidget *)> &wanted, const std::function<void(QWidget *)> &act);
    QPushButton *editorButton(Ide *ide, const char *name) const { return ide->findChild<QPushButton *>(name); }

    WorkingFolder *dir = nullptr;
    MainWindow *window = nullptr;
    bool editorRan = false;
};

namespace {

const QRgb colourA = qRgb(200, 0, 0);
const QRgb colourB = qRgb(0, 0, 200);

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tst_editorlaunch::initTestCase()
{
    // As the program runs: closing the editor does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(writeColourTheme(theme("a"), colourA));
    QVERIFY(writeColourTheme(theme("b"), colourB));
    // its Download warns of a picture it leaves out
    QByteArray leavesOut = ("<ui>" + canvasXml(0, "ff000000") + imageXml(0, "./images/gone.bmp") + "</ui>").toUtf8();
    QVERIFY(QDir().mkpath(QFileInfo(theme("c")).path()));
    QVERIFY(writeCipherFile(theme("c"), leavesOut));
}

void tst_editorlaunch::cleanupTestCase()
{
    QDir(QFileInfo(theme("a")).path()).removeRecursively();
    QDir(QFileInfo(theme("b")).path()).removeRecursively();
    QDir(QFileInfo(theme("c")).path()).removeRecursively();
    QFile::remove(themeImagePath());
}

void tst_editorlaunch::init()
{
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    writeLanguage("English");
    writeUiPath(theme("a"));
    editorRan = false;
}

void tst_editorlaunch::cleanup()
{
    delete window;
    window = nullptr;
    delete dir;
    dir = nullptr;
    QCOMPARE(hidsim::openHandles(), 0);
}

void tst_editorlaunch::makeWindow()
{
    window = new MainWindow;
    QTRY_COMPARE(window->findChild<QLabel *>("label_usb_status")->text(), QString("connect"));
}

void tst_editorlaunch::onModal(const std::function<bool(QWidget *)> &wanted, const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !wanted(modal))
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(10);
}

void tst_editorlaunch::runEditor(const std::function<void(Ide *)> &act)
{
    onModal([](QWidget *modal) { return qobject_cast<Ide *>(modal) != nullptr; },
            [=](QWidget *modal) {
                editorRan = true;
                act(static_cast<Ide *>(modal));
            });
    QTest::mouseClick(window->findChild<QPushButton *>("pushButton_setStyle"), Qt::LeftButton);
}


void tst_editorlaunch::editorDownloadGoesOut()
{
    makeWindow();
    runEditor([&](Ide *ide) {
        QPushButton *download = editorButton(ide, "pushButton_download");
        QTest::mouseClick(download, Qt::LeftButton);
        // the sequence's status texts reach the editor
        QCOMPARE(ide->findChild<QLabel *>("label_percent")->text(), QString("start download"));
        QVERIFY(!download->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(download->isEnabled(), 20000);
        ide->reject();
    });
    QVERIFY(editorRan);
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().name, QString("img.dat"));
    QCOMPARE(hidsim::files().first().data, compileTheme(theme("a")).image);
    // the editor is gone once it closed
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_editorlaunch::windowFollowsSelectedTheme()
{
    makeWindow();
    auto *list = window->findChild<QComboBox *>("comboBox_defaultThemes");
    QCOMPARE(list->currentText(), QString("a"));
    QCOMPARE(previewCentre(window), QColor(colourA));
    runEditor([&](Ide *ide) {
        QVERIFY(ide->designer->slotOpenFile(theme("b")));
        QTest::mouseClick(editorButton(ide, "pushButton_selectTheme"), Qt::LeftButton);
        ide->reject();
    });
    QVERIFY(editorRan);
    QCOMPARE(readUiPath(), theme("b"));
    QCOMPARE(window->findChild<QLabel *>("label_uiName")->text(), QString("b.ui"));
    QCOMPARE(list->currentText(), QString("b"));
    QCOMPARE(previewCentre(window), QColor(colourB));
}

// A Download that cannot store its theme as the current one says so; the
// image still goes out.
void tst_editorlaunch::downloadSaysUnwritableSettings_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::newRow("monitor") << false;
    QTest::newRow("editor") << true;
}

void tst_editorlaunch::downloadSaysUnwritableSettings()
{
    QFETCH(bool, fromEditor);
    const QString said = "Cannot write the settings: " + QDir::current().filePath("config.ini");
    makeWindow();
    if (fromEditor) {
        runEditor([&](Ide *ide) {
            QVERIFY(ide->designer->slotOpenFile(theme("b")));
            QPushButton *download = editorButton(ide, "pushButton_download");
            {
                ReadOnlyFolder readOnly(dir->path());
                QVERIFY(readOnly.valid());
                QTest::mouseClick(download, Qt::LeftButton);
                QVERIFY(readOnly.restore());
            }
            QCOMPARE(ide->findChild<QLabel *>("label_percent")->toolTip(), said);
            QTRY_VERIFY_WITH_TIMEOUT(download->isEnabled(), 20000);
            ide->reject();
        });
        QVERIFY(editorRan);
    } else {
        window->findChild<QComboBox *>("comboBox_defaultThemes")->setCurrentText("b");
        {
            ReadOnlyFolder readOnly(dir->path());
            QVERIFY(readOnly.valid());
            QTest::mouseClick(window->findChild<QPushButton *>("pushButton_download"), Qt::LeftButton);
            QVERIFY(readOnly.restore());
        }
        QCOMPARE(window->findChild<QLabel *>("label_msg")->toolTip(), said);
        QTRY_COMPARE_WITH_TIMEOUT(hidsim::files().size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QPushButton *>("pushButton_download")->isEnabled(), 20000);
    }
    QCOMPARE(readUiPath(), theme("a"));
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().data, compileTheme(theme("b")).image);
}

void tst_editorlaunch::exitOffersToSave()
{
    makeWindow();
    const QByteArray before = [&] {
        QFile f(theme("a"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const LostExitGuard guard;
    // made once the editor shows, so that it answers only what the editor asks
    QScopedPointer<ModalAnswers> answers;
    QTimer::singleShot(0, this, [&] {
        runEditor([&](Ide *ide) {
            // the editor itself is the first modal it meets: the exit comes
            // once it was met, so the next answer is the exit's question
            answers.reset(new ModalAnswers(
                {[this](QWidget *) { QTimer::singleShot(0, window, &MainWindow::slotExit); },
                 press(QMessageBox::Yes)}));
            // an unsaved change: a new widget on the canvas
            QDomDocument doc;
            doc.setContent(textXml(7, "added"));
            createWidgetFromXml(2, ide->designer->canvas, doc.documentElement(), true, false);
            emit ide->designer->canvas->emitNeedSave();
        });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(editorRan);
    // Asked once, saved, then the program ended.
    QCOMPARE(answers->seen.size(), 2);
    QCOMPARE(answers->unexpected, 0);
    QFile after(theme("a"));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() != before);
    QVERIFY(window->packetProtocol() == nullptr);
}

void tst_editorlaunch::exitDuringEditorDownload()
{
    makeWindow();
    // the display holds back its answer to the first data block: the
    // transfer is under way until the exit
    hidsim::setMessageFault(1, hidsim::Fault::LostAnswer);
    const LostExitGuard guard;
    QTimer watch;
    QTimer::singleShot(0, this, [&] {
        runEditor([&](Ide *ide) {
            QTest::mouseClick(editorButton(ide, "pushButton_download"), Qt::LeftButton);
            connect(&watch, &QTimer::timeout, window, [&] {
                if (hidsim::messages().size() > 1) {
                    watch.stop();
                    window->slotExit();
                }
            });
            watch.start(5);
        });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(editorRan);
    QVERIFY(window->packetProtocol() == nullptr);
    for (QThread *thread : window->findChildren<QThread *>())
        QVERIFY(!thread->isRunning());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // the transfer was stopped, not finished, and the display let go
    QCOMPARE(hidsim::files().size(), 0);
    QCOMPARE(hidsim::openHandles(), 0);
}

void tst_editorlaunch::exitWhileEditorAsks_data()
{
    QTest::addColumn<QString>("themeName"); // the editor opens it
    QTest::addColumn<QString>("button");    // opens a dialog of the editor's
    QTest::addColumn<QString>("inner");     // in that dialog, opens one of its own
    QTest::addColumn<bool>("confirm");      // the dialogs are confirmed, not dismissed
    QTest::addColumn<bool>("twice");        // "exit" comes twice

    QTest::newRow("file dialog") << "a" << "pushButton_load" << "" << false << false;
    QTest::newRow("startup picture dialog") << "a" << "pushButton_startupImage" << "" << false << false;
    QTest::newRow("startup picture dialog, accepted") << "a" << "pushButton_startupImage" << "" << true << false;
    QTest::newRow("scaling dialog") << "a" << "pushButton_cutPic" << "" << false << false;
    QTest::newRow("file dialog of the startup picture dialog")
        << "a" << "pushButton_startupImage" << "toolButton_startupPic" << false << false;
    QTest::newRow("colour dialog of the startup picture dialog, exit twice")
        << "a" << "pushButton_startupImage" << "pushButton_setBgColor" << true << true;
    // the editor's Download is under way while it warns: it refuses to close
    QTest::newRow("left-out picture warning") << "c" << "pushButton_download" << "" << true << false;
    QTest::newRow("left-out picture warning, exit twice") << "c" << "pushButton_download" << "" << true << true;
}

void tst_editorlaunch::exitWhileEditorAsks()
{
    QFETCH(QString, themeName);
    QFETCH(QString, button);
    QFETCH(QString, inner);
    QFETCH(bool, confirm);
    QFETCH(bool, twice);
    const QString themePath = theme(qPrintable(themeName));
    writeUiPath(themePath);
    makeWindow();
    // Nothing may go to the display once "exit" came; should it, the exit
    // is asked for again so that the test ends.
    bool resetSent = false;
    connect(window, &MainWindow::emitSetStatusBar, this, [&](const QString &text) {
        if (text == "wait format" && !resetSent) {
            resetSent = true;
            QTimer::singleShot(0, window, &MainWindow::slotExit);
        }
    });
    const LostExitGuard guard;

    const auto close = [confirm](QWidget *dialog) {
        if (!confirm)
            dismiss()(dialog);
        else if (qobject_cast<QMessageBox *>(dialog))
            press(QMessageBox::Ok)(dialog);
        else
            static_cast<QDialog *>(dialog)->accept();
    };
    int queuedWhileAsking = -1;
    // "exit" comes while the innermost dialog is open; then the dialogs close
    const auto exitThenClose = [&](QWidget *dialog) {
        PostedCalls queued(window);
        window->slotExit();
        if (twice)
            window->slotExit();
        keepHandlingEvents();
        queuedWhileAsking = queued.count;
        close(dialog);
    };
    QTimer::singleShot(0, this, [&] {
        runEditor([&](Ide *ide) {
            // no packets either: whatever reaches the window meanwhile is the exit's
            window->packetProtocol()->setPaused(true);
            onModal([ide](QWidget *modal) { return modal != ide; },
                    [&, ide](QWidget *dialog) {
                        if (inner.isEmpty())
                            return exitThenClose(dialog);
                        // the outer one is answered once the inner one closed
                        onModal([dialog](QWidget *modal) { return modal == dialog; }, close);
                        onModal([ide, dialog](QWidget *modal) { return modal != ide && modal != dialog; },
                                exitThenClose);
                        auto *open = dialog->findChild<QAbstractButton *>(inner);
                        QVERIFY(open);
                        open->click();
                    });
            QTest::mouseClick(editorButton(ide, qPrintable(button)), Qt::LeftButton);
        });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(editorRan);
    // the exit waited for the dialog instead of coming back again and again
    QVERIFY(queuedWhileAsking >= 0);
    QVERIFY2(queuedWhileAsking < 5, qPrintable(QString::number(queuedWhileAsking)));
    // then it ended the program: no transfer, the current theme kept
    QVERIFY(!resetSent);
    QVERIFY(hidsim::messages().isEmpty());
    QCOMPARE(readUiPath(), themePath);
    QVERIFY(window->packetProtocol() == nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_editorlaunch::editorDownloadWithoutDisplay()
{
    hidsim::unplug();
    window = new MainWindow;
    runEditor([&](Ide *ide) {
        QVERIFY(ide->designer->slotOpenFile(theme("b")));
        QPushButton *download = editorButton(ide, "pushButton_download");
        QTest::mouseClick(download, Qt::LeftButton);
        QCOMPARE(ide->findChild<QLabel *>("label_percent")->text(), QString("usb disconnect"));
        QVERIFY(download->isEnabled());
        ide->reject();
    });
    QVERIFY(editorRan);
    // nothing was sent: the current theme stays
    QCOMPARE(readUiPath(), theme("a"));
    QVERIFY(hidsim::messages().isEmpty());
}

void tst_editorlaunch::refusedWhileBusy()
{
    makeWindow();
    QFile image(themeImagePath());
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(300000, 'i'));
    image.close();
    window->slotDownload(themeImagePath());
    // A window that opens after all is closed at once and counted.
    ModalAnswers answers;
    // the transfer runs now: the editor, the settings and the about dialog
    // and the sensor report's file dialog wait
    for (const char *button :
         {"pushButton_setStyle", "pushButton_setConnect", "pushButton_About", "pushButton_infoOutput"}) {
        window->findChild<QLabel *>("label_msg")->clear();
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(answers.unexpected, 0);
        QCOMPARE(window->findChild<QLabel *>("label_msg")->text(),
                 QString("The display is busy; try again soon."));
    }
    QSignalSpy ends(window, &MainWindow::emitDownloadEnd);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 30000);
    QCOMPARE(hidsim::files().size(), 1);
}

void tst_editorlaunch::otherWindowsTakeClicksMeanwhile_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("editor") << "pushButton_setStyle";
    QTest::newRow("settings") << "pushButton_setConnect";
    QTest::newRow("about") << "pushButton_About";
}

void tst_editorlaunch::otherWindowsTakeClicksMeanwhile()
{
    QFETCH(QString, button);
    makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // stands for the tray icon's own window
    QWidget tray;
    tray.resize(24, 24);
    tray.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tray));
    PressCounter trayPresses;
    tray.installEventFilter(&trayPresses);
    PressCounter windowPresses;
    QWidget *preview = window->findChild<QWidget *>("label_preview");
    preview->installEventFilter(&windowPresses);

    bool ran = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        ran = true;
        QTest::mouseClick(tray.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          preview->mapTo(window, QPoint(10, 10)));
        dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(ran);
    // the tray takes its click; the window that opened the dialog waits
    QCOMPARE(trayPresses.presses, 1);
    QCOMPARE(windowPresses.presses, 0);
}

QTEST_MAIN(tst_editorlaunch)
#include "tst_editorlaunch.moc"
