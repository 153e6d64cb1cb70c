/*
 * Sends files with UartDownload over a pair of pseudo-terminals that socat joins, which init()
 * sets up anew for each test. For whole transfers, Relay sits at the far end and passes the bytes
 * on to rb, whose received files are compared with the originals; for interrupted ones, Running
 * lets the test play the far end itself. Relay works through signals in the test's own thread, so
 * bytes pass only while a wait such as exits.wait() runs the event loop.
 */
#include "uartdownload.h"
#include "ymodemcheck.h"

#include <QtTest>
#include <QSerialPort>

namespace {

const char ack = 0x06;

// Stands between the sender and lrzsz's rb and makes rb look like the
// display: it answers the wake-up with ACK, keeps the start text from rb,
// and adds the 'C' the display sends after acknowledging a data block. The
// sender's messages are recorded as they pass.
class Relay : public QObject
{
public:
    Relay(const QString &portName, const QString &folder)
    {
        display.setPortName(portName);
        rb.setWorkingDirectory(folder);
        connect(&display, &QSerialPort::readyRead, this, [this] { fromSender(display.readAll()); });
        connect(&rb, &QProcess::readyReadStandardOutput, this, [this] { fromRb(rb.readAllStandardOutput()); });
    }
    ~Relay() override
    {
        if (rb.state() != QProcess::NotRunning) {
            rb.kill();
            rb.waitForFinished();
        }
    }
    bool start()
    {
        rb.start("rb", {"-q"});
        return display.open(QIODevice::ReadWrite) && rb.waitForStarted();
    }

    QList<QByteArray> messages;
    QProcess rb;

private:
    // Until the start text has come, bytes are gathered in handshake, since they may arrive in
    // pieces. Afterwards everything goes to rb and is also cut into messages, with the unfinished
    // rest kept in current for the next call.
    void fromSender(QByteArray bytes)
    {
        if (!handshakeDone) {
            handshake.append(bytes);
            if (!awake && handshake.contains('c')) {
                awake = true;
                display.write(&ack, 1);
            }
            // The length 7 takes in the literal's closing zero byte. If "cc", the start text and a
            // block have come together, at is 2 and the block begins at offset 9.
            const int at = handshake.indexOf(QByteArray("ymodem", 7));
            if (at < 0)
                return;
            bytes = handshake.mid(at + 7);
            handshakeDone = true;
            // Passes on what rb wrote before the start text came. handshakeDone must be set first,
            // or fromRb() would keep holding it.
            fromRb(QByteArray());
        }
        rb.write(bytes);
        for (char b : bytes) {
            // The first byte gives the length: 0x02 starts a block of 3 + 1024 + 2 = 1029 bytes,
            // 0x04 stands alone, and the rest are taken as 3 + 128 + 2 = 133.
            if (current.isEmpty())
                need = b == 0x02 ? 1029 : b == 0x04 ? 1 : 133;
            current.append(b);
            if (current.size() < need)
                continue;
            messages.append(current);
            // A single byte ends a file, so the next block is a header, of another file or of the
            // end of the batch. For header, data, data, 0x04, header, lastWasData becomes false,
            // true, true, false, false.
            if (current.size() == 1) {
                lastWasData = false;
                expectHeader = true;
            } else {
                lastWasData = !expectHeader;
                expectHeader = false;
            }
            current.clear();
        }
    }

    void fromRb(const QByteArray &bytes)
    {
        held.append(bytes);
        if (!handshakeDone)
            return;
        QByteArray out;
        // Only the ACK of a data block gets a 'C' added. lastWasData is already up to date, as
        // rb's answer comes through a later event than the write that caused it.
        for (char b : held) {
            out.append(b);
            if (b == ack && lastWasData)
                out.append('C');
        }
        held.clear();
        display.write(out);
    }

    QSerialPort display;
    QByteArray handshake;
    QByteArray held;
    QByteArray current;
    int need = 0;
    bool awake = false;
    bool handshakeDone = false;
    bool expectHeader = true;
    bool lastWasData = false;
};

// A running download whose display end the test plays itself.
struct Running {
    QSerialPort display;
    UartDownload download;
    QSignalSpy exits{&download, &UartDownload::emitExit};
    QSignalSpy status{&download, &UartDownload::emitSetStatusBar};

    // slotWorkLoop() returns while the transfer is still going, so the test can act as the display
    // afterwards. False means that one of the two ports did not open.
    bool start(const QString &displayPort, const QString &senderPort, const QString &file)
    {
        display.setPortName(displayPort);
        if (!display.open(QIODevice::ReadWrite) || !download.openPort(senderPort))
            return false;
        download.startDownload(file, QString());
        download.slotWorkLoop();
        return true;
    }
};

} // namespace

