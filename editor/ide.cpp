/*
 * Drives a frameless theme editor window: button clicks become operations on one embedded
 * designer, whose canvas holds the theme being edited. New and Load both end in the designer's
 * slotOpenFile, after which the size box is brought in line with the canvas. Download builds an
 * image from the saved file, emits it for transfer and then records the theme as the configured
 * one. The Download button doubles as state: while it is disabled a download is running and the
 * dialog refuses to close, until slotDownloadEnd enables it again. Short messages from here and
 * from the designer share one label and one timer.
 */
#include "ide.h"
#include "ui_ide.h"

#include "canvas.h"
#include "designer.h"
#include "scalepicturedialog.h"
#include "startupimagedialog.h"
#include "themeskeleton.h"
#include "widgets/imageframes.h"
#include "widgets/kvimage.h"
#include "widgets/kvprogressbar.h"
#include "widgets/startuppicconfig.h"
#include "widgets/themepaths.h"

#include "app/settings.h"
#include "app/statustext.h"
#include "app/widgettitlebar.h"
#include "build/themebuild.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace {

const QString themeSuffix = QStringLiteral("ui");

// Lines of build warnings the Download box shows; past them the rest are
// counted there and listed in its details, so the box fits the screen.
constexpr int shownWarnings = 5;

// Looks at the last suffix only, in any case: "clock.UI" passes, "clock.ui.bak" does not.
bool hasThemeSuffix(const QString& path)
{
    return QFileInfo(path).suffix().compare(themeSuffix, Qt::CaseInsensitive) == 0;
}

} // namespace

Ide::Ide(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Ide)
{
    ui->setupUi(this);

    // Created without a parent; adding it to the layout makes it a child in this dialog's widget
    // tree, which then deletes it.
    designer = new Designer;
    ui->gridLayoutDesigner->addWidget(designer);
    designer->hide();
    designer->path = QStringLiteral("./newTheme.ui");
    setProjectFolder(QStringLiteral("."));

    // These connections come before the configured theme is opened below, since a signal emitted
    // during that open reaches only slots already connected.
    connect(this, SIGNAL(emitSave()), designer, SLOT(slotSaveFile()));
    connect(designer, SIGNAL(emitShowFileName(QString)), this, SLOT(slotShowFileName(QString)));
    connect(designer, SIGNAL(emitSetStatusBar(QString,int)), this, SLOT(slotSetStatusBar(QString,int)));

    // Must exist before the designer opens anything: slotSetStatusBar uses it without a check.
    // Being single shot, it clears a text once and then stays idle.
    statusTimer = new QTimer(this);
    statusTimer->setObjectName(QStringLiteral("statusTimer"));
    statusTimer->setSingleShot(true);
    connect(statusTimer, SIGNAL(timeout()), this, SLOT(slotStatusTimeout()));

    // Reopens the configured theme. A missing path or a folder fails isFile, and the dialog then
    // starts with the defaults set above; the button is checked only when the configured theme
    // really opened.
    const QString configured = readUiPath();
    if (QFileInfo(configured).isFile() && designer->slotOpenFile(configured)) {
        ui->pushButton_selectTheme->setChecked(true);
        showCanvasSize();
        emit emitRefreshSensor();
    }

    // The box means the opposite of snapping, so it is inverted here and again in
    // on_checkBox_freeDrag_clicked.
    ui->checkBox_freeDrag->setChecked(!designer->canvas->snap());
    // Without a frame the system offers no title bar to drag, so the title widget reports its
    // mouse events to slotTitleMove instead.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(ui->widget_title, SIGNAL(emitMouseState(QEvent::Type,QPoint)), this,
            SLOT(slotTitleMove(QEvent::Type,QPoint)));
}

Ide::~Ide()
{
    delete ui;
}

// Starting the timer again drops the time left for the previous text, so each message gets its
// full ms. A negative ms counts as 0 and clears the text on the next pass of the event loop.
void Ide::slotSetStatusBar(QString text, int ms)
{
    showStatusText(ui->label_percent, text);
    statusTimer->start(qMax(0, ms));
}

void Ide::slotDownloadEnd()
{
    ui->pushButton_download->setEnabled(true);
}

// QDialog sends both Escape and closing the visible window through here. The button is tested
// first, so nobody is asked about unsaved changes while a download keeps the window open anyway.
void Ide::reject()
{
    // closing during a download, or with changes that could not be saved,
    // is refused
    if (!ui->pushButton_download->isEnabled() || !designer->confirmUnsaved())
        return;
    QDialog::reject();
}

