#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

// The YMODEM/CRC-16 sender both download workers run. It is fed with the
// bytes the display sends and with a millisecond clock, and answers with
// messages to write (emitWrite), status texts and console lines; it does no
// I/O of its own, so it runs in whatever thread feeds it.
//
// States: 0 waits for 'C' to send a header block, 1 sends data blocks,
// 2 waits for the last data block's ACK, 3 waits for the ACK of EOT and the
// 'C' for the next file or the end of the batch, 4 waits for the ACK of the
// empty header that ends the batch. Every wait has a time limit: the header
// limit from the start text and from a header block until the next block
// goes out, the data limit otherwise.
class YmodemSender : public QObject
{
    Q_OBJECT

public:
    static constexpr char ack = 0x06;
    static constexpr char can = 0x18;
    static constexpr char eot = 0x04;
    static constexpr int dataLimitMs = 3000;

    explicit YmodemSender(int headerLimitMs, QObject *parent = nullptr);

    static quint16 crc16Xmodem(const char *data, int length);
    // Block 0 naming the file; empty when the name and the size do not fit.
    static QByteArray headerBlock(const QString &fileName, qint64 size);
    // A 1024-byte block when data holds more than 128 bytes, else a 128-byte
    // one; padded with 0x1A.
    static QByteArray dataBlock(quint8 number, const QByteArray &data);
    static QByteArray endOfBatchBlock();
    static QByteArray startText();
    static QString percentText(qint64 total, qint64 remaining);

    // Keeps those of the two paths that name existing files. With none it
    // says "file does not exist.", ends and returns false.
    bool setFiles(const QString &first, const QString &second);
    // Writes the start text and waits for the first 'C'.
    void start(qint64 nowMs);
    void receiveByte(char byte, qint64 nowMs);
    // Ends with "download timeout" once the current wait is over its limit.
    void checkTime(qint64 nowMs);
    void timeOut();
    // Ends with a status text shown for 3000 ms (none when empty).
    void fail(const QString &status);

    bool isFinished() const { return finished; }
    bool isSucceeded() const { return succeeded; }
    int state() const { return sendState; }

signals:
    void emitWrite(const QByteArray &message);
    void emitSetStatusBar(const QString &text, int ms);
    void emitAddConsoleOutput(const QString &text, const QColor &color);
    void emitFinished();

private:
    bool send(const QByteArray &message);
    void arm(qint64 nowMs, int limitMs);
    void sendHeader(qint64 nowMs);
    void sendData(qint64 nowMs);
    void finish(bool ok);
    QString percent() const;

    const int headerLimitMs;
    QStringList fileList;
    QByteArray remainingData;
    qint64 totalSize = 0;
    quint8 sendState = 0;
    quint8 blockNumber = 0;
    bool eotAcked = false;
    int cancelCount = 0;
    int waitLimitMs = 0;
    qint64 deadline = -1;
    qint64 startTime = -1;
    bool finished = false;
    bool succeeded = false;
};
