#ifndef TOOLTIPS_H
#define TOOLTIPS_H

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>

// The tooltip on screen, or null.
inline QLabel *shownTooltip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

// Rests the mouse on the widget at a point and returns the tooltip Qt
// shows, or null when none shows.
inline QLabel *hover(QWidget *widget, const QPoint &at)
{
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QLabel *tip = nullptr;
    return QTest::qWaitFor([&] { return (tip = shownTooltip()) != nullptr; }) ? tip : nullptr;
}

#endif // TOOLTIPS_H