void Ide::on_pushButton_new_clicked()
{
    const QString chosen = askThemeFile(tr("New File"), QCoreApplication::applicationDirPath() + "/newTheme",
                                        tr("theme (*.ui *.UI)"), true);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Each new theme gets its own folder beside the chosen name: /t/clock.ui becomes
    // /t/theme_clock/clock.ui. The file dialog never sees this final path, which is why replacing
    // is asked about here.
    const QString folder = info.path() + QStringLiteral("/theme_") + info.baseName();
    const QString file = folder + QLatin1Char('/') + info.fileName();
    const QString shown = QDir::toNativeSeparators(file);
    // True only when the file exists and the answer is not Yes. It looks at the disk on every
    // call, so it can be asked again after a save.
    const auto replaceRefused = [&] {
        return QFileInfo::exists(file)
            && QMessageBox::question(this, tr("New File"), plainShown(tr("%1 already exists.\nDo you want to replace it?").arg(shown)),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes;
    };
    if (replaceRefused())
        return;
    // Taken before confirmUnsaved, so the second question comes only if the file appeared in
    // between; someone who already agreed to replace it is not asked twice.
    const bool existed = QFileInfo::exists(file);
    // unsaved changes that cannot be saved stop New before anything is written;
    // saving the open theme may just have written this very file
    if (!designer->confirmUnsaved() || (!existed && replaceRefused()))
        return;

    // Noted before mkpath so that a failed write removes only a folder made here. rmdir also
    // leaves a folder alone if it is not empty.
    const bool newFolder = !QFileInfo::exists(folder);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ui"));
    document.appendChild(root);
    writeThemeSkeleton(document, root);
    if (!QDir().mkpath(folder) || !writeThemeDocument(file, document)) {
        if (newFolder)
            QDir().rmdir(folder);
        QMessageBox::warning(this, tr("New File"), plainShown(tr("The theme %1 could not be written.").arg(shown)));
        return;
    }

    if (!designer->slotOpenFile(file))
        return;
    showCanvasSize();
    ui->pushButton_selectTheme->setChecked(false);
}

void Ide::on_pushButton_load_clicked()
{
    const QString file =
        askThemeFile(tr("Open File"), QCoreApplication::applicationDirPath(), tr("ui file (*.ui *.UI)"), false);
    if (file.isEmpty() || !designer->slotOpenFile(file))
        return;
    showCanvasSize();
    // The check mark tells whether the open theme is the configured one, so it is worked out again
    // after each load.
    ui->pushButton_selectTheme->setChecked(readUiPath() == file);
    emit emitRefreshSensor();
}

void Ide::on_pushButton_save_clicked()
{
    emit emitSave();
}

// A name ending in '*' stands for unsaved changes, and the Save button repeats the mark.
void Ide::slotShowFileName(QString text)
{
    showFileName(ui->label_projectName, text);
    ui->pushButton_save->setText(text.endsWith(QLatin1Char('*')) ? tr("Save *") : tr("Save"));
}

void Ide::on_pushButton_download_clicked()
{
    const QString path = designer->path;
    if (!themeIsOpen(ui->pushButton_download))
        return;
    // only the saved theme is built
    if (!QFileInfo(path).isFile() || designer->isModified()) {
        slotSetStatusBar(tr("Save the theme first."), 3000);
        return;
    }
    // Disabled before the build starts, which also blocks closing. Every way out from here must
    // enable it again: the failure branch does so itself, otherwise slotDownloadEnd does.
    ui->pushButton_download->setEnabled(false);

    const ThemeBuildResult result = buildThemeImage(path, themeImagePath());
    if (!result.ok) {
        // An image that is too large is reported with its size in units of 1048576 bytes, to six
        // significant digits: 4500000 bytes show as 4.29153MB. Other failures show the message of
        // the build.
        if (!themeImageFits(result.size))
            QMessageBox::information(this, tr("File Size"),
                                     tr("Size: %1MB").arg(QString::number(result.size / 1048576.0, 'g', 6))
                                         + QLatin1Char('\n') + tr("File size is greater than 4MB."),
                                     QMessageBox::Ok);
        else
            QMessageBox::warning(this, tr("Download"), plainShown(result.message));
        ui->pushButton_download->setEnabled(true);
        return;
    }
    if (!result.warnings.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Download"), QString(), QMessageBox::Ok, this);
        // picture names are shown as written, one to a line
        box.setTextFormat(Qt::PlainText);
        QStringList lines = result.warnings;
        if (lines.size() > shownWarnings) {
            // The details take the full list, so this has to happen before lines is cut down.
            box.setDetailedText(lines.join(QLatin1Char('\n')));
            // One of the shown lines is given up for the count. With 8 warnings, 4 are listed and
            // the fifth line says 4 more; with exactly 5, all are listed and this branch is
            // skipped.
            const int rest = lines.size() - (shownWarnings - 1);
            lines = lines.mid(0, shownWarnings - 1);
            lines << tr("And %1 more: see the details.").arg(rest);
        }
        box.setText(lines.join(QLatin1Char('\n')));
        box.exec();
    }
    emit emitDownload(themeImagePath());
    // The theme is current once its transfer is under way; a request that
    // ended at once (no display, say) has enabled the button again.
    if (!ui->pushButton_download->isEnabled() && !writeUiPath(path))
        slotSetStatusBar(settingsNotWrittenText(), 5000);
}

void Ide::slotStatusTimeout()
{
    showStatusText(ui->label_percent, QString());
}

// Expects width and height separated by one space, such as "480 272"; other text is ignored. The
// signal comes from a user's choice, so setCurrentText in showCanvasSize does not lead back here.
void Ide::on_comboBox_lcdInfo_activated(QString text)
{
    if (!designer->hasDocument())
        return;
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return;
    bool widthOk = false;
    bool heightOk = false;
    const uint width = parts.at(0).toUInt(&widthOk);
    const uint height = parts.at(1).toUInt(&heightOk);
    // Compared while still unsigned, so a huge number is turned away before the cast to int could
    // make it negative.
    if (widthOk && heightOk && width <= uint(Canvas::maxSide) && height <= uint(Canvas::maxSide))
        designer->resizeCanvas(QSize(int(width), int(height)));
}

void Ide::on_pushButton_selectTheme_clicked()
{
    // the configured theme stays as it is
    if (!themeIsOpen(ui->pushButton_selectTheme))
        return;
    const bool written = writeUiPath(designer->path);
    // The click has already toggled the button, so its state is set outright: clicking the
    // configured theme again leaves it checked, and a failed write leaves it unchecked.
    ui->pushButton_selectTheme->setChecked(written);
    if (!written)
        slotSetStatusBar(settingsNotWrittenText(), 5000);
}

void Ide::on_checkBox_freeDrag_clicked(bool checked)
{
    designer->canvas->setSnap(!checked);
}

void Ide::on_pushButton_top_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosTop();
}

