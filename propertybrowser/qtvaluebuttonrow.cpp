/*
 * Builds the row inside the given widget and makes that widget the button's event filter, so its
 * eventFilter() is the place to call filterButtonKeys().
 */
#include "qtvaluebuttonrow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

void QtValueButtonRow::setUp(QWidget *widget, QLabel *pixmapLabel, QLabel *textLabel, QToolButton *button)
{
    auto *layout = new QHBoxLayout(widget);
    // The gap of 4 goes on the side where the row starts, left or right by the layout direction.
    if (QApplication::layoutDirection() == Qt::LeftToRight)
        layout->setContentsMargins(4, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    // the value comes from the theme: shown as written, never as markup
    textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(pixmapLabel);
    layout->addWidget(textLabel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));
    // An ignored height keeps the button from making the row taller.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(20);
    // Focus given to the widget lands on the button.
    widget->setFocusProxy(button);
    widget->setFocusPolicy(button->focusPolicy());
    button->installEventFilter(widget);
    layout->addWidget(button);
}

bool QtValueButtonRow::filterButtonKeys(QToolButton *button, QObject *object, QEvent *event)
{
    if (object != button)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Enter || key == Qt::Key_Return) {
        // Ignored and filtered, the key skips the button and goes on to the parent widget; other
        // keys, such as Space, still reach the button.
        event->ignore();
        return true;
    }
    return false;
}
