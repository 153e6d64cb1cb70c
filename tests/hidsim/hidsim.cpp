/*
 * Stands in for a USB display so that code using hidapi can run without hardware. The hid_
 * functions serve the code under test and the hidsim functions serve the test; both work on one
 * Display under its mutex. A written report is recorded and interpreted within hid_write itself,
 * as a packet or as part of a YMODEM message, depending on whether a transfer runs. Answers are
 * queued on every live handle, where hid_read_timeout picks them up or sleeps until one arrives.
 */
#include "hidsim.h"

#include <hidapi/hidapi.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

// What hidapi callers hold as an opaque hid_device. Its fields are guarded by the display's mutex.
// Once dead is set it stays set, so a handle that lived through an unplug or a reset can only be
// closed. The error pointer owns nothing: it refers to a literal or to a text kept by intern.
struct hid_device_ {
    bool dead = false;
    bool nonblocking = false;
    const wchar_t *error = nullptr;
    struct Input {
        QByteArray data;
        // The report stays invisible to readers until this moment, which is how a slow answer is
        // made.
        std::chrono::steady_clock::time_point readyAt;
    };
    std::deque<Input> input;
};

namespace {

using Clock = std::chrono::steady_clock;

const unsigned short vendorId = 0x0483;
const unsigned short productId = 0x0065;
// Data bytes of a report, without the report number in front, so a full write is 1 + 64 = 65
// bytes.
const int reportData = 64;
const char ack = 0x06;
const char nak = 0x15;
const char can = 0x18;

// CRC-16 as YMODEM uses it: start value 0, polynomial 0x1021, highest bit first. For the single
// byte 0x01 the register starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth
// shifts that bit out and leaves 0x1021.
quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

struct FaultSpec {
    hidsim::Fault fault;
    int delayMs;
};

// The display. Every member is guarded by `mutex`.
struct Display {
    std::mutex mutex;
    std::condition_variable inputArrived;
    std::set<hid_device *> handles;
    const wchar_t *globalError = L"Success";

    bool plugged = true;
    // Zero means that no unplug is scheduled.
    int unplugCountdown = 0;
    bool noReply = false;
    QByteArray modelReply;
    int opens = 0;

    QList<QByteArray> reports;
    QList<QByteArray> packets;
    QList<QByteArray> messages;
    QList<hidsim::ReceivedFile> files;
    QStringList errors;

    // Transfer state.
    bool ymodem = false;
    bool batchEnded = false;
    // Bytes of the message being reassembled. Empty means that the next report starts a new
    // message and sets pendingLength.
    QByteArray pending;
    int pendingLength = 0;
    int messageIndex = 0;
    bool expectHeader = true;
    // Wraps from 255 to 0 like the one-byte block number it is compared with.
    quint8 expectedBlock = 1;
    bool haveFile = false;
    hidsim::ReceivedFile current;
    // Keyed by messageIndex. endTransfer leaves the entries alone, so a fault can be set before
    // the transfer it is meant for.
    std::map<int, FaultSpec> faults;

    // Handles are marked dead and forgotten but not deleted, since the code under test still holds
    // the pointers and frees them through hid_close. The notification wakes readers blocked on
    // them, which then return -1.
    void clear()
    {
        for (hid_device *h : handles) {
            h->dead = true;
            h->input.clear();
        }
        handles.clear();
        globalError = L"Success";
        plugged = true;
        unplugCountdown = 0;
        noReply = false;
        modelReply.clear();
        opens = 0;
        reports.clear();
        packets.clear();
        messages.clear();
        files.clear();
        errors.clear();
        faults.clear();
        endTransfer();
        batchEnded = false;
        inputArrived.notify_all();
    }

    // Puts the reassembly state back to that of a fresh transfer. The records, the faults and
    // batchEnded are kept, so a test can still look at how the transfer ended.
    void endTransfer()
    {
        ymodem = false;
        pending.clear();
        pendingLength = 0;
        messageIndex = 0;
        expectHeader = true;
        expectedBlock = 1;
        haveFile = false;
    }

    // Unlike clear, this keeps the dead handles in the set, so openHandles counts them until they
    // are closed. A transfer under way is dropped, and a replugged display starts outside of one.
    void goAway()
    {
        plugged = false;
        for (hid_device *h : handles) {
            h->dead = true;
            h->error = L"No such device";
            h->input.clear();
        }
        endTransfer();
        inputArrived.notify_all();
    }

