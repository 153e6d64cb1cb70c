#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "app/device/protocol.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "build/themebuild.h"
#include "exitguards.h"
#include "hidsim.h"
#include "workingfolder.h"

// The main window's download sequence against the simulated display.
class tst_download : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void imageArrives();
    void firmwareArrives();
    void noDevice();
    void noTheme_data();
    void noTheme();
    void badFile_data();
    void badFile();
    void secondRequestRefused();
    void exitDuringWaits_data();
    void exitDuringWaits();
    void exitDuringTransfer();
    void linkErrorDuringTransfer();
    void exitDuringModelQuery();
    void noAttemptDuringWaits();

private:
    void makeConnectedWindow();
    QString writeFile(const QString &path, const QByteArray &data);
    QString status() const { return window->findChild<QLabel *>("label_msg")->text(); }
    int indexOfPacket(const QByteArray &packet) const { return hidsim::packets().indexOf(packet); }
    bool streamResumedAfter(int index) const;
    bool threadsIdle() const;

    WorkingFolder *dir = nullptr;
    MainWindow *window = nullptr;
    QSignalSpy *ends = nullptr;
    // The packets the display had taken when the end signal came.
    QList<QByteArray> packetsAtEnd;
    // "exit" while the display is busy, and the busy part goes on handling
    // events meanwhile; the calls posted from then on are counted.
    void exitWhileBusy();
    QScopedPointer<PostedCalls> posted;
};

namespace {

const QByteArray resetPacket("\x01reset");
const QByteArray ymodemPacket("ymodem\0", 7);

QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 13 + i / 257) & 0xFF);
    return data;
}

} // namespace

void tst_download::init()
{
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    packetsAtEnd.clear();
    posted.reset();
}

void tst_download::cleanup()
{
    delete ends;
    ends = nullptr;
    delete window;
    window = nullptr;
    QFile::remove(themeImagePath());
    delete dir;
    dir = nullptr;
    QCOMPARE(hidsim::openHandles(), 0);
}

void tst_download::makeConnectedWindow()
{
    window = new MainWindow;
    ends = new QSignalSpy(window, &MainWindow::emitDownloadEnd);
    connect(window, &MainWindow::emitDownloadEnd, this, [this] { packetsAtEnd = hidsim::packets(); });
    // Streaming before the download starts.
    QTRY_COMPARE(window->findChild<QLabel *>("label_usb_status")->text(), QString("connect"));
    QTRY_VERIFY(!hidsim::packets().isEmpty());
}

QString tst_download::writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

bool tst_download::streamResumedAfter(int index) const
{
    const QList<QByteArray> packets = hidsim::packets();
    for (int i = index + 1; i < packets.size(); ++i) {
        if (packets.at(i).startsWith("\x03\x01\x15"))
            return true;
    }
    return false;
}

bool tst_download::threadsIdle() const
{
    // Only the packet worker's thread may run, and only until the exit.
    const QThread *protocolThread = window->packetProtocol() ? window->packetProtocol()->thread() : nullptr;
    for (QThread *thread : window->findChildren<QThread *>()) {
        if (thread != protocolThread && thread->isRunning())
            return false;
    }
    return true;
}

void tst_download::exitWhileBusy()
{
    posted.reset(new PostedCalls);
    window->slotExit();
    keepHandlingEvents();
}

void tst_download::imageArrives()
{
    makeConnectedWindow();
    const QByteArray data = pattern(5000);
    window->slotDownload(writeFile(themeImagePath(), data));
    QTRY_COMPARE_WITH_TIMEOUT(ends->count(), 1, 20000);

    QCOMPARE(hidsim::errors(), QStringList());
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().name, QString("img.dat"));
    QCOMPARE(hidsim::files().first().data, data);
    QVERIFY(hidsim::batchEnded());
    // Reset, then the transfer, with nothing in between or during it.
    const int reset = packetsAtEnd.indexOf(resetPacket);
    QVERIFY(reset >= 0);
    QCOMPARE(packetsAtEnd.size(), reset + 2);
    QCOMPARE(packetsAtEnd.last(), ymodemPacket);

    // The stream comes back; one end signal, and the worker is gone.
    QTRY_VERIFY_WITH_TIMEOUT(streamResumedAfter(reset + 1), 5000);
    QTRY_VERIFY(threadsIdle());
    // The worker's thread is deleted once it has ended.
    QTRY_COMPARE(window->findChildren<QThread *>().size(), 1);
    QCOMPARE(ends->count(), 1);
    QVERIFY(!window->packetProtocol()->isPaused());
}

