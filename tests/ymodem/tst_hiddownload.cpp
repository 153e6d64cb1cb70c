/*
 * Runs a HidDownload worker in a thread of its own against the device that hidsim simulates, and
 * compares what hidsim recorded with the messages ymodemcheck builds from the same data. Lasting
 * faults are set up before a Download is made, because its constructor starts the thread at once.
 * The test then joins the thread with finish() and only afterwards reads the signal spies.
 * hidsim's state is shared by the tests, so init() resets it before each of them.
 */
#include "hiddownload.h"
#include "hidsim.h"
#include "ymodemcheck.h"

#include <QtTest>
#include <atomic>

namespace {

// A download worker in its own thread, wired as the main window wires it.
// The spies record in the worker's thread; they are read once it ended.
class Download
{
public:
    // Both spies are attached before the thread starts, so they miss no signal of the transfer.
    // The worker is made without a parent, which moveToThread() requires, and is deleted through
    // deleteLater as its thread finishes.
    Download(const QString &first, const QString &second)
        : worker(new HidDownload), exits(worker, &HidDownload::emitExit),
          status(worker, &HidDownload::emitSetStatusBar)
    {
        worker->startDownload(first, second);
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker, &HidDownload::slotWorkLoop);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        // Runs in the ending thread, after the worker's last signal and the
        // posting of its deletion. The release here and the acquire after
        // the join order what the thread did before what the test reads and
        // frees, also for the thread sanitizer, which cannot see the
        // ordering inside QThread::wait.
        QObject::connect(&thread, &QThread::finished, [this] { ended.store(true, std::memory_order_release); });
        thread.start();
    }
    ~Download()
    {
        // A failed check can leave a test before finish() has joined the thread. The wait here has
        // no time limit, because destroying a QThread that still runs aborts the program.
        thread.quit();
        thread.wait();
        ended.load(std::memory_order_acquire);
    }
    // Nothing here asks the thread to quit, so true means that it ended within ms milliseconds
    // without being told to by the test. On a timeout the result is false and `ended` is not read.
    bool finish(int ms = 20000) { return thread.wait(ms) && ended.load(std::memory_order_acquire); }
    QString lastStatus() const { return status.isEmpty() ? QString() : status.last().at(0).toString(); }

    std::atomic<bool> ended{false};
    QThread thread;
    HidDownload *worker;
    QSignalSpy exits;
    QSignalSpy status;
};

} // namespace

class TestHidDownload : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString makeFile(const QString &name, const QByteArray &data)
    {
        return ymodemcheck::writeFile(dir.filePath(name), data);
    }