void Ide::on_pushButton_bottom_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosBottom();
}

void Ide::on_pushButton_left_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosLeft();
}

void Ide::on_pushButton_right_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosRight();
}

void Ide::on_pushButton_startupImage_clicked()
{
    // without a theme there is no theme folder to hold the settings
    if (!themeIsOpen(ui->pushButton_startupImage))
        return;
    const QString folder = QFileInfo(designer->path).path();
    const QString config = folder + QStringLiteral("/config.ini");
    const QString noWrite = tr("Cannot write the startup settings: %1").arg(QDir::toNativeSeparators(config));
    // a theme in the working folder would share the program's own settings
    if (isSettingsFile(config)) {
        slotSetStatusBar(noWrite, 5000);
        return;
    }
    auto* dialog = new StartupImageDialog(this);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, SIGNAL(emitSetStatusBar(QString,int)), this, SLOT(slotSetStatusBar(QString,int)));
    QString path;
    uint16_t totalMs = 0;
    uint16_t delayMs = 0;
    QColor color;
    // Fills the four variables from the config in the theme's folder, so the dialog opens with the
    // current settings.
    readStartupPicConfig(folder, path, totalMs, delayMs, color);
    // setValues takes the delay before the total, while reading and writing the config take the
    // total first. Both are uint16_t, so a swap would compile unnoticed.
    dialog->setValues(designer->canvas->pictures(), path, delayMs, totalMs, color);
    // Stays empty on cancel and on a failed write, so the loop below then treats every copy as
    // unused.
    QString kept;
    if (dialog->exec() == QDialog::Accepted) {
        if (writeStartupPicConfig(folder, dialog->path, dialog->totalMs, dialog->delayMs, dialog->color))
            kept = dialog->path;
        else
            slotSetStatusBar(noWrite, 5000);
    }
    // pictures this dialog copied in and nothing came to use
    for (const QString& copy : dialog->madeCopies) {
        // pictureSharedByOthers reads the config from disk again, so a picture the stored settings
        // still name is spared, as is one shown by a widget.
        if (copy != kept && !pictureSharedByOthers(copy))
            QFile::remove(themePictureFile(copy));
    }
    // Deleted only now, because the loop above still walks its madeCopies.
    delete dialog;
}

