#include "elidingcombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable()) {
        // the room the style gives the label: the field less the icon and
        // a pixel each side
        int room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, room);
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
