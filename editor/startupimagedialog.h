#ifndef STARTUPIMAGEDIALOG_H
#define STARTUPIMAGEDIALOG_H

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>

class PictureStore;

namespace Ui {
class StartupImageDialog;
}

// Frameless dialog for the theme's startup picture, its two times and its
// background colour. Filled with setValues; read after it is accepted.
class StartupImageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StartupImageDialog(QWidget* parent = nullptr);
    ~StartupImageDialog() override;

    // A picture that no longer exists drops the times and colour as well.
    // It is checked through the theme's pictures: one the budget leaves
    // out is kept when its header reads.
    void setValues(PictureStore& pictures, const QString& picture, uint16_t delay, uint16_t total,
                   const QColor& background);

    // The picture in the theme's "./" form, or empty.
    QString path;
    uint16_t delayMs = 0;
    uint16_t totalMs = 0;
    QColor color;
    // The pictures ("./" form) this dialog copied into the theme, in the
    // order chosen; the copy of one the theme held already is not among them.
    QStringList madeCopies;

signals:
    // A chosen picture that was refused, and why.
    void emitSetStatusBar(QString text, int milliseconds);

public slots:
    void on_pushButton_ok_clicked();
    void on_toolButton_startupPic_clicked();
    void on_pushButton_setBgColor_clicked();
    void slotTitleMove(QEvent::Type type, QPoint delta);

private:
    void showColor();

    Ui::StartupImageDialog* ui = nullptr;
    // the theme's pictures, from setValues: a chosen picture is checked there too
    PictureStore* themePictures = nullptr;
    QPoint pressPos;
};

#endif // STARTUPIMAGEDIALOG_H
