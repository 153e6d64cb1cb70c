/*
 * Builds the editing area and keeps the one open theme in step with its file. Edits arrive through
 * the canvas's emitNeedSave signal at slotNeedSave, which sets modified and backupPending;
 * saveTheme rebuilds the XML from the live widgets and writes it either to the theme file or to a
 * time-stamped backup. Opening goes through readTheme and confirmUnsaved before anything on screen
 * changes, then the canvas is cleared and loadDocument fills it. A backup clears only
 * backupPending, while a real save clears both flags.
 */
#include "designer.h"

#include "canvas.h"
#include "propertybrowser.h"
#include "widgetbox.h"

#include "app/statustext.h"
#include "widgets/themecipher.h"
#include "widgets/themedocument.h"
#include "widgets/themefolder.h"
#include "widgets/widgetbase.h"
#include "widgets/widgetfactory.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

namespace {

// room for the file name in the unsaved-changes box, well inside any screen
const int unsavedNameWidth = 400;

// Passing widget to the constructor installs the layout on it, so widget owns the layout and
// widget->layout() returns it from then on.
QGridLayout* bareGrid(QWidget* widget)
{
    auto* layout = new QGridLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// addWidget reparents the panels to the splitter. The splitter itself has no parent yet: the
// caller must put it into a layout, which gives it an owner.
QSplitter* bareSplitter(Qt::Orientation orientation, QWidget* first, QWidget* second = nullptr)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setHandleWidth(0);
    splitter->addWidget(first);
    if (second)
        splitter->addWidget(second);
    return splitter;
}

} // namespace