    // Pads or cuts the bytes to one full report, so "C" goes out as 'C' and 63 zeros. Readers look
    // only at the front of the queue, so a delayed answer also holds back those queued behind it.
    void answer(const QByteArray &bytes, int delayMs = 0)
    {
        if (noReply)
            return;
        QByteArray report = bytes.left(reportData);
        report.append(QByteArray(reportData - report.size(), '\0'));
        const Clock::time_point readyAt = Clock::now() + std::chrono::milliseconds(delayMs);
        for (hid_device *h : handles) {
            if (!h->dead)
                h->input.push_back({report, readyAt});
        }
        inputArrived.notify_all();
    }

    // Answers a YMODEM message, with the fault set for it if any.
    void answerMessage(int index, const QByteArray &bytes)
    {
        auto it = faults.find(index);
        if (it == faults.end()) {
            answer(bytes);
            return;
        }
        const FaultSpec f = it->second;
        // Taken out before use, so a fault strikes once. It changes only the answer: the message
        // itself has been handled as usual, and a data block is already stored and counted.
        faults.erase(it);
        switch (f.fault) {
        case hidsim::Fault::Nak:
            answer(QByteArray(1, nak));
            break;
        case hidsim::Fault::Cancel:
            answer(QByteArray(2, can));
            break;
        case hidsim::Fault::LostAnswer:
            break;
        case hidsim::Fault::SlowAnswer:
            answer(bytes, f.delayMs);
            break;
        }
    }

    void readReport(const QByteArray &report)
    {
        // Drops the report number and fills up short writes with zeros, so that the parsers can
        // index all 64 bytes without checking the length.
        QByteArray data = report.mid(1, reportData);
        data.append(QByteArray(reportData - data.size(), '\0'));
        if (ymodem)
            readTransferReport(data);
        else
            readPacket(data);
    }

    void readPacket(const QByteArray &data)
    {
        const quint8 type = quint8(data.at(0));
        QByteArray packet;
        if (type == 0x00) {
            // A count byte above 20 is taken as 20, giving 2 + 60 = 62 bytes, which still fits
            // into the report.
            packet = data.left(2 + 3 * qMin(int(quint8(data.at(1))), 20));
        } else if (type == 0x02) {
            packet = data.left(62);
        } else if (type == 0x03) {
            packet = data.left(11);
        } else if (type == 0x01) {
            // The search starts behind the type byte. Without any zero the whole report is the
            // command.
            const int zero = data.indexOf('\0', 1);
            packet = data.left(zero < 0 ? reportData : zero);
            if (packet == QByteArray("\x01model"))
                answer(modelReply);
        } else if (data.startsWith(QByteArray("ymodem", 7))) {
            // The seven bytes compared include the literal's closing zero, so a longer word
            // starting with "ymodem" does not start a transfer.
            packet = data.left(7);
            ymodem = true;
            batchEnded = false;
            // Sent through answer and not answerMessage: this 'C' belongs to no message, so it
            // uses up no index and no fault applies to it.
            answer("C");
        } else {
            packet = data;
            // The first byte is not zero in this branch, so the loop ends before the packet is
            // empty.
            while (packet.endsWith('\0'))
                packet.chop(1);
        }
        packets.append(packet);
    }

    void readTransferReport(const QByteArray &data)
    {
        // The first byte of a message fixes its length: 3 bytes in front, 128 or 1024 of data and
        // 2 of CRC make 133 or 1029. Later reports of the same message are not looked at here, as
        // their first byte is plain data.
        if (pending.isEmpty()) {
            switch (data.at(0)) {
            case 0x01: pendingLength = 133; break;
            case 0x02: pendingLength = 1029; break;
            case 0x04: pendingLength = 1; break;
            default:
                errors.append(QStringLiteral("unexpected report starting with %1")
                                  .arg(quint8(data.at(0)), 2, 16, QLatin1Char('0')));
                // A stray report uses up a message index too, which shifts the numbers that later
                // faults are matched against, but it is not added to messages.
                answerMessage(messageIndex++, QByteArray(1, nak));
                return;
            }
        }
        // A block of 133 bytes arrives as 64 + 64 + 5, so for its third report need is 5 and the
        // other 59 bytes must be zero. Wrong padding is only noted; the message is still read.
        const int need = pendingLength - pending.size();
        pending.append(data.left(need));
        if (pending.size() < pendingLength)
            return;
        const QByteArray rest = data.mid(need);
        if (rest.count('\0') != rest.size())
            errors.append(QStringLiteral("report padding not zero after message %1").arg(messageIndex));
        // Copied and cleared before reading, so that the next report starts a new message
        // whichever way readMessage returns, and so that endTransfer cannot empty the bytes being
        // read.
        const QByteArray message = pending;
        pending.clear();
        readMessage(message);
    }

