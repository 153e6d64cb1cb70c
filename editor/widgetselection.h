#ifndef WIDGETSELECTION_H
#define WIDGETSELECTION_H

#include <QObject>
#include <QPointer>
#include <QRect>

class WidgetHandle;
class QWidget;

// The eight handles of one selected widget. The handles are children of
// the canvas (so they may stick out over the widget) but owned here.
class WidgetSelection : public QObject
{
    Q_OBJECT

public:
    explicit WidgetSelection(QWidget* canvas);
    ~WidgetSelection() override;

    void setWidget(QWidget* w);
    void updateHandles();
    void showHandles();

    QPointer<WidgetHandle> handles[8];
    QPointer<QWidget> widget;
    QPointer<QWidget> canvas;

signals:
    void sizeChanged(QWidget* widget, QRect startGeometry, QRect resizedGeometry);

public slots:
    void changedsize(int x, int y, int width, int height);
    void mouse_button_release(QRect startGeometry, QRect resizedGeometry);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setFilters(QWidget* w, bool install);
};

#endif // WIDGETSELECTION_H
