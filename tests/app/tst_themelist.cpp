#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/projectdirectory.h"
#include "app/settings.h"
#include "app/themelist.h"
#include "build/themebuild.h"
#include "build/themefixture.h"
#include "colourtheme.h"
#include "hidsim.h"
#include "messagecapture.h"
#include "widgets/themecipher.h"
#include "workingfolder.h"

// The main window's theme list, built from theme folders in the program's
// folder, with its preview and download of each entry.
class tst_themelist : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void themeFoldersListed();
    void entries_data();
    void entries();
    void themeFileSize_data();
    void themeFileSize();
    void arrows();
    void sync_data();
    void sync();
    void otherShowsCurrentTheme();
    void eachEntryPreviewsItsFile();
    void unreadableThemeClearsPreview();
    void themeOverWidgetCapAtStart_data();
    void themeOverWidgetCapAtStart();
    void widgetCapSaidOncePerTheme();
    void themeOverPictureBudgetAtStart_data();
    void themeOverPictureBudgetAtStart();
    void newFaultsOfThemeSaid();
    void themeWithNothingToShow_data();
    void themeWithNothingToShow();
    void hidConnectShowsCurrentTheme();
    void eachEntryDownloadsItsFile();
    void failedBuildSendsNothing();
    void downloadWithoutDisplayKeepsCurrentTheme();

private:
    QString programFolder() const { return QCoreApplication::applicationDirPath(); }
    QString themeFile(const QString &folder, const QString &name) const
    {
        return programFolder() + "/" + folder + "/" + name + ".ui";
    }
    void makeWindow();
    QComboBox *list() const { return window->findChild<QComboBox *>("comboBox_defaultThemes"); }
    QStringList listTexts() const;

    WorkingFolder *dir = nullptr;
    MainWindow *window = nullptr;
};

namespace {

struct Folder
{
    const char *folder;
    const char *file;   // created inside it; "" for none
    const char *listed; // the entry's name; "" when not listed
    QRgb colour;        // its canvas colour
};

// Every theme folder the suite makes, in the order the list shows them.
const Folder folders[] = {
    {"mytheme_c", "c.ui", "", qRgb(1, 1, 1)},
    {"theme_a", "a.ui", "a", qRgb(200, 0, 0)},
    {"theme_b", "x.ui", "", qRgb(2, 2, 2)},
    {"theme_d", "d.ui/", "", qRgb(3, 3, 3)}, // d.ui is a folder
    {"theme_my", "my.ui", "my", qRgb(0, 200, 0)},
    {"theme_my.theme", "my.theme.ui", "my.theme", qRgb(0, 0, 200)},
    {"theme_Other", "Other.ui", "Other", qRgb(200, 200, 0)},
    {"theme_theme_x", "theme_x.ui", "theme_x", qRgb(0, 200, 200)},
};

} // namespace

void tst_themelist::initTestCase()
{
    // The suite's program folder is its own (see CMakeLists.txt).
    for (const Folder &f : folders) {
        QDir(programFolder() + "/" + f.folder).removeRecursively();
        QVERIFY(QDir().mkpath(programFolder() + "/" + f.folder));
        const QString file = programFolder() + "/" + f.folder + "/" + f.file;
        if (file.endsWith('/'))
            QVERIFY(QDir().mkpath(file));
        else
            QVERIFY(writeColourTheme(file, f.colour));
    }
}

void tst_themelist::cleanupTestCase()
{
    for (const Folder &f : folders)
        QDir(programFolder() + "/" + f.folder).removeRecursively();
    QFile::remove(themeImagePath());
}

void tst_themelist::init()
{
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
}

void tst_themelist::cleanup()
{
    delete window;
    window = nullptr;
    delete dir;
    dir = nullptr;
}

void tst_themelist::makeWindow()
{
    window = new MainWindow;
}

QStringList tst_themelist::listTexts() const
{
    QStringList texts;
    for (int i = 0; i < list()->count(); ++i)
        texts << list()->itemText(i);
    return texts;
}


void tst_themelist::themeFoldersListed()
{
    makeWindow();
    QCOMPARE(listTexts(), QStringList({"Other", "a", "my", "my.theme", "Other", "theme_x"}));
}

void tst_themelist::entries_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("listed");
    for (const Folder &f : folders) {
        if (*f.listed)
            QTest::newRow(f.folder) << QString(f.folder) << QString(f.file) << QString(f.listed);
    }
}

