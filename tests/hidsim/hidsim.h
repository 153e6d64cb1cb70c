#pragma once

// A simulated display behind the hidapi C functions.
//
// Linking the `hidsim` object library into a test executable replaces the
// real hidapi: hid_init, hid_exit, hid_enumerate, hid_free_enumeration,
// hid_open, hid_open_path, hid_close, hid_write, hid_read,
// hid_read_timeout, hid_set_nonblocking, hid_error and
// hid_get_serial_number_string all talk to one simulated display
// (vendor 0x0483, product 0x0065). Every function here is thread-safe.
//
// The display:
// - takes 65-byte output reports (report number 0, 64 data bytes) and
//   records each one (`reports`);
// - outside a file transfer reads one packet per report, its length known
//   from its first bytes: 0x00 theme sensors (2 + 3 x min(count, 20)),
//   0x02 quick sensors (62), 0x03 clock (11), 0x01 commands (up to the first
//   zero byte), "ymodem" + 00 (7); any other report is kept as its 64 data
//   bytes without the trailing zeros (`packets`);
// - answers 01 "model" with one input report holding the model reply;
// - on "ymodem" + 00 enters a YMODEM/CRC-16 transfer: sends 'C', then
//   reassembles each block from its reports (SOH 133 bytes, STX 1029 bytes,
//   EOT one byte; the rest of the last report must be zero), checks the
//   complement, the CRC and the block number, answers ACK 'C' (ACK alone to
//   the empty header that ends the batch, NAK to a bad block) and keeps the
//   files (`files`) cut to the size their header gives;
// - sends every answer as one 64-byte input report, zero-filled, to every
//   open handle.
//
// Each opened handle reports "Success" through hid_error until an error
// text is injected or the display is unplugged.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace hidsim {

// A file the display received completely.
struct ReceivedFile {
    QString name;  // as the header block gave it
    qint64 size;   // from the header block
    QByteArray data;
};

// Faults the display can put into its answer to one YMODEM message.
enum class Fault {
    Nak,        // answers NAK instead of ACK 'C'
    Cancel,     // answers CAN CAN
    LostAnswer, // the answer report never arrives
    SlowAnswer, // the answer arrives after the given delay
};

// Back to a plugged-in display with no handles, faults, records or replies;
// the model reply becomes empty. Call at the start of every test.
void reset();

// The bytes of the input report that answers "model".
void setModelReply(const QByteArray &reply);
// While set the display answers nothing at all.
void setNoReply(bool on);
// Every handle open now reports this text through hid_error; handles opened
// later start with "Success" again. An empty text means "Success".
void setErrorText(const QString &text);

// The display goes away when the n-th report from now (counting from 1) is
// written: that write fails, every open handle reads and writes -1 and
// hid_open fails until `replug`.
void unplugAtReport(int n);
void unplug();
void replug();
bool isPlugged();

// Puts a fault into the answer to YMODEM message `message` of the current
// or next transfer, counted from 0 in the order received: the first header
// block is 0, its first data block 1, and so on through EOT and the header
// blocks of later files. `delayMs` is used by SlowAnswer.
void setMessageFault(int message, Fault fault, int delayMs = 0);

// Every report written, 65 bytes each (shorter when written shorter).
QList<QByteArray> reports();
int reportCount();
// The packets read outside file transfers, in order.
QList<QByteArray> packets();
// The YMODEM messages received, as reassembled (blocks of 133 or 1029 bytes,
// EOT as one byte), in order.
QList<QByteArray> messages();
// Completed files, in order.
QList<ReceivedFile> files();
// What the display found wrong (bad CRC, block number, length, padding).
QStringList errors();
// True while a transfer runs; true once the empty header block ended one.
bool inTransfer();
bool batchEnded();

// Handles open now, and hid_open / hid_open_path successes since reset.
int openHandles();
int openCount();

} // namespace hidsim