void Ide::slotTitleMove(QEvent::Type type, QPoint delta)
{
    widgetTitleBar::moveWindow(this, pressPos, type, delta);
}

void Ide::on_pushButton_cutPic_clicked()
{
    Canvas* canvas = designer->canvas;
    auto* dialog = new ScalePictureDialog(this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QStringLiteral(" "));
    const QString background = canvas->getBackgroundImagePath();
    dialog->setPicture(canvas->pictures(), background, canvas->width(), canvas->height());
    // Looked up before the dialog runs, so that it knows whether other parts of the theme use the
    // same file.
    dialog->setShared(pictureSharedByOthers(background));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Copied out before the dialog is deleted. Empty means there is no new file to switch to; that
    // case and a cancel both go to the else branch.
    const QString written = dialog->writtenPath();
    delete dialog;
    if (accepted && !written.isEmpty()) {
        // the others keep the file; the background takes the new one
        canvas->setBackgroundImagePath(written);
        emit canvas->emitNeedSave();
        if (canvas->currentWidget == canvas)
            Canvas::reselect(canvas);
    } else {
        // reads the rewritten picture again
        canvas->setBackgroundColor(canvas->getBackgroundColor());
    }
    canvas->sayLoadTexts();
    update();
}

QString Ide::askThemeFile(const QString& caption, const QString& start, const QString& filter, bool save)
{
    QFileDialog dialog(this, caption, start, filter);
    // Any name comes back: the suffix is settled here, the file checked by
    // the caller.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // the file written lies in the theme's own folder: asked about there
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    // When opening, an existing file is taken whatever its suffix. Otherwise the suffix is
    // appended, not swapped: "clock" gives "clock.ui" and "clock.txt" gives "clock.txt.ui". A
    // cancelled dialog has already returned an empty string.
    if (hasThemeSuffix(file) || (!save && QFileInfo::exists(file)))
        return file;
    return file + QLatin1Char('.') + themeSuffix;
}

// Tells whether an image widget, a progress bar or the stored startup picture uses the file. The
// canvas background is left out of the names, so it does not count as a user itself.
bool Ide::pictureSharedByOthers(const QString& path) const
{
    // Canonical paths make different spellings and links of one file compare equal. A missing file
    // gives an empty path; without the early return it would match any other missing picture.
    const QString file = QFileInfo(themePictureFile(path)).canonicalFilePath();
    if (file.isEmpty())
        return false;
    QStringList names;
    const Canvas* canvas = designer->canvas;
    for (const kvImage* image : canvas->findChildren<kvImage*>())
        names << image->getImagePath();
    for (const kvProgressBar* bar : canvas->findChildren<kvProgressBar*>())
        names << bar->getBgImagePath() << bar->getFgImagePath();
    QString startup;
    uint16_t totalMs = 0;
    uint16_t delayMs = 0;
    QColor color;
    readStartupPicConfig(QFileInfo(designer->path).path(), startup, totalMs, delayMs, color);
    names << startup;
    for (const QString& name : qAsConst(names)) {
        // One name can stand for several frame files, so each frame is compared, not just the
        // name.
        for (const QString& frame : listImageFrames(name)) {
            if (QFileInfo(themePictureFile(frame)).canonicalFilePath() == file)
                return true;
        }
    }
    return false;
}

// Guard for actions that need a theme. A click may already have checked a checkable button, so the
// mark is taken back; on other buttons setChecked does nothing.
bool Ide::themeIsOpen(QPushButton* button)
{
    if (designer->hasDocument())
        return true;
    button->setChecked(false);
    slotSetStatusBar(tr("No theme is open."), 3000);
    return false;
}

void Ide::showCanvasSize()
{
    const Canvas* canvas = designer->canvas;
    // Same "width height" form that on_comboBox_lcdInfo_activated splits; change both together.
    ui->comboBox_lcdInfo->setCurrentText(QString::number(canvas->width()) + QLatin1Char(' ')
                                         + QString::number(canvas->height()));
}