// Each listed folder's entry keeps the file it was listed for.
void tst_themelist::entries()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, listed);
    makeWindow();
    const int index = listTexts().lastIndexOf(listed);
    QVERIFY(index > 0);
    QCOMPARE(list()->itemData(index).toString(), programFolder() + "/" + folder + "/" + file);
}

void tst_themelist::themeFileSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("listed");
    QTest::newRow("largest theme file") << maxThemeFileSize << true;
    QTest::newRow("one byte more") << maxThemeFileSize + 1 << false;
}

// A theme file larger than any theme is read would be refused when chosen:
// it is not listed.
void tst_themelist::themeFileSize()
{
    QFETCH(qint64, size);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(folder.filePath("theme_big")));
    QFile file(folder.filePath("theme_big/big.ui"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    file.close();
    QCOMPARE(listThemeFolders(folder.path()).size(), listed ? 1 : 0);
}

void tst_themelist::arrows()
{
    makeWindow();
    const int last = list()->count() - 1;
    list()->setCurrentIndex(1);
    auto *left = window->findChild<QPushButton *>("pushButton_left");
    auto *right = window->findChild<QPushButton *>("pushButton_right");
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(list()->currentIndex(), last);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(list()->currentIndex(), 1);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(list()->currentIndex(), 2);
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(list()->currentIndex(), 1);
    // The theme named "Other" is a theme: the arrows stop on it.
    list()->setCurrentIndex(last - 1);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(list()->currentIndex(), last);
}

void tst_themelist::sync_data()
{
    QTest::addColumn<QString>("uiPath");
    QTest::addColumn<bool>("cwdIsProgramFolder");
    QTest::addColumn<int>("selected");
    QTest::newRow("absolute") << themeFile("theme_a", "a") << false << 1;
    QTest::newRow("with ./ and ..") << themeFile("theme_b", "../theme_a/./a") << false << 1;
    QTest::newRow("./ from the working folder") << "./theme_a/a.ui" << true << 1;
    QTest::newRow("same base name") << themeFile("theme_my.theme", "my.theme") << false << 3;
    QTest::newRow("theme named Other") << themeFile("theme_Other", "Other") << false << 4;
    QTest::newRow("theme_theme_x") << themeFile("theme_theme_x", "theme_x") << false << 5;
    QTest::newRow("elsewhere") << "/themes/theme_a/a.ui" << false << 0;
    QTest::newRow("unlisted folder") << themeFile("theme_b", "x") << false << 0;
    QTest::newRow("none") << "" << false << 0;
}

void tst_themelist::sync()
{
    QFETCH(QString, uiPath);
    QFETCH(bool, cwdIsProgramFolder);
    QFETCH(int, selected);
    if (cwdIsProgramFolder)
        QVERIFY(QDir::setCurrent(programFolder()));
    writeUiPath(uiPath);
    makeWindow();
    QCOMPARE(list()->currentIndex(), selected);
    if (cwdIsProgramFolder)
        QFile::remove("config.ini");
}

void tst_themelist::otherShowsCurrentTheme()
{
    // The current theme lies outside the program's folder.
    const QString elsewhere = dir->filePath("theme_e/e.ui");
    QVERIFY(QDir().mkpath(dir->filePath("theme_e")));
    QVERIFY(writeColourTheme(elsewhere, qRgb(10, 20, 30)));
    writeUiPath(elsewhere);
    makeWindow();
    QCOMPARE(list()->currentIndex(), 0);
    QCOMPARE(previewCentre(window), QColor(10, 20, 30));
    list()->setCurrentIndex(1);
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
    list()->setCurrentIndex(0);
    QCOMPARE(previewCentre(window), QColor(10, 20, 30));
    QCOMPARE(list()->currentIndex(), 0);

    // Back on "Other" with a listed current theme: its entry is selected.
    writeUiPath(themeFile("theme_a", "a"));
    list()->setCurrentIndex(2);
    list()->setCurrentIndex(0);
    QCOMPARE(list()->currentIndex(), 1);
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
}

void tst_themelist::eachEntryPreviewsItsFile()
{
    makeWindow();
    QSignalSpy changes(list(), QOverload<int>::of(&QComboBox::currentIndexChanged));
    for (const Folder &f : folders) {
        if (!*f.listed)
            continue;
        const int index = listTexts().lastIndexOf(f.listed);
        list()->setCurrentIndex(index);
        QCOMPARE(previewCentre(window), QColor(f.colour));
    }
    // The preview left the process-wide theme folder as it was.
    QCOMPARE(projectDirectory, QString());
    QVERIFY(changes.count() > 0);
}

void tst_themelist::unreadableThemeClearsPreview()
{
    writeUiPath(themeFile("theme_a", "a"));
    makeWindow();
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
    window->showThemePreview(dir->filePath("missing.ui"));
    QCOMPARE(previewCentre(window), QColor());
}

namespace {

// A red canvas with count number widgets, of no children: 30000 of them
// stay within the theme's node budget.
QString numberWidgets(int count)
{
    QString elements = canvasXml(0, "ffc80000");
    for (int i = 0; i < count; ++i)
        elements += widgetXml(5, i, QString());
    return elements;
}

// A red canvas, three image widgets of 16 M pixel pictures (the third passes
// the budget of 32 M), then numbers number widgets; empty when a picture was
// not written.
QString picturesPastBudget(const QString &folder, int numbers)
{
    QString elements = canvasXml(0, "ffc80000");
    QImage picture(4096, 4096, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int i = 0; i < 3; ++i) {
        const QString name = QString("p%1.png").arg(i);
        if (!picture.save(folder + "/images/" + name, "PNG"))
            return QString();
        elements += imageXml(i, "./images/" + name, 0, geometryXml(400, 300, 10, 10));
    }
    for (int i = 0; i < numbers; ++i)
        elements += widgetXml(5, 3 + i, "<sensor><fastSensor>0</fastSensor></sensor>");
    return elements;
}

} // namespace

void tst_themelist::themeOverWidgetCapAtStart_data()
{
    QTest::addColumn<int>("widgets");
    QTest::addColumn<bool>("leftOut");
    // far more widgets than Qt paints without running out of stack
    QTest::newRow("30000 widgets") << 30000 << true;
    QTest::newRow("one over the cap") << 1001 << true;
    QTest::newRow("at the cap") << 1000 << false;
}

void tst_themelist::themeOverWidgetCapAtStart()
{
    QFETCH(int, widgets);
    QFETCH(bool, leftOut);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(numberWidgets(widgets)));
    writeUiPath(theme.themePath);
    makeWindow();
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
    const QLabel *status = window->findChild<QLabel *>("label_msg");
    QCOMPARE(status->text(), leftOut ? QString("Preview: first 1000 widgets only") : QString());
    // whole, on the lines the label wraps it to
    const QRect needed =
        status->fontMetrics().boundingRect(QRect(0, 0, status->width(), 0xffff), Qt::TextWordWrap, status->text());
    QVERIFY(needed.width() <= status->width() && needed.height() <= status->height());
}

