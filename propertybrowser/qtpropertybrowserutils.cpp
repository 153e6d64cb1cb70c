/*
 * Turns colours, fonts and brushes into short texts and 16 by 16 pictures, and builds date and
 * time formats from the default locale. Pictures are painted into an image first and then
 * converted, and the icon functions wrap the pixmap ones.
 */
#include "qtpropertybrowserutils.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

QString QtPropertyBrowserUtils::colorValueText(const QColor &color)
{
    // Opaque red reads "[255, 0, 0] (255)".
    return tr("[%1, %2, %3] (%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString QtPropertyBrowserUtils::fontValueText(const QFont &font)
{
    // A font sized in pixels shows -1, as it has no point size.
    return tr("[%1, %2]").arg(font.family(), QString::number(font.pointSize()));
}

QPixmap QtPropertyBrowserUtils::brushValuePixmap(const QBrush &brush)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; 0 makes it transparent.
    img.fill(0);
    QPainter painter(&img);
    // Replaces pixels instead of blending, so a translucent brush keeps its alpha in the picture.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, img.width(), img.height(), brush);
    QColor color = brush.color();
    if (color.alpha() != 255) {
        QBrush opaque = brush;
        color.setAlpha(255);
        opaque.setColor(color);
        // An 8 by 8 square in the middle shows the colour without its transparency.
        painter.fillRect(img.width() / 4, img.height() / 4, img.width() / 2, img.height() / 2, opaque);
    }
    painter.end();
    return QPixmap::fromImage(img);
}

QIcon QtPropertyBrowserUtils::brushValueIcon(const QBrush &brush)
{
    return QIcon(brushValuePixmap(brush));
}

QPixmap QtPropertyBrowserUtils::fontValuePixmap(const QFont &font)
{
    QFont f = font;
    // A fixed size, since a letter in a large font would not fit the picture.
    f.setPointSize(13);
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
    painter.end();
    return QPixmap::fromImage(img);
}

QIcon QtPropertyBrowserUtils::fontValueIcon(const QFont &font)
{
    return QIcon(fontValuePixmap(font));
}

QString QtPropertyBrowserUtils::localeDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString QtPropertyBrowserUtils::localeTimeFormat()
{
    return QLocale().timeFormat(QLocale::LongFormat);
}

QString QtPropertyBrowserUtils::localeDateTimeFormat()
{
    return localeDateFormat() + QLatin1Char(' ') + localeTimeFormat();
}
