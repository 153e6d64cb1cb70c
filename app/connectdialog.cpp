/*
 * Fills the device boxes from the sensor lists and the stored defaults, shows the caller's
 * settings through setValues, and collects edits in public fields. Language and direction follow
 * their boxes at once, while the backlight-off time is taken only on Ok, so the caller should use
 * the fields only after the dialog was accepted. Brightness is the exception and leaves as a
 * signal while the dialog is open.
 */
#include "connectdialog.h"
#include "ui_connectdialog.h"

#include "app/sensors/fastsensor.h"
#include "app/settings.h"

ConnectDialog::ConnectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConnectDialog)
{
    // Also connects the on_<object>_<signal> slots by name. Renaming such a slot or its widget
    // drops the connection without a compile error.
    ui->setupUi(this);
    titlePressPos = QPoint(0, 0);

    QStringList network, gpu, disk, audio;
    deviceNameLists(network, gpu, disk, audio);
    ui->comboBox_network->addItems(network);
    ui->comboBox_gpu->addItems(gpu);
    ui->comboBox_disk->addItems(disk);

    QString networkName, gpuName, diskName, audioName;
    readDefaultDeviceNames(networkName, gpuName, diskName, audioName);
    // In a box that is not editable, a stored name missing from the list leaves the current
    // selection as it is.
    ui->comboBox_network->setCurrentText(networkName);
    ui->comboBox_gpu->setCurrentText(gpuName);
    ui->comboBox_disk->setCurrentText(diskName);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(ui->widget_title, &widgetTitleBar::emitMouseState, this, &ConnectDialog::slotTitleMove);
    // Keyboard, wheel and clicks on the groove change the value without a
    // release; a drag goes out once, when the slider is let go.
    connect(ui->horizontalSlider_brightness, &QSlider::valueChanged, this, &ConnectDialog::slotBrightnessChanged);
}

ConnectDialog::~ConnectDialog()
{
    delete ui;
}

void ConnectDialog::setValues(bool isUart, QStringList portNames, QString portName, QString language,
                              bool autoRun, int brightness, int blTurnOffTime, quint8 displayDir)
{
    Q_UNUSED(isUart)
    Q_UNUSED(portNames)
    Q_UNUSED(portName)
    ui->comboBox_Language->setCurrentText(language);
    ui->checkBox_autoRun->setChecked(autoRun);
    this->language = language;
    this->autoRun = autoRun;
    ui->lineEdit_backlightOffTime->setText(QString::number(blTurnOffTime));
    {
        // showing the stored brightness is no change of it
        const QSignalBlocker blocker(ui->horizontalSlider_brightness);
        ui->horizontalSlider_brightness->setValue(brightness);
    }
    this->displayDir = displayDir;
    // Direction 2 shows as 180 and every other value as 0. If this changes the selection, the slot
    // writes displayDir again from the text.
    ui->comboBox_displayDir->setCurrentText(displayDir == 2 ? QStringLiteral("180") : QStringLiteral("0"));
}

int ConnectDialog::clampBlTurnOffTime(int seconds)
{
    // For example, 45 becomes 30 and -5 becomes 0.
    return qBound(0, seconds, maxBlTurnOffTime);
}

void ConnectDialog::on_pushButton_ok_clicked()
{
    autoRun = ui->checkBox_autoRun->isChecked();
    writeDefaultDeviceNames(ui->comboBox_network->currentText(), ui->comboBox_gpu->currentText(),
                            ui->comboBox_disk->currentText(), QString());
    // not a number gives 0
    blTurnOffTime = clampBlTurnOffTime(ui->lineEdit_backlightOffTime->text().trimmed().toInt());
    accept();
}

void ConnectDialog::on_comboBox_Language_currentIndexChanged(QString text)
{
    language = text;
}

void ConnectDialog::on_horizontalSlider_brightness_sliderReleased()
{
    // Sends the final value of a drag, which slotBrightnessChanged held back while the slider was
    // down.
    emit emitBrightness(ui->horizontalSlider_brightness->value());
}

void ConnectDialog::slotBrightnessChanged(int value)
{
    if (!ui->horizontalSlider_brightness->isSliderDown())
        emit emitBrightness(value);
}

void ConnectDialog::slotTitleMove(QEvent::Type type, QPoint offset)
{
    widgetTitleBar::moveWindow(this, titlePressPos, type, offset);
}

void ConnectDialog::on_comboBox_displayDir_currentIndexChanged(QString text)
{
    displayDir = text == QLatin1String("180") ? 2 : 0;
}