void tst_download::firmwareArrives()
{
    makeConnectedWindow();
    const QByteArray data = pattern(70000);
    window->slotDownload(writeFile(dir->filePath("update.bin"), data));
    QTRY_COMPARE_WITH_TIMEOUT(ends->count(), 1, 30000);
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().name, QString("update.bin"));
    QCOMPARE(hidsim::files().first().data, data);
}

void tst_download::noDevice()
{
    hidsim::unplug();
    window = new MainWindow;
    ends = new QSignalSpy(window, &MainWindow::emitDownloadEnd);
    auto *button = window->findChild<QPushButton *>("pushButton_download");
    button->setEnabled(false);
    window->slotDownload(writeFile(themeImagePath(), pattern(100)));
    QCOMPARE(ends->count(), 1);
    QCOMPARE(status(), QString("usb disconnect"));
    QVERIFY(button->isEnabled());
    QCOMPARE(hidsim::reportCount(), 0);

    // Plugged in again, the loop brings the link and the stream back.
    hidsim::replug();
    QTRY_VERIFY_WITH_TIMEOUT(streamResumedAfter(-1), 5000);
    QCOMPARE(ends->count(), 1);
}

// Download with no theme chosen, or with a configured theme whose file is
// gone, builds nothing: it says so, and the image of an earlier build stays
// as it was.
void tst_download::noTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("text");
    QTest::newRow("none chosen") << "" << "No theme is chosen.";
    QTest::newRow("theme file gone") << "gone.ui" << "Theme file not found: gone.ui";
}

void tst_download::noTheme()
{
    QFETCH(QString, theme);
    QFETCH(QString, text);
    writeUiPath(theme);
    makeConnectedWindow();
    const QByteArray earlier = pattern(300);
    QVERIFY(!writeFile(themeImagePath(), earlier).isEmpty());
    auto *button = window->findChild<QPushButton *>("pushButton_download");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(status(), text);
    QVERIFY(button->isEnabled());
    QFile image(themeImagePath());
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(image.readAll(), earlier);
    QCOMPARE(ends->count(), 0);
    QCOMPARE(hidsim::packets().indexOf(resetPacket), -1);
}

void tst_download::badFile_data()
{
    QTest::addColumn<QString>("name"); // in the test folder; "@image" for the theme image
    QTest::addColumn<int>("size");     // -1: not made; -2: a folder
    QTest::newRow("missing") << "update.bin" << -1;
    QTest::newRow("folder") << "update.bin" << -2;
    QTest::newRow("empty") << "update.bin" << 0;
    QTest::newRow("theme image over the limit") << "@image" << int(maxThemeImageSize + 1);
    QTest::newRow("firmware over 8 MiB") << "update.bin" << 8 * 1024 * 1024 + 1;
    QTest::newRow("name too long") << QString(127, 'n') << 10;
}

void tst_download::badFile()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    makeConnectedWindow();
    const QString path = name == "@image" ? themeImagePath() : dir->filePath(name);
    if (size == -2)
        QVERIFY(QDir().mkpath(path));
    else if (size >= 0)
        QVERIFY(!writeFile(path, QByteArray(size, 'x')).isEmpty());
    const int packetsBefore = hidsim::packets().size();

    window->slotDownload(path);
    // Found before the display was paused or reset.
    QCOMPARE(ends->count(), 1);
    QVERIFY(!status().isEmpty());
    // A file name is shown as it is, never as markup.
    QCOMPARE(window->findChild<QLabel *>("label_msg")->textFormat(), Qt::PlainText);
    QVERIFY(!window->packetProtocol()->isPaused());
    QTRY_VERIFY(hidsim::packets().size() > packetsBefore);
    QCOMPARE(hidsim::packets().indexOf(resetPacket), -1);
    QVERIFY(hidsim::messages().isEmpty());
}

void tst_download::secondRequestRefused()
{
    makeConnectedWindow();
    const QString image = writeFile(themeImagePath(), pattern(3000));
    const QString other = writeFile(dir->filePath("update.bin"), pattern(10));
    // One more request and a model query during the waits (the first event
    // the sequence's pause handles)...
    QTimer::singleShot(0, window, [&] {
        window->slotDownload(other);
        window->slotGetDeviceModel();
    });
    window->slotDownload(image);
    QCOMPARE(ends->count(), 1); // the refused request's
    // ... and during the transfer.
    window->slotDownload(other);
    window->slotGetDeviceModel();
    QCOMPARE(ends->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ends->count(), 3, 20000);

    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().data, pattern(3000));
    QCOMPARE(hidsim::errors(), QStringList());
    QCOMPARE(hidsim::packets().indexOf(QByteArray("\x01model")), -1);
    QCOMPARE(hidsim::packets().count(resetPacket), 1);
}

void tst_download::exitDuringWaits_data()
{
    QTest::addColumn<bool>("afterReset");
    QTest::newRow("pause before the reset") << false;
    QTest::newRow("wait after the reset") << true;
}

