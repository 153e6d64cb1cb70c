/*
 * Tests a YMODEM sender from outside by playing the receiving display: answer bytes go in, and the
 * messages, status texts and console lines that come out are checked. Blocks are compared with
 * ones built by ymodemcheck, so a mistake in the sender's own block code cannot confirm itself. A
 * Run gathers the signals in lists and holds the clock, which the tests move by hand. Protocol
 * tests call setFiles, start and feed in that order and then read the lists. The static helpers
 * for CRC, blocks and percent text are tested before that, without a Run.
 */
#include "ymodemcheck.h"
#include "ymodemsender.h"

#include <QtTest>

namespace {

// Drives a sender with a hand-held clock and keeps everything it says.
struct Run {
    // The lambdas hold the address of this Run. That works because a Run cannot be copied or
    // moved, its sender being a QObject.
    explicit Run(int headerLimit = 30000) : sender(headerLimit)
    {
        QObject::connect(&sender, &YmodemSender::emitWrite, [this](const QByteArray &m) { writes << m; });
        QObject::connect(&sender, &YmodemSender::emitSetStatusBar,
                         [this](const QString &t, int ms) { status << qMakePair(t, ms); });
        QObject::connect(&sender, &YmodemSender::emitAddConsoleOutput,
                         [this](const QString &t, const QColor &c) { console << qMakePair(t, c); });
        QObject::connect(&sender, &YmodemSender::emitFinished, [this] { ++finished; });
    }
    // Bytes of one call share the same time, so a test that needs time to pass changes now between
    // calls. A plain literal becomes a QByteArray up to its first zero byte; input containing
    // zeros is therefore built with an explicit length.
    void feed(const QByteArray &bytes)
    {
        for (char b : bytes)
            sender.receiveByte(b, now);
    }
    QString lastStatus() const { return status.isEmpty() ? QString() : status.last().first; }

    YmodemSender sender;
    qint64 now = 0;
    QList<QByteArray> writes;
    QList<QPair<QString, int>> status;
    QList<QPair<QString, QColor>> console;
    int finished = 0;
};

// The literal is split because a hex escape swallows the hex digits that follow: "\x06C" would be
// the single character 0x6C.
const QByteArray ackC("\x06" "C");

} // namespace

class TestYmodemSender : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Files share one temporary folder for the whole test object, so using a name again overwrites
    // the earlier file. An empty path comes back when writing fails.
    QString makeFile(const QString &name, const QByteArray &data)
    {
        return ymodemcheck::writeFile(dir.filePath(name), data);
    }