Designer::Designer(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Designer"));
    gridLayout = bareGrid(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // An explicit hide keeps the area out of sight even when its parent is shown; slotOpenFile
    // shows it once a theme is loaded.
    hide();

    leftPanel = new QWidget;
    centrePanel = new QWidget;
    rightPanel = new QWidget;
    auto* areaA = new QWidget;
    auto* areaB = new QWidget;
    bareGrid(leftPanel);
    bareGrid(rightPanel);
    QGridLayout* layoutA = bareGrid(areaA);
    QGridLayout* layoutB = bareGrid(areaB);

    // The splitters nest from outside in: s1 holds the left panel and areaA, s2 fills areaA with
    // areaB, and s3 inside areaB puts the canvas panel beside the property panel.
    QSplitter* s1 = bareSplitter(Qt::Horizontal, leftPanel, areaA);
    QSplitter* s2 = bareSplitter(Qt::Vertical, areaB);
    QSplitter* s3 = bareSplitter(Qt::Horizontal, centrePanel, rightPanel);
    gridLayout->addWidget(s1);
    layoutA->addWidget(s2);
    layoutB->addWidget(s3);
    // The sizes are far beyond any window, so only their ratio counts: 10000 to 40000 gives the
    // left panel about a fifth of the width, as far as minimum sizes allow.
    s1->setSizes({10000, 40000});
    s2->setSizes({50000, 20000});
    s3->setSizes({50000, 30000});

    tabWidget = new QTabWidget(rightPanel);
    tabWidget->setTabPosition(QTabWidget::South);

    widgetBox = new WidgetBox(leftPanel);
    leftPanel->layout()->addWidget(widgetBox);
    widgetBox->show();

    QPalette white = centrePanel->palette();
    white.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    centrePanel->setPalette(white);
    // Without auto fill a child widget does not paint its own Window brush, and the white set
    // above would not show.
    centrePanel->setAutoFillBackground(true);

    canvas = new Canvas(centrePanel, false);
    canvas->move(0, 0);
    canvas->show();

    propertyBrowser = new PropertyBrowser;
    tabWidget->addTab(propertyBrowser, tr("Attribute"));
    rightPanel->layout()->addWidget(tabWidget);
    propertyBrowser->show();
    propertyBrowser->setCanvas(canvas);

    // Signals and slots given as text are matched at run time: a renamed or retyped one still
    // compiles, and the connection fails with only a logged warning.
    connect(widgetBox, SIGNAL(itemPressed(QTreeWidgetItem*,int)), this, SLOT(slotWidgetBoxDrag(QTreeWidgetItem*,int)));
    connect(canvas, SIGNAL(emitSelectedWidget(QWidget*)), propertyBrowser, SLOT(slotShowProperty(QWidget*)));
    // Property edits are passed on as the canvas's own signal, so edits from both sides reach
    // slotNeedSave by one way.
    connect(propertyBrowser, SIGNAL(emitPropertyChange()), canvas, SIGNAL(emitNeedSave()));
    connect(canvas, SIGNAL(emitNeedSave()), this, SLOT(slotNeedSave()));
    connect(canvas, SIGNAL(emitSetTabPage(int)), tabWidget, SLOT(setCurrentIndex(int)));
    connect(propertyBrowser, SIGNAL(emitSetStatusBar(QString,int)), this, SIGNAL(emitSetStatusBar(QString,int)));
    connect(canvas, SIGNAL(emitSetStatusBar(QString,int)), this, SIGNAL(emitSetStatusBar(QString,int)));

    resize(850, 600);

    backupTimer = new QTimer(this);
    backupTimer->setObjectName(QStringLiteral("backupTimer"));
    // The timer runs even with no theme open; saveTheme then returns at once.
    backupTimer->start(backupInterval);
    connect(backupTimer, SIGNAL(timeout()), this, SLOT(slotBackupSave()));
}

bool Designer::saveTheme(const QString& target, bool isBackup)
{
    // a theme file removed meanwhile is written again, changed or not
    const bool needed = isBackup ? modified && backupPending : modified || !QFileInfo(target).isFile();
    // True also stands for "nothing to write", so that confirmUnsaved and its callers can go on. A
    // backup needs a change since the last backup as well as an unsaved theme.
    if (!hasDocument() || !needed)
        return true;
    // Backups pass this check because they go to a file of their own and leave the complete theme
    // file as it is.
    if (!isBackup && widgetsLeftOut) {
        QMessageBox::warning(this, tr("Save"),
                             plainShown(tr("%1 holds more than %2 widgets; only the first %2 were opened.\n"
                                           "Saving would lose the others: the theme is not saved. Your changes are kept.")
                                            .arg(QDir::toNativeSeparators(target),
                                                 QString::number(maxThemeWidgets))));
        return false;
    }

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ui"));
    document.appendChild(root);
    canvas->saveXml(&document, &root);
    Grid::writeWidgetsXml(canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), &document, &root);

    if (!isBackup) {
        // Stays false for any failure other than size, and so picks the message below.
        bool tooLarge = false;
        if (!writeThemeDocument(target, document, &tooLarge)) {
            const QString shown = QDir::toNativeSeparators(target);
            QMessageBox::warning(
                this, tr("Save"),
                plainShown(tooLarge ? tr("The theme is larger than %1 MB and could not be opened again: it was not "
                                         "saved to %2.\nYour changes are kept.")
                                          .arg(maxThemeFileSize / (1024 * 1024))
                                          .arg(shown)
                                    : tr("The theme could not be saved to %1.\nYour changes are kept.").arg(shown)));
            return false;
        }
        // Restarting the timer puts the next backup a full interval after this save.
        backupTimer->start(backupInterval);
        markSaved();
        return true;
    }

    // For /p/main.v2.ui the copy goes to /p/backup, with a name that starts "main_" and goes on
    // with the time: baseName stops at the first dot.
    const QFileInfo info(target);
    const QString folder = info.path() + QStringLiteral("/backup");
    const QString name = folder + QLatin1Char('/') + info.baseName()
        + QDateTime::currentDateTime().toString(QStringLiteral("_yyyy.MM.dd_hh.mm.ss")) + QStringLiteral(".ui");
    if (!QDir().mkpath(folder) || !writeThemeDocument(name, document)) {
        // still pending: the next timeout tries again
        emit emitSetStatusBar(tr("Cannot write the backup: %1").arg(QDir::toNativeSeparators(name)), 5000);
        return false;
    }
    // modified stays set, since the theme file itself is still old. Until slotNeedSave sets
    // backupPending again, further timeouts write no identical copies.
    backupPending = false;
    return true;
}

