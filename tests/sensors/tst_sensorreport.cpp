/*
 * Checks how a list of sensor readings becomes report text, how that text reaches a file, and how
 * the main window's button drives both. The first tests build entries by hand and compare
 * SensorReport::text and SensorReport::write with exact strings and bytes. The window tests go
 * through the global sensorList, which building a MainWindow fills; the tests that depend on its
 * contents clear it again at the end. Clicking the button blocks in a modal dialog, so the answers
 * are queued as zero-delay timers before the click.
 */
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/sensorreport.h"
#include "app/settings.h"
#include "app/sensors/sensoracquisition.h"
#include "chinesetexts.h"
#include "sensorentry.h"
#include "workingfolder.h"
#include "writefaults.h"

namespace {

// A file that cannot be opened gives the marker "<unreadable>" instead of an empty array.
// Otherwise the check for an emptied report would also pass when the file is missing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Lets QVariant hold the type, which the column of QList<SensorEntry> in text_data needs. The
// macro has to stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(SensorEntry)

class tst_sensorreport : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void proposedFileName();
    void writesUtf8AndReplaces();
    void failedWriteIsReported();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void mainWindowRegistersSensors();
    void reportButton_data();
    void reportButton();
    void suffixedNameAsksBeforeReplacing();
};

void tst_sensorreport::text_data()
{
    QTest::addColumn<QList<SensorEntry>>("entries");
    QTest::addColumn<QString>("expected");
    QTest::newRow("example")
        << QList<SensorEntry>{entry("CPU", 2, 0, 1, "Core", 45.5, QStringLiteral("°C"))}
        << QStringLiteral("type: 001\nid:   002  CPU\nid:   000  Core\nvalue:     45.5°C\n\n\n");
    // Numbers are padded to three digits but never cut: type 8 gives "008", while id 1234 stays
    // "1234". The value keeps six significant digits, so 1250000 turns into 1.25e+06. Type 8
    // stands before type 7 in both list and text, which shows that nothing is sorted.
    QTest::newRow("large and small values, list order")
        << QList<SensorEntry>{entry("System", 0, 0, 8, "Disk Total", 1250000, "GB"),
                              entry("GPU", 113, 1234, 7, "Load", 0.1, "%")}
        << QStringLiteral("type: 008\nid:   000  System\nid:   000  Disk Total\nvalue:     1.25e+06GB\n\n\n"
                          "type: 007\nid:   113  GPU\nid:   1234  Load\nvalue:     0.1%\n\n\n");
    // No entries means no text at all: the report has no heading or closing line of its own.
    QTest::newRow("empty list") << QList<SensorEntry>() << QString();
}

void tst_sensorreport::text()
{
    QFETCH(QList<SensorEntry>, entries);
    QFETCH(QString, expected);
    QCOMPARE(SensorReport::text(entries), expected);
}

void tst_sensorreport::proposedFileName()
{
    // The seconds are left out and single digits are padded, so 5 March at 14:07:09 gives
    // "2024-03-05 14-07". The name has no suffix here; reportButton checks that ".txt" is added on
    // the way through the dialog.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(SensorReport::proposedFileName(at), QString("./roVovaRava 2024-03-05 14-07"));
}

void tst_sensorreport::writesUtf8AndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("report.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old contents are far longer than the report, so a write that did not cut the file first
    // would leave a tail of x behind.
    old.write(QByteArray(4096, 'x'));
    old.close();

    const QString report =
        SensorReport::text({entry("CPU", 2, 0, 1, "Core", 45.5, QStringLiteral("°C"))});
    QString error;
    QVERIFY(SensorReport::write(path, report, &error));
    QVERIFY(error.isEmpty());
    // The degree sign has to arrive as the two UTF-8 bytes C2 B0. The literal is split before the
    // C because a hexadecimal escape takes every hexadecimal digit that follows, and C is one.
    QCOMPARE(fileBytes(path), QByteArray("type: 001\nid:   002  CPU\nid:   000  Core\n"
                                         "value:     45.5\xC2\xB0" "C\n\n\n"));

    // An empty report is a valid one: the write succeeds and leaves a file of zero bytes.
    QVERIFY(SensorReport::write(path, QString(), &error));
    QCOMPARE(fileBytes(path), QByteArray());
}