private slots:
    void crc()
    {
        // 0x31C3 is the published check value of CRC-16/XMODEM, which starts at 0 and has no final
        // inversion. That is also why empty input gives 0.
        QCOMPARE(YmodemSender::crc16Xmodem("123456789", 9), quint16(0x31C3));
        QCOMPARE(YmodemSender::crc16Xmodem("", 0), quint16(0));
    }

    void headerBlock()
    {
        const QByteArray h = YmodemSender::headerBlock("img.dat", 4096);
        QCOMPARE(h.size(), 133);
        // Three lead bytes, seven for the name, a NUL and four digits make 15. Another 116 zeros
        // fill the 128-byte field up to offset 131, where the CRC follows with its high byte
        // first.
        QCOMPARE(h.left(15), QByteArray::fromHex("0100ff696d672e6461740034303936"));
        QCOMPARE(h.mid(15, 116), QByteArray(116, '\0'));
        const quint16 c = ymodemcheck::crc(h.mid(3, 128));
        QCOMPARE(quint8(h.at(131)), quint8(c >> 8));
        QCOMPARE(quint8(h.at(132)), quint8(c & 0xFF));
        QCOMPARE(YmodemSender::headerBlock("Update.BIN", 7).mid(3, 10), QByteArray("Update.BIN"));
    }

    void headerMustFit()
    {
        // name + NUL + "1000" fill the 128-byte field exactly
        QCOMPARE(YmodemSender::headerBlock(QString(123, 'a'), 1000).size(), 133);
        // One more letter needs 124 + 1 + 4 = 129 bytes. The result is then empty, not a cut name.
        // An empty name is refused too, since YMODEM uses a header without a name to end the
        // batch.
        QVERIFY(YmodemSender::headerBlock(QString(124, 'a'), 1000).isEmpty());
        QVERIFY(YmodemSender::headerBlock(QString(), 1).isEmpty());
    }

    void dataBlocks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<int>("padding");
        // Up to 128 bytes go into a short block of 3 + 128 + 2 = 133 bytes, anything longer into
        // one of 1029. So 129 bytes need 1024 - 129 = 895 filler bytes, and an empty file still
        // gets a block of 128 fillers.
        QTest::newRow("empty") << 0 << 133 << 128;
        QTest::newRow("1") << 1 << 133 << 127;
        QTest::newRow("128") << 128 << 133 << 0;
        QTest::newRow("129") << 129 << 1029 << 895;
        QTest::newRow("176") << 176 << 1029 << 848;
        QTest::newRow("1024") << 1024 << 1029 << 0;
    }

    void dataBlocks()
    {
        QFETCH(int, size);
        QFETCH(int, blockSize);
        QFETCH(int, padding);
        const QByteArray data = ymodemcheck::pattern(size);
        const QByteArray b = YmodemSender::dataBlock(5, data);
        QCOMPARE(b.size(), blockSize);
        QCOMPARE(b, ymodemcheck::block(blockSize == 133 ? 0x01 : 0x02, 5, data, 0x1A));
        QCOMPARE(b.mid(3 + size, padding), QByteArray(padding, 0x1A));
        // Number 0 is a valid data block number: it follows 255 when the one-byte counter wraps.
        QCOMPARE(YmodemSender::dataBlock(0, data).mid(1, 2), QByteArray::fromHex("00ff"));
    }

    void endOfBatch()
    {
        // The CRC of 128 zero bytes is 0, so field and CRC together are 130 zeros. The length 3 is
        // needed because the literal contains a zero byte.
        QCOMPARE(YmodemSender::endOfBatchBlock(), QByteArray("\x01\x00\xff", 3) + QByteArray(130, '\0'));
    }

    void percentText_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("text");
        // The arguments are total and remaining: 7 of 8 left means 1 of 8 sent, 12.5%. An empty
        // file has nothing to divide by and counts as complete.
        QTest::newRow("eighth") << qint64(8) << qint64(7) << "download 12.5%";
        QTest::newRow("none sent") << qint64(300000) << qint64(300000) << "download 0.0%";
        QTest::newRow("all sent") << qint64(300000) << qint64(0) << "download 100.0%";
        QTest::newRow("empty file") << qint64(0) << qint64(0) << "download 100.0%";
    }

    void percentText()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, remaining);
        QFETCH(QString, text);
        QCOMPARE(YmodemSender::percentText(total, remaining), text);
    }

    // A whole batch as the display answers it: every block after a 'C',
    // numbered from 1 again for the second file, block 256 numbered 0.
    void batch_data()
    {
        QTest::addColumn<int>("firstSize");
        QTest::addColumn<int>("secondSize");
        // A second size of -1 means no second file, while 0 would be an empty one. 1025 leaves one
        // byte for a short last block, and 300000 needs 293 blocks, enough for the number to wrap.
        QTest::newRow("one empty file") << 0 << -1;
        QTest::newRow("one 1025") << 1025 << -1;
        QTest::newRow("one 300000") << 300000 << -1;
        QTest::newRow("two files") << 1200 << 129;
    }

    void batch()
    {
        QFETCH(int, firstSize);
        QFETCH(int, secondSize);
        const QByteArray first = ymodemcheck::pattern(firstSize);
        const QByteArray second = ymodemcheck::pattern(qMax(secondSize, 0));
        const QString firstPath = makeFile("img.dat", first);
        const QString secondPath = secondSize >= 0 ? makeFile("Update.bin", second) : QString();

        Run run;
        QVERIFY(run.sender.setFiles(firstPath, secondPath));
        run.sender.start(0);
        // Index 0 is the start text and index 1 the first header, so data block n of the first
        // file is message 1 + n.
        QList<QByteArray> expected{YmodemSender::startText()};
        expected += ymodemcheck::fileMessages("img.dat", first);
        if (secondSize >= 0)
            expected += ymodemcheck::fileMessages("Update.bin", second);
        expected << ymodemcheck::endOfBatch();

        run.feed("C");
        // The guard keeps a stuck sender from hanging the test. The 300000-byte row needs 296
        // rounds: 293 data blocks, EOT, the end block and the closing ACK.
        for (int guard = 0; guard < 1000 && !run.finished; ++guard) {
            run.now += 10;
            // Once the end block is out, it is answered by an ACK alone; no further block is asked
            // for.
            run.feed(run.writes.size() == expected.size() ? QByteArray("\x06") : ackC);
        }
        QCOMPARE(run.finished, 1);
        QVERIFY(run.sender.isSucceeded());
        // Comparing the sizes first keeps the index below in range, as a failed QCOMPARE leaves
        // the function.
        QCOMPARE(run.writes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(run.writes.at(i) == expected.at(i), qPrintable(QString("message %1").arg(i)));
        QCOMPARE(run.lastStatus(), QStringLiteral("download 100.0%"));
        QCOMPARE(run.status.last().second, 5000);
        if (firstSize == 300000)
            QCOMPARE(run.writes.at(1 + 256).mid(0, 3), QByteArray::fromHex("0200ff"));
    }

    void statusTexts()
    {
        Run run;
        // A single file may also stand in the second place with the first left empty.
        QVERIFY(run.sender.setFiles(QString(), makeFile("Img.DAT", ymodemcheck::pattern(2048))));
        run.sender.start(0);
        // The reported time runs from this ACK: 2300 - 100 gives 2.2s. Counting from start would
        // give 2.3s, and from the 'C' at 1000 it would be 1.3s.
        run.now = 100;
        run.feed("\x06");
        run.now = 1000;
        run.feed("C");
        QCOMPARE(run.status.takeFirst(), qMakePair(QStringLiteral("download 0%"), 0));
        run.feed(ackC);
        QCOMPARE(run.status.takeFirst(), qMakePair(QStringLiteral("download 0.0%"), 3000));
        run.feed(ackC);
        QCOMPARE(run.status.takeFirst(), qMakePair(QStringLiteral("download 50.0%"), 3000));
        run.now = 2300;
        // The ACK of the last data block brings EOT at once, without waiting for a 'C'.
        run.feed("\x06");
        QCOMPARE(run.status.takeFirst(), qMakePair(QStringLiteral("download 100.0%"), 5000));
        QCOMPARE(run.writes.last(), QByteArray("\x04"));
        const QList<QPair<QString, QColor>> console{{"programing : img.dat", Qt::black},
                                                    {"size : 2.0KB", Qt::black},
                                                    {"time : 2.2s", Qt::black}};
        QCOMPARE(run.console, console);
    }

    // Bytes other than ACK and 'C' change nothing; NAK brings no resend.
    void ignoresOtherBytes()
    {
        Run run;
        run.sender.setFiles(makeFile("a", "abc"), QString());
        run.sender.start(0);
        // The 0x18 in here is a single CAN, which is not enough to cancel.
        run.feed(QByteArray("\x00\x15\x18\x00", 4));
        QCOMPARE(run.writes.size(), 1);
        run.feed("C");
        run.feed(QByteArray("\x15\x15\x00", 3));
        QCOMPARE(run.writes.size(), 2);
        QVERIFY(!run.finished);
    }

    void cancel()
    {
        Run run;
        run.sender.setFiles(makeFile("a", "abc"), QString());
        run.sender.start(0);
        run.feed("C" "\x06" "C");
        // Two CANs in a row end the transfer, and the 'C' behind them must not bring out another
        // block. The three writes are start text, header and first data block.
        run.feed("\x18\x18" "C");
        QCOMPARE(run.finished, 1);
        QVERIFY(!run.sender.isSucceeded());
        QCOMPARE(run.status.last(), qMakePair(QStringLiteral("download canceled"), 3000));
        QCOMPARE(run.writes.size(), 3);
    }

    // Each CAN may come in a report of its own, padded with zero bytes.
    void cancelAcrossReports()
    {
        Run run;
        run.sender.setFiles(makeFile("a", "abc"), QString());
        run.sender.start(0);
        run.feed("C" "\x06" "C");
        // The zero padding between the two CANs must not break the pair, unlike a 'C' or ACK
        // between them.
        const QByteArray report = QByteArray(1, YmodemSender::can) + QByteArray(63, '\0');
        run.feed(report);
        QCOMPARE(run.finished, 0);
        run.feed(report);
        QCOMPARE(run.finished, 1);
        QCOMPARE(run.status.last(), qMakePair(QStringLiteral("download canceled"), 3000));
        QCOMPARE(run.writes.size(), 3);
    }

    // A lone CAN followed by a real answer does not cancel.
    void loneCancelIsForgotten()
    {
        Run run;
        run.sender.setFiles(makeFile("a", "abc"), QString());
        run.sender.start(0);
        run.feed(QByteArray("\x18" "C", 2));
        // Traced: CAN, ACK of the header, 'C' brings the data block, ACK brings EOT, ACK, 'C'
        // brings the end block, ACK ends the batch. The CAN of the previous call no longer counts,
        // because a 'C' came after it.
        run.feed(QByteArray("\x18\x06" "C\x06\x06" "C\x06", 7));
        QVERIFY(run.sender.isSucceeded());
    }

    // Every wait ends: the header limit until the first data block goes
    // out, the data limit afterwards.
    void timeLimits_data()
    {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<int>("limit");
        QTest::newRow("first C") << QByteArray() << 30000;
        QTest::newRow("header ACK") << QByteArray("C") << 30000;
        QTest::newRow("C after header ACK") << QByteArray("C\x06") << 30000;
        QTest::newRow("data ACK") << QByteArray("C\x06" "C") << 3000;
        QTest::newRow("C after data ACK") << QByteArray("C\x06" "C\x06" "C\x06") << 3000;
        QTest::newRow("last data ACK") << QByteArray("C\x06" "C\x06" "C") << 3000;
        QTest::newRow("EOT ACK") << QByteArray("C\x06" "C\x06" "C\x06") << 3000;
        QTest::newRow("C after EOT") << QByteArray("C\x06" "C\x06" "C\x06\x06") << 3000;
        QTest::newRow("end block ACK") << QByteArray("C\x06" "C\x06" "C\x06\x06" "C") << 3000;
    }

    void timeLimits()
    {
        QFETCH(QByteArray, answers);
        QFETCH(int, limit);
        Run run;
        // 1100 bytes make two data blocks, 1024 bytes and then 76 padded to 128, so the answers
        // can stop between data blocks as well as after the last one.
        run.sender.setFiles(makeFile("a", ymodemcheck::pattern(1100)), QString());
        run.now = 1000;
        run.sender.start(run.now);
        run.feed(answers);
        // The answers arrive at time 1000, so the current wait starts there. One millisecond
        // before the limit nothing may happen; reaching it exactly ends the transfer.
        run.sender.checkTime(1000 + limit - 1);
        QCOMPARE(run.finished, 0);
        run.sender.checkTime(1000 + limit);
        QCOMPARE(run.finished, 1);
        QCOMPARE(run.status.last(), qMakePair(QStringLiteral("download timeout"), 3000));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vanish");
        QTest::addColumn<QString>("text");
        QTest::newRow("name too long") << QString(200, 'n') << false << "file name too long";
        QTest::newRow("unreadable") << "gone.dat" << true << "file cannot be read.";
    }

    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(bool, vanish);
        QFETCH(QString, text);
        const QString path = makeFile(name, "data");
        Run run;
        QVERIFY(run.sender.setFiles(path, QString()));
        run.sender.start(0);
        // The file has to exist for setFiles and be gone when the first 'C' asks for the header.
        // Both rows are refused at that point, with nothing sent beyond the start text.
        if (vanish)
            QVERIFY(QFile::remove(path));
        run.feed("C");
        QCOMPARE(run.finished, 1);
        QCOMPARE(run.writes, QList<QByteArray>{YmodemSender::startText()});
        QCOMPARE(run.status.last(), qMakePair(text, 3000));
    }

    void noFile()
    {
        Run run;
        QVERIFY(!run.sender.setFiles(QString(), dir.filePath("missing")));
        QCOMPARE(run.finished, 1);
        QCOMPARE(run.status.last(), qMakePair(QStringLiteral("file does not exist."), 3000));
        // After a refused setFiles the sender has already finished, so start must stay silent and
        // not even send the start text.
        run.sender.start(0);
        QVERIFY(run.writes.isEmpty());
    }

    void translated()
    {
        QTranslator translator;
        QVERIFY(translator.load(ORVANE_PROGRAM_DIR "/zh_CN.qm"));
        // The translator must be installed before setFiles, which emits the text, and is taken out
        // again so that later code sees the source texts.
        QCoreApplication::installTranslator(&translator);
        Run run;
        run.sender.setFiles(QString(), dir.filePath("missing"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(run.lastStatus(), QString::fromUtf8("文件不存在。"));
    }
};

// No window system is needed: the program runs on a QCoreApplication, and QColor is used as plain
// data.
QTEST_GUILESS_MAIN(TestYmodemSender)
#include "tst_ymodemsender.moc"
