/*
 * Shows a colour and lets the user replace it through QColorDialog. Setting from code and choosing
 * in the dialog both pass through setValue, which stores the colour and refreshes the labels; the
 * dialog path alone emits valueChanged.
 */
#include "qtcoloreditwidget.h"

#include "qtpropertybrowserutils.h"
#include "qtvaluebuttonrow.h"

#include <QColorDialog>
#include <QLabel>
#include <QToolButton>

class QtColorEditWidget::Private
{
public:
    QColor color;
    QLabel *pixmapLabel = nullptr;
    QLabel *textLabel = nullptr;
    QToolButton *button = nullptr;
};

QtColorEditWidget::QtColorEditWidget(QWidget *parent)
    : QWidget(parent), d(new Private)
{
    d->pixmapLabel = new QLabel;
    d->textLabel = new QLabel;
    d->button = new QToolButton;
    d->button->setText(tr("..."));
    QtValueButtonRow::setUp(this, d->pixmapLabel, d->textLabel, d->button);
    connect(d->button, SIGNAL(clicked()), this, SLOT(buttonClicked()));
    // Needed because setValue returns early for a colour equal to the invalid starting one, which
    // would leave the labels unset.
    refresh();
}

QtColorEditWidget::~QtColorEditWidget()
{
    delete d;
}

void QtColorEditWidget::refresh()
{
    d->pixmapLabel->setPixmap(QtPropertyBrowserUtils::brushValuePixmap(QBrush(d->color)));
    d->textLabel->setText(QtPropertyBrowserUtils::colorValueText(d->color));
}

void QtColorEditWidget::setValue(const QColor &value)
{
    if (d->color == value)
        return;
    d->color = value;
    refresh();
}

void QtColorEditWidget::buttonClicked()
{
    const QColor chosen = QColorDialog::getColor(d->color, this, QString(), QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour, which leaves the value as it was.
    if (!chosen.isValid() || chosen == d->color)
        return;
    // setValue is silent, so the signal for a user's choice is sent here.
    setValue(chosen);
    emit valueChanged(d->color);
}

bool QtColorEditWidget::eventFilter(QObject *obj, QEvent *ev)
{
    if (QtValueButtonRow::filterButtonKeys(d->button, obj, ev))
        return true;
    return QWidget::eventFilter(obj, ev);
}
