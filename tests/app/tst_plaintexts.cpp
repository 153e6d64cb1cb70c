/*
 * Runs two data-driven tests over the places where text from themes, files and paths gets
 * displayed. The first puts an image tag naming a FIFO into one place per row, makes that place
 * draw, and then asks the feeder whether the FIFO was opened. The second uses bold tags and
 * entities, and checks that they come back as characters from a tooltip, a message box or the
 * drawn pixels. The column "where" selects the branch in the test body, so a name added to a table
 * needs its own branch: an unmatched name falls into the last else.
 */
#include <QBuffer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include "app/statustext.h"
#include "app/themepreview.h"
#include "build/themefixture.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/propertybrowser.h"
#include "editor/propertyrows.h"
#include "editor/scalepicturedialog.h"
#include "exitguards.h"
#include "fifofeeder.h"
#include "modalanswers.h"
#include "propertybrowser/qtfonteditwidget.h"
#include "propertybrowser/qtgroupboxpropertybrowser.h"
#include "propertybrowser/qtstringpropertymanager.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "tooltips.h"
#include "widgets/kvdatetime.h"
#include "widgets/kvnumber.h"
#include "widgets/kvtext.h"
#include "widgets/picturestore.h"
#include "widgets/themefolder.h"
#include "workingfolder.h"

// Texts from themes, files and paths are shown as written: markup in them
// is neither drawn nor acted on (a picture tag would make Qt open the file
// it names).
class tst_plaintexts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one named after it plus _data, and runs the test once per row
    // that slot adds.
    void markupOpensNoFile_data();
    void markupOpensNoFile();
    void markupShownAsWritten_data();
    void markupShownAsWritten();
};

namespace {

QByteArray png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so they are filled before encoding.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The tooltip of the property tree's first value.
QLabel *hoverTreeValue(QtTreePropertyBrowser &browser)
{
    browser.resize(300, 200);
    browser.show();
    // A null return means the window never appeared; callers wrap the result in QVERIFY to catch
    // it.
    if (!QTest::qWaitForWindowExposed(&browser))
        return nullptr;
    auto *tree = browser.findChild<QTreeWidget *>();
    const QRect row = tree->visualItemRect(tree->topLevelItem(0));
    // Section 1 is the value column. The point lies 5 pixels inside its left edge and at half the
    // row's height, in the viewport's coordinates.
    return hover(tree->viewport(), QPoint(tree->header()->sectionPosition(1) + 5, row.center().y()));
}

// The text a label shows, as its reader sees it.
QString shownText(const QLabel *label)
{
    // Makes the same choice between rich and plain text as QLabel does, then reads the result
    // back. For <b>x</b> a label that interprets markup gives "x", while a plain one gives the
    // tags too, so a comparison with the source text tells them apart.
    QTextDocument document;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    return document.toPlainText();
}

// The columns a grab of the widget has ink in (pixels unlike its corner).
int inkRight(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    // The bottom right pixel stands for the background, so the drawing must leave that corner
    // empty.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // Stays -1 for a blank widget, which then fails a comparison with any text width.
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                right = qMax(right, x);
        }
    }
    return right;
}

} // namespace

void tst_plaintexts::markupOpensNoFile_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("monitor preview") << "preview";
    QTest::newRow("canvas text") << "kvText";
    QTest::newRow("canvas number") << "kvNumber";
    QTest::newRow("canvas date-time") << "kvDateTime";
    QTest::newRow("status tooltip") << "status";
    QTest::newRow("file name tooltip") << "name";
    QTest::newRow("property tree tooltip") << "tree";
    QTest::newRow("property group-box value") << "groupBox";
    QTest::newRow("property font editor") << "font";
    QTest::newRow("editor's failed download") << "download";
}

