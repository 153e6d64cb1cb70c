#include "widgetposition.h"

QList<WidgetPosition> selectionPositions;