class TestUartDownload : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess socat;
    QString senderPort;
    QString displayPort;

    QString makeFile(const QString &name, const QByteArray &data)
    {
        return ymodemcheck::writeFile(dir.filePath("out/" + name), data);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("socat").isEmpty() || QStandardPaths::findExecutable("rb").isEmpty())
            QSKIP("socat and lrzsz's rb are needed");
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("out"));
    }

    // A fresh pseudo-terminal pair for each test.
    void init()
    {
        senderPort = dir.filePath("sender");
        displayPort = dir.filePath("display");
        // Links left by an earlier test could satisfy the wait below before the new socat has made
        // its own.
        QFile::remove(senderPort);
        QFile::remove(displayPort);
        // raw passes all byte values through unchanged, and echo=0 keeps the terminal from sending
        // bytes back to their writer.
        socat.start("socat", {"PTY,link=" + senderPort + ",raw,echo=0", "PTY,link=" + displayPort + ",raw,echo=0"});
        QVERIFY(socat.waitForStarted());
        QTRY_VERIFY(QFile::exists(senderPort) && QFile::exists(displayPort));
    }

    void cleanup()
    {
        socat.terminate();
        socat.waitForFinished();
    }

    void toRb_data()
    {
        QTest::addColumn<QList<int>>("sizes");
        for (int size : {0, 1, 128, 129, 1024, 1025, 300000})
            QTest::newRow(qPrintable(QString::number(size))) << QList<int>{size};
        QTest::newRow("two files") << QList<int>{1500, 77};
    }

    // rb receives, byte for byte, what the sender sends.
    void toRb()
    {
        QFETCH(QList<int>, sizes);
        // The tag keeps the rows' files apart in the shared folder: "two files" becomes two_files
        // and gives ftwo_files_0.bin and ftwo_files_1.bin.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QTemporaryDir rbFolder;
        QStringList paths;
        QList<QByteArray> contents;
        QList<QByteArray> expected;
        for (int i = 0; i < sizes.size(); ++i) {
            contents << ymodemcheck::pattern(sizes.at(i));
            const QString name = QString("f%1_%2.bin").arg(tag).arg(i);
            paths << makeFile(name, contents.last());
            expected += ymodemcheck::fileMessages(name, contents.last());
        }
        expected << ymodemcheck::endOfBatch();

        Relay relay(displayPort, rbFolder.path());
        QVERIFY(relay.start());
        UartDownload download;
        QSignalSpy exits(&download, &UartDownload::emitExit);
        QSignalSpy status(&download, &UartDownload::emitSetStatusBar);
        QVERIFY(download.openPort(senderPort));
        QCOMPARE(status.takeFirst(), (QVariantList{"open " + senderPort, 3000}));
        // value() gives an empty string past the end, so a row with one size passes no second
        // file.
        download.startDownload(paths.value(0), paths.value(1));
        download.slotWorkLoop();
        QVERIFY(exits.wait(30000));
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("download 100.0%"));
        QTRY_COMPARE_WITH_TIMEOUT(relay.rb.state(), QProcess::NotRunning, 10000);
        QCOMPARE(relay.rb.exitCode(), 0);
        QCOMPARE(relay.messages, expected);
        for (int i = 0; i < paths.size(); ++i) {
            QFile got(rbFolder.filePath(QFileInfo(paths.at(i)).fileName()));
            QVERIFY(got.open(QIODevice::ReadOnly));
            // rb reads a size of 0 as "unknown" and keeps the padded block.
            const QByteArray want = contents.at(i).isEmpty() ? QByteArray(128, 0x1A) : contents.at(i);
            QVERIFY(got.readAll() == want);
        }
        QTest::qWait(200);
        QCOMPARE(exits.count(), 1);
    }

    void openError()
    {
        UartDownload download;
        QSignalSpy status(&download, &UartDownload::emitSetStatusBar);
        const QString missing = dir.filePath("no-such-port");
        QVERIFY(!download.openPort(missing));
        QCOMPARE(status.takeFirst(), (QVariantList{"open error " + missing, 3000}));
        download.closePort();
        QVERIFY(status.isEmpty());
    }

    // The wake-up goes out every 100 ms until the display answers; a forced
    // exit ends the worker once.
    void wakeUpAndForceExit()
    {
        Running r;
        QVERIFY(r.start(displayPort, senderPort, makeFile("w.bin", "abc")));
        QByteArray got;
        // The expression runs again on each try, so += gathers the bytes that come in small
        // pieces.
        QTRY_VERIFY((got += r.display.readAll()).size() >= 16);
        QCOMPARE(got.left(16), QByteArray(16, 'c'));
        r.download.slotForceExit();
        QVERIFY(r.exits.wait(1000));
        QTest::qWait(300);
        QCOMPARE(r.exits.count(), 1);
    }

    // The port vanishing mid-transfer ends the download at once.
    void portVanishes()
    {
        Running r;
        QVERIFY(r.start(displayPort, senderPort, makeFile("v.bin", ymodemcheck::pattern(5000))));
        // Waits for the first wake-up byte; the ACK then brings the start text, which shows that
        // the handshake is over before the port is taken away.
        QTRY_VERIFY(r.display.bytesAvailable() > 0 || r.display.waitForReadyRead(50));
        r.display.write(&ack, 1);
        QByteArray got;
        QTRY_VERIFY((got += r.display.readAll()).contains(QByteArray("ymodem", 7)));
        r.display.close();
        socat.kill();
        QVERIFY(r.exits.wait(2000));
        QCOMPARE(r.exits.count(), 1);
        QCOMPARE(r.status.last().at(0).toString(), QStringLiteral("close uart"));
    }

    void missingFile()
    {
        UartDownload download;
        QSignalSpy exits(&download, &UartDownload::emitExit);
        QSignalSpy status(&download, &UartDownload::emitSetStatusBar);
        QVERIFY(download.openPort(senderPort));
        download.startDownload(QString(), dir.filePath("missing.bin"));
        download.slotWorkLoop();
        // No wait is needed: the missing file is found, and the exit emitted, inside
        // slotWorkLoop().
        QCOMPARE(exits.count(), 1);
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("file does not exist."));
    }
};

QTEST_GUILESS_MAIN(TestUartDownload)
#include "tst_uartdownload.moc"
