/*
 * Declares the selection of one canvas, which maps a selected widget to the WidgetSelection that
 * frames it and reports resizes through one sizeChanged signal.
 */
#ifndef SELECTION_H
#define SELECTION_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class WidgetSelection;
class QWidget;

// All selected widgets of a canvas, each framed by its own handles.
class Selection : public QObject
{
    Q_OBJECT

public:
    explicit Selection(QWidget* canvas);
    ~Selection() override;

    WidgetSelection* addWidget(QWidget* w);
    void clear();
    void detachAll();
    QList<QWidget*> selectedWidgets() const;

signals:
    void sizeChanged(QWidget* widget, QRect startGeometry, QRect resizedGeometry);

private:
    void forgetWidget(QObject* w);

    QList<WidgetSelection*> pool;
    QHash<QWidget*, WidgetSelection*> hash;
    // Reads null once the canvas is destroyed, so test it before use.
    QPointer<QWidget> canvas;
};

#endif // SELECTION_H