void tst_sensorreport::failedWriteIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The parent folder is missing and write must not create it, so the call fails and the message
    // has to name the path.
    const QString path = dir.filePath("no-such-folder/report.txt");
    QString error;
    QVERIFY(!SensorReport::write(path, "text", &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void tst_sensorreport::failedWriteSaysWhy_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said"); // %1: the path
    // "missing" has no branch of its own in the test: the folder is simply not created.
    QTest::newRow("folder missing, en") << false << "missing" << "Not saved (No such file or directory): %1";
    QTest::newRow("folder missing, zh") << true << "missing" << QStringLiteral("未保存（文件或文件夹不存在）：%1");
    QTest::newRow("read-only folder, en") << false << "read-only" << "Not saved (Permission denied): %1";
    QTest::newRow("read-only folder, zh") << true << "read-only" << QStringLiteral("未保存（没有权限）：%1");
    // the system's own words for it are in no translation: English shows them
    QTest::newRow("folder is a file, en") << false << "file" << "Not saved (Not a directory): %1";
    QTest::newRow("folder is a file, zh") << true << "file" << QStringLiteral("未保存：%1");
}

// A failed write says why in the language shown, where the reason can be
// put in it; else only that the report was not saved.
void tst_sensorreport::failedWriteSaysWhy()
{
    QFETCH(bool, chinese);
    QFETCH(QString, fault);
    QFETCH(QString, said);
    // Lives until the end of the row, so the translation is in place during the write. Its
    // destructor takes it out of the application, and a later English row sees no Chinese texts.
    QTranslator translator;
    if (chinese)
        QVERIFY(installChinese(translator));
    setLanguageInEffect(chinese ? QStringLiteral("中文") : QStringLiteral("English"));
    // Runs on an early return too, so a failed check does not carry this row's language into the
    // next one.
    const auto restore = qScopeGuard([] { setLanguageInEffect(QString()); });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("reports");
    if (fault == QLatin1String("file")) {
        QFile file(folder);
        // Opening for writing creates a plain file where the folder should be, so report.txt would
        // have a file as its parent.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (fault == QLatin1String("read-only")) {
        QVERIFY(QDir().mkdir(folder));
    }
    // Declared after dir and therefore destroyed before it, so the folder is released before the
    // temporary folder is removed.
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (fault == QLatin1String("read-only")) {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        QVERIFY(readOnly->valid());
    }
    const QString path = folder + "/report.txt";
    QString error;
    QVERIFY(!SensorReport::write(path, "text", &error));
    QCOMPARE(error, said.arg(path));
    if (chinese) {
        QString reason = error;
        // The temporary path itself holds Latin letters, so it is taken out before the message is
        // searched for untranslated words.
        reason.remove(path);
        QVERIFY2(!reason.contains(QRegularExpression("[A-Za-z]")), qPrintable(error));
    }
    QVERIFY(!QFile::exists(path));
}

// The window fills the class names and the sensor list from the sensor
// library beside the program, and chooses the default devices.
void tst_sensorreport::mainWindowRegistersSensors()
{
    const WorkingFolder dir;
    QVERIFY(dir.isValid());
    // The list is global and may hold entries of an earlier test; emptied here, whatever it holds
    // later came from this window.
    sensorList.clear();
    {
        MainWindow window;
        QCOMPARE(sensorClassNames.size(), 9);
        QVERIFY(!sensorList.isEmpty());
        QCOMPARE(sensorList.first().deviceName, QString("System"));
        QCOMPARE(sensorList.first().readingName, QString("Disk Total"));
        bool usage = false, memory = false, network = false;
        for (const SensorEntry &e : qAsConst(sensorList)) {
            usage |= e.readingName == "Total CPU Usage";
            memory |= e.readingName == "Physical Memory Used";
            network |= e.deviceName.startsWith("Network:");
        }
        QVERIFY(usage && memory);
        // A machine may have no network adapter, so a stored default name is asked for just when
        // the list holds a network entry.
        if (network) {
            QSettings settings("./config.ini", QSettings::IniFormat);
            QVERIFY(!settings.value("defaultDeviceName/networkName").toString().isEmpty());
        }
    }
    sensorList.clear();
}

void tst_sensorreport::reportButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("saved"); // empty when nothing is written
    QTest::newRow("written") << "report.txt" << true << "report.txt";
    QTest::newRow("no suffix gets .txt") << "report" << true << "report.txt";
    // An empty name tells the test to leave the dialog's proposal alone. The text in the last
    // column is a mere non-empty filler, replaced by the real name, which depends on the clock.
    QTest::newRow("proposed name gets .txt") << "" << true << "the proposed name";
    QTest::newRow("own suffix kept") << "report.log" << true << "report.log";
    QTest::newRow("cancelled") << "report.txt" << false << "";
    QTest::newRow("folder missing") << "gone/report.txt" << true << "";
}

