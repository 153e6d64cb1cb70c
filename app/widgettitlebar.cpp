#include "widgettitlebar.h"

#include <QMouseEvent>
#include <QWindow>

widgetTitleBar::widgetTitleBar(QWidget *parent)
    : QWidget(parent)
{
    installEventFilter(this);
}

widgetTitleBar::~widgetTitleBar() = default;

void widgetTitleBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window manager that frames a frameless window may leave the toolkit
    // believing it sits in the screen's corner, and lists dropped from its
    // boxes then open there. Once the window shows, it is put where it was
    // placed again, which makes the window manager tell its true position.
    if (QWindow *handle = window()->windowHandle())
        handle->installEventFilter(this);
}

bool widgetTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = window()->windowHandle();
    if (handle && watched == handle) {
        // the window's own show comes once it was placed, just before it maps
        if (event->type() == QEvent::Show) {
            placedAt = window()->pos();
        } else if (event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            if (window()->pos() != placedAt)
                window()->move(placedAt);
        }
    }
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            pressed = true;
            pressGlobalPos = mouse->screenPos().toPoint();
            emit emitMouseState(QEvent::MouseButtonPress, QPoint(0, 0));
            return true;
        }
        case QEvent::MouseButtonRelease:
            pressed = false;
            emit emitMouseState(QEvent::MouseButtonRelease, QPoint(0, 0));
            return true;
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (pressed && (mouse->buttons() & Qt::LeftButton)) {
                emit emitMouseState(QEvent::MouseMove, mouse->screenPos().toPoint() - pressGlobalPos);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void widgetTitleBar::moveWindow(QWidget *window, QPoint &pressPos, QEvent::Type type, QPoint offset)
{
    if (type == QEvent::MouseButtonPress)
        pressPos = window->pos();
    else if (type == QEvent::MouseMove)
        window->move(pressPos + offset);
}