void tst_download::exitDuringWaits()
{
    QFETCH(bool, afterReset);
    makeConnectedWindow();
    const QString image = writeFile(themeImagePath(), pattern(3000));
    const LostExitGuard guard;
    QTimer watch;
    if (afterReset) {
        connect(&watch, &QTimer::timeout, window, [&] {
            if (hidsim::packets().contains(resetPacket)) {
                watch.stop();
                exitWhileBusy();
            }
        });
    }
    QTimer::singleShot(0, window, [&] {
        // the first event the sequence's pause handles
        if (!afterReset)
            QTimer::singleShot(0, window, [this] { exitWhileBusy(); });
        watch.start(5);
        window->slotDownload(image);
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    // the exit waited for the sequence instead of coming back again and again
    QVERIFY(posted);
    QVERIFY2(posted->count < 5, qPrintable(QString::number(posted->count)));
    QCOMPARE(ends->count(), 1);
    QVERIFY(window->packetProtocol() == nullptr);
    QVERIFY(threadsIdle());
    QCOMPARE(hidsim::packets().contains(resetPacket), afterReset);
    QCOMPARE(hidsim::packets().indexOf(ymodemPacket), -1);
    QTest::qWait(300);
    // no worker's handle; the window's own link, still open before the
    // reset, closes with the window (see cleanup)
    QCOMPARE(hidsim::openHandles(), afterReset ? 0 : 1);
    QVERIFY(!hidsim::inTransfer());
}

void tst_download::exitDuringTransfer()
{
    makeConnectedWindow();
    const QString image = writeFile(themeImagePath(), pattern(400000));
    const LostExitGuard guard;
    QTimer::singleShot(0, window, [&] { window->slotDownload(image); });
    QTimer watch;
    connect(&watch, &QTimer::timeout, window, [&] {
        if (hidsim::messages().size() > 3)
            window->slotExit();
    });
    watch.start(5);
    QCOMPARE(QCoreApplication::exec(), 0);
    watch.stop();
    QVERIFY(threadsIdle());
    QCOMPARE(hidsim::openHandles(), 0);
    QCOMPARE(hidsim::files().size(), 0);
}

void tst_download::linkErrorDuringTransfer()
{
    makeConnectedWindow();
    const QString image = writeFile(themeImagePath(), pattern(100000));
    hidsim::unplugAtReport(hidsim::reportCount() + 120);
    window->slotDownload(image);
    QTRY_COMPARE_WITH_TIMEOUT(ends->count(), 1, 20000);
    QCOMPARE(hidsim::files().size(), 0);
    QTRY_VERIFY(threadsIdle());
    const int before = hidsim::packets().size();
    hidsim::replug();
    QTRY_VERIFY_WITH_TIMEOUT(streamResumedAfter(before - 1), 5000);
    QCOMPARE(ends->count(), 1);
}

void tst_download::exitDuringModelQuery()
{
    makeConnectedWindow();
    const LostExitGuard guard;
    QTimer::singleShot(0, window, [this] {
        // the first event the query's first wait handles
        QTimer::singleShot(0, window, [this] { exitWhileBusy(); });
        window->slotGetDeviceModel();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    // the exit waited for the query instead of coming back again and again
    QVERIFY(posted);
    QVERIFY2(posted->count < 5, qPrintable(QString::number(posted->count)));
    // The query stopped in its first wait: no command through the stopped worker.
    QVERIFY(window->packetProtocol() == nullptr);
    QCOMPARE(hidsim::packets().indexOf(QByteArray("\x01model")), -1);
}

void tst_download::noAttemptDuringWaits()
{
    makeConnectedWindow();
    const QByteArray data = pattern(2000);
    const QString image = writeFile(themeImagePath(), data);
    // The link is down and the loop stands still while the sequence opens
    // the display itself; the loop comes back once the display was reset
    // and must not reopen the link and release the stream before the end.
    QList<QTimer *> running;
    for (QTimer *timer : window->findChildren<QTimer *>()) {
        if (timer->isActive()) {
            running << timer;
            timer->stop();
        }
    }
    window->slotReconnect();
    QTimer::singleShot(1300, window, [&running] {
        for (QTimer *timer : running)
            timer->start();
    });
    window->slotDownload(image);
    QTRY_COMPARE_WITH_TIMEOUT(ends->count(), 1, 20000);
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().data, data);
    const int reset = packetsAtEnd.indexOf(resetPacket);
    QVERIFY(reset >= 0);
    QCOMPARE(packetsAtEnd.size(), reset + 2);
    QTRY_VERIFY_WITH_TIMEOUT(streamResumedAfter(reset + 1), 5000);
}

QTEST_MAIN(tst_download)
#include "tst_download.moc"