bool Designer::confirmUnsaved()
{
    // with its file gone the theme lives on screen only
    if (!hasDocument() || (!modified && QFileInfo(path).isFile()))
        return true;
    QMessageBox box;
    box.resize(300, 100);
    box.setText(tr("warning"));
    // a name of one long word cannot wrap: elided, so that the box fits its screen
    const QString name = box.fontMetrics().elidedText(fileName, Qt::ElideMiddle, unsavedNameWidth);
    box.setInformativeText(plainShown(name + QLatin1Char('\n') + tr("The file has not been saved, do you want to save it?")));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        return saveTheme(path, false);
    // Any answer but Yes gives the changes up: the flags are cleared, but fileName stays, so
    // hasDocument() still holds.
    setShownName(QString());
    return true;
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
void Designer::collectFontChars(const QString& text, const QFont& font)
{
    ::collectFontChars(fontChars, text, font);
}

// An unchanged size returns early, so that it does not mark the theme as modified.
void Designer::resizeCanvas(const QSize& size)
{
    if (canvas->size() == size)
        return;
    canvas->resize(size);
    emit canvas->emitNeedSave();
}

bool Designer::slotOpenFile(QString file)
{
    QDomDocument document;
    // The new file is read first, so the user is not asked about unsaved changes for a file that
    // cannot be opened.
    if (!readTheme(file, document) || !confirmUnsaved())
        return false;
    // Saving the open theme may just have rewritten this very file.
    if (QFileInfo(file) == QFileInfo(path) && !readTheme(file, document))
        return false;

    // Nothing below can refuse any more. setShownName follows clearCanvas, so a change signalled
    // while clearing does not count against the new theme, and path changes only now because
    // confirmUnsaved still had to save to the old one.
    setProjectFolderOfFile(file);
    canvas->clearCanvas();
    fileName = QFileInfo(file).fileName();
    setShownName(fileName);
    path = file;
    loadDocument(document);
    propertyBrowser->slotShowProperty(nullptr);
    update();
    show();
    return true;
}

void Designer::slotSaveFile()
{
    saveTheme(path, false);
}

void Designer::slotWidgetBoxDrag(QTreeWidgetItem* item, int column)
{
    WidgetBox::startKindDrag(item, column, this);
}

// The star is announced once, at the first change, but backupPending is set each time: after a
// backup has cleared it, the next edit must ask for another while modified is still true.
void Designer::slotNeedSave()
{
    if (!modified) {
        modified = true;
        emit emitShowFileName(fileName + QLatin1Char('*'));
    }
    backupPending = true;
}

// For main.ui and the name Btn1 this asks for "bool mainAction_Btn1(kvConnectInfo info)" in
// mainLogic.c.
void Designer::slotJumpCode(QString name)
{
    const QString base = QFileInfo(path).baseName();
    emit emitJumpCode(base + QStringLiteral("Logic.c"),
                      QStringLiteral("bool ") + base + QStringLiteral("Action_") + name
                          + QStringLiteral("(kvConnectInfo info)"));
}

void Designer::slotBackupSave()
{
    saveTheme(path, true);
}

// The modifiers must be exactly Ctrl: Ctrl+Shift+S does not save.
void Designer::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_S)
        saveTheme(path, false);
    // no key travels on to the window
    e->accept();
}

// The name is sent again only to take the star away; a rewritten but unmodified theme shows none.
void Designer::markSaved()
{
    if (modified) {
        modified = false;
        emit emitShowFileName(fileName);
    }
    backupPending = false;
}

// Unlike markSaved this always announces text, even when nothing was modified, and it leaves
// fileName alone.
void Designer::setShownName(const QString& text)
{
    modified = false;
    backupPending = false;
    emit emitShowFileName(text);
}

bool Designer::readTheme(const QString& file, QDomDocument& document)
{
    // The checks run from cheap to costly and the first that fails sets the message. fileRead then
    // tells a file that could not be read from one that was read but is no theme.
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(file);
    QString problem;
    bool fileRead = false;
    if (!info.exists())
        problem = tr("Theme file not found: %1").arg(shown);
    // a FIFO, device or folder is never opened, nor a file larger than any theme
    else if (!info.isFile() || info.size() > maxThemeFileSize)
        problem = tr("Cannot read the theme file: %1").arg(shown);
    else if (!readThemeDocument(file, document, &fileRead)
             || document.documentElement().tagName() != QLatin1String("ui"))
        problem = fileRead ? tr("Not a theme file: %1").arg(shown) : tr("Cannot read the theme file: %1").arg(shown);
    if (problem.isEmpty())
        return true;
    emit emitSetStatusBar(problem, 5000);
    return false;
}

void Designer::loadDocument(const QDomDocument& document)
{
    const QDomElement root = document.documentElement();
    int widgets = 0;
    widgetsLeftOut = false;
    // the first canvas element holds, as in the preview
    bool canvasLoaded = false;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        const QString name = node.nodeName();
        if (name == QLatin1String("widgetParent")) {
            // A canvas element without a type counts as 0, because toInt fails on an empty text,
            // and is passed over.
            if (!canvasLoaded && element.attribute(QStringLiteral("type")).toInt() == 1) {
                canvas->loadXml(node);
                canvasLoaded = true;
            }
        } else if (isKnownWidgetElement(element)) {
            // Reached only by the widget after the last one allowed, so a theme of exactly
            // maxThemeWidgets is complete and can be saved. The loop goes on because the canvas
            // element may still follow.
            if (widgets == maxThemeWidgets) {
                widgetsLeftOut = true;
                continue;
            }
            ++widgets;
            // Every display widget lies on the canvas: one nested in another
            // would not be saved again.
            createWidgetFromXml(element.attribute(QStringLiteral("type")).toInt(), canvas, node, false, false);
        }
    }
    // one status: a second one would replace the first
    QStringList said;
    if (widgetsLeftOut)
        said << tr("Opened %1 widgets only").arg(maxThemeWidgets);
    said << canvas->takeLoadTexts();
    if (!said.isEmpty())
        emit emitSetStatusBar(joinStatusTexts(said), 10000);
}
