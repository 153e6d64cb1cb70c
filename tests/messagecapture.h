#ifndef MESSAGECAPTURE_H
#define MESSAGECAPTURE_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <functional>

// While it lives, keeps the messages its filter picks instead of printing
// them, and passes the others on to the handler it replaced. One at a time.
class MessageCapture
{
public:
    using Filter = std::function<bool(QtMsgType, const QMessageLogContext &, const QString &)>;

    explicit MessageCapture(Filter filter) : filter(std::move(filter))
    {
        previous = qInstallMessageHandler(&MessageCapture::handle);
        current().store(this, std::memory_order_release);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(previous);
        current().store(nullptr, std::memory_order_release);
    }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList messages;

private:
    // a message of another thread may come while the handler is being put in
    static std::atomic<MessageCapture *> &current()
    {
        static std::atomic<MessageCapture *> capture{nullptr};
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        MessageCapture *capture = current().load(std::memory_order_acquire);
        if (!capture)
            return;
        if (capture->filter(type, context, message))
            capture->messages << message;
        else if (capture->previous)
            capture->previous(type, context, message);
    }

    const Filter filter;
    QtMessageHandler previous = nullptr;
};

#endif // MESSAGECAPTURE_H