    // Handles one complete message. Every path answers exactly once, and a block that fails a
    // check gets NAK and leaves the file and the expected number unchanged, so the sender can
    // repeat it.
    void readMessage(const QByteArray &message)
    {
        const int index = messageIndex++;
        messages.append(message);
        if (message.size() == 1) { // EOT
            if (!haveFile || expectHeader) {
                errors.append(QStringLiteral("EOT without a file"));
                answerMessage(index, QByteArray(1, nak));
                return;
            }
            // The last block is filled up to its full length. A file of 200 bytes sent in two
            // blocks of 128 has collected 256 bytes, and the last 56 go here.
            current.data.truncate(int(current.size));
            files.append(current);
            haveFile = false;
            expectHeader = true;
            // The literal is split because C is a hex digit and would otherwise become part of the
            // escape.
            answerMessage(index, QByteArray("\x06" "C"));
            return;
        }
        const quint8 number = quint8(message.at(1));
        // The data between the three leading bytes and the two of the CRC; the CRC covers this
        // part alone and is sent high byte first.
        const QByteArray field = message.mid(3, message.size() - 5);
        const quint16 crc = quint16((quint8(message.at(message.size() - 2)) << 8) | quint8(message.at(message.size() - 1)));
        // The complement is computed as an int, so it is cut back to a byte before comparing:
        // number 1 needs 0xfe.
        if (quint8(message.at(2)) != quint8(~number)) {
            errors.append(QStringLiteral("block %1: bad complement").arg(index));
            answerMessage(index, QByteArray(1, nak));
            return;
        }
        if (crc16(field) != crc) {
            errors.append(QStringLiteral("block %1: bad CRC").arg(index));
            answerMessage(index, QByteArray(1, nak));
            return;
        }
        if (expectHeader) {
            // A header must be block 0 in the short form, 133 bytes in all.
            if (number != 0 || message.size() != 133) {
                errors.append(QStringLiteral("block %1: header expected").arg(index));
                answerMessage(index, QByteArray(1, nak));
                return;
            }
            const int end = field.indexOf('\0');
            const QByteArray name = field.left(end);
            // An empty name closes the batch. With ymodem off again, the next report is read as an
            // ordinary packet.
            if (name.isEmpty()) {
                answerMessage(index, QByteArray(1, ack));
                endTransfer();
                batchEnded = true;
                return;
            }
            // The size is the text between the zero behind the name and the next zero. Text that
            // is not just a number, such as "200 7", fails to parse: the error is noted and the
            // file goes on with size 0, so it ends up empty at EOT.
            QByteArray size = field.mid(end + 1);
            size.truncate(size.indexOf('\0'));
            bool ok = false;
            current = {QString::fromUtf8(name), size.toLongLong(&ok), QByteArray()};
            if (!ok)
                errors.append(QStringLiteral("block %1: bad size \"%2\"").arg(index).arg(QString::fromLatin1(size)));
            haveFile = true;
            expectHeader = false;
            expectedBlock = 1;
            answerMessage(index, QByteArray("\x06" "C"));
            return;
        }
        if (number != expectedBlock) {
            errors.append(QStringLiteral("block %1: number %2, expected %3").arg(index).arg(number).arg(expectedBlock));
            answerMessage(index, QByteArray(1, nak));
            return;
        }
        current.data.append(field);
        ++expectedBlock;
        answerMessage(index, QByteArray("\x06" "C"));
    }
};

// Built on first use, which C++ makes thread-safe for a local static, so no set-up call is needed
// before the first hid_ function.
Display &display()
{
    static Display d;
    return d;
}

// Runs f with the mutex held and returns its result by value, so lists are copied out before the
// lock is released. The mutex is not recursive: f must not call another function that locks the
// display.
template <typename F>
auto locked(F f)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    return f(d);
}

