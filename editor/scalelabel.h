#ifndef SCALELABEL_H
#define SCALELABEL_H

#include <QLabel>
#include <QPoint>

// The picture of the scaling dialog: dragged with the left mouse button.
class scaleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit scaleLabel(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QPoint pressOffset;
};

#endif // SCALELABEL_H
