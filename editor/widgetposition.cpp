/*
 * Defines the selection, copy and paste state shared by the design surfaces.
 */
#include "widgetposition.h"

QList<WidgetPosition> selectionPositions;
QList<QPoint> copiedPositions;
QString copiedThemeFolder;
QByteArray copiedBytes;
bool pasteAtMenuPoint = false;
QPoint menuPoint;