// Error texts live as long as the process, so a pointer that hid_error
// handed out stays valid while another thread sets a new text.
const wchar_t *intern(const std::wstring &text)
{
    // Inserting into a std::set does not move its other elements, so pointers handed out earlier
    // stay good. The pool has no lock of its own; its caller setErrorText holds the display's
    // mutex.
    static std::set<std::wstring> pool;
    return pool.insert(text).first->c_str();
}

// The caller must hold the mutex. The new handle starts with an empty queue, so it does not see
// answers sent before it was opened.
hid_device *openHandle(Display &d)
{
    if (!d.plugged) {
        d.globalError = L"hid_open: no such device";
        return nullptr;
    }
    hid_device *h = new hid_device;
    d.handles.insert(h);
    ++d.opens;
    d.globalError = L"Success";
    return h;
}

// Allocated with calloc because hid_free_enumeration releases the strings with free. The count
// includes the closing zero.
wchar_t *wideCopy(const wchar_t *text)
{
    const size_t n = wcslen(text) + 1;
    wchar_t *copy = static_cast<wchar_t *>(calloc(n, sizeof(wchar_t)));
    wmemcpy(copy, text, n);
    return copy;
}

} // namespace

namespace hidsim {

void reset()
{
    locked([&](Display &d) { d.clear(); });
}

void setModelReply(const QByteArray &reply)
{
    locked([&](Display &d) { d.modelReply = reply; });
}

void setNoReply(bool on)
{
    locked([&](Display &d) { d.noReply = on; });
}

void setErrorText(const QString &text)
{
    locked([&](Display &d) {
        for (hid_device *h : d.handles)
            h->error = text.isEmpty() ? nullptr : intern(text.toStdWString());
    });
}

void unplugAtReport(int n)
{
    locked([&](Display &d) { d.unplugCountdown = n; });
}

void unplug()
{
    locked([&](Display &d) { d.goAway(); });
}

void replug()
{
    // Handles from before the unplug stay dead; the code under test has to open a new one.
    locked([&](Display &d) { d.plugged = true; });
}

bool isPlugged()
{
    return locked([](Display &d) { return d.plugged; });
}

void setMessageFault(int message, Fault fault, int delayMs)
{
    locked([&](Display &d) { d.faults[message] = {fault, delayMs}; });
}

QList<QByteArray> reports()
{
    return locked([](Display &d) { return d.reports; });
}

int reportCount()
{
    return locked([](Display &d) { return d.reports.size(); });
}

QList<QByteArray> packets()
{
    return locked([](Display &d) { return d.packets; });
}

QList<QByteArray> messages()
{
    return locked([](Display &d) { return d.messages; });
}

QList<ReceivedFile> files()
{
    return locked([](Display &d) { return d.files; });
}

QStringList errors()
{
    return locked([](Display &d) { return d.errors; });
}

bool inTransfer()
{
    return locked([](Display &d) { return d.ymodem; });
}

bool batchEnded()
{
    return locked([](Display &d) { return d.batchEnded; });
}

int openHandles()
{
    return locked([](Display &d) { return int(d.handles.size()); });
}

int openCount()
{
    return locked([](Display &d) { return d.opens; });
}

} // namespace hidsim

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    return 0;
}

struct hid_device_info HID_API_EXPORT *HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    // A vendor or product of 0 matches any, as in hidapi.
    if (!d.plugged || (vendor_id && vendor_id != vendorId) || (product_id && product_id != productId))
        return nullptr;
    // The zeroed memory leaves next null, which ends the list after this one entry.
    auto *info = static_cast<hid_device_info *>(calloc(1, sizeof(hid_device_info)));
    info->path = strdup("hidsim0");
    info->vendor_id = vendorId;
    info->product_id = productId;
    info->serial_number = wideCopy(L"SIM0001");
    info->manufacturer_string = wideCopy(L"hidsim");
    info->product_string = wideCopy(L"simulated display");
    info->bus_type = HID_API_BUS_USB;
    return info;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info *devs)
{
    while (devs) {
        hid_device_info *next = devs->next;
        free(devs->path);
        free(devs->serial_number);
        free(devs->manufacturer_string);
        free(devs->product_string);
        free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device *HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t *serial_number)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (vendor_id != vendorId || product_id != productId
        || (serial_number && wcscmp(serial_number, L"SIM0001") != 0)) {
        d.globalError = L"hid_open: no such device";
        return nullptr;
    }
    return openHandle(d);
}

