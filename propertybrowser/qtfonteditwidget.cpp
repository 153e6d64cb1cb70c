/*
 * Displays the held font and lets the user edit it in a modal font dialog. setValue changes the
 * font and the two labels without a signal; only an accepted dialog that returns another font
 * emits valueChanged. So a value set by the program does not come back to it as an edit.
 */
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
    // Fills the labels for the default font, which setValue would skip as unchanged.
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
    QFontDialog dialog(this);
    dialog.setWindowTitle(tr("Select Font"));
    dialog.setCurrentFont(d->font);
    // A family the machine lacks opens on a stand-in family and style, which
    // the user did not choose: only what differs from both is taken.
    const QFont opened = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    if (chosen == d->font)
        return;
    // Take over only what the dialog edits; keep the rest of the held font.
    QFont font = d->font;
    // Say the held family X opens as Y at size 10, and the user only picks size 12. Y differs from
    // X but equals what was opened, so X stays; 12 differs from both and is taken.
    const auto changed = [&](auto part) { return part(chosen) != part(font) && part(chosen) != part(opened); };
    if (changed([](const QFont &f) { return f.family(); }))
        font.setFamily(chosen.family());
    if (changed([](const QFont &f) { return f.pointSize(); }))
        font.setPointSize(chosen.pointSize());
    // Compared as bold or not, so a Light font stays Light unless the user makes it bold.
    if (changed([](const QFont &f) { return f.bold(); }))
        font.setWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    // Likewise an oblique font stays oblique while the choice is still slanted.
    if (changed([](const QFont &f) { return f.italic(); }))
        font.setStyle(chosen.italic() ? QFont::StyleItalic : QFont::StyleNormal);
    if (changed([](const QFont &f) { return f.underline(); }))
        font.setUnderline(chosen.underline());
    if (changed([](const QFont &f) { return f.strikeOut(); }))
        font.setStrikeOut(chosen.strikeOut());
    setValue(font);
    emit valueChanged(d->font);
}

bool QtFontEditWidget::eventFilter(QObject *obj, QEvent *ev)
{
    // The row helper sees the event first; when it returns true, the event goes no further.
    if (QtValueButtonRow::filterButtonKeys(d->button, obj, ev))
        return true;
    return QWidget::eventFilter(obj, ev);
}
