#ifndef IDE_H
#define IDE_H

#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>

class Designer;
class QPushButton;
class QTimer;

namespace Ui {
class Ide;
}

// The theme editor window: a frameless modal dialog with the tool buttons
// above the Designer. It creates, opens, saves, selects and downloads themes.
class Ide : public QDialog
{
    Q_OBJECT

public:
    explicit Ide(QWidget* parent = nullptr);
    ~Ide() override;

    Designer* designer = nullptr;

signals:
    void emitSave();
    // The built theme image to send to the display.
    void emitDownload(QString path);
    // The theme's sensor widgets may have changed.
    void emitRefreshSensor();

public slots:
    void slotSetStatusBar(QString text, int ms);
    void slotDownloadEnd();
    void reject() override;
    void on_pushButton_new_clicked();
    void on_pushButton_load_clicked();
    void on_pushButton_save_clicked();
    void slotShowFileName(QString text);
    void on_pushButton_download_clicked();
    void slotStatusTimeout();
    void on_comboBox_lcdInfo_activated(QString text);
    void on_pushButton_selectTheme_clicked();
    void on_checkBox_freeDrag_clicked(bool checked);
    void on_pushButton_top_clicked();
    void on_pushButton_bottom_clicked();
    void on_pushButton_left_clicked();
    void on_pushButton_right_clicked();
    void on_pushButton_startupImage_clicked();
    void slotTitleMove(QEvent::Type type, QPoint delta);
    void on_pushButton_cutPic_clicked();

private:
    // Asks for a theme file; a name without ".ui" gets it, unless an
    // existing file to open has that very name.
    QString askThemeFile(const QString& caption, const QString& start, const QString& filter, bool save);
    void showCanvasSize();
    // True when a theme is open; otherwise unchecks the command's button
    // and says that no theme is open.
    bool themeIsOpen(QPushButton* button);
    // Whether a display widget or the startup picture names the file of the
    // theme picture path too (as a frame of its sequence as well).
    bool pictureSharedByOthers(const QString& path) const;

    QTimer* statusTimer = nullptr;
    Ui::Ide* ui = nullptr;
    QPoint pressPos;
};

#endif // IDE_H
