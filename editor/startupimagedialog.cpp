/*
 * Lets the user edit a theme's startup picture, its delay and total time and its background
 * colour. setValues comes first: it stores the picture store that the file button later checks a
 * choice against, and fills the fields. The file button changes the line edit alone and OK copies
 * the edits into path, delayMs and totalMs, whereas a chosen colour lands in color at once.
 */
#include "startupimagedialog.h"
#include "ui_startupimagedialog.h"

#include "app/widgettitlebar.h"
#include "propertybrowser.h"
#include "widgets/picturestore.h"
#include "widgets/themepaths.h"
#include "widgets/widgetxml.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>

StartupImageDialog::StartupImageDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::StartupImageDialog)
{
    // setupUi connects slots such as on_pushButton_ok_clicked by name, so renaming a button or its
    // slot breaks the link without a compile error.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(ui->widget_title, SIGNAL(emitMouseState(QEvent::Type,QPoint)), this,
            SLOT(slotTitleMove(QEvent::Type,QPoint)));
}

StartupImageDialog::~StartupImageDialog()
{
    delete ui;
}

void StartupImageDialog::setValues(PictureStore& pictures, const QString& picture, uint16_t delay, uint16_t total,
                                   const QColor& background)
{
    themePictures = &pictures;
    // Compared below with the file the store left out. The empty test keeps two empty names from
    // passing as a match, and takeLeftOut() runs after picture() has returned a null result.
    const QString file = themePictureFile(picture);
    // a picture that does not read counts as none
    const bool readable = !pictures.picture(picture).isNull() || (!file.isEmpty() && pictures.takeLeftOut() == file);
    // the check is done: a copy that failed gives its share back, and is
    // shown as none rather than said
    pictures.releaseFailed();
    pictures.takeBroken();
    if (readable) {
        path = picture;
        delayMs = delay;
        totalMs = total;
        color = background;
    } else {
        path.clear();
        delayMs = 0;
        totalMs = 0;
        color = QColor(0, 0, 0, 255);
    }
    ui->lineEdit_startupPicPath->setText(path);
    ui->spinBox_startupTotalTime->setValue(totalMs);
    ui->spinBox_startupDelayTime->setValue(delayMs);
    showColor();
}

void StartupImageDialog::on_pushButton_ok_clicked()
{
    path = ui->lineEdit_startupPicPath->text();
    const bool picture = !path.isEmpty();
    // The casts keep the low 16 bits, so the spin boxes must stay within 0 to 65535. No picture
    // means no times.
    totalMs = picture ? uint16_t(ui->spinBox_startupTotalTime->value()) : 0;
    delayMs = picture ? uint16_t(ui->spinBox_startupDelayTime->value()) : 0;
    accept();
}

void StartupImageDialog::on_toolButton_startupPic_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open File"), QCoreApplication::applicationDirPath(),
                                                      tr("Image (*.bmp *.jpeg *.jpg *.BMP *.JPEG *.JPG)"));
    if (file.isEmpty())
        return;
    QString relative;
    QString copy;
    // a picture refused leaves the one shown
    const QString refusal = PropertyBrowser::takeChosenPicture(file, themePictures, relative, &copy);
    if (!refusal.isEmpty()) {
        emit emitSetStatusBar(refusal, 5000);
        return;
    }
    ui->lineEdit_startupPicPath->setText(relative);
    // The copy exists from here on, whether or not the dialog is accepted, so it is recorded now
    // rather than on OK.
    if (!copy.isEmpty())
        madeCopies << relative;
}

void StartupImageDialog::on_pushButton_setBgColor_clicked()
{
    const QColor chosen =
        QColorDialog::getColor(Qt::red, this, tr("Select background color"), QColorDialog::ShowAlphaChannel);
    // a cancelled colour dialog keeps the colour
    if (!chosen.isValid())
        return;
    color = chosen;
    showColor();
}

void StartupImageDialog::slotTitleMove(QEvent::Type type, QPoint delta)
{
    widgetTitleBar::moveWindow(this, pressPos, type, delta);
}

void StartupImageDialog::showColor()
{
    setRoleColor(ui->label_bgColor, QPalette::Window, color);
    // Without this the label would not paint its Window colour.
    ui->label_bgColor->setAutoFillBackground(true);
}
