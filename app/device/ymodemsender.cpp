/*
 * Runs the sending side of a YMODEM transfer as a state machine driven by its caller. After
 * setFiles, start writes the start text; receiveByte then reacts to the display's bytes according
 * to sendState, and checkTime ends a wait that has passed its deadline. For each file sendHeader
 * loads the content into remainingData and sendData takes blocks off its front. Success and
 * failure both end in finish, after which start, receiveByte and checkTime do nothing.
 */
#include "ymodemsender.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char soh = 0x01;
const char stx = 0x02;
const char pad = 0x1A;
const int smallBlock = 128;
const int largeBlock = 1024;

// Frames a field as kind, number, inverted number, field and CRC with its high byte first, so 128
// bytes become 133. The CRC covers the field with its filler but not the three leading bytes. The
// field must not be longer than fieldSize, which the callers ensure.
QByteArray block(char kind, quint8 number, QByteArray field, int fieldSize, char filler)
{
    field.append(QByteArray(fieldSize - field.size(), filler));
    QByteArray b;
    b.reserve(fieldSize + 5);
    b.append(kind).append(char(number)).append(char(~number)).append(field);
    const quint16 crc = YmodemSender::crc16Xmodem(field.constData(), field.size());
    b.append(char(crc >> 8)).append(char(crc & 0xFF));
    return b;
}

} // namespace

YmodemSender::YmodemSender(int headerLimitMs, QObject *parent)
    : QObject(parent), headerLimitMs(headerLimitMs)
{
}

