#ifndef WIDGETPOSITION_H
#define WIDGETPOSITION_H

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// A selected widget with its position in its parent when last recorded.
// The widget is watched: an entry whose widget went away reads null.
struct WidgetPosition
{
    QPointer<QWidget> widget;
    QPoint pos;
};

// The selected widgets of the design surface, shared by every surface and
// kept across editor windows.
extern QList<WidgetPosition> selectionPositions;

// Where the widgets of the last copy stood, whether they still exist or not.
extern QList<QPoint> copiedPositions;

// The theme folder of the last copy and the clipboard bytes it wrote: a
// paste of these very bytes into another theme takes the pictures along.
extern QString copiedThemeFolder;
extern QByteArray copiedBytes;

// The next paste goes to menuPoint (global) while pasteAtMenuPoint is set.
extern bool pasteAtMenuPoint;
extern QPoint menuPoint;

#endif // WIDGETPOSITION_H
