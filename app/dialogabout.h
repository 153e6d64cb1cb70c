#ifndef DIALOGABOUT_H
#define DIALOGABOUT_H

#include <QByteArray>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>

class QTimer;

namespace Ui {
class DialogAbout;
}

// The about dialog: asks the display for its model and, once a model is
// shown, sends a firmware file through the main window's download.
class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

    // The model name in a reply: the bytes before the first zero, as UTF-8.
    static QString modelOfReply(const QByteArray &reply);

signals:
    void emitDownload(QString file);
    void emitGetDeviceModel();

public slots:
    void slotReceiveData(QByteArray data);
    void slotSetStatusBar(QString text, int ms);
    void on_pushButton_2_clicked();
    void on_toolButton_updatePath_clicked();
    void slotStatusTimeout();
    void on_pushButton_connect_clicked();
    void slotConnectBtnReset();
    void slotTitleMove(QEvent::Type type, QPoint offset);

private:
    Ui::DialogAbout *ui;
    QTimer *statusTimer;
    QTimer *connectResetTimer;
    QPoint titlePressPos;
};

#endif // DIALOGABOUT_H