quint16 YmodemSender::crc16Xmodem(const char *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        // The cast to quint8 keeps bytes from 0x80 up from being sign-extended into the CRC's low
        // half.
        crc ^= quint16(quint8(data[i])) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray YmodemSender::headerBlock(const QString &fileName, qint64 size)
{
    QByteArray field = fileName.toUtf8();
    // An empty name would make the field start with a zero, as in endOfBatchBlock, and a zero
    // inside the name would end it early.
    if (field.isEmpty() || field.contains('\0'))
        return QByteArray();
    field.append('\0').append(QByteArray::number(size));
    if (field.size() > smallBlock)
        return QByteArray();
    return block(soh, 0, field, smallBlock, '\0');
}

QByteArray YmodemSender::dataBlock(quint8 number, const QByteArray &data)
{
    // 300 bytes go out as a 1024-byte block with 724 of padding, 128 bytes as a small block
    // without any.
    if (data.size() > smallBlock)
        return block(stx, number, data.left(largeBlock), largeBlock, pad);
    return block(soh, number, data, smallBlock, pad);
}

QByteArray YmodemSender::endOfBatchBlock()
{
    return block(soh, 0, QByteArray(), smallBlock, '\0');
}

QByteArray YmodemSender::startText()
{
    return QByteArray("ymodem", 7);
}

QString YmodemSender::percentText(qint64 total, qint64 remaining)
{
    // An empty file is wholly sent once its only block is.
    const float p = total > 0 ? float(total - remaining) / float(total) * 100.0f : 100.0f;
    return QStringLiteral("download ") + QString::number(double(p), 'f', 1) + QLatin1Char('%');
}

bool YmodemSender::setFiles(const QString &first, const QString &second)
{
    fileList.clear();
    for (const QString &path : {first, second}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            fileList.append(path);
    }
    if (!fileList.isEmpty())
        return true;
    emitAddConsoleOutput(tr("file does not exist."), Qt::red);
    fail(tr("file does not exist."));
    return false;
}

void YmodemSender::start(qint64 nowMs)
{
    if (finished)
        return;
    sendState = 0;
    if (send(startText()))
        arm(nowMs, headerLimitMs);
}

void YmodemSender::receiveByte(char byte, qint64 nowMs)
{
    if (finished)
        return;
    // A single CAN does not cancel; the second must follow with nothing but zero bytes between, as
    // other bytes reset the count.
    if (byte == can) {
        if (++cancelCount >= 2)
            fail(tr("download canceled"));
        return;
    }
    // Zero bytes pad the display's reports and say nothing, not even
    // between two CANs.
    if (byte == '\0')
        return;
    cancelCount = 0;
    if (byte != ack && byte != 'C')
        return;

    switch (sendState) {
    case 0:
        // ACK only sets the start of the time shown at the end; the header waits for 'C', and the
        // deadline is not moved.
        if (byte == ack)
            startTime = nowMs;
        else if (!fileList.isEmpty())
            sendHeader(nowMs);
        break;
    case 1:
        // ACK renews the wait and the percentage, while 'C' releases the next data block.
        // waitLimitMs is still the header limit before the first block and the data limit after
        // it.
        if (byte == ack) {
            arm(nowMs, waitLimitMs);
            emitSetStatusBar(percent(), 3000);
        } else {
            sendData(nowMs);
        }
        break;
    case 2:
        if (byte == ack) {
            if (!send(QByteArray(1, eot)))
                return;
            arm(nowMs, dataLimitMs);
            eotAcked = false;
            sendState = 3;
            emitSetStatusBar(percent(), 5000);
            const double seconds = startTime < 0 ? 0.0 : double(nowMs - startTime) / 1000.0;
            emitAddConsoleOutput(QStringLiteral("time : ") + QString::number(seconds, 'f', 1) + QStringLiteral("s"),
                                 Qt::black);
        }
        break;
    case 3:
        // The first ACK drops the finished file. With another file left, state 0 lets the next 'C'
        // send its header; otherwise the state stays 3 and that 'C' sends the closing block. A 'C'
        // before the ACK is ignored.
        if (byte == ack && !eotAcked) {
            eotAcked = true;
            arm(nowMs, dataLimitMs);
            fileList.removeFirst();
            if (!fileList.isEmpty())
                sendState = 0;
        } else if (byte == 'C' && eotAcked) {
            if (!send(endOfBatchBlock()))
                return;
            arm(nowMs, dataLimitMs);
            sendState = 4;
        }
        break;
    case 4:
        if (byte == ack)
            finish(true);
        break;
    default:
        break;
    }
}

void YmodemSender::checkTime(qint64 nowMs)
{
    // A deadline of -1 means no wait is running. The times passed in must come from the same clock
    // as those given to start and receiveByte.
    if (!finished && deadline >= 0 && nowMs >= deadline)
        timeOut();
}

void YmodemSender::timeOut()
{
    if (finished)
        return;
    emitAddConsoleOutput(tr("timeout, download stop."), Qt::red);
    fail(tr("download timeout"));
}

void YmodemSender::fail(const QString &status)
{
    if (finished)
        return;
    if (!status.isEmpty())
        emitSetStatusBar(status, 3000);
    finish(false);
}

bool YmodemSender::send(const QByteArray &message)
{
    emitWrite(message);
    // A slot run by emitWrite may call fail, so callers stop on false rather than arm a deadline
    // or change state after the end.
    return !finished;
}

void YmodemSender::arm(qint64 nowMs, int limitMs)
{
    waitLimitMs = limitMs;
    deadline = nowMs + limitMs;
}

void YmodemSender::sendHeader(qint64 nowMs)
{
    const QString path = fileList.first();
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(tr("file cannot be read."));
        return;
    }
    remainingData = file.readAll();
    // Comparing sizes catches a short read; from here on the transfer uses only the copy in
    // memory.
    if (file.error() != QFileDevice::NoError || remainingData.size() != file.size()) {
        fail(tr("file cannot be read."));
        return;
    }
    totalSize = remainingData.size();
    const QByteArray header = headerBlock(name, totalSize);
    if (header.isEmpty()) {
        fail(tr("file name too long"));
        return;
    }
    emitAddConsoleOutput(QStringLiteral("programing : ") + name.toLower(), Qt::black);
    emitAddConsoleOutput(QStringLiteral("size : ") + QString::number(double(totalSize) / 1024.0, 'f', 1)
                             + QStringLiteral("KB"),
                         Qt::black);
    emitSetStatusBar(QStringLiteral("download 0%"), 0);
    if (!send(header))
        return;
    arm(nowMs, headerLimitMs);
    blockNumber = 1;
    sendState = 1;
}

void YmodemSender::sendData(qint64 nowMs)
{
    // Decided before the block is removed: 2500 bytes go as 1024, 1024 and 452, the third being
    // last. Exactly 2048 bytes need two blocks, and an empty file still sends one of padding.
    const bool last = remainingData.size() <= largeBlock;
    const QByteArray message = dataBlock(blockNumber, remainingData);
    remainingData.remove(0, qMin(remainingData.size(), largeBlock));
    if (!send(message))
        return;
    arm(nowMs, dataLimitMs);
    // The number wraps in its eight bits, so the block after 255 carries 0.
    ++blockNumber;
    if (last)
        sendState = 2;
}

void YmodemSender::finish(bool ok)
{
    if (finished)
        return;
    // The result is set before the signal, so slots read the final values and a nested call to
    // finish returns at once.
    finished = true;
    succeeded = ok;
    deadline = -1;
    emitFinished();
}

QString YmodemSender::percent() const
{
    return percentText(totalSize, remainingData.size());
}
