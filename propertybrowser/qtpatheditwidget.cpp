/*
 * Puts a browse button into a line edit and lets the file chosen in the dialog replace the text.
 */
#include "qtpatheditwidget.h"

#include "app/projectdirectory.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidgetAction>

namespace {
const int browseButtonWidth = 30;
}

QtPathEditWidget::QtPathEditWidget(QWidget* parent)
    : QLineEdit(parent),
      m_browseButton(new QPushButton(QStringLiteral("..."), this)),
      m_browseAction(new QWidgetAction(this))
{
    // Without this the button would show the text cursor it inherits from the line edit.
    m_browseButton->setCursor(Qt::ArrowCursor);
    m_browseAction->setDefaultWidget(m_browseButton);
    addAction(m_browseAction, QLineEdit::TrailingPosition);
    connect(m_browseButton, SIGNAL(clicked()), this, SLOT(slotButtonClicked()));
}

QtPathEditWidget::~QtPathEditWidget()
{
    m_browseButton->deleteLater();
    m_browseAction->deleteLater();
}

void QtPathEditWidget::slotButtonClicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Open File"), projectDirectory, tr("All (*.*)"));
    // A cancelled dialog returns an empty name, so the old text stays.
    if (!QFile::exists(fileName))
        return;
    setText(fileName);
    // setText() does not emit textEdited, so listeners for user edits would miss the choice.
    emit textEdited(fileName);
}

void QtPathEditWidget::resizeEvent(QResizeEvent* event)
{
    m_browseButton->setGeometry(width() - browseButtonWidth, 0, browseButtonWidth, height());
    QLineEdit::resizeEvent(event);
}