// The widget cap is said once for a theme: refreshes of its sensors and
// display connections that show it anew say nothing more; it is said again
// for another theme over the cap.
void tst_themelist::widgetCapSaidOncePerTheme()
{
    ThemeFixture first;
    ThemeFixture second;
    QVERIFY(first.writeTheme(numberWidgets(1001)));
    QVERIFY(second.writeTheme(numberWidgets(1001)));
    writeUiPath(first.themePath);
    const MessageCapture capWarnings([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        return type == QtWarningMsg && message.contains("more than 1000 widgets");
    });
    makeWindow();
    QSignalSpy status(window, &MainWindow::emitSetStatusBar);
    const auto capSaid = [&status] {
        int count = 0;
        for (const QList<QVariant> &text : status)
            count += text.first().toString() == "Preview: first 1000 widgets only" ? 1 : 0;
        return count;
    };
    auto *usb = window->findChild<QLabel *>("label_usb_status");
    QTRY_COMPARE(usb->text(), QString("connect"));
    for (int i = 0; i < 3; ++i) {
        window->slotRefreshSensorList();
        window->slotReconnect();
        QTRY_COMPARE(usb->text(), QString("connect"));
    }
    const int warnedAtStart = capWarnings.messages.size();
    const int saidAtStart = capSaid();

    writeUiPath(second.themePath);
    window->slotRefreshSensorList();
    window->slotRefreshSensorList();
    window->showThemePreview(second.themePath);
    window->showThemePreview(second.themePath);
    const int warned = capWarnings.messages.size();

    QCOMPARE(warnedAtStart, 1);
    // said at start, before the spy was there
    QCOMPARE(saidAtStart, 0);
    QCOMPARE(warned, 2);
    QCOMPARE(capSaid(), 1);
}