// The info button asks for a file name and writes the report of the sensor
// list, or tells in the status line why it could not.
void tst_sensorreport::reportButton()
{
    QFETCH(QString, name);
    QFETCH(bool, accept);
    QFETCH(QString, saved);
    const WorkingFolder dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    {
        MainWindow window;
        // Assigned after the window is built, since the constructor fills the list from the sensor
        // library. One known entry makes the expected report predictable.
        sensorList = {entry("Test Device", 2, 0, 1, "Core", 45.5, QStringLiteral("°C"))};
        window.findChild<SensorAcquisition *>()->unmapSlots();
        QString title, proposed;
        // click() does not return before the dialog is closed. The timer is therefore queued first
        // and fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // Read before selectFile, which would replace the proposal with the test's own path.
            proposed = dialog->selectedFiles().value(0);
            if (!name.isEmpty())
                dialog->selectFile(path);
            // QFileDialog::accept is protected while QDialog::accept is public. The call through
            // the base pointer is virtual and still runs the file dialog's own checks.
            QDialog *asked = dialog;
            if (accept)
                asked->accept();
            else
                asked->reject();
        });
        window.findChild<QPushButton *>("pushButton_infoOutput")->click();
        QCOMPARE(title, QString("save info"));
        QVERIFY2(QFileInfo(proposed).fileName().startsWith("roVovaRava 20"), qPrintable(proposed));
        if (name.isEmpty()) { // the proposed name, with the suffix added
            saved = QFileInfo(proposed).fileName();
            QVERIFY2(QRegularExpression(R"(^roVovaRava \d{4}-\d\d-\d\d \d\d-\d\d\.txt$)").match(saved).hasMatch(),
                     qPrintable(saved));
        }
        // Lists both possible name patterns, so a second file written under the other name would
        // be noticed as well; other files in the folder do not count.
        const QStringList files = QDir(dir.path()).entryList({"report*", "roVovaRava*"}, QDir::Files);
        QCOMPARE(files, saved.isEmpty() ? QStringList() : QStringList(saved));
        if (!saved.isEmpty())
            QCOMPARE(QString::fromUtf8(fileBytes(dir.filePath(saved))), SensorReport::text(sensorList));
        const QString status = window.findChild<QLabel *>("label_msg")->toolTip();
        // The path belongs in the status line in one case: the user accepted and nothing was
        // written. Neither a cancelled dialog nor a successful save may show it.
        QCOMPARE(status.contains(path), accept && saved.isEmpty());
        if (accept && saved.isEmpty()) {
            // why first, then the whole path
            const QRegularExpressionMatch said =
                QRegularExpression("\\(([^()]+)\\): " + QRegularExpression::escape(path) + "$").match(status);
            // The brackets hold the reason. It must not repeat the path, which follows after the
            // colon.
            QVERIFY2(said.hasMatch() && !said.captured(1).contains(path), qPrintable(status));
        }
    }
    sensorList.clear();
}

// A name typed without suffix names the ".txt" file, and the dialog asks
// before that file is replaced.
void tst_sensorreport::suffixedNameAsksBeforeReplacing()
{
    const WorkingFolder dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("report.txt");
    {
        // The block closes the file, so "mine" is on disk before the dialog looks for it.
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    {
        MainWindow window;
        QString question;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(dir.filePath("report"));
            // Queued before accept() is called below, because accept() blocks while the question
            // is open. This timer then runs in the message box's event loop.
            QTimer::singleShot(0, [&question, dialog] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
                // Answering No leaves the file dialog open, so it is rejected in a further step;
                // otherwise click() would never return. With the dialog as context the timer is
                // dropped if the dialog is already gone.
                QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            static_cast<QDialog *>(dialog)->accept();
        });
        window.findChild<QPushButton *>("pushButton_infoOutput")->click();
        // If no question was asked, the text is still empty and this check fails.
        QVERIFY2(question.contains("report.txt"), qPrintable(question));
    }
    QCOMPARE(fileBytes(existing), QByteArray("mine"));
}

QTEST_MAIN(tst_sensorreport)
#include "tst_sensorreport.moc"
