#ifndef WIDGETTITLEBAR_H
#define WIDGETTITLEBAR_H

#include <QEvent>
#include <QPoint>
#include <QWidget>

// Title bar of a frameless window: turns presses, left-button drags and
// releases on itself into emitMouseState; the window moves itself.
class widgetTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit widgetTitleBar(QWidget *parent = nullptr);
    ~widgetTitleBar() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // What a window does with emitMouseState: a press remembers its position
    // in pressPos, a move puts it there plus the offset.
    static void moveWindow(QWidget *window, QPoint &pressPos, QEvent::Type type, QPoint offset);

signals:
    void emitMouseState(QEvent::Type type, QPoint offset);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool pressed = false;
    QPoint pressGlobalPos;
    // where the window was put when it was last shown
    QPoint placedAt;
};

#endif // WIDGETTITLEBAR_H