void tst_themelist::themeOverPictureBudgetAtStart_data()
{
    QTest::addColumn<int>("numbers"); // number widgets after the pictures
    QTest::addColumn<QString>("cut"); // picture cut short, or none
    QTest::addColumn<QString>("said"); // the status, %1 for the theme's folder
    QTest::newRow("within the widget cap")
        << 0 << QString() << "Past 32 M pixels/256 MiB; not shown: %1/images/p2.png";
    QTest::newRow("over the widget cap too")
        << 998 << QString()
        << "Preview: first 1000 widgets only; Past 32 M pixels/256 MiB; not shown: %1/images/p2.png";
    // a picture whose pixels fail to decode is said, and leaves its room in
    // the budget to the others
    QTest::newRow("picture cut short") << 0 << "p0.png" << "The picture cannot be read: %1/images/p0.png";
}

void tst_themelist::themeOverPictureBudgetAtStart()
{
    QFETCH(int, numbers);
    QFETCH(QString, cut);
    QFETCH(QString, said);
    ThemeFixture theme;
    const QString elements = picturesPastBudget(theme.folder, numbers);
    QVERIFY(!elements.isEmpty());
    if (!cut.isEmpty()) {
        const QString broken = theme.folder + "/images/" + cut;
        QVERIFY(QFile::resize(broken, QFileInfo(broken).size() - 20));
    }
    QVERIFY(theme.writeTheme(elements));
    writeUiPath(theme.themePath);
    makeWindow();
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
    const QLabel *status = window->findChild<QLabel *>("label_msg");
    // the whole text, in one status; tst_formtexts checks that each fits
    QCOMPARE(status->toolTip(), said.arg(theme.folder));
}

// The current theme changed on disk (saved by the editor, damaged) says what
// is new when shown again, once; the widget cap it still passes is not said
// again, nor anything at the next display connection.
void tst_themelist::newFaultsOfThemeSaid()
{
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(numberWidgets(1001)));
    writeUiPath(theme.themePath);
    makeWindow();
    auto *usb = window->findChild<QLabel *>("label_usb_status");
    QTRY_COMPARE(usb->text(), QString("connect"));
    QSignalSpy status(window, &MainWindow::emitSetStatusBar);
    const auto saidSince = [&status](int first) {
        QStringList texts;
        for (int i = first; i < status.size(); ++i)
            texts << status.at(i).first().toString();
        return texts;
    };

    // still 1001 widgets, now with pictures past the budget
    const QString elements = picturesPastBudget(theme.folder, 998);
    QVERIFY(!elements.isEmpty());
    QVERIFY(theme.writeTheme(elements));
    window->showThemePreview(theme.themePath);
    window->showThemePreview(theme.themePath);
    QCOMPARE(saidSince(0),
             QStringList({QString("Past 32 M pixels/256 MiB; not shown: %1")
                              .arg(theme.folder + "/images/p2.png")}));

    QFile damaged(theme.themePath);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(damaged.write("not a theme at all") > 0);
    damaged.close();
    window->showThemePreview(theme.themePath);
    QCOMPARE(previewCentre(window), QColor());
    QCOMPARE(saidSince(1), QStringList({QString("Cannot read the theme file: %1").arg(theme.themePath)}));

    window->slotReconnect();
    QTRY_COMPARE(usb->text(), QString("connect"));
    QCOMPARE(saidSince(2), QStringList());
}

void tst_themelist::themeWithNothingToShow_data()
{
    QTest::addColumn<QString>("elements");
    QTest::newRow("canvas of negative size") << canvasXml(0, "ff00ff00", QString(), 0, -480, -320) + textXml(1, "t");
    QTest::newRow("canvas of zero width") << canvasXml(0, "ff00ff00", QString(), 0, 0, 320) + textXml(1, "t");
    QTest::newRow("no canvas element") << textXml(1, "t");
}

