/*
 * Shortens status texts and file names to the room their labels have and keeps the uncut text
 * reachable as tooltip. showStatusText hands the label's font, inner room and wrap setting to
 * fitStatusText, which tries shorter and shorter forms, using largestFitting for the two that cut
 * by degrees. Nothing is remembered between calls, so a label that is resized later keeps its old
 * cut until its text is shown again.
 */
#include "statustext.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QTextDocument>

namespace {

// Splits "reason: path" after its last colon; false when the text does not
// end in a path (absolute, or relative from "." as theme pictures are).
bool splitAtPath(const QString &text, QString &reason, QString &path)
{
    const int ascii = text.lastIndexOf(QLatin1String(": "));
    const int wide = text.lastIndexOf(QChar(0xff1a));
    // The ASCII colon counts with its space, the wide one (U+FF1A) alone: in "Cannot be read:
    // /a/b.ui" the former is at 14, so the path starts at 16.
    const int end = qMax(ascii < 0 ? -1 : ascii + 2, wide < 0 ? -1 : wide + 1);
    if (end < 0)
        return false;
    reason = text.left(end);
    path = text.mid(end);
    // A path ending in "/" has no file name to shorten to and is refused.
    return (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('.'))) && !path.contains(QLatin1Char('\n'))
        && !QFileInfo(path).fileName().isEmpty();
}

// The candidate of the largest size, 0 to most, that still fits; empty
// when none does.
template <typename Make, typename Fits>
QString largestFitting(int most, const Make &candidateOf, const Fits &fits)
{
    // Binary search, so a size may fit only if all smaller ones do. With most 10 and 6 the largest
    // that fits, it tries 5, 8, 6, 7 and returns the candidate of 6.
    int low = 0;
    int high = most;
    QString best;
    while (low <= high) {
        const int size = (low + high) / 2;
        const QString candidate = candidateOf(size);
        if (fits(candidate)) {
            best = candidate;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return best;
}

// The label's room for its text.
QRect textRoom(const QLabel *label)
{
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

} // namespace

QString fitStatusText(const QString &text, const QFont &font, const QRect &room, bool wordWrap)
{
    const QFontMetrics metrics(font);
    const auto fits = [&](const QString &candidate) {
        if (!wordWrap)
            return metrics.horizontalAdvance(candidate) <= room.width();
        // The height is left practically open so that the wrapped text reports what it needs; the
        // width is checked too, as a long word without a break can stick out.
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
        const QString elided = largestFitting(
            metrics.horizontalAdvance(name),
            [&](int width) { return reason + metrics.elidedText(name, Qt::ElideMiddle, width); }, fits);
        // A name elided to nothing would leave the bare reason, so the whole text is cut at its
        // end instead.
        if (!elided.isEmpty() && elided != reason)
            return elided;
    }
    const QString ellipsis(QChar(0x2026));
    const QString start =
        largestFitting(text.size() - 1, [&](int length) { return text.left(length) + ellipsis; }, fits);
    // The lone ellipsis is returned even where it does not fit either.
    return start.isEmpty() ? ellipsis : start;
}

QString joinStatusTexts(const QStringList &texts)
{
    QStringList said = texts;
    said.removeAll(QString());
    return said.join(QLatin1String("; "));
}

QString plainShown(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaping comes first, or the added <br> would be escaped as well.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<p style=\"white-space:pre-wrap\">") + html + QLatin1String("</p>");
}

void showStatusText(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(fitStatusText(text, label->font(), textRoom(label), label->wordWrap()));
    label->setToolTip(plainShown(text));
}

void showFileName(QLabel *label, const QString &name)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(QFontMetrics(label->font()).elidedText(name, Qt::ElideMiddle, textRoom(label).width()));
    label->setToolTip(plainShown(name));
}
