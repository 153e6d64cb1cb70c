/*
 * Shows the theme's picture as a movable label inside a black frame and writes what the frame
 * displays as the new picture. setPicture builds the frame, the label and the button row, and has
 * to run first because the zoom, fill and OK steps use them without a check. Zooming and dragging
 * change just the label's geometry; pixels are produced once, when OK renders the frame.
 */
#include "scalepicturedialog.h"
#include "ui_scalepicturedialog.h"

#include "scalelabel.h"

#include "app/statustext.h"
#include "widgets/imageframes.h"
#include "widgets/picturestore.h"
#include "widgets/themepaths.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QSaveFile>
#include <QWheelEvent>
#include <QtMath>

ScalePictureDialog::ScalePictureDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui = new Ui::ScalePictureDialog;
    ui->setupUi(this);
}

ScalePictureDialog::~ScalePictureDialog()
{
    delete ui;
}

void ScalePictureDialog::setPicture(PictureStore& pictures, const QString& relativePath, int width, int height)
{
    path = themePictureFile(relativePath);
    animation = countImageFrames(relativePath) > 1;
    targetWidth = width;
    targetHeight = height;

    frame = new QLabel(this);
    frame->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(0,0,0);}"));
    frame->setGeometry(30, 30, width, height);

    // the copy the canvas shows, not one of the dialog's own
    const QPixmap source = pictures.picture(relativePath);
    // A null picture has two causes that OK reports differently: the budget left this very path
    // out, or the file cannot be read.
    pastBudget = source.isNull() && !path.isEmpty() && pictures.takeLeftOut() == path;

    // As a child of the frame, the label is clipped to it and is drawn when the frame is rendered.
    picture = new scaleLabel(frame);
    picture->setPixmap(source);
    picture->setScaledContents(true);
    picture->resize(picture->sizeHint());

    buttonRow = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow);
    row->addWidget(ui->pushButton_fill);
    row->addWidget(ui->pushButton_zoomIn);
    row->addWidget(ui->pushButton_zoomOut);
    row->addWidget(ui->pushButton_ok);
    row->addWidget(ui->pushButton_cancel);
    // a narrow canvas widens the dialog just enough for the buttons' texts
    const int rowWidth = qMax(width, row->sizeHint().width());
    // For a 320 x 240 canvas whose buttons need 400 pixels, the row is 400 wide and starts at y
    // 270, right under the frame; the dialog becomes 470 x 340.
    buttonRow->setGeometry(30, height + 30, rowWidth, 80);
    setFixedSize(rowWidth + 70, height + 100);
}

void ScalePictureDialog::on_pushButton_zoomIn_clicked()
{
    zoom(1.1);
}

void ScalePictureDialog::on_pushButton_zoomOut_clicked()
{
    zoom(0.9);
}

void ScalePictureDialog::on_pushButton_ok_clicked()
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        QMessageBox::warning(this, tr("notice"), tr("The background picture cannot be found."));
        return;
    }
    // only the first frame is shown here
    if (animation) {
        QMessageBox::warning(this, tr("notice"),
                             tr("The background is an animation: only a single picture can be cut."));
        return;
    }
    if (picture->pixmap(Qt::ReturnByValue).isNull()) {
        QMessageBox::warning(this, tr("notice"),
                             plainShown(pastBudget ? PictureStore::leftOutText(path)
                                                    : tr("The picture %1 cannot be read.").arg(shown)));
        return;
    }
    // The file keeps its name, so the format follows the suffix and the written bytes match it.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const char* format = nullptr;
    if (suffix == QLatin1String("png"))
        format = "PNG";
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    else if (suffix == QLatin1String("bmp"))
        format = "BMP";
    if (!format) {
        QMessageBox::warning(this, tr("notice"), tr("Only bmp, jpg, jpeg and png pictures can be written."));
        return;
    }
    // a shared file is not written over: nothing to ask
    if (!keepFile
        && QMessageBox::question(this, tr("notice"), tr("Clicking OK will overwrite the source file?"),
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // A failed write leaves the dialog open with the picture as arranged, so OK can be tried
    // again.
    if (!writePicture(format, suffix == QLatin1String("png"))) {
        QMessageBox::warning(this, tr("notice"),
                             plainShown(tr("The picture %1 could not be written; it is unchanged.").arg(shown)));
        return;
    }
    accept();
}

void ScalePictureDialog::on_pushButton_fill_clicked()
{
    // After a zoom the label has a fixed size that setGeometry cannot change: this call moves it
    // to the corner, the next one gives it the frame's size.
    picture->setGeometry(0, 0, targetWidth, targetHeight);
    picture->setFixedSize(frame->size());
}

void ScalePictureDialog::wheelEvent(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    zoom((delta.y() != 0 ? delta.y() : delta.x()) > 0 ? 1.1 : 0.9);
}

void ScalePictureDialog::zoom(double factor)
{
    // Rounds to the nearest pixel, so steps need not cancel out: 100 grows to 110, then shrinks to
    // 99. Shrinking stops at 5, as 4.5 rounds back to 5, so a side never reaches zero this way.
    const int width = qFloor(picture->width() * factor + 0.5);
    const int height = qFloor(picture->height() * factor + 0.5);
    // the label keeps a copy of the picture at its own size
    const int limit = qMin(maxZoomFactor * qMax(targetWidth, targetHeight), maxShownSide);
    // Only growth is limited, so a picture already past the limit can still be shrunk. An 800 x
    // 480 canvas allows sides up to 3200, or maxShownSide if that is less.
    if (factor > 1 && (width > limit || height > limit))
        return;
    picture->setFixedSize(width, height);
}

bool ScalePictureDialog::writePicture(const char* format, bool transparent)
{
    QPixmap pixmap(targetWidth, targetHeight);
    if (transparent)
        pixmap.fill(Qt::transparent);
    frame->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The picture is encoded in memory first, then stored under a name based on the old one; the
    // path of the new file lands in written.
    if (keepFile) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QString absolute;
        return buffer.open(QIODevice::WriteOnly) && pixmap.save(&buffer, format)
            && writeImageToTheme(bytes, QFileInfo(path).fileName(), absolute, written);
    }
    // QSaveFile replaces the old file at commit only, so a failed open, encoding or commit leaves
    // the picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !pixmap.save(&file, format) || !file.commit())
        return false;
    return true;
}
