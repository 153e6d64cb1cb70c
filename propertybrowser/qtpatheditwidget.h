#ifndef QTPATHEDITWIDGET_H
#define QTPATHEDITWIDGET_H

#include <QLineEdit>

class QPushButton;
class QWidgetAction;

// A line edit for a file path with a "..." button in its right end that
// opens a file dialog in the open theme's folder.
class QtPathEditWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit QtPathEditWidget(QWidget* parent = nullptr);
    ~QtPathEditWidget() override;

public Q_SLOTS:
    void slotButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_browseButton;
    QWidgetAction* m_browseAction;
};

#endif // QTPATHEDITWIDGET_H
