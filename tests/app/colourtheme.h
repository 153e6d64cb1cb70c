#ifndef COLOURTHEME_H
#define COLOURTHEME_H

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "build/themefixture.h"

// A theme of one canvas colour with one text, enciphered as the editor saves it.
inline bool writeColourTheme(const QString &path, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QByteArray bytes = themeText(canvasXml(0, QString::number(colour | 0xff000000u, 16)) + textXml(0, "t"));
    return writeCipherFile(path, bytes);
}

// The colour in the middle of the main window's preview; invalid when it
// shows none.
inline QColor previewCentre(QWidget *window)
{
    const QImage image = window->findChild<QLabel *>("label_preview")->pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
}

#endif // COLOURTHEME_H
