/*
 * Wraps a check box in a widget that fills a cell, forwarding its toggled signal, its focus and
 * left presses beside the box. The label is written only while m_textVisible is set.
 */
#include "qtbooledit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

QtBoolEdit::QtBoolEdit(QWidget* parent)
    : QWidget(parent), m_checkBox(new QCheckBox(this))
{
    auto* layout = new QHBoxLayout;
    // The 4 pixel gap sits on the side where reading starts, left or right, as chosen once at
    // construction.
    if (QApplication::layoutDirection() == Qt::LeftToRight)
        layout->setContentsMargins(4, 0, 0, 0);
    else
        layout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(m_checkBox);
    setLayout(layout);
    connect(m_checkBox, SIGNAL(toggled(bool)), this, SIGNAL(toggled(bool)));
    setFocusProxy(m_checkBox);
    m_checkBox->setText(tr("True"));
}

bool QtBoolEdit::isChecked() const
{
    return m_checkBox->isChecked();
}

void QtBoolEdit::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
    updateText();
}

Qt::CheckState QtBoolEdit::checkState() const
{
    return m_checkBox->checkState();
}

void QtBoolEdit::setCheckState(Qt::CheckState state)
{
    m_checkBox->setCheckState(state);
}

void QtBoolEdit::setTextVisible(bool visible)
{
    if (m_textVisible == visible)
        return;
    m_textVisible = visible;
    // updateText checks m_textVisible, so the flag has to be stored before this call.
    if (visible)
        updateText();
    else
        m_checkBox->setText(QString());
}

bool QtBoolEdit::blockCheckBoxSignals(bool block)
{
    // Returns the previous blocking state so that a caller can restore it. Blocking also silences
    // this widget's forwarded toggled signal.
    return m_checkBox->blockSignals(block);
}

void QtBoolEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton) {
        m_checkBox->click();
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void QtBoolEdit::updateText()
{
    if (m_textVisible)
        m_checkBox->setText(m_checkBox->isChecked() ? tr("True") : tr("False"));
}
