/*
 * Plays the user in two modal dialogs and checks what reaches the stored settings, the running
 * window and the packets a simulated display records. A test usually prepares its settings first,
 * then builds the window with makeWindow and passes a lambda through settings or about to
 * runDialog. That clicks the opening button and blocks until the dialog has closed, so checks
 * inside the lambda see the live dialog and checks after the call see its lasting effect. The
 * helpers share window and dir, which are made new for each test and torn down after it, the
 * window first.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/connectdialog.h"
#include "app/dialogabout.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "editor/propertyrows.h"
#include "fifofeeder.h"
#include "hidsim.h"
#include "modalanswers.h"
#include "permissionshold.h"
#include "propertybrowser/qtvariantpropertymanager.h"
#include "widgets/widgetfactory.h"
#include "workingfolder.h"
#include "writefaults.h"

// The settings and about dialogs, run from the main window's buttons and
// answered from a timer, against the simulated display.
class tst_dialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, but init and cleanup around every data row, so no row sees
    // the folder, settings or window of the one before it.
    void initTestCase();
    void init();
    void cleanup();

    void directionKept();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void backlightTime_data();
    void backlightTime();
    void storedBacklightTimeClamped();
    void unwritableSettingsSaid_data();
    void unwritableSettingsSaid();
    void brightnessDragThenCancel();
    void brightnessByKeyboard();
    void unwritableBrightnessSaid_data();
    void unwritableBrightnessSaid();
    void languageAtRunTime();
    void unwritableSettingsShownInEffect_data();
    void unwritableSettingsShownInEffect();
    void sensorRowsInLanguageInEffect_data();
    void sensorRowsInLanguageInEffect();
    void languageShownIsInEffect_data();
    void languageShownIsInEffect();
    void qtTextsFollowLanguage_data();
    void qtTextsFollowLanguage();
    void autoRun();
    void autoRunNotWrittenSaid_data();
    void autoRunNotWrittenSaid();
    void modelQuery_data();
    void modelQuery();
    void updateNeedsModel();
    void firmwareThroughAbout();
    void listsOpenAtTheirBox();

private:
    void makeWindow(bool streaming = false);
    // Presses the window's button and hands the dialog, once it shows, to act.
    template <typename Dialog>
    void runDialog(const char *button, const std::function<void(Dialog *)> &act);
    // Name and type must both match a widget in the dialog. findChild returns null otherwise, and
    // the callers use the result without a check.
    template <typename T>
    static T *child(QWidget *dialog, const char *name) { return dialog->findChild<T *>(name); }
    // Both wrappers return only after the dialog has closed. Widget pointers obtained inside act
    // must not be kept for later, since the dialog is gone by then.
    void settings(const std::function<void(ConnectDialog *)> &act) { runDialog<ConnectDialog>("pushButton_setConnect", act); }
    void about(const std::function<void(DialogAbout *)> &act) { runDialog<DialogAbout>("pushButton_About", act); }
    // The lookup by QAbstractButton lets one helper serve any kind of button. The click arrives as
    // mouse events, so a disabled button does not react to it.
    static void click(QWidget *dialog, const char *name) { QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton); }
    bool streamAfter(const QByteArray &packet) const;

    // Owned by the test from init to cleanup and null in between, so deleting is harmless for a
    // test that makes no window.
    WorkingFolder *dir = nullptr;
    MainWindow *window = nullptr;
};

void tst_dialogs::initTestCase()
{
    // The Chinese translation beside the program.
    const QString qm = QCoreApplication::applicationDirPath() + "/zh_CN.qm";
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. The result
    // of the removal is ignored because there may be nothing to remove.
    QFile::remove(qm);
    QVERIFY(QFile::copy(ORVANE_PROGRAM_DIR "/zh_CN.qm", qm));
}

void tst_dialogs::init()
{
    // The simulated display is reached through free functions and so is shared by all tests.
    // Without the reset, packets and replies of an earlier test could satisfy a later check.
    hidsim::reset();
    dir = new WorkingFolder;
    QVERIFY(dir->isValid());
    // Autostart entries are written below this folder. Pointing it into the working folder keeps
    // the tests away from the entries of the user who runs them.
    qputenv("XDG_CONFIG_HOME", dir->filePath("config").toUtf8());
    // Without a language setting the translation beside the program is used.
    writeLanguage("English");
}

void tst_dialogs::cleanup()
{
    // The window goes before the folder it works in, and before the handle count, which shows that
    // closing the window also closed its link to the display.
    delete window;
    window = nullptr;
    delete dir;
    dir = nullptr;
    QCOMPARE(hidsim::openHandles(), 0);
}

// Stored settings that the window should start with must be written before this call. With
// streaming set, it returns only when the link is up and a first packet has arrived, so a test can
// later tell an interrupted stream from one that never began.
void tst_dialogs::makeWindow(bool streaming)
{
    window = new MainWindow;
    if (streaming) {
        QTRY_COMPARE(window->findChild<QLabel *>("label_usb_status")->text(), QString("connect"));
        QTRY_VERIFY(!hidsim::packets().isEmpty());
    }
}

template <typename Dialog>
void tst_dialogs::runDialog(const char *button, const std::function<void(Dialog *)> &act)
{
    bool ran = false;
    // The click below does not return while the dialog is open, so the answer has to be in place
    // before it.
    ModalAnswers answers({[&](QWidget *modal) {
        // A modal window of another type is not handed to act. It leaves ran false, which fails
        // the check after the click.
        if (auto *dialog = qobject_cast<Dialog *>(modal)) {
            act(dialog);
            ran = true;
        }
        // An act may leave its dialog open, either because it only looks at values or because a
        // failed check returned from the lambda early. Rejecting it here lets the blocked click
        // return. A dialog that act has already closed is no longer visible and keeps its result.
        if (auto *open = qobject_cast<QDialog *>(modal); open && open->isVisible())
            open->reject();
    }});
    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(answers.unexpected, 0);
    // Each press makes a dialog of its own and leaves none behind.
    QCOMPARE(window->findChildren<Dialog *>().size(), 0);
}

// Tells whether a stream packet came after the last occurrence of the given one. Stream packets
// before or between occurrences do not count, and a packet that was never sent gives false.
// Packets keep arriving in the background, so callers poll this.
bool tst_dialogs::streamAfter(const QByteArray &packet) const
{
    const QList<QByteArray> packets = hidsim::packets();
    const int at = packets.lastIndexOf(packet);
    if (at < 0)
        return false;
    for (int i = at + 1; i < packets.size(); ++i) {
        if (packets.at(i).startsWith("\x03\x01\x15"))
            return true;
    }
    return false;
}

void tst_dialogs::directionKept()
{
    // The stored number is not the position in the list: 2 is shown as "180", which
    // languageAtRunTime finds at index 1. A dialog that took the index for the value would write 1
    // here.
    writeDisplayDir(2);
    makeWindow();
    settings([](ConnectDialog *d) {
        QCOMPARE(child<QComboBox>(d, "comboBox_displayDir")->currentText(), QString("180"));
        click(d, "pushButton_ok");
    });
    // The file and the variable in use are checked separately, since one could be updated without
    // the other.
    QCOMPARE(readDisplayDir(), 2);
    QCOMPARE(displayDirection, 2);

    settings([](ConnectDialog *d) {
        child<QComboBox>(d, "comboBox_displayDir")->setCurrentText("0");
        click(d, "pushButton_ok");
    });
    QCOMPARE(readDisplayDir(), 0);
    QCOMPARE(displayDirection, 0);
}

void tst_dialogs::backlightTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // 12 is in range and kept, 45 is cut to the limit of 30, and both "abc" and the negative
    // number end as 0.
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("45") << "45" << 30;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("-5") << "-5" << 0;
}

void tst_dialogs::backlightTime()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    makeWindow();
    settings([&](ConnectDialog *d) {
        QLineEdit *edit = child<QLineEdit>(d, "lineEdit_backlightOffTime");
        // The field opens with the stored value, and typed keys would be added to it. Keys are
        // used instead of setText so that the text passes through the field's own input handling.
        edit->clear();
        QTest::keyClicks(edit, typed);
        click(d, "pushButton_ok");
    });
    QCOMPARE(readBlTurnOffTime(), stored);
    // Confirming stores an empty audio device.
    QString network, gpu, disk, audio = "x";
    // audio starts as "x", so finding it empty shows that the read really set it.
    readDefaultDeviceNames(network, gpu, disk, audio);
    QCOMPARE(audio, QString());
}

void tst_dialogs::storedBacklightTimeClamped()
{
    // Written straight to the settings, the value gets past the limits the dialog applies on OK,
    // so this checks the limit applied on opening. The lambda leaves the dialog open and runDialog
    // rejects it.
    writeBlTurnOffTime(-5);
    makeWindow();
    settings([](ConnectDialog *d) {
        QCOMPARE(child<QLineEdit>(d, "lineEdit_backlightOffTime")->text(), QString("0"));
    });
}

// Settings that cannot be stored are said when the dialog is confirmed;
// what is there stays as it was.
void tst_dialogs::unwritableSettingsSaid_data()
{
    addUnusableSettingsRows();
}

void tst_dialogs::unwritableSettingsSaid()
{
    QFETCH(QString, kind);
    const QString config = QDir::current().filePath("config.ini");
    // init has already written a language into config.ini, so the file must exist. It makes way
    // for the unusable one.
    QVERIFY(QFile::remove(config));
    UnusableSettings unusable(config, kind, "[display]\ndir=2\n");
    QVERIFY(unusable.valid());
    makeWindow();
    settings([](ConnectDialog *d) { click(d, "pushButton_ok"); });
    // no language reads from such a file: the window runs in Chinese
    QCOMPARE(window->findChild<QLabel *>("label_msg")->toolTip(), QString::fromUtf8("无法写入设置：") + config);
    unusable.checkUnchanged();
}

// With settings that cannot be stored, the dialog shows what is in effect,
// and OK with nothing changed keeps it.
void tst_dialogs::unwritableSettingsShownInEffect_data()
{
    addUnusableSettingsRows();
}

void tst_dialogs::unwritableSettingsShownInEffect()
{
    QFETCH(QString, kind);
    const QString config = QDir::current().filePath("config.ini");
    QVERIFY(QFile::remove(config));
    // The 5 in the file differs from the 7 entered below, so a dialog that fell back to the file
    // would show it.
    UnusableSettings unusable(config, kind, "[setting]\nblTurnOffTime=5\n");
    QVERIFY(unusable.valid());
    makeWindow();
    auto *setting = window->findChild<QPushButton *>("pushButton_setConnect");
    QCOMPARE(setting->text(), QStringLiteral("设置"));
    settings([](ConnectDialog *d) {
        child<QComboBox>(d, "comboBox_Language")->setCurrentText("English");
        child<QLineEdit>(d, "lineEdit_backlightOffTime")->setText("7");
        click(d, "pushButton_ok");
    });
    QCOMPARE(setting->text(), QString("Setting"));
    // The first round shows that the values outlive the dialog although nothing was stored. The
    // second shows that OK with nothing changed did not replace them with what the file holds.
    for (int round = 0; round < 2; ++round) {
        settings([](ConnectDialog *d) {
            QCOMPARE(child<QComboBox>(d, "comboBox_Language")->currentText(), QString("English"));
            QCOMPARE(child<QLineEdit>(d, "lineEdit_backlightOffTime")->text(), QString("7"));
            click(d, "pushButton_ok");
        });
        QCOMPARE(setting->text(), QString("Setting"));
    }
    unusable.checkUnchanged();
}

void tst_dialogs::sensorRowsInLanguageInEffect_data()
{
    addUnusableSettingsRows();
    // read as it is, but never written
    QTest::newRow("lock held") << "lock";
}

// The editor's sensor choices speak the language in effect, also when it
// could not be stored.
void tst_dialogs::sensorRowsInLanguageInEffect()
{
    QFETCH(QString, kind);
    const QString config = QDir::current().filePath("config.ini");
    QVERIFY(QFile::remove(config));
    UnusableSettings unusable(config, kind, "[setting]\nlanguage=English\n");
    QVERIFY(unusable.valid());
    makeWindow();
    // A file that cannot be read starts the window in Chinese, the locked one in English. Going
    // through both languages therefore gives each row one real switch, whichever language it began
    // with.
    for (const QString &language : {QStringLiteral("中文"), QStringLiteral("English")}) {
        settings([&language](ConnectDialog *d) {
            child<QComboBox>(d, "comboBox_Language")->setCurrentText(language);
            click(d, "pushButton_ok");
        });
        const bool english = language == QLatin1String("English");
        QCOMPARE(window->findChild<QPushButton *>("pushButton_setConnect")->text(),
                 english ? QString("Setting") : QStringLiteral("设置"));
        Canvas canvas(nullptr, false);
        // Declared after the canvas it is given, so it is destroyed before it. The pair is built
        // anew in each round, after the switch, and so takes its texts from the language then in
        // effect.
        PropertyBrowser browser;
        browser.setCanvas(&canvas);
        QWidget *number = createWidgetByTypeName("Number", &canvas, QPoint(20, 30), &canvas, nullptr);
        canvas.currentWidget = number;
        browser.slotShowProperty(number);
        QtProperty *quick = findRow(browser.properties(), english ? QString("Quick Sensor") : QStringLiteral("快捷传感器"));
        QVERIFY(quick);
        // value(0) gives an empty string when the list is missing or empty, so the comparison
        // fails instead of reading past the end.
        QCOMPARE(browser.manager->variantAttributeValue(quick, "enumNames").toStringList().value(0),
                 english ? QString("none") : QStringLiteral("无"));
    }
    // The locked file can still be read and keeps its English even though Chinese was chosen in
    // between. From the other kinds no language can be read at all.
    QCOMPARE(readLanguage(), kind == QLatin1String("lock") ? QString("English") : QString());
    unusable.checkUnchanged();
}

void tst_dialogs::brightnessDragThenCancel()
{
    makeWindow();
    settings([](ConnectDialog *d) {
        QSlider *slider = child<QSlider>(d, "horizontalSlider_brightness");
        // With the slider marked as held down, the value changes below count as a drag and not as
        // finished moves.
        slider->setSliderDown(true);
        slider->setValue(20);
        slider->setValue(37);
        // nothing goes out while the slider is held
        QCOMPARE(readBrightness(), 0);
        // Letting go stores the last value, 37, and not the 20 passed on the way. Brightness does
        // not wait for OK, so Cancel does not take it back.
        slider->setSliderDown(false);
        click(d, "pushButton_cancel");
    });
    QCOMPARE(readBrightness(), 37);
}

void tst_dialogs::brightnessByKeyboard()
{
    writeBrightness(50);
    makeWindow();
    settings([](ConnectDialog *d) {
        QSlider *slider = child<QSlider>(d, "horizontalSlider_brightness");
        QCOMPARE(slider->value(), 50);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        // A key press moves the slider without holding it, so each step is stored at once: 50
        // becomes 51.
        QCOMPARE(readBrightness(), 51);
        QTest::keyClick(slider, Qt::Key_Home);
        // Home goes to the slider's minimum, which is 1 and not 0, so the slider cannot store a
        // brightness of 0.
        QCOMPARE(readBrightness(), 1);
        click(d, "pushButton_exit");
    });
    QCOMPARE(readBrightness(), 1);
}

// A brightness that could not be stored is said once the dialog closes,
// also when it is cancelled; a dialog that moved nothing says nothing.
void tst_dialogs::unwritableBrightnessSaid_data()
{
    addUnusableSettingsRows();
    QTest::newRow("lock held") << "lock";
}

void tst_dialogs::unwritableBrightnessSaid()
{
    QFETCH(QString, kind);
    const QString config = QDir::current().filePath("config.ini");
    QVERIFY(QFile::remove(config));
    UnusableSettings unusable(config, kind, "[setting]\nlanguage=English\nbrightness=50\n");
    QVERIFY(unusable.valid());
    makeWindow();
    QLabel *msg = window->findChild<QLabel *>("label_msg");
    // Opened and cancelled without a move, the dialog has attempted no write, so the message must
    // not appear yet.
    settings([](ConnectDialog *d) { click(d, "pushButton_cancel"); });
    QVERIFY(msg->toolTip() != settingsNotWrittenText());
    settings([](ConnectDialog *d) {
        QSlider *slider = child<QSlider>(d, "horizontalSlider_brightness");
        slider->setFocus();
        // Two keys make sure that the value changes wherever the slider starts. At the maximum End
        // does nothing but Home moves it; at the minimum it is the other way round.
        QTest::keyClick(slider, Qt::Key_End);
        QTest::keyClick(slider, Qt::Key_Home);
        click(d, "pushButton_cancel");
    });
    QCOMPARE(msg->toolTip(), settingsNotWrittenText());
    unusable.checkUnchanged();
}

void tst_dialogs::languageAtRunTime()
{
    // The theme is in place before the window opens so that label_uiName holds a file name.
    // Switching the language must not replace that name with the label's default text, which is
    // why it is checked after each switch.
    QVERIFY(QDir().mkpath("theme_t"));
    QFile theme("theme_t/t.ui");
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.close();
    writeUiPath(QFileInfo(theme).absoluteFilePath());
    makeWindow();
    // These pointers are used across both switches, so the same widgets must change their texts in
    // place.
    auto *name = window->findChild<QLabel *>("label_uiName");
    auto *setting = window->findChild<QPushButton *>("pushButton_setConnect");
    auto *themes = window->findChild<QComboBox *>("comboBox_defaultThemes");
    QCOMPARE(name->text(), QString("t.ui"));
    QCOMPARE(themes->itemText(0), QString("Other"));
    // value(0) gives null for an empty menu, which the next check reports before the action is
    // used.
    QAction *exit = window->findChild<QSystemTrayIcon *>()->contextMenu()->actions().value(0);
    QVERIFY(exit);
    QCOMPARE(exit->text(), QString("exit"));

    settings([](ConnectDialog *d) {
        child<QComboBox>(d, "comboBox_Language")->setCurrentText(QStringLiteral("中文"));
        click(d, "pushButton_ok");
    });
    QCOMPARE(readLanguage(), QStringLiteral("中文"));
    QCOMPARE(setting->text(), QStringLiteral("设置"));
    QCOMPARE(exit->text(), QStringLiteral("退出"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvane 基础版 V1.5"));
    QCOMPARE(name->text(), QString("t.ui"));
    QCOMPARE(themes->itemText(0), QStringLiteral("其他"));
    settings([](ConnectDialog *d) {
        // The dialog speaks Chinese now; the choices keep their texts.
        QCOMPARE(child<QPushButton>(d, "pushButton_ok")->text(), QStringLiteral("确定"));
        QCOMPARE(child<QComboBox>(d, "comboBox_displayDir")->itemText(1), QString("180"));
        QCOMPARE(child<QComboBox>(d, "comboBox_Language")->currentText(), QStringLiteral("中文"));
        // The way back is tested too: the translation has to be taken out again for the English
        // texts to return.
        child<QComboBox>(d, "comboBox_Language")->setCurrentText("English");
        click(d, "pushButton_ok");
    });
    QCOMPARE(readLanguage(), QString("English"));
    QCOMPARE(setting->text(), QString("Setting"));
    QCOMPARE(name->text(), QString("t.ui"));
    QCOMPARE(themes->itemText(0), QString("Other"));
    QCOMPARE(exit->text(), QString("exit"));
    QCOMPARE(window->windowTitle(), QString("Orvane Basic V1.5"));
}

void tst_dialogs::languageShownIsInEffect_data()
{
    QTest::addColumn<QString>("stored"); // null: no setting
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("button");
    QTest::newRow("no setting") << QString() << QStringLiteral("中文") << QStringLiteral("设置");
    // An unknown language is treated like a missing one: both run in Chinese, and the dialog must
    // show that and not the stored word.
    QTest::newRow("unknown language") << "Deutsch" << QStringLiteral("中文") << QStringLiteral("设置");
    QTest::newRow("English") << "English" << "English" << "Setting";
}

// The dialog shows the language the program runs in, and OK with nothing
// changed keeps it.
void tst_dialogs::languageShownIsInEffect()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, button);
    // init stored English, so the file has to go before "no setting" can mean what it says.
    QVERIFY(QFile::remove("config.ini"));
    if (!stored.isNull())
        writeLanguage(stored);
    makeWindow();
    auto *setting = window->findChild<QPushButton *>("pushButton_setConnect");
    QCOMPARE(setting->text(), button);
    settings([&shown](ConnectDialog *d) {
        QCOMPARE(child<QComboBox>(d, "comboBox_Language")->currentText(), shown);
        click(d, "pushButton_ok");
    });
    QCOMPARE(setting->text(), button);
    // Only English or not English is compared. For the Chinese rows this leaves open what is
    // stored, as long as it does not read as English.
    QCOMPARE(readLanguage() == QLatin1String("English"), shown == QLatin1String("English"));
}

void tst_dialogs::qtTextsFollowLanguage_data()
{
    QTest::addColumn<bool>("qtInstalled");
    QTest::newRow("Qt's translations installed") << true;
    // Without them the program still speaks Chinese, Qt's texts English.
    QTest::newRow("Qt's translations missing") << false;
}

void tst_dialogs::qtTextsFollowLanguage()
{
    QFETCH(bool, qtInstalled);
    const QString installed = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (qtInstalled && !QFile::exists(installed + "/qtbase_zh_CN.qm"))
        QSKIP("Qt's own translations are not installed");
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The window is made directly because makeWindow cannot pass the folder of Qt's translations.
    // An empty folder plays the installation without them.
    window = new MainWindow(nullptr, qtInstalled ? installed : empty.path());
    auto *setting = window->findChild<QPushButton *>("pushButton_setConnect");
    QVERIFY(setting);
    // a file dialog open across the switches, as the program's own on Linux
    QFileDialog open(window, QStringLiteral("f"), QDir::currentPath());
    // A native dialog has no Qt widgets inside, so neither its button box nor its labels could be
    // read.
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    const auto buttonText = [](QFileDialog *dialog, QDialogButtonBox::StandardButton which) {
        // A missing box or button gives an empty text, which shows up as a difference in the list
        // and not as a crash.
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        return buttons && buttons->button(which) ? buttons->button(which)->text() : QString();
    };
    // Collects ten texts: three message box buttons, then look-in label, name label and Cancel for
    // the new and for the long-open file dialog, and last Open of the new one. The expected lists
    // must keep this order. The new dialogs show what is loaded now, while the open one shows
    // whether a switch reaches existing widgets.
    const auto texts = [&open, &buttonText] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
        QFileDialog fresh(nullptr, QStringLiteral("f"), QDir::currentPath());
        fresh.setOption(QFileDialog::DontUseNativeDialog);
        QStringList list{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                         box.button(QMessageBox::Ok)->text()};
        for (QFileDialog *dialog : {&fresh, &open})
            list << dialog->labelText(QFileDialog::LookIn) << dialog->labelText(QFileDialog::FileName)
                 << buttonText(dialog, QDialogButtonBox::Cancel);
        // (a dialog open across a switch loses its Open button's mnemonic)
        return list << buttonText(&fresh, QDialogButtonBox::Open);
    };
    const QStringList english{"&Yes",   "&No",      "OK",          "Look in:", "File &name:",
                              "Cancel", "Look in:", "File &name:", "Cancel",   "&Open"};
    const QStringList chinese = !qtInstalled ? english
        : QStringList({QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("确定"),
                       QStringLiteral("查找范围："), QStringLiteral("文件名称(&N)："), QStringLiteral("取消"),
                       QStringLiteral("查找范围："), QStringLiteral("文件名称(&N)："), QStringLiteral("取消"),
                       QStringLiteral("打开(&O)")});
    QTRY_COMPARE(texts(), english);

    settings([](ConnectDialog *d) {
        child<QComboBox>(d, "comboBox_Language")->setCurrentText(QStringLiteral("中文"));
        click(d, "pushButton_ok");
    });
    QCOMPARE(languageInEffect(), QStringLiteral("中文"));
    QCOMPARE(setting->text(), QStringLiteral("设置"));
    // Open widgets learn of a language change through posted events, so the texts are polled until
    // the event loop has delivered them.
    QTRY_COMPARE(texts(), chinese);

    settings([](ConnectDialog *d) {
        child<QComboBox>(d, "comboBox_Language")->setCurrentText("English");
        click(d, "pushButton_ok");
    });
    QCOMPARE(languageInEffect(), QString("English"));
    QCOMPARE(setting->text(), QString("Setting"));
    QTRY_COMPARE(texts(), english);
}

void tst_dialogs::autoRun()
{
    makeWindow();
    // The path follows from XDG_CONFIG_HOME as init sets it, and the file is named after the
    // test's own executable, the program that would be started.
    const QString entry = dir->filePath("config/autostart/" + QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                        + ".desktop");
    auto setBox = [&](bool on) {
        settings([on](ConnectDialog *d) {
            child<QCheckBox>(d, "checkBox_autoRun")->setChecked(on);
            click(d, "pushButton_ok");
        });
    };
    setBox(true);
    QVERIFY(readAutoRun());
    QVERIFY(QFile::exists(entry));
    setBox(false);
    QVERIFY(!readAutoRun());
    QVERIFY(!QFile::exists(entry));

    // An entry of another copy of the program: the box shows off, and an
    // unchanged box writes nothing.
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QFile other(entry);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[Desktop Entry]\nType=Application\nExec=/opt/other/orvane\n");
    other.close();
    setBox(false);
    QVERIFY(QFile::exists(entry));
}

// An autostart entry that cannot be written or removed is said, and the box
// shows at the next open what is there. Off rows: the entry, present when the
// dialog opened, is replaced before Ok; with no autostart folder there is
// nothing to remove.
void tst_dialogs::autoRunNotWrittenSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("said");
    QTest::newRow("autostart a file, on") << "file" << true << true;
    QTest::newRow("autostart a file, off") << "file" << false << false;
    QTest::newRow("entry a folder, on") << "folder" << true << true;
    QTest::newRow("entry a folder, off") << "folder" << false << true;
    QTest::newRow("entry a FIFO, on") << "fifo" << true << true;
    QTest::newRow("entry a FIFO, off") << "fifo" << false << true;
    QTest::newRow("autostart read-only, on") << "read-only" << true << true;
    QTest::newRow("autostart read-only, off") << "read-only" << false << true;
}

void tst_dialogs::autoRunNotWrittenSaid()
{
    QFETCH(QString, kind);
    QFETCH(bool, on);
    QFETCH(bool, said);
    const QString folder = dir->filePath("config/autostart");
    const QString entry = folder + "/" + QFileInfo(QCoreApplication::applicationFilePath()).baseName() + ".desktop";
    // Off rows need a valid entry from the start. The box then opens checked, and clearing it is a
    // real change that calls for a removal.
    if (!on) {
        writeAutoRun(true);
        QVERIFY(readAutoRun());
    }
    std::unique_ptr<FifoFeeder> fifo;
    // Puts the obstacle of the row in place: a plain file where the folder belongs, a folder
    // without write permission, or a folder or FIFO at the entry's own path. On rows call it
    // before the dialog opens, off rows only after the box has been seen checked, since the entry
    // would no longer count afterwards.
    const auto spoil = [&] {
        if (kind == "file") {
            QVERIFY(QDir(folder).removeRecursively());
            // In on rows nothing has been written yet, so the parent folder may still be missing.
            QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "read-only") {
            QVERIFY(QDir().mkpath(folder));
            // Reading and entering stay allowed, so an existing entry can still be found, but none
            // can be created or removed.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else {
            QFile::remove(entry);
            QVERIFY(QDir().mkpath(kind == "folder" ? entry : folder));
            if (kind == "fifo") {
                fifo = std::make_unique<FifoFeeder>(entry, "[Desktop Entry]\nType=Application\n");
                QVERIFY(fifo->valid());
            }
        }
    };
    makeWindow();
    if (on)
        spoil();
    {
        // The inner scope ends the hold as soon as the dialog has closed, before the permissions
        // are given back below.
        const PermissionsHold hold;
        settings([&](ConnectDialog *d) {
            QCOMPARE(child<QCheckBox>(d, "checkBox_autoRun")->isChecked(), !on);
            child<QCheckBox>(d, "checkBox_autoRun")->setChecked(on);
            if (!on)
                spoil();
            click(d, "pushButton_ok");
        });
    }
    // Write permission has to return, or the working folder could not be emptied in cleanup. For
    // the other kinds this changes nothing that is checked.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(window->findChild<QLabel *>("label_msg")->toolTip(),
             said ? QString("Cannot change the autostart entry: %1").arg(entry) : QString());
    // only a read-only folder keeps the entry that was there
    QCOMPARE(readAutoRun(), kind == "read-only" && !on);
    // Starts as the opposite of the expected value, so the comparison also fails if the lambda
    // never sets it.
    bool shown = !readAutoRun();
    settings([&shown](ConnectDialog *d) { shown = child<QCheckBox>(d, "checkBox_autoRun")->isChecked(); });
    QCOMPARE(shown, readAutoRun());
    // An entry that is a FIFO must be recognised without being opened, because opening or reading
    // one can block the program.
    if (fifo)
        QVERIFY(!fifo->wasOpened());
}

void tst_dialogs::modelQuery_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");
    // 41 42 43 is "ABC"; the zero ends the text and the FF behind it is dropped. The next row has
    // no zero at all, so there the length of 64 has to end it.
    QTest::newRow("ends at the zero") << QByteArray::fromHex("41424300FF") << "ABC";
    QTest::newRow("64 bytes without a zero") << QByteArray(64, 'M') << QString(64, 'M');
    QTest::newRow("markup") << QByteArray("<b>big</b>") << "<b>big</b>";
    QTest::newRow("no reply") << QByteArray() << "";
}

void tst_dialogs::modelQuery()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    // The empty row stands for a display that stays silent, not for one that answers with nothing.
    if (reply.isEmpty())
        hidsim::setNoReply(true);
    hidsim::setModelReply(reply);
    makeWindow(true);
    about([&](DialogAbout *d) {
        auto *connectButton = child<QPushButton>(d, "pushButton_connect");
        // The query is over when the click returns, so the label is compared without waiting. The
        // button ends up disabled even when no reply came.
        click(d, "pushButton_connect");
        auto *model = child<QLabel>(d, "label_deviceModel");
        QCOMPARE(model->text(), shown);
        QCOMPARE(model->textFormat(), Qt::PlainText);
        QVERIFY(!connectButton->isEnabled());
    });
    hidsim::setNoReply(false);
    QVERIFY(hidsim::packets().contains(QByteArray("\x01model")));
    // The stream comes back once the query is over.
    QTRY_VERIFY_WITH_TIMEOUT(streamAfter(QByteArray("\x01model")), 5000);
}

void tst_dialogs::updateNeedsModel()
{
    const QString file = dir->filePath("update.bin");
    QFile update(file);
    QVERIFY(update.open(QIODevice::WriteOnly));
    update.write("firmware");
    update.close();
    makeWindow(true);
    about([&](DialogAbout *d) {
        QSignalSpy downloads(d, &DialogAbout::emitDownload);
        // The file exists and has content, so the model that was not asked for is the one thing
        // that differs from firmwareThroughAbout and holds the download back.
        child<QLineEdit>(d, "lineEdit_updatePath")->setText(file);
        click(d, "pushButton_2");
        QCOMPARE(downloads.count(), 0);
    });
    QVERIFY(!hidsim::packets().contains(QByteArray("\x01reset")));
}

void tst_dialogs::firmwareThroughAbout()
{
    const QString file = dir->filePath("update.bin");
    QFile update(file);
    QVERIFY(update.open(QIODevice::WriteOnly));
    update.write(QByteArray(3000, 'f'));
    update.close();
    hidsim::setModelReply("KV-480");
    makeWindow(true);
    // The spy is on the window, which reports the end of the download, and has to exist before the
    // dialog starts one.
    QSignalSpy ends(window, &MainWindow::emitDownloadEnd);
    about([&](DialogAbout *d) {
        click(d, "pushButton_connect");
        QCOMPARE(child<QLabel>(d, "label_deviceModel")->text(), QString("KV-480"));
        child<QLineEdit>(d, "lineEdit_updatePath")->setText(file);
        click(d, "pushButton_2");
        // The model is used up; the status line follows the download.
        QCOMPARE(child<QLabel>(d, "label_deviceModel")->text(), QString());
        QCOMPARE(child<QLabel>(d, "label_updateState")->text(), QString("start download"));
        // The wait belongs inside the lambda: runDialog rejects the dialog once act returns, and
        // the download is meant to run its course with the dialog open.
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
    });
    QCOMPARE(hidsim::files().size(), 1);
    QCOMPARE(hidsim::files().first().name, QString("update.bin"));
    QCOMPARE(hidsim::files().first().data, QByteArray(3000, 'f'));
}

namespace {

// As it maps a frameless window, a window manager has the toolkit believe
// the window lies in the screen's corner.
class CornerOnShow : public QObject
{
protected:
    // To be installed on a QWindow only, because the cast is not checked. The event is passed on,
    // so the window is still shown normally after its position has been changed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWindow *>(watched)->setPosition(0, 0);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tst_dialogs::listsOpenAtTheirBox()
{
    ConnectDialog dialog(nullptr);
    dialog.move(300, 200);
    // Asking for the id creates the native window. Before that windowHandle() is null, and the
    // filter has to be installed ahead of the first show.
    dialog.winId();
    CornerOnShow corner;
    dialog.windowHandle()->installEventFilter(&corner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The filter moves the window to the corner during show, so this waits until the dialog is
    // back at the position it was given.
    QTRY_COMPARE(dialog.pos(), QPoint(300, 200));
    auto *list = child<QComboBox>(&dialog, "comboBox_Language");
    // mapToGlobal relies on where the toolkit believes the window is. With the box at (80, 40)
    // inside the dialog it must give (380, 240); a window still believed in the corner would give
    // (80, 40), and the list would open there. The sum holds because the dialog has no frame, so
    // pos() is also the origin of its contents.
    QCOMPARE(list->mapToGlobal(QPoint(0, 0)), QPoint(300, 200) + list->mapTo(&dialog, QPoint(0, 0)));
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included at the end, after the class is complete.
QTEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