// A theme that reads but has no canvas of any area (the editor opens it so
// too, the build takes it) previews as nothing, and is not said to be
// unreadable, at start or when shown again.
void tst_themelist::themeWithNothingToShow()
{
    QFETCH(QString, elements);
    ThemeFixture theme;
    QVERIFY(theme.writeTheme(elements));
    writeUiPath(theme.themePath);
    makeWindow();
    QCOMPARE(previewCentre(window), QColor());
    QCOMPARE(window->findChild<QLabel *>("label_msg")->toolTip(), QString());

    QSignalSpy status(window, &MainWindow::emitSetStatusBar);
    window->showThemePreview(themeFile("theme_a", "a"));
    QCOMPARE(previewCentre(window), QColor(200, 0, 0));
    window->showThemePreview(theme.themePath);
    QCOMPARE(previewCentre(window), QColor());
    QCOMPARE(status.size(), 0);
}

void tst_themelist::hidConnectShowsCurrentTheme()
{
    writeUiPath(themeFile("theme_a", "a"));
    makeWindow();
    QTRY_COMPARE(window->findChild<QLabel *>("label_usb_status")->text(), QString("connect"));
    // Another program part changed the current theme; the next connection
    // shows it.
    writeUiPath(themeFile("theme_my", "my"));
    window->slotReconnect();
    QTRY_COMPARE(window->findChild<QLabel *>("label_usb_status")->text(), QString("connect"));
    QCOMPARE(previewCentre(window), QColor(0, 200, 0));
}

void tst_themelist::eachEntryDownloadsItsFile()
{
    makeWindow();
    QSignalSpy ends(window, &MainWindow::emitDownloadEnd);
    auto *button = window->findChild<QPushButton *>("pushButton_download");
    int expectedFiles = 0;
    for (const Folder &f : folders) {
        if (!*f.listed)
            continue;
        const QString path = programFolder() + "/" + f.folder + "/" + f.file;
        list()->setCurrentIndex(listTexts().lastIndexOf(f.listed));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        ++expectedFiles;
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), expectedFiles, 20000);
        QVERIFY(button->isEnabled());
        QCOMPARE(hidsim::files().size(), expectedFiles);
        QCOMPARE(hidsim::files().last().name, QString("img.dat"));
        QCOMPARE(hidsim::files().last().data, compileTheme(path).image);
        // It became the current theme.
        QCOMPARE(readUiPath(), path);
    }
}

void tst_themelist::failedBuildSendsNothing()
{
    // Over the display's limit: a picture of 2200 x 1000 takes 4.4 MB.
    const QString folder = dir->filePath("theme_big");
    QVERIFY(QDir().mkpath(folder + "/images"));
    QImage picture(2200, 1000, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QVERIFY(picture.save(folder + "/images/big.bmp", "BMP"));
    QByteArray bytes = ("<ui>" + canvasXml(0, "ff000000") + imageXml(1, "./images/big.bmp") + "</ui>").toUtf8();
    QVERIFY(writeCipherFile(folder + "/big.ui", bytes));
    writeUiPath(folder + "/big.ui");
    makeWindow();
    QCOMPARE(list()->currentIndex(), 0);
    QSignalSpy ends(window, &MainWindow::emitDownloadEnd);
    auto *button = window->findChild<QPushButton *>("pushButton_download");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isEnabled());
    QVERIFY(window->findChild<QLabel *>("label_msg")->toolTip().contains("4MB"));
    QTest::qWait(600);
    // No reset, no transfer.
    for (const QByteArray &packet : hidsim::packets())
        QVERIFY(!packet.startsWith('\x01'));
    QVERIFY(hidsim::messages().isEmpty());
    QCOMPARE(ends.count(), 0);
}

void tst_themelist::downloadWithoutDisplayKeepsCurrentTheme()
{
    hidsim::unplug();
    writeUiPath(themeFile("theme_a", "a"));
    makeWindow();
    list()->setCurrentIndex(listTexts().lastIndexOf("my"));
    QSignalSpy ends(window, &MainWindow::emitDownloadEnd);
    QTest::mouseClick(window->findChild<QPushButton *>("pushButton_download"), Qt::LeftButton);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(window->findChild<QLabel *>("label_msg")->text(), QString("usb disconnect"));
    // nothing was sent: the current theme stays
    QCOMPARE(readUiPath(), themeFile("theme_a", "a"));
    QVERIFY(hidsim::messages().isEmpty());
}

QTEST_MAIN(tst_themelist)
#include "tst_themelist.moc"