void tst_plaintexts::markupOpensNoFile()
{
    QFETCH(QString, where);
    // Locals are destroyed in reverse order, so the guard outlasts the feeder and the widgets that
    // a branch creates.
    const LostExitGuard guard(LostExitGuard::ModalDialog, "the row did not end");
    const WorkingFolder working;
    QVERIFY(working.isValid());
    const QString fifo = working.filePath("f");
    FifoFeeder feeder(fifo, png());
    QVERIFY(feeder.valid());
    // the download's message quotes only the start of a text: there the
    // picture is named from the working folder
    const QString text = QString("<img src=\"%1\">").arg(where == "download" ? QStringLiteral("f") : fifo);
    if (where == "preview") {
        ThemeFixture theme;
        QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, text)));
        QVERIFY(!themePreviewPicture(theme.themePath).isNull());
    } else if (where == "kvText" || where == "kvNumber") {
        QScopedPointer<kvText> label(where == "kvText" ? new kvText : new kvNumber);
        label->setShowText(text);
        label->resize(100, 30);
        // grab() paints the widget without showing it, so a picture tag taken as markup would be
        // followed here.
        label->grab();
    } else if (where == "kvDateTime") {
        kvDateTime label;
        // Single quotes mark literal text in a Qt date format. Without them, letters such as the m
        // and s of "img src" would be read as date fields.
        label.setDateTimeFormat("'" + text + "'");
        label.resize(100, 30);
        label.grab();
    } else if (where == "status" || where == "name") {
        QLabel label;
        label.resize(200, 30);
        if (where == "status")
            showStatusText(&label, "Cannot read: " + text);
        else
            showFileName(&label, text);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Requires that a tooltip really came up; otherwise the row would pass with nothing
        // displayed.
        QVERIFY(hover(&label, QPoint(5, 5)));
    } else if (where == "tree") {
        QtStringPropertyManager manager;
        QtTreePropertyBrowser browser;
        QtProperty *property = manager.addPropertyToManager("Text");
        manager.setValue(property, text);
        browser.addProperty(property);
        QVERIFY(hoverTreeValue(browser));
    } else if (where == "groupBox") {
        QtStringPropertyManager manager;
        QtGroupBoxPropertyBrowser browser;
        // The tag is both the property's name and its value, so both are drawn by the grab.
        QtProperty *property = manager.addPropertyToManager(text);
        manager.setValue(property, text);
        browser.addProperty(property);
        browser.resize(300, 200);
        browser.grab();
    } else if (where == "font") {
        // the theme's font name, in the editor of the Font row
        ThemeFixture theme;
        // The family is escaped here so that its angle brackets and quotes do not break the
        // theme's XML.
        QVERIFY(theme.writeTheme(canvasXml(0, "ff000000")
                                 + widgetXml(2, 0, geometryXml(1, 2, 100, 30)
                                                   + fontXml("x", "ff000000", 12, false, false, text.toHtmlEscaped()))));
        Ide ide;
        ide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ide));
        QVERIFY(ide.designer->slotOpenFile(theme.themePath));
        auto *label = ide.findChild<kvText *>();
        QVERIFY(label);
        // Proves that the markup arrived unescaped and whole, so that the font editor opened below
        // really has the tag to show.
        QCOMPARE(label->font().family(), text);
        auto *browser = ide.findChild<PropertyBrowser *>();
        QVERIFY(browser);
        browser->slotShowProperty(label);
        QtProperty *font = findRow(browser->properties(), "Font");
        // value(0) gives null for an empty list, so a missing Font row and a row without an item
        // both end at the check below.
        QtBrowserItem *row = font ? browser->items(font).value(0) : nullptr;
        QVERIFY(row);
        browser->editItem(row);
        QVERIFY(browser->findChild<QtFontEditWidget *>());
        ide.grab();
    } else {
        // a tall text is too large for the display: the box names it
        ThemeFixture theme;
        QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, text + QString(600, '\n'), "ff000000", 100)));
        Ide ide;
        QVERIFY(ide.designer->slotOpenFile(theme.themePath));
        QString said;
        // The answer must be in place before the click: a modal box holds up click() until
        // something closes it, here the callback's press on Ok. The label is read before that
        // press, while the box still exists.
        ModalAnswers answers({[&](QWidget *box) {
            box->grab();
            said = shownText(box->findChild<QLabel *>("qt_msgbox_label"));
            static_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        }});
        ide.findChild<QPushButton *>("pushButton_download")->click();
        QCOMPARE(answers.seen.size(), 1);
        // the message quotes the start of the text, as written
        QVERIFY2(said.contains(text), qPrintable(said));
    }
    QToolTip::hideText();
    // Checked last, after the branch has drawn its widget, since only drawing or hovering could
    // have led Qt to the file.
    QVERIFY2(!feeder.wasOpened(), "the text made Qt open the file it names");
}

void tst_plaintexts::markupShownAsWritten_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("canvas text") << "kvText";
    QTest::newRow("canvas date-time") << "kvDateTime";
    QTest::newRow("status tooltip") << "status";
    QTest::newRow("property tree tooltip") << "tree";
    QTest::newRow("editor's failed save") << "save";
    QTest::newRow("new theme that exists") << "new";
    QTest::newRow("picture to scale that cannot be read") << "scale";
}

