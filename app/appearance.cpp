/*
 * Makes Noto Sans CJK SC the application font and the first substitute for the forms' family.
 */
#include "appearance.h"

#include <QApplication>
#include <QFont>

void useFormFonts()
{
    const QString family = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitutions(QStringLiteral("思源黑体"), {family, QStringLiteral("Source Han Sans SC")});
    QApplication::setFont(QFont(family, 9));
}
