/*
 * Runs Protocol's work loop in a thread of its own and checks which packets it emits, when it
 * holds them back and how it stops. The test thread sets one pending packet at a time; the worker
 * takes it once released and emits it to a Sink living in the test thread. Those signals are
 * queued, so they arrive only while the test runs its event loop, in qWait() or a QTRY macro. Each
 * test gets a new worker, which starts paused.
 */
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include "app/device/protocol.h"

// Collects what the worker sends, in the test's own thread.
class Sink : public QObject
{
    Q_OBJECT
public slots:
    // Runs in the test thread for the worker's queued signals as well, so the list needs no lock.
    void slotSendData(QByteArray data) { received.append(data); }

public:
    QList<QByteArray> received;
};

class tst_protocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void allZeroPackets_data();
    void allZeroPackets();
    void zeroPacketIsNeverSent();
    void packetSetWhilePausedSentAfterRelease();
    void replacedPacketIsNeverSent();
    void eachPacketSentOnce();
    void replacingWhileStreaming();
    void commands_data();
    void commands();
    void stopsWithinASecond_data();
    void stopsWithinASecond();
    void pausedWorkerSleeps();

private:
    // Waits until the worker has taken whatever is pending.
    void waitTaken();

    Protocol *protocol = nullptr;
    QThread *thread = nullptr;
    Sink *sink = nullptr;
};

void tst_protocol::init()
{
    // Wired as the main window wires it.
    protocol = new Protocol;
    thread = new QThread;
    // Set before start(), when the system thread takes the name; workerSleeps() looks for it.
    // Linux keeps 15 characters of a thread name, and this one has 14.
    thread->setObjectName("protocolworker");
    sink = new Sink;
    // Moved before start(), so that started() runs slotWorkLoop() in the worker thread and not
    // here.
    protocol->moveToThread(thread);
    connect(thread, &QThread::started, protocol, &Protocol::slotWorkLoop);
    connect(thread, &QThread::finished, protocol, &QObject::deleteLater);
    connect(protocol, &Protocol::emitSendData, sink, &Sink::slotSendData);
    thread->start();
}

void tst_protocol::cleanup()
{
    // Null when the test has already stopped and deleted the thread itself.
    if (thread) {
        QPointer<Protocol> guard(protocol);
        // Called directly from this thread, because the worker's own event loop can't deliver a
        // slot while slotWorkLoop() is running. quit() then ends that event loop.
        protocol->slotForceExit();
        thread->quit();
        QVERIFY(thread->wait(5000));
        QTRY_VERIFY(guard.isNull());
        delete thread;
    }
    thread = nullptr;
    protocol = nullptr;
    // Deleted after the thread has ended, so the worker can't emit to it any more.
    delete sink;
    sink = nullptr;
}

// An empty pending packet means that the worker took it, not that the sink has it: the queued
// signal may still be on its way.
void tst_protocol::waitTaken()
{
    QTRY_VERIFY_WITH_TIMEOUT(protocol->pendingPacket().isEmpty(), 2000);
}

void tst_protocol::allZeroPackets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("zero");
    // An empty packet counts as all zero.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("00 00") << QByteArray(2, '\0') << true;
    QTest::newRow("62 zeros") << QByteArray(62, '\0') << true;
    QTest::newRow("last byte set") << QByteArray::fromHex("000001") << false;
    QTest::newRow("first byte set") << QByteArray::fromHex("030000") << false;
}

void tst_protocol::allZeroPackets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, zero);
    QCOMPARE(Protocol::isAllZero(bytes), zero);
}

void tst_protocol::zeroPacketIsNeverSent()
{
    protocol->setPaused(false);
    protocol->setPendingPacket(QByteArray(2, '\0'));
    // Without this wait the clock packet could replace the zero packet before the worker saw it,
    // and the test would prove nothing.
    waitTaken();
    const QByteArray clock = QByteArray::fromHex("030115180305");
    protocol->setPendingPacket(clock);
    QTRY_COMPARE(sink->received.size(), 1);
    // Queued signals keep their order, so a zero packet that was sent would stand first.
    QCOMPARE(sink->received.first(), clock);
}

void tst_protocol::packetSetWhilePausedSentAfterRelease()
{
    const QByteArray packet = QByteArray::fromHex("0214010002");
    protocol->setPendingPacket(packet);
    // Nothing has released the worker yet; a packet sent in spite of the pause would arrive in
    // this time.
    QTest::qWait(300);
    QVERIFY(sink->received.isEmpty());
    QCOMPARE(protocol->pendingPacket(), packet);

    protocol->setPaused(false);
    QTRY_COMPARE(sink->received.size(), 1);
    QCOMPARE(sink->received.first(), packet);
    QVERIFY(protocol->pendingPacket().isEmpty());
}

