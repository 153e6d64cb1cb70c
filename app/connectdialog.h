#ifndef CONNECTDIALOG_H
#define CONNECTDIALOG_H

#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace Ui {
class ConnectDialog;
}

// The settings dialog: language, start with login, brightness, backlight-off
// time, display direction and the default devices of the quick sensors.
// Brightness goes out while it changes; the caller applies the rest after
// "Ok".
class ConnectDialog : public QDialog
{
    Q_OBJECT

public:
    // Largest backlight-off time in seconds.
    static constexpr int maxBlTurnOffTime = 30;

    explicit ConnectDialog(QWidget *parent = nullptr);
    ~ConnectDialog() override;

    // Shows the current settings; the serial ones are accepted, not shown.
    void setValues(bool isUart, QStringList portNames, QString portName, QString language, bool autoRun,
                   int brightness, int blTurnOffTime, quint8 displayDir);

    // A backlight-off time as the dialog keeps it: 0 .. maxBlTurnOffTime.
    static int clampBlTurnOffTime(int seconds);

    QString language;
    bool autoRun = false;
    int blTurnOffTime = 0;
    quint8 displayDir = 0;

signals:
    void emitBrightness(int value);

public slots:
    void on_pushButton_ok_clicked();
    void on_comboBox_Language_currentIndexChanged(QString text);
    void on_horizontalSlider_brightness_sliderReleased();
    void slotTitleMove(QEvent::Type type, QPoint offset);
    void on_comboBox_displayDir_currentIndexChanged(QString text);

private slots:
    void slotBrightnessChanged(int value);

private:
    Ui::ConnectDialog *ui;
    QPoint titlePressPos;
};

#endif // CONNECTDIALOG_H
