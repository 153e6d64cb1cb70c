#ifndef QTBOOLEDIT_H
#define QTBOOLEDIT_H

#include <QWidget>

class QCheckBox;

// A check box reading "True" or "False"; a press anywhere in the cell
// toggles it.
class QtBoolEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QtBoolEdit(QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    bool textVisible() const { return m_textVisible; }
    void setTextVisible(bool visible);
    bool blockCheckBoxSignals(bool block);

Q_SIGNALS:
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateText();

    QCheckBox* m_checkBox;
    bool m_textVisible = true;
};

#endif // QTBOOLEDIT_H