void tst_plaintexts::markupShownAsWritten()
{
    QFETCH(QString, where);
    const QString bold = QStringLiteral("<b>x</b>");
    if (where == "save" || where == "new" || where == "scale") {
        // a path through a folder named with markup, in the box's message
        const LostExitGuard guard(LostExitGuard::ModalDialog, "the row did not end");
        const WorkingFolder working;
        QVERIFY(working.isValid());
        // The slash in the closing tag makes this two nested folders, "<b>x<" and "b>", which is
        // why mkpath is used below.
        const QString folder = working.filePath(bold);
        QString path;
        QString said;
        const ModalAnswers::Answer read = [&](QWidget *box) {
            said = shownText(box->findChild<QLabel *>("qt_msgbox_label"));
            static_cast<QMessageBox *>(box)->button(where == "new" ? QMessageBox::No : QMessageBox::Ok)->click();
        };
        // Answers are given in order: the new-theme row first meets the file chooser, then the
        // message about the existing file, which is declined with No.
        ModalAnswers answers(where == "new" ? QList<ModalAnswers::Answer>{chooseFile(folder + "/n.ui"), read}
                                            : QList<ModalAnswers::Answer>{read});
        if (where == "save") {
            // the folder is missing: the save fails
            ThemeFixture theme;
            QVERIFY(theme.writeTheme(canvasXml(0, "ff000000") + textXml(0, "x")));
            Ide ide;
            QVERIFY(ide.designer->slotOpenFile(theme.themePath));
            ide.designer->resizeCanvas(QSize(320, 480));
            path = folder + "/t.ui";
            QVERIFY(!ide.designer->saveTheme(path, false));
        } else if (where == "new") {
            // Choosing n.ui in the folder leads to theme_n/n.ui. An empty file created there
            // beforehand makes the theme exist, and this longer path is the one the message must
            // name.
            path = folder + "/theme_n/n.ui";
            QVERIFY(QDir().mkpath(folder + "/theme_n"));
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.close();
            Ide ide;
            ide.findChild<QPushButton *>("pushButton_new")->click();
        } else {
            path = folder + "/images/p.png";
            QVERIFY(QDir().mkpath(folder + "/images"));
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // The file exists and opens, but its content cannot be decoded as a picture.
            garbage.write("not a picture");
            garbage.close();
            // The dialog gets the relative name ./images/p.png, so the project folder has to be
            // set first for it to lead to the file above.
            setProjectFolder(folder);
            PictureStore pictures;
            ScalePictureDialog dialog;
            dialog.setPicture(pictures, "./images/p.png", 100, 50);
            dialog.show();
            dialog.findChild<QPushButton *>("pushButton_ok")->click();
        }
        QCOMPARE(answers.seen.size(), where == "new" ? 2 : 1);
        // The message is expected to use the platform's separators, so the path is converted
        // before the search.
        QVERIFY2(said.contains(QDir::toNativeSeparators(path)), qPrintable(said));
        return;
    }
    if (where == "kvText" || where == "kvDateTime") {
        // drawn as its characters, not as one bold x
        QScopedPointer<QLabel> label;
        if (where == "kvText") {
            auto *text = new kvText;
            text->setShowText(bold);
            label.reset(text);
        } else {
            auto *dateTime = new kvDateTime;
            // Left alignment matters because inkRight gives an absolute column: in a 200 pixel
            // label, even a lone centred x would end near column 100 and could pass.
            dateTime->setHAlign(kvDateTime::kvAlignHLeft);
            dateTime->setDateTimeFormat("'" + bold + "'");
            label.reset(dateTime);
        }
        label->resize(200, 40);
        // The limit is the width of the first four of eight characters. A lone bold x ends well
        // short of it, while the full text runs past it with room for differences in margins.
        QVERIFY2(inkRight(label.data()) > label->fontMetrics().horizontalAdvance("<b>x"), qPrintable(label->text()));
        return;
    }
    // Each part would change if read as HTML: the double space would collapse, the tags would
    // vanish, &amp; would become &, and the line break would become a space.
    const QString text = QStringLiteral("Cannot read: a  <b>x</b> &amp; &lt;i&gt;\nline 2");
    QLabel *tip = nullptr;
    // Declared outside the branches so that the hovered widget still exists when its tooltip is
    // read.
    QLabel status;
    QtStringPropertyManager manager;
    QtTreePropertyBrowser browser;
    if (where == "status") {
        status.resize(200, 30);
        showStatusText(&status, text);
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        tip = hover(&status, QPoint(5, 5));
    } else {
        QtProperty *property = manager.addPropertyToManager("Text");
        manager.setValue(property, text);
        browser.addProperty(property);
        tip = hoverTreeValue(browser);
    }
    QVERIFY(tip);
    // The text is copied before the tooltip is hidden, as the label may not survive that.
    const QString shown = shownText(tip);
    QToolTip::hideText();
    QCOMPARE(shown, text);
}

// Supplies main() with the QApplication that the widgets need.
QTEST_MAIN(tst_plaintexts)
#include "tst_plaintexts.moc"
