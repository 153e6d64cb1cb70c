#include "qtfonteditwidget.h"

#include "qtpropertybrowserutils.h"
#include "qtvaluebuttonrow.h"

#include <QFontDialog>
#include <QLabel>
#include <QToolButton>

class QtFontEditWidget::Private
{
public:
    QFont font;
    QLabel *pixmapLabel = nullptr;
    QLabel *textLabel = nullptr;
    QToolButton *button = nullptr;
};

QtFontEditWidget::QtFontEditWidget(QWidget *parent)
    : QWidget(parent), d(new Private)
{
    d->pixmapLabel = new QLabel;
    d->textLabel = new QLabel;
    d->button = new QToolButton;
    d->button->setText(tr("..."));
    QtValueButtonRow::setUp(this, d->pixmapLabel, d->textLabel, d->button);
    connect(d->button, SIGNAL(clicked()), this, SLOT(buttonClicked()));
    refresh();
}

QtFontEditWidget::~QtFontEditWidget()
{
    delete d;
}

void QtFontEditWidget::refresh()
{
    d->pixmapLabel->setPixmap(QtPropertyBrowserUtils::fontValuePixmap(d->font));
    d->textLabel->setText(QtPropertyBrowserUtils::fontValueText(d->font));
}

void QtFontEditWidget::setValue(const QFont &value)
{
    if (d->font == value)
        return;
    d->font = value;
    refresh();
}

void QtFontEditWidget::buttonClicked()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, d->font, this, tr("Select Font"));
    if (!ok || chosen == d->font)
        return;
    // Take over only what the dialog edits; keep the rest of the held font.
    QFont font = d->font;
    if (chosen.family() != font.family())
        font.setFamily(chosen.family());
    if (chosen.pointSize() != font.pointSize())
        font.setPointSize(chosen.pointSize());
    if (chosen.bold() != font.bold())
        font.setWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    if (chosen.italic() != font.italic())
        font.setStyle(chosen.italic() ? QFont::StyleItalic : QFont::StyleNormal);
    if (chosen.underline() != font.underline())
        font.setUnderline(chosen.underline());
    if (chosen.strikeOut() != font.strikeOut())
        font.setStrikeOut(chosen.strikeOut());
    setValue(font);
    emit valueChanged(d->font);
}

bool QtFontEditWidget::eventFilter(QObject *obj, QEvent *ev)
{
    if (QtValueButtonRow::filterButtonKeys(d->button, obj, ev))
        return true;
    return QWidget::eventFilter(obj, ev);
}
