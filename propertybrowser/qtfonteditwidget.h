#ifndef QTFONTEDITWIDGET_H
#define QTFONTEDITWIDGET_H

#include <QFont>
#include <QWidget>

// Shows a font as a picture and a text; its "..." button opens the font dialog.
class QtFontEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtFontEditWidget(QWidget *parent = nullptr);
    ~QtFontEditWidget() override;

    bool eventFilter(QObject *obj, QEvent *ev) override;

public Q_SLOTS:
    void setValue(const QFont &value);

Q_SIGNALS:
    void valueChanged(const QFont &value);

private Q_SLOTS:
    void buttonClicked();

private:
    void refresh();

    class Private;
    Private *d;
};

#endif
