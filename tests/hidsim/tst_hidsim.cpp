/*
 * Talks to a simulated HID device through the ordinary hidapi calls, then asks hidsim what reached
 * it. Messages go out through write, which cuts them into 64-byte pieces that report frames; read
 * fetches one report back, to be compared with the padded bytes that answer builds. The
 * simulator's state is shared by all handles, so it is reset before each test, and a test sets its
 * replies and faults before the write they apply to. The transfer tests alternate write and read,
 * so that each answer is matched to the message just sent.
 */
#include "hidsim.h"
#include "ymodem/ymodemcheck.h"

#include <hidapi/hidapi.h>

#include <QtTest>
#include <thread>

namespace {

// Frames up to 64 bytes as hidapi expects them for writing: a zero report number first, then the
// data, then zeros up to 65 bytes. Six bytes of data get 58 zeros behind them.
QByteArray report(const QByteArray &data)
{
    QByteArray r(1, '\0');
    r.append(data);
    r.append(QByteArray(65 - r.size(), '\0'));
    return r;
}

// Returns what the last hid_write returned, not a total: 65 for a message of any length that went
// through, 0 for an empty one, which sends nothing. A failed report ends the loop, so the rest of
// the message is not sent.
int write(hid_device *h, const QByteArray &message)
{
    int result = 0;
    for (int at = 0; at < message.size(); at += 64) {
        const QByteArray r = report(message.mid(at, 64));
        result = hid_write(h, reinterpret_cast<const unsigned char *>(r.constData()), size_t(r.size()));
        if (result < 0)
            return result;
    }
    return result;
}

// Timeout and error both come back as an empty array. A test that must tell them apart has to call
// hid_read_timeout itself, as unplugAtReportAndReplug does.
QByteArray read(hid_device *h, int ms = 1000)
{
    unsigned char buffer[65];
    const int n = hid_read_timeout(h, buffer, sizeof buffer, ms);
    return n > 0 ? QByteArray(reinterpret_cast<char *>(buffer), n) : QByteArray();
}

// Incoming reports carry no report number, so the expected size is 64 here against 65 in report.
QByteArray answer(const QByteArray &bytes)
{
    return bytes + QByteArray(64 - bytes.size(), '\0');
}

using ymodemcheck::block;

// Block 0 of a file: the name, a zero byte and the size in decimal, such as "a.bin", zero, "1100",
// with zeros as padding.
QByteArray header(const QByteArray &name, int size)
{
    QByteArray field = name;
    field.append('\0').append(QByteArray::number(size));
    return block(0x01, 0, field, '\0');
}

// The literal is split because C is a hex digit: "\x06C" would be read as one escape instead of
// two characters.
const QByteArray ackC("\x06" "C");

} // namespace

