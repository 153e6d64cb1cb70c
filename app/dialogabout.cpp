/*
 * Asks for the display's model and offers a chosen update file for download, both by signal alone.
 * The connect button emits emitGetDeviceModel, and the reply comes through slotReceiveData into
 * label_deviceModel. That label serves as the dialog's state: while it is empty, no download
 * starts and the connect button may be enabled again.
 */
#include "dialogabout.h"
#include "ui_dialogabout.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "app/statustext.h"

DialogAbout::DialogAbout(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogAbout)
    , statusTimer(new QTimer(this))
    , connectResetTimer(new QTimer(this))
{
    ui->setupUi(this);
    titlePressPos = QPoint(0, 0);
    ui->lineEdit_updatePath->setReadOnly(true);
    statusTimer->setSingleShot(true);
    connect(statusTimer, &QTimer::timeout, this, &DialogAbout::slotStatusTimeout);
    connect(connectResetTimer, &QTimer::timeout, this, &DialogAbout::slotConnectBtnReset);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(ui->widget_title, &widgetTitleBar::emitMouseState, this, &DialogAbout::slotTitleMove);
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

QString DialogAbout::modelOfReply(const QByteArray &reply)
{
    const int end = reply.indexOf('\0');
    return QString::fromUtf8(end < 0 ? reply : reply.left(end));
}

void DialogAbout::slotReceiveData(QByteArray data)
{
    ui->label_deviceModel->setText(modelOfReply(data));
}

void DialogAbout::slotSetStatusBar(QString text, int ms)
{
    showStatusText(ui->label_updateState, text);
    // Starting the timer again replaces a running countdown, so an earlier text's timeout does not
    // cut the new one short.
    statusTimer->start(ms);
}

void DialogAbout::on_pushButton_2_clicked()
{
    const QString path = ui->lineEdit_updatePath->text();
    // The file is checked again here because it may have gone since it was picked.
    if (path.isEmpty() || !QFileInfo(path).isFile() || ui->label_deviceModel->text().isEmpty())
        return;
    // a further update needs a new query
    ui->label_deviceModel->clear();
    showStatusText(ui->label_updateState, QString());
    emit emitDownload(path);
}

void DialogAbout::on_toolButton_updatePath_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Update File"),
                                                      QCoreApplication::applicationDirPath(),
                                                      tr("file (update.bin)"));
    // A cancelled file dialog returns an empty path, and the earlier choice then stays.
    if (!path.isEmpty())
        ui->lineEdit_updatePath->setText(path);
}

void DialogAbout::slotStatusTimeout()
{
    showStatusText(ui->label_updateState, QString());
}

void DialogAbout::on_pushButton_connect_clicked()
{
    ui->pushButton_connect->setEnabled(false);
    emit emitGetDeviceModel();
    connectResetTimer->start(5000);
}

void DialogAbout::slotConnectBtnReset()
{
    // connectResetTimer repeats, so this check comes every 5 s after a query. The button stays off
    // while a model is shown and returns at a later tick once a download has cleared the label.
    if (ui->label_deviceModel->text().isEmpty())
        ui->pushButton_connect->setEnabled(true);
}

void DialogAbout::slotTitleMove(QEvent::Type type, QPoint offset)
{
    widgetTitleBar::moveWindow(this, titlePressPos, type, offset);
}