private slots:
    void init() { hidsim::reset(); }

    void sizes_data()
    {
        QTest::addColumn<int>("size");
        // The sizes lie on both sides of the 128 and 1024 byte block lengths; 300000 needs more
        // than 256 blocks, so the one-byte block number wraps.
        for (int size : {0, 1, 128, 129, 1024, 1025, 300000})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    // Every block reaches the display byte for byte, framed as reports.
    void sizes()
    {
        QFETCH(int, size);
        const QByteArray data = ymodemcheck::pattern(size);
        Download d(QString(), makeFile("img.dat", data));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(hidsim::errors(), QStringList());
        QList<QByteArray> expected = ymodemcheck::fileMessages("img.dat", data);
        expected << ymodemcheck::endOfBatch();
        QCOMPARE(hidsim::messages(), expected);
        QVERIFY(hidsim::batchEnded());
        QCOMPARE(hidsim::files().size(), 1);
        QCOMPARE(hidsim::files().at(0).data, data);
        QCOMPARE(hidsim::packets(), QList<QByteArray>{QByteArray("ymodem\0", 7)});
        const QList<QByteArray> reports = hidsim::reports();
        // The count starts at 1 for the start text. Each message then takes whole reports of 64
        // payload bytes behind a leading zero: 1029 bytes give (1029 + 63) / 64 = 17 reports, 133
        // give 3, and a single byte gives 1.
        int expectedReports = 1;
        for (const QByteArray &m : expected)
            expectedReports += (m.size() + 63) / 64;
        QCOMPARE(reports.size(), expectedReports);
        for (const QByteArray &r : reports) {
            QCOMPARE(r.size(), 65);
            QCOMPARE(r.at(0), '\0');
        }
        QCOMPARE(d.lastStatus(), QStringLiteral("download 100.0%"));
        QCOMPARE(hidsim::openHandles(), 0);
        // Index 0 is the file's header, so index 256 is data block 256. Its number byte has
        // wrapped to 00, and the byte after it is the complement, ff.
        if (size == 300000)
            QCOMPARE(hidsim::messages().at(256).left(3), QByteArray::fromHex("0200ff"));
    }

    void twoFiles()
    {
        const QByteArray a = ymodemcheck::pattern(1500);
        const QByteArray b = ymodemcheck::pattern(77);
        Download d(makeFile("img.dat", a), makeFile("update.bin", b));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QList<QByteArray> expected = ymodemcheck::fileMessages("img.dat", a);
        expected += ymodemcheck::fileMessages("update.bin", b);
        expected << ymodemcheck::endOfBatch();
        QCOMPARE(hidsim::messages(), expected);
        QCOMPARE(hidsim::files().size(), 2);
        QCOMPARE(hidsim::files().at(1).name, QStringLiteral("update.bin"));
        QCOMPARE(hidsim::files().at(1).data, b);
    }

    // Every fault ends the worker once, with its handle closed.
    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("text");
        // Messages count from 0: the 2500 bytes go out as 1024 + 1024 + 452, so 0 is the header, 1
        // to 3 are data and 4 is the EOT.
        QTest::newRow("nak") << int(hidsim::Fault::Nak) << 2 << "download timeout";
        QTest::newRow("cancel") << int(hidsim::Fault::Cancel) << 2 << "download canceled";
        QTest::newRow("lost ack") << int(hidsim::Fault::LostAnswer) << 2 << "download timeout";
        QTest::newRow("lost ack of EOT") << int(hidsim::Fault::LostAnswer) << 4 << "download timeout";
        QTest::newRow("slow ack") << int(hidsim::Fault::SlowAnswer) << 2 << "download 100.0%";
    }

    void faults()
    {
        QFETCH(int, fault);
        QFETCH(int, message);
        QFETCH(QString, text);
        hidsim::setMessageFault(message, hidsim::Fault(fault), 400);
        Download d(QString(), makeFile("img.dat", ymodemcheck::pattern(2500)));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(d.lastStatus(), text);
        QCOMPARE(hidsim::openHandles(), 0);
        QCOMPARE(hidsim::batchEnded(), hidsim::Fault(fault) == hidsim::Fault::SlowAnswer);
    }

    // Only failed reads and writes end a download: a library error text
    // alone does not stop a transfer that still gets through.
    void errorTextAlone()
    {
        hidsim::setMessageFault(1, hidsim::Fault::SlowAnswer, 300);
        Download d(QString(), makeFile("img.dat", ymodemcheck::pattern(3000)));
        // Message 1 is answered late, so the transfer is still under way when the error text is
        // set.
        QTRY_COMPARE(hidsim::messages().size(), 2);
        hidsim::setErrorText("Broken pipe");
        QVERIFY(d.finish());
        QCOMPARE(d.lastStatus(), QStringLiteral("download 100.0%"));
        QCOMPARE(hidsim::files().size(), 1);
    }

    void unplugged()
    {
        hidsim::unplugAtReport(10);
        Download d(QString(), makeFile("img.dat", ymodemcheck::pattern(5000)));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(d.lastStatus(), QStringLiteral("usb disconnect"));
        // The tenth report is the one that fails, so nine are counted. 5000 bytes need at least 79
        // reports, so the cut falls inside the transfer.
        QCOMPARE(hidsim::reportCount(), 9);
        QCOMPARE(hidsim::openHandles(), 0);
    }

    // The display comes back from its reset a little later.
    void waitsForTheDevice()
    {
        // The device is absent when the worker starts, so it must keep looking until replug()
        // brings it back.
        hidsim::unplug();
        Download d(QString(), makeFile("img.dat", "abc"));
        QTest::qWait(300);
        hidsim::replug();
        QVERIFY(d.finish());
        QCOMPARE(d.lastStatus(), QStringLiteral("download 100.0%"));
        QCOMPARE(hidsim::files().size(), 1);
    }

    void noDevice()
    {
        hidsim::unplug();
        Download d(QString(), makeFile("img.dat", "abc"));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(d.lastStatus(), QStringLiteral("download timeout"));
        QCOMPARE(hidsim::reportCount(), 0);
    }

    void missingFile()
    {
        Download d(QString(), dir.filePath("missing.dat"));
        QVERIFY(d.finish());
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(d.lastStatus(), QStringLiteral("file does not exist."));
        // The missing file must be noticed before anything is sent, even the start text.
        QCOMPARE(hidsim::reportCount(), 0);
        QCOMPARE(hidsim::openHandles(), 0);
    }

    void forceExit()
    {
        hidsim::setMessageFault(1, hidsim::Fault::SlowAnswer, 10000);
        Download d(QString(), makeFile("img.dat", ymodemcheck::pattern(5000)));
        QTRY_COMPARE(hidsim::messages().size(), 2);
        // Called directly from the test's thread while the worker waits for an answer delayed by
        // 10000. finish(2000) succeeds only if the call cuts that wait short.
        d.worker->slotForceExit();
        QVERIFY(d.finish(2000));
        QCOMPARE(d.exits.count(), 1);
        QCOMPARE(hidsim::openHandles(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHidDownload)
#include "tst_hiddownload.moc"
