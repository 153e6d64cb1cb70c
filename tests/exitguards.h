#ifndef EXITGUARDS_H
#define EXITGUARDS_H

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>

// Counts the calls posted through the event loop (queued calls and
// zero-time single shots) that reach any object of the test's thread while
// it lives, or only those reaching target when one is given; and the timers
// of single shots with a delay that go off meanwhile, whatever they call.
class PostedCalls : public QObject
{
public:
    explicit PostedCalls(QObject* target = nullptr) : target(target)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall ? !target || receiver == target
                                               : event->type() == QEvent::Timer && runsOnce(receiver))
            ++count;
        return false;
    }

private:
    // a delayed single shot runs through a timer object of its own
    static bool runsOnce(QObject* timer)
    {
        const auto* own = qobject_cast<const QTimer*>(timer);
        return own ? own->isSingleShot() : timer->inherits("QSingleShotTimer");
    }

    QObject* target;
};

// Handles events as a busy part of the program does, for long enough that
// calls posted with a delay of a few milliseconds come meanwhile.
inline void keepHandlingEvents()
{
    const QDeadlineTimer busy(100);
    for (int i = 0; i < 100 || !busy.hasExpired(); ++i)
        QCoreApplication::processEvents();
}

// Fails the test row when the program has not ended within ten seconds (an
// exit takes well under a second) and ends every running event loop, the
// nested ones of dialogs too. Once one exit got lost the next guards of the
// run wait only a second, so that every guarded row of a suite fails well
// within the suite's time limit instead of the suite timing out.
// A guard for a row that runs no loop of the program's own ends only the
// modal dialog then open, with its own message, and leaves later rows their
// ten seconds: ending every loop would end the dialogs of later rows at once.
class LostExitGuard : public QObject
{
public:
    enum Ends { EveryLoop, ModalDialog };

    explicit LostExitGuard(Ends ends = EveryLoop, const char *lost = "the program did not end after \"exit\"")
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [ends, lost] {
            QTest::qVerify(false, "ended", lost, __FILE__, __LINE__);
            if (ends == ModalDialog) {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
                return;
            }
            lostBefore() = true;
            QCoreApplication::exit(1);
        });
        timer.start(lostBefore() ? 1000 : 10000);
    }

private:
    static bool& lostBefore()
    {
        static bool lost = false;
        return lost;
    }

    QTimer timer;
};

#endif // EXITGUARDS_H
