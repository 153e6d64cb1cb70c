#ifndef SCALEPICTUREDIALOG_H
#define SCALEPICTUREDIALOG_H

#include <QDialog>
#include <QString>

#include "widgets/themepicture.h"

class PictureStore;
class QLabel;
class scaleLabel;

namespace Ui {
class ScalePictureDialog;
}

// Fits the background picture to the canvas: the picture lies in a black
// frame of the canvas's size, is zoomed, stretched or dragged there, and OK
// writes the frame as shown over the picture's file, or into a new file
// when that one is shared. An animation is not written.
class ScalePictureDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ScalePictureDialog(QWidget* parent = nullptr);
    ~ScalePictureDialog() override;

    // The theme's picture (its "./" form), taken from the theme's pictures,
    // and the frame's size; before exec().
    void setPicture(PictureStore& pictures, const QString& relativePath, int width, int height);
    // Whether another part of the theme names the picture's file too: OK
    // then writes a new file beside it in place of the picture's own.
    void setShared(bool shared) { keepFile = shared; }
    // The new file OK wrote for a shared picture, in its "./" form; empty
    // when it wrote the picture's own file, or nothing.
    QString writtenPath() const { return written; }

    // How far the picture's sides may grow, in frame sides, and at most in
    // pixels: the side of the largest picture that is read and of the
    // largest canvas, which keeps the label's copy within 64 MiB.
    static constexpr int maxZoomFactor = 4;
    static constexpr int maxShownSide = maxPictureSide;

public slots:
    void on_pushButton_zoomIn_clicked();
    void on_pushButton_zoomOut_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_fill_clicked();

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    void zoom(double factor);
    bool writePicture(const char* format, bool transparent);

    Ui::ScalePictureDialog* ui = nullptr;
    scaleLabel* picture = nullptr;
    QLabel* frame = nullptr;
    // the picture is left out for the theme's picture budget
    bool pastBudget = false;
    // the picture's file; empty when the theme names none that may be read
    QString path;
    // the picture is the first frame of several
    bool animation = false;
    bool keepFile = false;
    QString written;
    QWidget* buttonRow = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
};

#endif // SCALEPICTUREDIALOG_H
