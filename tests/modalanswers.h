#ifndef MODALANSWERS_H
#define MODALANSWERS_H

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the modal dialogs that open while it lives, from a timer: each
// one gets the next answer of the list. A dialog for which no answer is
// left is rejected and counted as unexpected.
class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget*)>;

    struct Seen
    {
        QString title;
        QString text; // a message box's text and informative text, one line each
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    explicit ModalAnswers(QList<Answer> list = {})
        : answers(std::move(list))
    {
        connect(&timer, &QTimer::timeout, this, &ModalAnswers::poll);
        timer.start(5);
    }

    QList<Seen> seen;
    int unexpected = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || handled.contains(modal))
            return;
        handled << modal;
        Seen entry;
        entry.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            entry.text = box->text() + QLatin1Char('\n') + box->informativeText();
            if (box->defaultButton())
                entry.defaultButton = box->standardButton(box->defaultButton());
        }
        seen << entry;
        if (answers.isEmpty()) {
            ++unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        answers.takeFirst()(modal);
    }

    QList<Answer> answers;
    QTimer timer;
    // each dialog is answered once, also when it is active again after
    // one it opened has closed
    QList<QPointer<QWidget>> handled;
};

// An answer that cannot be given fails the test row; the dialog is closed
// as Esc would, so that the row ends.
inline void cannotAnswer(QWidget* modal, const char* why)
{
    // a verification, so that a row that means it to fail can say so
    QTest::qVerify(false, "answered", qPrintable(QStringLiteral("dialog \"%1\": %2").arg(modal->windowTitle(), QLatin1String(why))),
                   __FILE__, __LINE__);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

// Clicks a standard button of a message box.
inline ModalAnswers::Answer press(QMessageBox::StandardButton button)
{
    return [button](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(button))
            box->button(button)->click();
        else
            cannotAnswer(modal, "no such button to press");
    };
}

// Closes any dialog as Esc would.
inline ModalAnswers::Answer dismiss()
{
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

// Runs the answer from the dialog's own event loop once the poll is over,
// so that it may open further dialogs (which the next answers meet).
inline ModalAnswers::Answer later(ModalAnswers::Answer answer)
{
    return [answer](QWidget* modal) {
        QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
    };
}

// Types a file name into a file dialog and accepts it (the dialog may
// complain in a box of its own).
inline ModalAnswers::Answer chooseFile(const QString& path)
{
    return later([path](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // typed, as selectFile leaves a name field that has the focus alone
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept
        } else {
            cannotAnswer(modal, "not a file dialog");
        }
    });
}

// Picks a colour in a colour dialog.
inline ModalAnswers::Answer chooseColor(const QColor& color)
{
    return [color](QWidget* modal) {
        if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
            dialog->setCurrentColor(color);
            dialog->accept();
        } else {
            cannotAnswer(modal, "not a colour dialog");
        }
    };
}

#endif // MODALANSWERS_H