class TestHidSim : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so counts such
    // as openCount start afresh.
    void init() { hidsim::reset(); }

    void packetsByType_data()
    {
        // The length is the packet's size without report number and padding. It must follow from
        // the packet's own bytes: the quick row ends in 60 zeros that belong to it, so cutting
        // trailing zeros would leave 2 bytes instead of 62.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("length");
        QTest::newRow("theme 3") << (QByteArray("\x00\x03", 2) + QByteArray(9, '\x05')) << 11;
        // The count byte says 25 (0x19), yet 62 bytes are expected: 2 in front and 20 times 3.
        QTest::newRow("theme 25 keeps 20") << (QByteArray("\x00\x19", 2) + QByteArray(60, '\x05')) << 62;
        QTest::newRow("quick") << (QByteArray("\x02\x14", 2) + QByteArray(60, '\x00')) << 62;
        QTest::newRow("clock") << QByteArray::fromHex("0301151803050e07091250") << 11;
        QTest::newRow("reset") << QByteArray("\x01reset") << 6;
        QTest::newRow("unknown") << QByteArray("\x07\x01\x00\x02", 4) << 4;
    }

    void packetsByType()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, length);
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        QVERIFY(h);
        QCOMPARE(QString::fromWCharArray(hid_error(h)), QStringLiteral("Success"));
        // hid_write counts the report number too, hence 65 for 64 bytes of payload.
        QCOMPARE(write(h, data), 65);
        QCOMPARE(hidsim::packets(), QList<QByteArray>{data.left(length)});
        QCOMPARE(hidsim::reports(), QList<QByteArray>{report(data)});
        hid_close(h);
        QCOMPARE(hidsim::openHandles(), 0);
    }

    void modelReply()
    {
        hidsim::setModelReply("KV-35");
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        // Nothing has been asked yet; a timeout of 0 returns at once instead of waiting.
        QVERIFY(read(h, 0).isEmpty());
        write(h, "\x01model");
        QCOMPARE(read(h), answer("KV-35"));
        hidsim::setNoReply(true);
        write(h, "\x01model");
        QVERIFY(read(h, 50).isEmpty());
        hid_close(h);
    }

    void openFailsForOtherIds()
    {
        QVERIFY(!hid_open(0x0483, 0x0066, nullptr));
        // With a null handle hid_error tells of the last open, as there is no device to ask. The
        // successful hid_open_path below sets it back to Success.
        QVERIFY(QString::fromWCharArray(hid_error(nullptr)) != QLatin1String("Success"));
        hid_device_info *info = hid_enumerate(0x0483, 0x0065);
        QVERIFY(info && !info->next);
        // The path belongs to the enumeration, so the list is freed only after the open.
        hid_device *h = hid_open_path(info->path);
        hid_free_enumeration(info);
        QVERIFY(h);
        QCOMPARE(QString::fromWCharArray(hid_error(nullptr)), QStringLiteral("Success"));
        hid_close(h);
    }

    void errorTextOnOpenHandlesOnly()
    {
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        // The text sticks to handles open at this moment; one opened later starts with Success.
        hidsim::setErrorText("Broken pipe");
        QCOMPARE(QString::fromWCharArray(hid_error(h)), QStringLiteral("Broken pipe"));
        hid_device *fresh = hid_open(0x0483, 0x0065, nullptr);
        QCOMPARE(QString::fromWCharArray(hid_error(fresh)), QStringLiteral("Success"));
        hid_close(h);
        hid_close(fresh);
        // Both handles are closed by now, so openCount counts opens made, unlike openHandles.
        QCOMPARE(hidsim::openCount(), 2);
    }

    void unplugAtReportAndReplug()
    {
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        // Reports count from 1. Each reset command fits one report, so the first write passes and
        // the second fails without being added to reportCount.
        hidsim::unplugAtReport(2);
        QCOMPARE(write(h, "\x01reset"), 65);
        QCOMPARE(write(h, "\x01reset"), -1);
        QCOMPARE(hidsim::reportCount(), 1);
        unsigned char buffer[65];
        QCOMPARE(hid_read_timeout(h, buffer, 65, 10), -1);
        QVERIFY(QString::fromWCharArray(hid_error(h)) != QLatin1String("Success"));
        // While unplugged, the old handle fails and no new one can be opened; replug makes opening
        // work again, but on a new handle.
        QVERIFY(!hid_open(0x0483, 0x0065, nullptr));
        hid_close(h);
        hidsim::replug();
        h = hid_open(0x0483, 0x0065, nullptr);
        QVERIFY(h);
        QCOMPARE(write(h, "\x01reset"), 65);
        hid_close(h);
    }

    void receivesFiles()
    {
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        // The explicit length keeps the closing zero byte in the message; from a plain literal it
        // would be dropped.
        write(h, QByteArray("ymodem\0", 7));
        QVERIFY(hidsim::inTransfer());
        QCOMPARE(read(h), answer("C"));
        QByteArray data(1100, 'x');
        write(h, header("a.bin", data.size()));
        QCOMPARE(read(h), answer(ackC));
        write(h, block(0x02, 1, data.left(1024), 0x1A));
        QCOMPARE(read(h), answer(ackC));
        // The 1024-byte block leaves 76 of the 1100 bytes, which this 128-byte block fills up with
        // 52 bytes of 0x1A. The received data must equal the original, so the size in the header
        // has to cut that padding off.
        write(h, block(0x01, 2, data.mid(1024), 0x1A));
        QCOMPARE(read(h), answer(ackC));
        write(h, "\x04");
        QCOMPARE(read(h), answer(ackC));
        write(h, header("b", 0));
        QCOMPARE(read(h), answer(ackC));
        // An empty file still gets one data block, all padding, of which nothing may be kept.
        write(h, block(0x01, 1, QByteArray(), 0x1A));
        QCOMPARE(read(h), answer(ackC));
        write(h, "\x04");
        QCOMPARE(read(h), answer(ackC));
        // A block 0 without a name ends the batch. Its answer is 0x06 alone, as no further file is
        // asked for.
        write(h, block(0x01, 0, QByteArray(), '\0'));
        QCOMPARE(read(h), answer("\x06"));
        QVERIFY(hidsim::batchEnded());
        QVERIFY(!hidsim::inTransfer());
        QCOMPARE(hidsim::errors(), QStringList());
        const QList<hidsim::ReceivedFile> files = hidsim::files();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].name, QStringLiteral("a.bin"));
        QCOMPARE(files[0].data, data);
        QCOMPARE(files[1].name, QStringLiteral("b"));
        QCOMPARE(files[1].data, QByteArray());
        // Two headers, three data blocks, two 0x04 and the closing block make 8; the ymodem
        // command that starts the transfer is not counted.
        QCOMPARE(hidsim::messages().size(), 8);
        hid_close(h);
    }

    void refusesBadBlocks_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QByteArray crcBroken = block(0x01, 1, "abc", 0x1A);
        // Three bytes come before the data, so index 5 is the c of "abc". The checksum still
        // belongs to the old text.
        crcBroken[5] = 'X';
        QByteArray complementBroken = block(0x01, 1, "abc", 0x1A);
        // For block number 1 the complement byte would be 0xFE.
        complementBroken[2] = 0x00;
        QTest::newRow("crc") << crcBroken;
        QTest::newRow("complement") << complementBroken;
        QTest::newRow("number") << block(0x01, 2, "abc", 0x1A);
        QTest::newRow("stray byte") << QByteArray("\x55");
    }

    void refusesBadBlocks()
    {
        QFETCH(QByteArray, bad);
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        write(h, QByteArray("ymodem\0", 7));
        // Takes the answer out of the queue, here and after the header, so that the read after the
        // bad block gets that block's answer.
        read(h);
        write(h, header("f", 3));
        read(h);
        write(h, bad);
        QCOMPARE(read(h), answer("\x15"));
        QCOMPARE(hidsim::errors().size(), 1);
        hid_close(h);
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nak") << int(hidsim::Fault::Nak) << answer("\x15");
        QTest::newRow("cancel") << int(hidsim::Fault::Cancel) << answer("\x18\x18");
        QTest::newRow("lost") << int(hidsim::Fault::LostAnswer) << QByteArray();
        QTest::newRow("slow") << int(hidsim::Fault::SlowAnswer) << answer(ackC);
    }

    void faults()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, expected);
        hid_device *h = hid_open(0x0483, 0x0065, nullptr);
        // Messages count from 0 after the ymodem command: the header is 0 and is answered
        // normally, the data block is 1 and meets the fault.
        hidsim::setMessageFault(1, hidsim::Fault(fault), 150);
        write(h, QByteArray("ymodem\0", 7));
        read(h);
        write(h, header("f", 3));
        QCOMPARE(read(h), answer(ackC));
        write(h, block(0x01, 1, "abc", 0x1A));
        if (hidsim::Fault(fault) == hidsim::Fault::SlowAnswer)
            QVERIFY(read(h, 50).isEmpty());
        // The slow answer comes after 150 ms: the 50 ms read above misses it, and this one has
        // ample time for the remaining 100.
        QCOMPARE(read(h, 300), expected);
        hid_close(h);
    }

    // A reader blocked in one thread wakes when another thread's write
    // brings an answer.
    void readerInOtherThread()
    {
        hidsim::setModelReply("M");
        hid_device *reader = hid_open(0x0483, 0x0065, nullptr);
        hid_device *writer = hid_open(0x0483, 0x0065, nullptr);
        QByteArray got;
        std::thread t([&] { got = read(reader, 5000); });
        // Gives the reader time to be waiting before the write, which is the case under test.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        write(writer, "\x01model");
        // After the join nothing else writes to got, so it can be compared without a lock.
        t.join();
        QCOMPARE(got, answer("M"));
        hid_close(reader);
        hid_close(writer);
    }
};

QTEST_GUILESS_MAIN(TestHidSim)
#include "tst_hidsim.moc"
