/*
 * Edits a single character by showing it in a read-only line edit and handling the keys itself.
 * The outer widget takes the focus, turns key presses into a new character and passes focus events
 * on so that the line edit looks active. User input, by key or by the menu's clear action, emits
 * valueChanged, while setValue changes the display silently.
 */
#include "qtcharedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

class QtCharEdit::Private
{
public:
    QChar currentChar;
    QLineEdit *lineEdit = nullptr;
};

QtCharEdit::QtCharEdit(QWidget *parent)
    : QWidget(parent), d(new Private)
{
    auto *layout = new QHBoxLayout(this);
    d->lineEdit = new QLineEdit(this);
    d->lineEdit->setReadOnly(true);
    // Sends focus meant for the line edit to this widget, so that typing arrives in keyPressEvent.
    d->lineEdit->setFocusProxy(this);
    setFocusPolicy(d->lineEdit->focusPolicy());
    setAttribute(Qt::WA_InputMethodEnabled);
    d->lineEdit->installEventFilter(this);
    layout->addWidget(d->lineEdit);
    layout->setContentsMargins(0, 0, 0, 0);
}

QtCharEdit::~QtCharEdit()
{
    delete d;
}

QChar QtCharEdit::value() const
{
    return d->currentChar;
}

bool QtCharEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == d->lineEdit && e->type() == QEvent::ContextMenu) {
        auto *c = static_cast<QContextMenuEvent *>(e);
        QMenu *menu = d->lineEdit->createStandardContextMenu();
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            action->setShortcut(QKeySequence());
            QString text = action->text();
            // Cuts the shortcut hint from the menu text: in "&Copy\tCtrl+C" the tab is at index 5,
            // which leaves "&Copy".
            const int tab = text.lastIndexOf(QLatin1Char('\t'));
            if (tab > 0) {
                text.truncate(tab);
                action->setText(text);
            }
        }
        // With an empty menu this is null, and inserting before null appends.
        QAction *first = actions.isEmpty() ? nullptr : actions.first();
        auto *clearAction = new QAction(tr("Clear Char"), menu);
        menu->insertAction(first, clearAction);
        menu->insertSeparator(first);
        clearAction->setEnabled(!d->currentChar.isNull());
        connect(clearAction, SIGNAL(triggered()), this, SLOT(slotClearChar()));
        menu->exec(c->globalPos());
        // exec blocks until the menu closes, and the menu from createStandardContextMenu belongs
        // to the caller.
        delete menu;
        e->accept();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void QtCharEdit::slotClearChar()
{
    if (d->currentChar.isNull())
        return;
    setValue(QChar());
    // setValue emits nothing, so a clear by the user has to be announced here.
    emit valueChanged(d->currentChar);
}

void QtCharEdit::handleKeyEvent(QKeyEvent *e)
{
    const int key = e->key();
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_Super_L:
    case Qt::Key_Return:
        return;
    default:
        break;
    }
    const QString text = e->text();
    // Exactly one UTF-16 unit is accepted. Keys without text and characters that need a surrogate
    // pair are ignored.
    if (text.count() != 1)
        return;
    const QChar c = text.at(0);
    // Drops control characters, such as those from Backspace or Escape, which also arrive as text
    // of length one.
    if (!c.isPrint())
        return;
    if (d->currentChar == c)
        return;
    d->currentChar = c;
    d->lineEdit->setText(QString(c));
    e->accept();
    emit valueChanged(d->currentChar);
}

void QtCharEdit::setValue(const QChar &value)
{
    if (value == d->currentChar)
        return;
    d->currentChar = value;
    d->lineEdit->setText(value.isNull() ? QString() : QString(value));
}

void QtCharEdit::focusInEvent(QFocusEvent *e)
{
    // The line edit never gets the focus itself because of its proxy, so the event is handed over
    // to make it draw as focused.
    d->lineEdit->event(e);
    d->lineEdit->selectAll();
    QWidget::focusInEvent(e);
}

void QtCharEdit::focusOutEvent(QFocusEvent *e)
{
    d->lineEdit->event(e);
    QWidget::focusOutEvent(e);
}

void QtCharEdit::keyPressEvent(QKeyEvent *e)
{
    handleKeyEvent(e);
    e->accept();
}

void QtCharEdit::keyReleaseEvent(QKeyEvent *e)
{
    d->lineEdit->event(e);
}

bool QtCharEdit::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Shortcut:
    // Accepting the override makes Qt deliver the key as a normal press, so a key that is also a
    // shortcut can still be entered as a character.
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        e->accept();
        return true;
    default:
        break;
    }
    return QWidget::event(e);
}
