#include "statustext.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>

namespace {

// Splits "reason: path" after its last colon; false when the text does not
// end in a path.
bool splitAtPath(const QString &text, QString &reason, QString &path)
{
    const int ascii = text.lastIndexOf(QLatin1String(": "));
    const int wide = text.lastIndexOf(QChar(0xff1a));
    const int end = qMax(ascii < 0 ? -1 : ascii + 2, wide < 0 ? -1 : wide + 1);
    if (end < 0)
        return false;
    reason = text.left(end);
    path = text.mid(end);
    return path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\n'))
        && !QFileInfo(path).fileName().isEmpty();
}

} // namespace

QString fitStatusText(const QString &text, const QFont &font, const QRect &room, bool wordWrap)
{
    const QFontMetrics metrics(font);
    const auto fits = [&](const QString &candidate) {
        if (!wordWrap)
            return metrics.horizontalAdvance(candidate) <= room.width();
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 0xffff), Qt::TextWordWrap, candidate);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    if (fits(text))
        return text;

    QString reason;
    QString path;
    if (splitAtPath(text, reason, path)) {
        const QString name = QFileInfo(path).fileName();
        if (fits(reason + name))
            return reason + name;
        // the widest middle-elided name that still fits
        int low = 0;
        int high = metrics.horizontalAdvance(name);
        QString best;
        while (low <= high) {
            const int width = (low + high) / 2;
            const QString candidate = reason + metrics.elidedText(name, Qt::ElideMiddle, width);
            if (fits(candidate)) {
                best = candidate;
                low = width + 1;
            } else {
                high = width - 1;
            }
        }
        if (!best.isEmpty() && best != reason)
            return best;
    }
    // the longest start of the text that fits with an ellipsis
    const QString ellipsis(QChar(0x2026));
    int low = 0;
    int high = text.size() - 1;
    QString best = ellipsis;
    while (low <= high) {
        const int length = (low + high) / 2;
        const QString candidate = text.left(length) + ellipsis;
        if (fits(candidate)) {
            best = candidate;
            low = length + 1;
        } else {
            high = length - 1;
        }
    }
    return best;
}

void showStatusText(QLabel *label, const QString &text)
{
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    label->setTextFormat(Qt::PlainText);
    label->setText(fitStatusText(text, label->font(), room, label->wordWrap()));
    label->setToolTip(text);
}
