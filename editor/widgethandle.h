#ifndef WIDGETHANDLE_H
#define WIDGETHANDLE_H

#include <QPointer>
#include <QWidget>

// One of the eight 6 x 6 squares around a selected widget; dragging it
// asks for a new geometry of the widget.
class WidgetHandle : public QWidget
{
    Q_OBJECT

public:
    // Clockwise from the top-left corner.
    enum Type { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    WidgetHandle(QWidget* parent, int handleType);

    void updateCursor();

    int handleType;
    QPointer<QWidget> widget;
    QPoint origin;
    QRect resizedGeometry;
    QRect startGeometry;

signals:
    void sizeChanged(int x, int y, int width, int height);
    void mouse_button_release(QRect startGeometry, QRect resizedGeometry);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void resizeWithMovedOrigin(int x, int y, int width, int height);
    void resizeInPlace(int width, int height);
};

#endif // WIDGETHANDLE_H
