#ifndef QTCOLOREDITWIDGET_H
#define QTCOLOREDITWIDGET_H

#include <QColor>
#include <QWidget>

// Shows a color as a picture and a text; its "..." button opens the color dialog.
class QtColorEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtColorEditWidget(QWidget *parent = nullptr);
    ~QtColorEditWidget() override;

    bool eventFilter(QObject *obj, QEvent *ev) override;

public Q_SLOTS:
    void setValue(const QColor &value);

Q_SIGNALS:
    void valueChanged(const QColor &value);

private Q_SLOTS:
    void buttonClicked();

private:
    void refresh();

    class Private;
    Private *d;
};

#endif
