/*
 * Checks that forms draw their texts uncut, by measuring what a text needs in its control's font
 * against the room the style leaves it. The helpers at the top measure labels, buttons, tree rows,
 * tooltips and the boxes painted in the background picture. A test slot then calls makeWindow,
 * which stores the language before it constructs the MainWindow, shows a form and compares. The
 * data slots mostly repeat the same cases in English and Chinese. The fixture's folder and window
 * last for one data row, so what a test writes to the settings must come before the window or
 * editor that reads it.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

#include "app/appearance.h"
#include "app/connectdialog.h"
#include "app/dialogabout.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/statustext.h"
#include "build/themefixture.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/propertybrowser.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "hidsim.h"
#include "modalanswers.h"
#include "tooltips.h"
#include "widgets/picturestore.h"
#include "workingfolder.h"

namespace {

// Serves as text only: no test creates this folder, so messages built from it name files that do
// not exist.
QString longFolder()
{
    return QStringLiteral("/home/someone/Documents/display themes/2024 collection/evening colours/theme_night");
}

// What a text needs and what its control gives it, in pixels.
struct Room
{
    // The text as it is drawn: without markup for a rich label, without the mnemonic's ampersand
    // for a button.
    QString text;
    // Compared with width to tell a cut text. roomOf also sets it to width + 1 when a wrapped text
    // is too tall, so that the one comparison covers both directions.
    int needed = 0;
    int width = 0;
};

// horizontalAdvance measures a single line, so the text is split first and the widest line counts:
// "ab\nabcd" needs the width of "abcd". An empty text gives 0.
int lineWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Fills room for a label or button and returns true. Returns false for other widgets, for empty
// texts and for a button with no height left for its text. After false the room may be untouched
// or half meant, so callers must not use it.
bool roomOf(QWidget *widget, Room &room)
{
    const QFontMetrics metrics(widget->font());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty())
            return false;
        // QLabel's margin is not part of the contents margins, so contentsRect() still includes
        // it. With a contents width of 100 and a margin of 2, the text has 96.
        const int margin = label->margin();
        const QRect rect = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        room.width = rect.width();
        QString plain = label->text();
        // Decides as QLabel does: an AutoText label is rich when its text looks like markup.
        // Measured raw, "<b>ok</b>" would count the tags, which are never drawn.
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(plain));
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(plain);
            plain = document.toPlainText();
        }
        room.text = plain;
        if (label->wordWrap()) {
            // The tall box leaves the height open, so the result tells how many lines the text
            // takes at the label's width. A word wider than the label cannot wrap and makes
            // needed.width() exceed it. If the lines are too tall, a label 100 wide reports 101
            // needed and so counts as cut.
            const QRect needed = metrics.boundingRect(QRect(0, 0, rect.width(), 0xffff), Qt::TextWordWrap, plain);
            // a wrapped text must also fit in height
            room.needed = needed.height() <= rect.height() ? needed.width() : rect.width() + 1;
        } else {
            room.needed = lineWidth(metrics, plain);
        }
        return true;
    }
    // Neither a label nor a button: there is nothing here to measure.
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || button->text().isEmpty())
        return false;
    QString text = button->text();
    // The mnemonic's ampersand is not drawn: "&Save" takes the width of "Save". The style option
    // below still gets the text as it was set.
    text.remove(QLatin1Char('&'));
    room.text = text;
    room.needed = lineWidth(metrics, text);
    // The option is filled by hand because the button's own initStyleOption is protected. initFrom
    // brings the rectangle, state and font metrics; text and icon have to be added.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QRect contents;
    // The style knows what it keeps for itself: the indicator beside a check box's text, the bevel
    // and padding of a push button.
    if (qobject_cast<QCheckBox *>(button)) {
        contents = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    } else if (qobject_cast<QPushButton *>(button)) {
        contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else {
        // Other buttons, such as tool buttons, lose just the frame on each side.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        contents = button->rect().adjusted(frame, frame, -frame, -frame);
    }
    // An icon shares the contents with the text: 80 pixels with an icon 16 wide leave 64.
    room.width = contents.width() - (button->icon().isNull() ? 0 : button->iconSize().width());
    // a text its style sheet pushes wholly out of the button is not shown:
    // a label beside it carries the caption
    return contents.height() > 0;
}

// Every shown label, button and check box of the form whose text is cut.
QStringList cutTexts(QWidget *form)
{
    // Looks at descendants at every depth but not at the form itself. Returns one line for each
    // cut text, so that a failure names them together; an empty list means that nothing is cut.
    QStringList cut;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        Room room;
        // isVisibleTo asks whether the widget would show along with the form, which leaves out
        // hidden pages and hidden controls. The room is new for each widget, so no value carries
        // over from the one before.
        if (!widget->isVisibleTo(form) || !roomOf(widget, room))
            continue;
        // Equal widths fit: 64 needed in 64 passes, while 65 in 64 is listed as 65 > 64.
        if (room.needed > room.width)
            cut << QStringLiteral("%1 \"%2\": %3 > %4")
                       .arg(widget->objectName(), room.text)
                       .arg(room.needed)
                       .arg(room.width);
    }
    return cut;
}

// Lays out the tree's rows and shows the scroll bar they call for.
void layOutRows(QTreeView *tree)
{
    // doItemsLayout works at once instead of waiting for the view's delayed layout. Handling the
    // events then lets the viewport take its new width beside a scroll bar. Without both,
    // visualRect and the header's sections could still describe the old layout.
    tree->doItemsLayout();
    QCoreApplication::processEvents();
}

// Every shown label of the property tree that its cell cuts. The cell
// starts past the row's indentation; the delegate elides a text wider than
// the cell less its margins.
QStringList cutRowLabels(QTreeView *tree)
{
    // Needs layOutRows first, since it reads the cells' present geometry. Rows inside folded ones
    // are not measured; the caller expands the tree and asks again for those.
    QStringList cut;
    const QFontMetricsF metrics(tree->font());
    // The item delegate keeps this much free at the left and at the right of a cell's text, hence
    // the doubled margin below.
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    QAbstractItemModel *model = tree->model();
    // A std::function rather than auto, because the lambda calls itself for the children. depth is
    // 0 for the top rows and grows by one with each level.
    std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex label = model->index(r, 0, parent);
            const QRect cell = tree->visualRect(label);
            // A decorated root shifts even the top rows by one step. With an indentation of 20 the
            // top rows begin at 20 and their children at 40; undecorated, at 0 and 20.
            const int indent = (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation();
            // A row spanning all columns starts at the left edge, wherever the header has placed
            // the first section.
            const int start = tree->isFirstColumnSpanned(r, parent) ? 0 : tree->header()->sectionPosition(0);
            // QRect::right() is the last pixel inside, hence the + 1. The larger left edge counts,
            // so the indentation is not taken off twice when the cell already starts past it. A
            // cell from 20 to 119 with an indent of 20 and a margin of 3 leaves 120 - 20 - 6 = 94.
            const int room = cell.right() + 1 - qMax(cell.left(), start + indent) - 2 * margin;
            const QString text = label.data().toString();
            qreal needed = metrics.horizontalAdvance(text);
            // An icon stands before the text with margins of its own and takes that width from it.
            if (!label.data(Qt::DecorationRole).isNull())
                needed += tree->iconSize().width() + 2 * margin;
            if (needed > room)
                cut << QStringLiteral("\"%1\": %2 > %3").arg(text).arg(needed).arg(room);
            // Children of a folded row have no place in the view, so there is no cell to measure.
            if (tree->isExpanded(label))
                walk(label, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    return cut;
}

// Shows the editor with a canvas widget ("w 1" and so on, or the canvas
// itself when the name is empty) chosen, its sheet in the property panel.
void chooseInEditor(Ide &ide, const QString &name, Designer *&designer, PropertyBrowser *&browser)
{
    // A failed check here returns from this helper alone, leaving designer and browser perhaps
    // null. Callers must therefore look at QTest::currentTestFailed() before using them. Both
    // pointers belong to the editor and end with it.
    ide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ide));
    designer = ide.findChild<Designer *>();
    QVERIFY(designer);
    QWidget *shown = designer->canvas;
    // Direct children only: the canvas's widgets lie right on it, and a part inside one of them
    // must not be taken for it.
    if (!name.isEmpty())
        shown = designer->canvas->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(shown);
    // The choice goes through the canvas's own signal, so the property panel is filled by the
    // editor's connections and not by the test.
    emit designer->canvas->emitSelectedWidget(shown);
    browser = designer->findChild<PropertyBrowser *>();
    QVERIFY(browser);
    // Makes sure the panel shows the object asked for; otherwise the caller would measure another
    // object's sheet.
    QCOMPARE(browser->shownObject(), shown);
}

// The tooltip the mouse resting on the widget at a point shows holds text
// and is readable.
void verifyShownTooltip(QWidget *widget, const QPoint &at, const QString &text)
{
    // The contrast has to be taken while the tip is still up. The tip is hidden before the last
    // check because a failing QVERIFY2 returns at once and would leave it for the next test.
    QLabel *tip = hover(widget, at);
    QVERIFY(tip);
    QCOMPARE(tip->text(), text);
    const double drawn = drawnContrast(tip);
    QToolTip::hideText();
    QVERIFY2(drawn >= 4.5, qPrintable(QString::number(drawn)));
}

// The widget's tooltip, as the mouse resting on it shows it, holds text
// and is readable.
void verifyTooltip(QWidget *label, const QString &text)
{
    // First the property, then what really appears, so that a wrong text and an unreadable tip
    // fail at different places. The widget must reach past the point 5,5 for the hover to land on
    // it.
    QCOMPARE(label->toolTip(), text);
    verifyShownTooltip(label, QPoint(5, 5), text);
}

// The box the artwork draws around a point: the first lines brighter than
// the box's fill to the left, right, top and bottom of it.
QRect artworkBox(const QImage &art, const QPoint &inside)
{
    // The point must lie inside the picture and on the box's fill, as its grey value is the
    // measure for the border: with a fill of 20 the walk stops at the first pixel of 32 or more.
    const int fill = qGray(art.pixel(inside));
    const auto border = [&](const QPoint &step) {
        // Walks pixel by pixel and also stops at the picture's edge. Without a border line the
        // result is thus the edge, not an error, and a caller that needs a real box has to check
        // its size.
        QPoint at = inside;
        while (art.valid(at + step) && qGray(art.pixel(at)) < fill + 12)
            at += step;
        return at;
    };
    // The walks to the left and up give the top left corner, those to the right and down the
    // bottom right one. The rectangle's edges lie on the border lines themselves, so the free
    // inside starts one pixel further in.
    return QRect(QPoint(border({-1, 0}).x(), border({0, -1}).y()), QPoint(border({1, 0}).x(), border({0, 1}).y()));
}

} // namespace

// Every form shows its texts whole, and the status labels show each status
// text's reason, in English and in Chinese with the fonts the project
// installs.
class tst_formtexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls init and cleanup around every data row, not just around every test, so each row
    // starts with its own folder and without a window.
    void init();
    void cleanup();

    // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row that one adds.
    void forms_data();
    void forms();
    void statusTexts_data();
    void statusTexts();
    void fitting_data();
    void fitting();
    void nameElidedInTheMiddle();
    void tooltipsReadable_data();
    void tooltipsReadable();
    void propertyTooltipsReadable_data();
    void propertyTooltipsReadable();
    void fileNamesElided_data();
    void fileNamesElided();
    void nameTooltipGoesWithName();
    void themeListNameReadable_data();
    void themeListNameReadable();
    void unsavedPromptFits_data();
    void unsavedPromptFits();
    void captionsInsideArtworkBoxes_data();
    void captionsInsideArtworkBoxes();
    void propertyRowsFit_data();
    void propertyRowsFit();

private:
    void makeWindow(const QString &language);

    // Made in init and deleted in cleanup, after the window, so that the window does not outlive
    // its folder.
    WorkingFolder *dir = nullptr;
    // Null until makeWindow, which a test calls itself once its settings are written.
    MainWindow *window = nullptr;
};

void tst_formtexts::initTestCase()
{
    // The translation is put beside the test program. QFile::copy does not overwrite, so a copy
    // left by an earlier run has to go first; removing a file that is not there does no harm.
    const QString qm = QCoreApplication::applicationDirPath() + "/zh_CN.qm";
    QFile::remove(qm);
    QVERIFY(QFile::copy(ORVANE_PROGRAM_DIR "/zh_CN.qm", qm));
    // Comes before any window exists, so that every form is laid out and measured with the same
    // fonts.
    useFormFonts();
}

void tst_formtexts::init()
{
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    // On Linux, Qt finds the user's configuration folder through this variable. Pointing it into
    // the row's folder keeps the tests away from the real one. It is set again for each row
    // because the folder is new.
    qputenv("XDG_CONFIG_HOME", dir->filePath("config").toUtf8());
}

void tst_formtexts::cleanup()
{
    // A test that failed before makeWindow leaves a null pointer, which delete accepts. The
    // pointers are cleared so that the next row cannot delete them twice.
    delete window;
    window = nullptr;
    delete dir;
    dir = nullptr;
}

void tst_formtexts::makeWindow(const QString &language)
{
    // The window is not told its language by any argument, so the setting has to be there before
    // it is constructed.
    writeLanguage(language);
    window = new MainWindow;
    // Without this check a translation that failed to load would go unnoticed: the Chinese rows
    // would measure English texts and pass.
    if (language != QLatin1String("English"))
        QCOMPARE(window->findChild<QPushButton *>("pushButton_setConnect")->text(), QStringLiteral("设置"));
}

void tst_formtexts::forms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    // the scaling dialog at the landscape, portrait and smallest canvas
    const QStringList forms{"MainWindow", "ConnectDialog", "DialogAbout", "Ide", "StartupImageDialog",
                            "ScalePictureDialog 480x320", "ScalePictureDialog 320x480",
                            "ScalePictureDialog 300x300"};
    // Eight forms in two languages give 16 rows, named like "Ide en" and "Ide zh".
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        for (const QString &form : forms)
            QTest::addRow("%s %s", qPrintable(form), language == "English" ? "en" : "zh") << language << form;
    }
}

void tst_formtexts::forms()
{
    QFETCH(QString, language);
    QFETCH(QString, form);
    makeWindow(language);
    // Holds a dialog made here and deletes it at the end of the test, before cleanup deletes the
    // window that may be its parent. It stays empty when the main window itself is the form.
    QScopedPointer<QWidget> owned;
    QWidget *shown = window;
    if (form == "ConnectDialog") {
        owned.reset(new ConnectDialog(window));
    } else if (form == "DialogAbout") {
        owned.reset(new DialogAbout(window));
    } else if (form == "Ide") {
        owned.reset(new Ide(nullptr));
    } else if (form == "StartupImageDialog") {
        owned.reset(new StartupImageDialog(window));
    } else if (form.startsWith("ScalePictureDialog ")) {
        // The canvas size is part of the form's name: "ScalePictureDialog 480x320" yields
        // "480x320" after the blank, then width 480 and height 320.
        const QStringList size = form.section(' ', 1).split('x');
        auto *dialog = new ScalePictureDialog(window);
        PictureStore pictures;
        dialog->setPicture(pictures, QStringLiteral("images/none.png"), size.at(0).toInt(), size.at(1).toInt());
        owned.reset(dialog);
    }
    if (owned)
        shown = owned.data();
    // Shown before it is measured, since layouts and style sheets give the controls their final
    // sizes only then.
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList cut = cutTexts(shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

void tst_formtexts::statusTexts_data()
{
    QTest::addColumn<QString>("language");
    // Context and source text together are the key of the translation, so a row must repeat the
    // program's text letter by letter. A changed wording in the program needs the same change
    // here.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("arguments");
    // the editor's own texts reach its label alone
    QTest::addColumn<bool>("editorOnly");

    // These stand for the long names a message may carry. They are inserted into the texts and not
    // opened, so none of the files has to exist.
    const QString theme = longFolder() + "/night_and_day_with_a_rather_long_name.ui";
    const QString image = longFolder() + "/img.dat";
    const QString picture = QStringLiteral("./images/a_picture_with_a_very_long_name_from_the_camera_0001.png");
    const QString backup = longFolder() + "/backup/night_and_day_2024.05.06_14.03.09.ui";
    const QString report = longFolder() + "/roVovaRava 2024-05-06 14-03.txt";
    // The rows below are filled by position, so a new field needs its value in the same place in
    // each row.
    struct Row
    {
        const char *name;
        const char *context;
        const char *source;
        QStringList arguments;
        bool editorOnly;
    };
    // The arguments fill %1 and %2 in order: "send too large" becomes "File to send over 8388608
    // bytes: " and the image's path. The last value decides the route, true for a text given to
    // the editor alone, false for one sent through the main window to three labels.
    const QList<Row> rows{
        {"busy", "MainWindow", "The display is busy; try again soon.", {}, false},
        {"send missing", "MainWindow", "File to send not found: %1", {image}, false},
        {"send unreadable", "MainWindow", "Cannot read the file to send: %1", {image}, false},
        {"send empty", "MainWindow", "The file to send is empty: %1", {image}, false},
        {"send too large", "MainWindow", "File to send over %1 bytes: %2", {"8388608", image}, false},
        {"send name", "MainWindow", "File name too long to send: %1", {theme}, false},
        {"usb", "MainWindow", "usb disconnect", {}, false},
        {"format", "MainWindow", "wait format", {}, false},
        {"start", "MainWindow", "start download", {}, false},
        {"theme missing", "ThemeBuild", "Theme file not found: %1", {theme}, false},
        {"theme unreadable", "ThemeBuild", "Cannot read the theme file: %1", {theme}, false},
        {"elements", "ThemeBuild", "Too many elements (%1 > %2).", {"1234", "63"}, false},
        {"frames", "ThemeBuild", "Too many frames (more than %1): %2", {"255", picture}, false},
        {"frame unreadable", "ThemeBuild", "Cannot read an animation frame: %1", {picture}, false},
        {"frame side", "ThemeBuild", "Animation frame over %1 pixels: %2", {"4096", picture}, false},
        {"picture side", "ThemeBuild", "Picture over 65535 pixels: %1", {picture}, false},
        {"image size", "ThemeBuild", "Theme image %1 MB, over 4MB.", {"45.7803"}, false},
        {"image larger", "ThemeBuild", "Theme image larger than 4MB.", {}, false},
        {"text", "ThemeBuild", "Too large for the display: \"%1\"", {"A text of forty characters on the canvas"}, false},
        {"image unwritable", "ThemeBuild", "Cannot write the theme image: %1", {image}, false},
        {"report", "SensorReport", "Not saved (%1): %2", {"Permission denied", report}, false},
        {"report, no reason", "SensorReport", "Not saved: %1", {report}, false},
        {"ymodem missing", "YmodemSender", "file does not exist.", {}, false},
        {"ymodem canceled", "YmodemSender", "download canceled", {}, false},
        {"ymodem timeout", "YmodemSender", "download timeout", {}, false},
        {"ymodem unreadable", "YmodemSender", "file cannot be read.", {}, false},
        {"ymodem name", "YmodemSender", "file name too long", {}, false},
        {"same name", "PropertyBrowser", "have two object with the same name", {}, true},
        {"picture not copied", "PropertyBrowser", "The picture could not be copied into the theme: %1",
         {longFolder() + "/a_picture_with_a_very_long_name_from_the_camera_0001.png"}, true},
        {"picture name", "PropertyBrowser", "A theme cannot keep this file name; rename it: %1",
         {longFolder() + "/a_picture_with_a_very_long_name_from_the_camera_0001\\.png"}, true},
        {"picture too large", "PropertyBrowser", "Picture over %1 x %1 pixels: %2",
         {"4096", longFolder() + "/a_picture_with_a_very_long_name_from_the_camera_0001.png"}, true},
        {"widget cap", "Grid", "A theme holds at most %1 widgets.", {"1000"}, true},
        {"nothing to paste", "Grid", "The clipboard holds no widgets.", {}, true},
        {"backup", "Designer", "Cannot write the backup: %1", {backup}, true},
        {"open missing", "Designer", "Theme file not found: %1", {theme}, true},
        {"not a theme", "Designer", "Not a theme file: %1", {theme}, true},
        {"open unreadable", "Designer", "Cannot read the theme file: %1", {theme}, true},
        {"open cap", "Designer", "Opened %1 widgets only", {"1000"}, true},
        {"texts shortened", "Canvas", "Texts past %1 characters shortened", {"4096"}, true},
        {"no theme", "Ide", "No theme is open.", {}, true},
        {"save first", "Ide", "Save the theme first.", {}, true},
        {"startup unwritable", "Ide", "Cannot write the startup settings: %1", {longFolder() + "/config.ini"}, true},
        {"settings unwritable", "Settings", "Cannot write the settings: %1", {longFolder() + "/config.ini"}, false},
        {"autostart unwritable", "Settings", "Cannot change the autostart entry: %1",
         {longFolder() + "/.config/autostart/orvane.desktop"}, false},
        {"preview cap", "MainWindow", "Preview: first %1 widgets only", {"1000"}, false},
        {"preview unreadable", "MainWindow", "Cannot read the theme file: %1", {theme}, false},
        {"pictures left out", "PictureStore", "Past %1 M pixels/%2 MiB; not shown: %3",
         {"32", "256", picture}, false},
        {"picture broken", "PictureStore", "The picture cannot be read: %1", {picture}, false},
    };
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        for (const Row &row : rows)
            QTest::addRow("%s %s", row.name, language == "English" ? "en" : "zh")
                << language << row.context << row.source << row.arguments << row.editorOnly;
    }
}

void tst_formtexts::statusTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QStringList, arguments);
    QFETCH(bool, editorOnly);
    makeWindow(language);
    // translate returns the source text itself when it finds no translation, which is what the
    // next check relies on.
    const QString format = QCoreApplication::translate(qPrintable(context), qPrintable(source));
    if (language != QLatin1String("English"))
        QVERIFY2(format != source, "no Chinese translation");
    // Each arg() fills the lowest placeholder left, wherever it occurs: in "Picture over %1 x %1
    // pixels: %2" the value 4096 goes to both places and the path to the last. No argument may
    // contain a placeholder of its own, or the next one would land in it.
    QString text = format;
    for (const QString &argument : arguments)
        text = text.arg(argument);
    // the reason: everything before the path or text it ends with
    QString reason = text;
    // Finds an argument at the very end, allowing one character after it, such as a closing quote:
    // of Too large for the display: "..." the part up to and with the opening quote is the reason.
    // In "Too many elements (1234 > 63)." two characters follow the 63, so nothing is taken off
    // and the whole text must show.
    for (const QString &argument : arguments) {
        const int at = text.lastIndexOf(argument);
        if (at > 0 && text.size() - at - argument.size() <= 1)
            reason = text.left(at);
    }

    Ide editor(nullptr);
    DialogAbout about(window);
    // For a shared text the test calls the main window's slot alone, so the editor's and the about
    // dialog's labels can get it only through these two connections.
    connect(window, &MainWindow::emitSetStatusBar, &editor, &Ide::slotSetStatusBar);
    connect(window, &MainWindow::emitSetStatusBar, &about, &DialogAbout::slotSetStatusBar);
    QList<QLabel *> labels{editor.findChild<QLabel *>("label_percent")};
    if (editorOnly) {
        editor.slotSetStatusBar(text, 60000);
    } else {
        window->slotSetStatusBar(text, 60000);
        labels << window->findChild<QLabel *>("label_msg") << about.findChild<QLabel *>("label_updateState");
    }
    // In each label the reason must be whole. What follows it may be shortened, as the tooltip
    // keeps the full text.
    for (QLabel *label : labels) {
        QVERIFY(label);
        const QString where = label->objectName() + ": " + label->text();
        QVERIFY2(label->text().startsWith(reason), qPrintable(where));
        QCOMPARE(label->toolTip(), text);
        Room room;
        QVERIFY(roomOf(label, room));
        QVERIFY2(room.needed <= room.width, qPrintable(where));
        // the label lies within its window
        const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
        QVERIFY2(label->window()->rect().contains(inWindow),
                 qPrintable(where + QStringLiteral(" at %1,%2 %3x%4 in %5x%6")
                                        .arg(inWindow.x())
                                        .arg(inWindow.y())
                                        .arg(inWindow.width())
                                        .arg(inWindow.height())
                                        .arg(label->window()->width())
                                        .arg(label->window()->height())));
        // The checks from here on concern the main window's artwork and neighbours; the other
        // labels are done.
        if (label->objectName() != QLatin1String("label_msg"))
            continue;
        // the main window's status, as laid out, keeps clear of the sidebar's
        // border line in the artwork
        const QImage art(QStringLiteral(":/images/main/mainBg.jpg"));
        // Uses the label's centre in window coordinates as a point in the picture. That holds
        // because the picture covers the window from its corner at the same size, which
        // captionsInsideArtworkBoxes checks.
        const QRect box = artworkBox(art, inWindow.center());
        // The same flags the label lays its text out with: its alignment, and word wrap if it has
        // it. The result is relative to the label and is moved to the window's coordinates.
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect laid =
            QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text()).translated(inWindow.topLeft());
        const int margin = 4;
        // The comparison is strict: with border lines at 10 and 200 the text may cover 15 to 195.
        // Top and bottom do not count here.
        QVERIFY2(laid.left() > box.left() + margin && laid.right() < box.right() - margin,
                 qPrintable(where + QStringLiteral(" at %1..%2, sidebar %3..%4")
                                        .arg(laid.left())
                                        .arg(laid.right())
                                        .arg(box.left())
                                        .arg(box.right())));
        // and off the texts and buttons around it; the backdrop holds it whole
        for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A sibling that holds the label entirely is its backdrop and may lie under it. Any
            // other visible sibling must not share a single pixel with it.
            if (other != label && other->isVisibleTo(window) && !other->geometry().contains(label->geometry()))
                QVERIFY2(!other->geometry().intersects(label->geometry()), qPrintable(where + " under " + other->objectName()));
        }
    }
}

void tst_formtexts::fitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // An empty value asks for no exact text: fitting() then expects the start of the text followed
    // by an ellipsis.
    QTest::addColumn<QString>("shown");
    const QString reason = QStringLiteral("Cannot read the theme file: ");
    const QString name = QStringLiteral("night.ui");
    const QString path = longFolder() + "/" + name;
    QTest::newRow("empty") << QString() << 100 << QString();
    QTest::newRow("fits whole") << reason + path << 2000 << reason + path;
    // At 400 pixels the whole path does not fit but the file name does, so the folders go and the
    // reason and the name stay.
    QTest::newRow("path cut to its name") << reason + path << 400 << reason + name;
    QTest::newRow("Chinese colon") << QStringLiteral("无法读取主题文件：") + path << 300
                                   << QStringLiteral("无法读取主题文件：") + name;
    // A relative path is shortened in the same way: "./images/" goes and "night.ui" stays.
    QTest::newRow("picture of the theme") << QStringLiteral("Picture over 65535 pixels: ./images/") + name << 300
                                          << QStringLiteral("Picture over 65535 pixels: ") + name;
    // The path ends with a slash, so there is no name to keep and the text is cut at its end like
    // any other.
    QTest::newRow("folder without a name") << reason + longFolder() + "/" << 400 << QString();
    // The slash in "km/h" must not pass for a folder's: cutting there would drop the beginning of
    // the quoted text.
    QTest::newRow("quoted text, not a path") << QStringLiteral("Too large for the display: \"km/h and more text here\"")
                                             << 300 << QString();
    // Five pixels are too few even for the reason, and the ellipsis stands alone.
    QTest::newRow("nothing but an ellipsis") << reason + path << 5 << QString(QChar(0x2026));
    QTest::newRow("very long") << QString(100000, QLatin1Char('x')) << 300 << QString();
}

void tst_formtexts::fitting()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shown);
    // The expected texts depend on the letters' widths, so font and size are fixed. A size in
    // pixels does not change with the screen's resolution.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const QString fitted = fitStatusText(text, font, QRect(0, 0, width, 31), false);
    // A row with an expected text must match it exactly. Otherwise the result must be a true start
    // of the text: chopped(1) takes off the ellipsis, and what is left has to begin the original.
    // An empty text is left to the check below.
    if (!shown.isEmpty())
        QCOMPARE(fitted, shown);
    else if (!text.isEmpty())
        QVERIFY2(fitted.endsWith(QChar(0x2026)) && text.startsWith(fitted.chopped(1)), qPrintable(fitted));
    // The result has to fit the width, with two exceptions: an empty result, and a width below
    // that of the ellipsis itself, as in the row with 5 pixels, where nothing could fit.
    QVERIFY(fitted.isEmpty() || width < metrics.horizontalAdvance(QChar(0x2026))
            || metrics.horizontalAdvance(fitted) <= width);
}

// Here the file name alone is too wide for what the reason leaves of 300 pixels. The folders go
// first, then the middle of the name, so that its start and the ".ui" at its end both remain.
void tst_formtexts::nameElidedInTheMiddle()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    const QString reason = QStringLiteral("Cannot read the theme file: ");
    const QString text = reason + longFolder() + QStringLiteral("/a_theme_with_a_very_long_name_indeed.ui");
    const QString fitted = fitStatusText(text, font, QRect(0, 0, 300, 31), false);
    QVERIFY2(fitted.startsWith(reason + QStringLiteral("a_")), qPrintable(fitted));
    QVERIFY2(fitted.endsWith(QStringLiteral(".ui")) && fitted.contains(QChar(0x2026)), qPrintable(fitted));
    QVERIFY(QFontMetrics(font).horizontalAdvance(fitted) <= 300);
}

void tst_formtexts::tooltipsReadable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("label");
    // white text on the window's dark artwork
    QTest::addColumn<bool>("white");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        const char *code = language == "English" ? "en" : "zh";
        QTest::addRow("main window status %s", code) << language << "MainWindow" << "label_msg" << true;
        QTest::addRow("editor status %s", code) << language << "Ide" << "label_percent" << true;
        QTest::addRow("about status %s", code) << language << "DialogAbout" << "label_updateState" << false;
    }
}

void tst_formtexts::tooltipsReadable()
{
    QFETCH(QString, language);
    QFETCH(QString, form);
    QFETCH(QString, label);
    QFETCH(bool, white);
    makeWindow(language);
    // Translated after makeWindow, as the window loads the language; before it, the Chinese rows
    // would use the English text.
    const QString text = QCoreApplication::translate("MainWindow", "File to send not found: %1")
                             .arg(longFolder() + QStringLiteral("/img.dat"));
    QScopedPointer<QWidget> owned;
    QWidget *shown = window;
    // The text is given to the form under test directly, so the row does not depend on how
    // messages travel between the windows.
    if (form == "Ide") {
        auto *editor = new Ide(nullptr);
        owned.reset(editor);
        editor->slotSetStatusBar(text, 60000);
    } else if (form == "DialogAbout") {
        auto *about = new DialogAbout(window);
        owned.reset(about);
        about->slotSetStatusBar(text, 60000);
    } else {
        window->slotSetStatusBar(text, 60000);
    }
    if (owned)
        shown = owned.data();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto *status = shown->findChild<QLabel *>(label);
    QVERIFY(status);
    // A failed check inside verifyTooltip ends that helper only, hence the test asks
    // currentTestFailed() before it goes on.
    verifyTooltip(status, text);
    if (QTest::currentTestFailed())
        return;
    // the label itself keeps its white text
    if (white)
        QCOMPARE(status->palette().color(status->foregroundRole()), QColor(Qt::white));
}

void tst_formtexts::propertyTooltipsReadable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("column");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        const char *code = language == "English" ? "en" : "zh";
        QTest::addRow("property name %s", code) << language << 0;
        QTest::addRow("property value %s", code) << language << 1;
    }
}

// The editor's property panel shows a row's name and value tooltips
// readable.
void tst_formtexts::propertyTooltipsReadable()
{
    QFETCH(QString, language);
    QFETCH(int, column);
    makeWindow(language);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(1, "Hello")));
    // The editor is not told which theme to open, so the setting has to name it before the Ide is
    // constructed.
    QVERIFY(writeUiPath(theme.themePath));
    Ide ide(nullptr);
    Designer *designer = nullptr;
    PropertyBrowser *browser = nullptr;
    chooseInEditor(ide, QStringLiteral("w 1"), designer, browser);
    if (QTest::currentTestFailed())
        return;
    auto *tree = browser->findChild<QTreeWidget *>();
    QVERIFY(tree);
    layOutRows(tree);
    // Takes the first top row with separate columns. A row spanning them all has no value cell, so
    // the value column could not be tested on it.
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !row; ++i) {
        if (!tree->topLevelItem(i)->isFirstColumnSpanned())
            row = tree->topLevelItem(i);
    }
    QVERIFY(row);
    const QString tip = row->toolTip(column);
    QVERIFY(!tip.isEmpty());
    // The middle of the cell in the viewport's coordinates: across from the header's section, down
    // from the row. The check after it makes sure that the point is in view, since a row scrolled
    // away cannot be hovered.
    const QPoint at(tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column) / 2,
                    tree->visualItemRect(row).center().y());
    QVERIFY(tree->viewport()->rect().contains(at));
    // In a tree the viewport receives the mouse, and the view supplies the row's text. The
    // viewport has no such tooltip of its own, so verifyTooltip with its look at the property
    // would not do here.
    verifyShownTooltip(tree->viewport(), at, tip);
}

void tst_formtexts::fileNamesElided_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    const QString name = QStringLiteral("cpu_gpu_temperatures_dark_blue_larger.ui");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        const char *code = language == "English" ? "en" : "zh";
        QTest::addRow("main window %s", code) << language << "MainWindow" << name;
        QTest::addRow("editor %s", code) << language << "Ide" << name;
        QTest::addRow("editor unsaved %s", code) << language << "Ide" << name + "*";
    }
}

void tst_formtexts::fileNamesElided()
{
    QFETCH(QString, language);
    QFETCH(QString, form);
    QFETCH(QString, name);
    // The file stays empty but must exist: as nameTooltipGoesWithName shows, without it the main
    // window shows its caption in place of a name.
    QVERIFY(QDir().mkpath(dir->filePath("theme_t")));
    QFile theme(dir->filePath("theme_t/" + name));
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.close();
    writeUiPath(QFileInfo(theme).absoluteFilePath());
    makeWindow(language);
    QScopedPointer<Ide> editor;
    QWidget *shown = window;
    QString label = QStringLiteral("label_uiName");
    if (form == "Ide") {
        editor.reset(new Ide(nullptr));
        editor->slotShowFileName(name);
        shown = editor.data();
        label = QStringLiteral("label_projectName");
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto *nameLabel = shown->findChild<QLabel *>(label);
    QVERIFY(nameLabel);
    const QString where = nameLabel->text();
    Room room;
    QVERIFY(roomOf(nameLabel, room));
    QVERIFY2(room.needed <= room.width, qPrintable(where));
    // Without an ellipsis the name would have fitted whole and the row would prove nothing about
    // shortening.
    QVERIFY2(where.contains(QChar(0x2026)), qPrintable(where));
    // The end must survive the cut: "r.ui" for the plain name, ".ui*" for the unsaved one, so the
    // star that marks it stays in view. The start must too, here "cpu".
    QVERIFY2(where.endsWith(name.right(4)), qPrintable(where));
    QVERIFY2(where.startsWith(name.left(3)), qPrintable(where));
    verifyTooltip(nameLabel, name);
}

void tst_formtexts::nameTooltipGoesWithName()
{
    QVERIFY(QDir().mkpath(dir->filePath("theme_t")));
    QFile theme(dir->filePath("theme_t/t.ui"));
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.close();
    writeUiPath(QFileInfo(theme).absoluteFilePath());
    makeWindow(QStringLiteral("English"));
    auto *nameLabel = window->findChild<QLabel *>("label_uiName");
    QVERIFY(nameLabel);
    // The starting state: the tooltip is there, so its absence at the end is a change and not
    // something that was missing all along.
    QCOMPARE(nameLabel->toolTip(), QStringLiteral("t.ui"));
    // the theme goes away; a language switch shows the form's caption again
    QVERIFY(theme.remove());
    window->loadLanguage(QStringLiteral("中文"));
    QCOMPARE(nameLabel->text(), QStringLiteral("界面名称"));
    // If the old tooltip stayed, the plain caption would still name the theme that is gone.
    QCOMPARE(nameLabel->toolTip(), QString());
}

void tst_formtexts::themeListNameReadable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << QStringLiteral("English") << QStringLiteral("cpu_gpu_temperatures_dark_blue_larger_night_with_clock_and_fans");
    QTest::newRow("zh") << QStringLiteral("中文") << QString(36, QChar(0x957f)) + QStringLiteral("t");
}

// The closed theme list cuts a long name: its tooltip holds the whole name.
void tst_formtexts::themeListNameReadable()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    // This folder lies beside the test program, as theme_NAME with NAME.ui in it, where the list
    // picks up its themes. It is not part of the row's temporary folder.
    QDir folder(QCoreApplication::applicationDirPath() + "/theme_" + name);
    QVERIFY(folder.mkpath("."));
    // Runs on every way out, including a failed check that returns early. Otherwise the folder
    // would stay and add its theme to the lists of later tests.
    const auto removeFolder = qScopeGuard([&] { folder.removeRecursively(); });
    QFile theme(folder.filePath(name + ".ui"));
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.close();
    writeUiPath(QFileInfo(theme).absoluteFilePath());
    makeWindow(language);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *list = window->findChild<QComboBox *>("comboBox_defaultThemes");
    QVERIFY(list);
    QCOMPARE(list->currentText(), name);
    QStyleOptionComboBox option;
    option.initFrom(list);
    // The part of the closed list that shows text, without the arrow and the frame.
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    // A name that fits would make the rest meaningless, so it counts as a failure of the row.
    QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(name) > room.width(), "the name fits: nothing to show");
    // shown cut at the right with an ellipsis, as its start and "…" would
    // be shown whole
    const QImage shown = list->grab().toImage();
    const int index = list->currentIndex();
    bool elided = false;
    // Tries shorter and shorter starts, for "abcdef" first "abcde…", then "abcd…", until one draws
    // the same picture as the list did with the full name.
    for (int kept = name.size() - 1; kept > 0 && !elided; --kept) {
        const QString start = name.left(kept) + QChar(0x2026);
        // A start that is still too wide is skipped: the list would cut it as well and could draw
        // the same picture without proving anything.
        if (QFontMetrics(list->font()).horizontalAdvance(start) > room.width())
            continue;
        list->setItemText(index, start);
        elided = list->grab().toImage() == shown;
    }
    // The full name goes back before any check can return, and the tooltip is then tested on the
    // list as it was.
    list->setItemText(index, name);
    QVERIFY(elided);
    verifyTooltip(list, name);
}

void tst_formtexts::unsavedPromptFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << QStringLiteral("English") << QString(200, QLatin1Char('n'));
    QTest::newRow("zh") << QStringLiteral("中文") << QString(200, QLatin1Char('n'));
    // File names are commonly limited to 255 bytes, and such a character takes three in UTF-8: 80
    // of them and ".ui" make 243.
    QTest::newRow("zh, Chinese name") << QStringLiteral("中文") << QString(80, QChar(0x957f));
}

// The unsaved-changes box fits its screen with a long theme name: the name
// is elided where it is cut, and its end stays.
void tst_formtexts::unsavedPromptFits()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    makeWindow(language);
    ThemeFixture theme;
    // The path is set before writeTheme, so that the theme is written under the long name.
    theme.themePath = theme.folder + "/" + name + ".ui";
    QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, "x")));
    Designer designer;
    QVERIFY(designer.slotOpenFile(theme.themePath));
    // Gives the designer an unsaved change; without one there would be no question to ask. The
    // next line makes sure of it.
    designer.resizeCanvas(QSize(320, 480));
    QVERIFY(designer.isModified());
    QRect box;
    QRect screen;
    QStringList cut;
    QString said;
    // Runs while the box is open inside confirmUnsaved and has to measure everything there, since
    // the box is gone when that call returns. The results leave through the captured variables. It
    // must also end with the click, or confirmUnsaved would keep waiting.
    ModalAnswers answers({[&](QWidget *modal) {
        box = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        cut = cutTexts(modal);
        Room room;
        // Qt gives the informative label of a QMessageBox this object name.
        if (roomOf(modal->findChild<QLabel *>("qt_msgbox_informativelabel"), room))
            said = room.text;
        static_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
    }});
    QVERIFY(designer.confirmUnsaved());
    QCOMPARE(answers.seen.size(), 1);
    // Uses the frame, title bar included, against the part of the screen that panels leave free.
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The name stands on the first line of the box's text. It must be shortened but still end with
    // its last two characters and ".ui", which for the English row is "nn.ui".
    const QString shownName = said.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(shownName.contains(QChar(0x2026)) && shownName.endsWith(name.right(2) + ".ui"), qPrintable(shownName));
}

void tst_formtexts::captionsInsideArtworkBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        const char *code = language == "English" ? "en" : "zh";
        QTest::addRow("download %s", code) << language << "label_download";
    }
}

void tst_formtexts::captionsInsideArtworkBoxes()
{
    QFETCH(QString, language);
    QFETCH(QString, label);
    makeWindow(language);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // the background picture covers the window from its corner
    const QImage art(QStringLiteral(":/images/main/mainBg.jpg"));
    // With equal sizes a position in the window is the same pixel in the picture, and no scaling
    // is needed below.
    QCOMPARE(art.size(), window->size());
    auto *caption = window->findChild<QLabel *>(label);
    QVERIFY(caption);
    const QRect onWindow(caption->mapTo(window, QPoint(0, 0)), caption->size());
    const QRect box = artworkBox(art, onWindow.center());
    // a box, not the window's edge
    QVERIFY2(box.width() < art.width() / 4 && box.height() < art.height() / 4,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));

    // the text as laid out, a clear margin inside the box's border lines
    const int margin = 4;
    // The text's own rectangle, placed by the label's alignment, matters here and not the label's,
    // which may be larger than the text.
    const QRect text = QFontMetrics(caption->font())
                           .boundingRect(caption->contentsRect(), int(caption->alignment()), caption->text())
                           .translated(onWindow.topLeft());
    // The box's edges are the border lines, so one pixel goes for the line and four for the
    // margin: a box from 10 to 109 leaves 15 to 104.
    const QRect room = box.adjusted(1 + margin, 1 + margin, -1 - margin, -1 - margin);
    QVERIFY2(room.contains(text),
             qPrintable(QStringLiteral("text %1..%2 x %3..%4, room %5..%6 x %7..%8")
                            .arg(text.left())
                            .arg(text.right())
                            .arg(text.top())
                            .arg(text.bottom())
                            .arg(room.left())
                            .arg(room.right())
                            .arg(room.top())
                            .arg(room.bottom())));
}

void tst_formtexts::propertyRowsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sheet");
    // the panel narrowed first, then given its width again
    QTest::addColumn<bool>("narrowed");
    // The two background entries choose the canvas itself, the others a widget by its object name.
    // That makes 16 rows, and the narrowed one 17.
    const QStringList sheets{"background colour", "background image", "w 1", "w 2", "w 3", "w 4", "w 5", "w 6"};
    for (const QString &language : {QStringLiteral("English"), QStringLiteral("中文")}) {
        for (const QString &sheet : sheets)
            QTest::addRow("%s %s", qPrintable(sheet), language == "English" ? "en" : "zh")
                << language << sheet << false;
    }
    QTest::newRow("w 6 en, narrowed") << QStringLiteral("English") << QStringLiteral("w 6") << true;
}

// Each sheet of the editor's property panel, at the editor's own size, shows
// every row's label whole, with its rows folded as shown and unfolded, and
// leaves the values room.
void tst_formtexts::propertyRowsFit()
{
    QFETCH(QString, language);
    QFETCH(QString, sheet);
    QFETCH(bool, narrowed);
    makeWindow(language);
    ThemeFixture theme;
    const QString picture = theme.picture("p.png", 20, 20);
    const bool imageBackground = sheet == "background image";
    const QString background = imageBackground ? theme.picture("bg.png", 480, 320) : QString();
    // w 5 a colour bar, w 6 a picture bar
    QVERIFY(theme.writeTheme(canvasXml(imageBackground ? 1 : 0, "ff000000", background) + textXml(1, "Hello")
                             + numberXml(2) + imageXml(3, picture) + dateTimeXml(4, "hh:mm")
                             + progressXml(5, 0, "", "") + progressXml(6, 1, picture, picture)));
    QVERIFY(writeUiPath(theme.themePath));
    Ide ide(nullptr);
    Designer *designer = nullptr;
    PropertyBrowser *browser = nullptr;
    // A background sheet has no widget name, and the empty name makes chooseInEditor take the
    // canvas.
    chooseInEditor(ide, sheet.startsWith("w ") ? sheet : QString(), designer, browser);
    if (QTest::currentTestFailed())
        return;
    auto *tree = browser->findChild<QTreeView *>();
    QVERIFY(tree);
    // the whole canvas shows beside the panel
    QCOMPARE(designer->canvas->visibleRegion().boundingRect().size(), designer->canvas->size());
    if (narrowed) {
        QSplitter *splitter = nullptr;
        // Splitters may be nested, so the right one is known by its panes: exactly two, the first
        // holding the canvas and the second the property panel.
        for (QSplitter *s : designer->findChildren<QSplitter *>()) {
            if (s->count() == 2 && s->widget(0)->isAncestorOf(designer->canvas) && s->widget(1)->isAncestorOf(browser))
                splitter = s;
        }
        QVERIFY(splitter);
        const QList<int> sizes = splitter->sizes();
        // The total stays the same: sizes of 700 and 300 become 800 and 200.
        splitter->setSizes({sizes.at(0) + sizes.at(1) - 200, 200});
        layOutRows(tree);
        // the labels give way: the values show whole on a third of the panel
        const int room = tree->viewport()->width();
        // The part of the value column in view, cut off at the viewport's right edge. With a
        // viewport of 190 and a column of 100 starting at 120, 70 show, and 70 * 3 = 210 is
        // enough.
        const int valueShown = qMin(tree->header()->sectionSize(1), room - tree->header()->sectionPosition(1));
        QVERIFY2(valueShown * 3 >= room, qPrintable(QStringLiteral("%1 of %2").arg(valueShown).arg(room)));
        // Back to the first sizes: the checks below then also prove that the labels regain their
        // width after a squeeze.
        splitter->setSizes(sizes);
    }

    layOutRows(tree);
    QStringList cut = cutRowLabels(tree);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    // Unfolding brings deeper, more indented rows and perhaps a scroll bar that narrows the
    // columns, so the layout is renewed and the labels are measured a second time.
    tree->expandAll();
    layOutRows(tree);
    cut = cutRowLabels(tree);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    // the values keep a good part of the panel, in view
    const int valueWidth = tree->header()->sectionSize(1);
    QVERIFY2(valueWidth >= 100, qPrintable(QString::number(valueWidth)));
    // The columns together must not be wider than the viewport, or the values would lie partly out
    // of view.
    QVERIFY(tree->header()->length() <= tree->viewport()->width());
}

// Supplies the main function that runs the slots. The generated moc code is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_formtexts)
#include "tst_formtexts.moc"
