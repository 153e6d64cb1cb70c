#ifndef QTVALUEBUTTONROW_H
#define QTVALUEBUTTONROW_H

class QEvent;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

// The row shared by the colour and font edit widgets: a picture, a text and
// a "..." button that opens the value's dialog.
namespace QtValueButtonRow {
void setUp(QWidget *widget, QLabel *pixmapLabel, QLabel *textLabel, QToolButton *button);
// Keeps Escape, Return and Enter away from the button.
bool filterButtonKeys(QToolButton *button, QObject *object, QEvent *event);
}

#endif
