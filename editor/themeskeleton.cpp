/*
 * Builds the canvas element of a new theme in memory and hangs it under the root; nothing is saved
 * here.
 */
#include "themeskeleton.h"

#include "widgets/themedocument.h"
#include "widgets/widgetbase.h"
#include "widgets/widgetxml.h"

#include <QDomDocument>

void writeThemeSkeleton(QDomDocument& document, QDomElement& root)
{
    QDomElement canvas = document.createElement(QStringLiteral("widgetParent"));
    canvas.setAttribute(QStringLiteral("objectName"), QStringLiteral("background"));
    canvas.setAttribute(QStringLiteral("type"), QStringLiteral("1"));
    // Position 10, 50 and size 480 x 320, so the canvas reaches from x 10 to 489 and from y 50 to
    // 369.
    canvas.appendChild(geometryElement(&document, QRect(10, 50, 480, 320)));
    canvas.appendChild(appendTextElement(&document, QStringLiteral("backgroundType"), QStringLiteral("0")));
    canvas.appendChild(appendTextElement(&document, QStringLiteral("backgroundColor"),
                                         colorToText(QColor(241, 241, 241), false)));
    canvas.appendChild(appendTextElement(&document, QStringLiteral("backgroundImagePath"), QLatin1String("")));
    root.appendChild(canvas);
}
