#ifndef QTPROPERTYBROWSERUTILS_H
#define QTPROPERTYBROWSERUTILS_H

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Texts and small pictures that give colours, fonts and dates their look in
// the browsers and the edit widgets.
class QtPropertyBrowserUtils
{
    Q_DECLARE_TR_FUNCTIONS(QtPropertyBrowserUtils)
public:
    static QString colorValueText(const QColor &color);
    static QString fontValueText(const QFont &font);
    static QPixmap brushValuePixmap(const QBrush &brush);
    static QIcon brushValueIcon(const QBrush &brush);
    static QPixmap fontValuePixmap(const QFont &font);
    static QIcon fontValueIcon(const QFont &font);
    static QString localeDateFormat();
    static QString localeTimeFormat();
    static QString localeDateTimeFormat();
};

#endif
