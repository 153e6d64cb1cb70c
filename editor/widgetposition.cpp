#include "widgetposition.h"

QList<WidgetPosition> selectionPositions;
QList<QPoint> copiedPositions;
bool pasteAtMenuPoint = false;
QPoint menuPoint;
