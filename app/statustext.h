#ifndef STATUSTEXT_H
#define STATUSTEXT_H

#include <QString>

class QFont;
class QLabel;
class QRect;
class QStringList;

// Status texts give their reason first and end with the file they are
// about, after a colon: "The theme file cannot be read: /home/me/a.ui".

// The text as it fits into room: whole; else with its path cut to the file
// name; else with that name elided in the middle; else cut at its end.
QString fitStatusText(const QString &text, const QFont &font, const QRect &room, bool wordWrap);

// The non-empty texts as one status, in their order: a label keeps only
// its last text, so texts said together are joined.
QString joinStatusTexts(const QStringList &texts);

// The text as a control that guesses its format (tooltip, message box)
// must get it to show it as written: as it is when Qt takes it for plain
// text, else escaped, so that no markup in it is acted on (a picture tag
// would make Qt open the file it names).
QString plainShown(const QString &text);

// Shows text in the label as it fits, with the whole text as tooltip.
void showStatusText(QLabel *label, const QString &text);

// Shows a file name in the label, elided in the middle so that its end
// stays, with the whole name as tooltip.
void showFileName(QLabel *label, const QString &name);

#endif // STATUSTEXT_H
