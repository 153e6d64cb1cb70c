#include "widgettitlebar.h"

#include <QMouseEvent>

widgetTitleBar::widgetTitleBar(QWidget *parent)
    : QWidget(parent)
{
    installEventFilter(this);
}

widgetTitleBar::~widgetTitleBar() = default;

bool widgetTitleBar::eventFilter(QObject *watched, QEvent *event)
{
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
