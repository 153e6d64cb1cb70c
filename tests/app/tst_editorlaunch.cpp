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

#include "app/mainwindow.h"
#include "app/settings.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "colourtheme.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "hidsim.h"
#include "modalanswers.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"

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
    void exitOffersToSave();
    void exitDuringEditorDownload();
    void exitFromEditorDialog_data();
    void exitFromEditorDialog();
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
}

void tst_editorlaunch::cleanupTestCase()
{
    QDir(QFileInfo(theme("a")).path()).removeRecursively();
    QDir(QFileInfo(theme("b")).path()).removeRecursively();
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

void tst_editorlaunch::runEditor(const std::function<void(Ide *)> &act)
{
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [=] {
        auto *ide = qobject_cast<Ide *>(QApplication::activeModalWidget());
        if (!ide)
            return;
        timer->stop();
        timer->deleteLater();
        editorRan = true;
        act(ide);
    });
    timer->start(10);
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

void tst_editorlaunch::exitOffersToSave()
{
    makeWindow();
    const QByteArray before = [&] {
        QFile f(theme("a"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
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
}

void tst_editorlaunch::exitFromEditorDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("startup picture") << "pushButton_startupImage";
    QTest::newRow("picture scaling") << "pushButton_cutPic";
}

// The tray's exit while a dialog of the editor is open: the dialog closes,
// the editor offers to save through its own close, the program ends.
void tst_editorlaunch::exitFromEditorDialog()
{
    QFETCH(QString, button);
    makeWindow();
    QScopedPointer<ModalAnswers> answers;
    // an editor gone while its dialog stays ends the run as a failure
    QTimer watch;
    QTimer::singleShot(0, this, [&] {
        runEditor([&](Ide *ide) {
            connect(&watch, &QTimer::timeout, ide, [=] {
                for (QDialog *dialog : ide->findChildren<QDialog *>()) {
                    if (!ide->isVisible() && dialog->isVisible())
                        QCoreApplication::exit(1);
                }
            });
            watch.start(5);
            answers.reset(new ModalAnswers(
                {[=](QWidget *) {
                     QTimer::singleShot(0, ide, [=] {
                         editorButton(ide, qPrintable(button))->click();
                     });
                 },
                 [this](QWidget *) { QTimer::singleShot(0, window, &MainWindow::slotExit); },
                 press(QMessageBox::No)}));
            QDomDocument doc;
            doc.setContent(textXml(7, "added"));
            createWidgetFromXml(2, ide->designer->canvas, doc.documentElement(), true, false);
            emit ide->designer->canvas->emitNeedSave();
        });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(editorRan);
    QCOMPARE(answers->seen.size(), 3);
    QCOMPARE(answers->unexpected, 0);
    QVERIFY(window->packetProtocol() == nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_editorlaunch::refusedWhileBusy()
{
    makeWindow();
    QFile image(themeImagePath());
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(300000, 'i'));
    image.close();
    window->slotDownload(themeImagePath());
    // the transfer runs now: the editor, the settings and the about dialog wait
    for (const char *button : {"pushButton_setStyle", "pushButton_setConnect", "pushButton_About"}) {
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(window->findChild<QLabel *>("label_msg")->text().contains("busy"));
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