HID_API_EXPORT hid_device *HID_API_CALL hid_open_path(const char *path)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!path || strcmp(path, "hidsim0") != 0) {
        d.globalError = L"hid_open_path: no such device";
        return nullptr;
    }
    return openHandle(d);
}

// Also takes handles that reset has already forgotten, where the erase finds nothing. No other
// thread may still be reading from the handle, since hid_read_timeout looks at it again after each
// wait.
void HID_API_EXPORT HID_API_CALL hid_close(hid_device *dev)
{
    if (!dev)
        return;
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.handles.erase(dev);
    delete dev;
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!dev || dev->dead)
        return -1;
    if (length == 0 || length > 1 + reportData) {
        dev->error = L"Invalid argument";
        return -1;
    }
    // Only writes that passed the checks above count. With 3 set, two writes succeed and the third
    // fails without being recorded.
    if (d.unplugCountdown > 0 && --d.unplugCountdown == 0) {
        d.goAway();
        return -1;
    }
    const QByteArray report(reinterpret_cast<const char *>(data), int(length));
    d.reports.append(report);
    // Any answer is queued before hid_write returns, though a delayed one becomes readable only
    // later.
    d.readReport(report);
    return int(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    Display &d = display();
    std::unique_lock<std::mutex> lock(d.mutex);
    if (!dev)
        return -1;
    // Fixed once, so that wake-ups meant for other handles do not lengthen the wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(qMax(milliseconds, 0));
    for (;;) {
        if (dev->dead)
            return -1;
        const Clock::time_point now = Clock::now();
        if (!dev->input.empty() && dev->input.front().readyAt <= now) {
            const QByteArray report = dev->input.front().data;
            dev->input.pop_front();
            // A report is taken off the queue whole; what does not fit into a shorter buffer is
            // lost.
            const size_t n = qMin(length, size_t(report.size()));
            memcpy(data, report.constData(), n);
            return int(n);
        }
        // Sleeps until the deadline or until the front report is due, whichever comes first. With
        // a timeout of 100 ms, an answer due in 30 ms is returned then; one due in 500 ms leaves
        // this call returning 0 and stays queued for a later read.
        Clock::time_point wakeAt = deadline;
        if (!dev->input.empty() && dev->input.front().readyAt < wakeAt)
            wakeAt = dev->input.front().readyAt;
        // A negative timeout waits without limit. The deadline is then simply the starting time,
        // so this branch does not use wakeAt.
        if (milliseconds < 0) {
            if (dev->input.empty())
                d.inputArrived.wait(lock);
            else
                d.inputArrived.wait_until(lock, dev->input.front().readyAt);
        } else {
            // Tested after the queue, so a timeout of 0 still fetches a report that is ready.
            if (now >= deadline)
                return 0;
            d.inputArrived.wait_until(lock, wakeAt);
        }
    }
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    // The flag is read in a scope of its own, because hid_read_timeout locks the same mutex and
    // would deadlock if it were still held.
    bool nonblocking = false;
    {
        Display &d = display();
        std::lock_guard<std::mutex> lock(d.mutex);
        nonblocking = dev && dev->nonblocking;
    }
    return hid_read_timeout(dev, data, length, nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device *dev, int nonblock)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!dev)
        return -1;
    dev->nonblocking = nonblock != 0;
    return 0;
}

HID_API_EXPORT const wchar_t *HID_API_CALL hid_error(hid_device *dev)
{
    Display &d = display();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Failed opens yield no handle, so their text is kept on the display and fetched with a null
    // dev.
    if (!dev)
        return d.globalError;
    return dev->error ? dev->error : L"Success";
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    if (!dev || !string || maxlen == 0)
        return -1;
    wcsncpy(string, L"SIM0001", maxlen);
    // wcsncpy writes no closing zero when the text fills the buffer. With maxlen 4 it copies
    // "SIM0", and this line makes that "SIM".
    string[maxlen - 1] = L'\0';
    return 0;
}

} // extern "C"