void tst_protocol::replacedPacketIsNeverSent()
{
    const QByteArray first = QByteArray::fromHex("00010500aa");
    const QByteArray second = QByteArray::fromHex("00010500bb");
    // Both are set before the release, so the worker can't take the first one in between.
    protocol->setPendingPacket(first);
    protocol->setPendingPacket(second);
    protocol->setPaused(false);
    QTRY_COMPARE(sink->received.size(), 1);
    QTest::qWait(300);
    QCOMPARE(sink->received, QList<QByteArray>{second});
}

void tst_protocol::eachPacketSentOnce()
{
    protocol->setPaused(false);
    QList<QByteArray> sent;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray packet = QByteArray::fromHex("03") + QByteArray(1, char(i));
        // Setting a packet replaces one not yet taken, so each must be gone before the next is
        // set.
        waitTaken();
        protocol->setPendingPacket(packet);
        sent.append(packet);
        QTRY_COMPARE(sink->received.size(), i);
    }
    // Leaves time for a repeated packet to show up.
    QTest::qWait(300);
    QCOMPARE(sink->received, sent);
}

void tst_protocol::replacingWhileStreaming()
{
    // The GUI thread replaces faster than the worker takes: packets are
    // skipped, never sent twice or out of order, and the last one arrives.
    protocol->setPaused(false);
    const int count = 60;
    for (int i = 1; i <= count; ++i) {
        protocol->setPendingPacket(QByteArray::fromHex("03") + QByteArray(1, char(i)));
        // Every third wait is long enough for the worker to catch up, the others are short, so
        // that some packets are likely to be replaced. The waits also deliver the queued signals.
        QTest::qWait(i % 3 == 0 ? 20 : 1);
    }
    // Nothing replaces the last packet, so it must arrive however many were skipped.
    QTRY_VERIFY(!sink->received.isEmpty() && sink->received.last().at(1) == char(count));
    int previous = 0;
    for (const QByteArray &packet : qAsConst(sink->received)) {
        // Strictly rising numbers rule out both repeats and a wrong order. The number is read back
        // from a char, which may be signed, so count has to stay below 128.
        QVERIFY(int(packet.at(1)) > previous);
        previous = packet.at(1);
    }
}

void tst_protocol::commands_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("reset") << true << QByteArray::fromHex("017265736574");
    QTest::newRow("model") << false << QByteArray::fromHex("016d6f64656c");
}

void tst_protocol::commands()
{
    QFETCH(bool, reset);
    QFETCH(QByteArray, bytes);
    // Released first, so that the pause found after the command can only come from the command.
    protocol->setPaused(false);
    // The command is emitted in this thread: a receiver living here has it
    // before the call returns.
    reset ? protocol->sendResetCommand() : protocol->sendModelCommand();
    QCOMPARE(sink->received, QList<QByteArray>{bytes});
    QVERIFY(protocol->isPaused());

    // The stream stays paused after the command.
    protocol->setPendingPacket(QByteArray::fromHex("0301"));
    QTest::qWait(300);
    QCOMPARE(sink->received.size(), 1);
}

void tst_protocol::stopsWithinASecond_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("paused") << true;
    QTest::newRow("streaming") << false;
}

void tst_protocol::stopsWithinASecond()
{
    QFETCH(bool, paused);
    protocol->setPaused(paused);
    protocol->setPendingPacket(QByteArray::fromHex("0301"));
    // Gives the worker time to settle, either waiting for its release or with the packet sent,
    // before it is told to stop.
    QTest::qWait(60);
    QPointer<Protocol> guard(protocol);
    protocol->slotForceExit();
    thread->quit();
    QVERIFY(thread->wait(1000));
    // The finished thread deletes the worker.
    QTRY_VERIFY(guard.isNull());
    delete thread;
    // Tells cleanup() that there is nothing left to stop.
    thread = nullptr;
}

// The times the worker thread went to sleep by itself, from /proc; -1 when
// it is not found.
static qint64 workerSleeps()
{
    // Linux lists each thread of the process as a folder here, with its name in comm.
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "protocolworker")
            continue;
        QFile status("/proc/self/task/" + task + "/status");
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The prefix has 24 characters, the colon included; what follows is a tab and the
            // number. startsWith() also keeps out the nonvoluntary_ctxt_switches line.
            if (line.startsWith("voluntary_ctxt_switches:"))
                return line.mid(24).trimmed().toLongLong();
        }
    }
    return -1;
}

void tst_protocol::pausedWorkerSleeps()
{
    // Paused, the worker waits for its release without waking up.
    protocol->setPendingPacket(QByteArray::fromHex("0301"));
    // Lets the worker reach its wait before the first count is taken.
    QTest::qWait(100);
    const qint64 before = workerSleeps();
    // Two failed lookups would both give -1 and compare equal below.
    QVERIFY(before >= 0);
    QTest::qWait(500);
    // A loop that polled every 10 ms would add about 50 to the count in this half second.
    QCOMPARE(workerSleeps(), before);

    // Released, it sends at once what waited.
    protocol->setPaused(false);
    QTRY_COMPARE(sink->received, QList<QByteArray>{QByteArray::fromHex("0301")});
}

QTEST_GUILESS_MAIN(tst_protocol)
#include "tst_protocol.moc"
