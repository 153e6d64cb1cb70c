/*
 * Declares a widget holding one QChar: setValue loads it, value reads it back and valueChanged
 * reports a change, while the overridden key, focus and filter handlers let it interpret raw
 * events itself.
 */
#ifndef QTCHAREDIT_H
#define QTCHAREDIT_H

#include <QChar>
#include <QWidget>

class QLineEdit;

// A read-only line that takes one typed character.
class QtCharEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QtCharEdit(QWidget *parent = nullptr);
    ~QtCharEdit() override;

    QChar value() const;
    bool eventFilter(QObject *o, QEvent *e) override;

public Q_SLOTS:
    void setValue(const QChar &value);

Q_SIGNALS:
    void valueChanged(const QChar &value);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private Q_SLOTS:
    void slotClearChar();

private:
    void handleKeyEvent(QKeyEvent *e);

    class Private;
    // Private is just declared here, so its fields can change without touching users of this
    // header.
    Private *d;
};

#endif
