#ifndef TOOLTIPS_H
#define TOOLTIPS_H

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <cmath>

// The tooltip on screen, or null.
inline QLabel *shownTooltip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

// Rests the mouse on the widget at a point and returns the tooltip Qt
// shows, or null when none shows.
inline QLabel *hover(QWidget *widget, const QPoint &at)
{
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QLabel *tip = nullptr;
    return QTest::qWaitFor([&] { return (tip = shownTooltip()) != nullptr; }) ? tip : nullptr;
}

// WCAG relative luminance of a colour.
inline double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The contrast of a tooltip's text with its background, as drawn: the
// background is the commonest colour inside its frame, the text the colour
// farthest from it.
inline double drawnContrast(QWidget *tip)
{
    const QImage image = tip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(it.key(), background));
    return best;
}

#endif // TOOLTIPS_H
