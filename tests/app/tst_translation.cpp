/*
 * Loads zh_CN.qm once in initTestCase() and then looks up one text for each row of texts_data(),
 * by context and source text. If loading fails, Qt Test does not run the rows. The translator is
 * asked directly and is not installed in the application.
 */
#include <QFile>
#include <QTranslator>
#include <QtTest>

// The Chinese translation in the program's folder carries the monitor's texts.
class tst_translation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();

private:
    QTranslator translator;
};

void tst_translation::initTestCase()
{
    // ORVANE_PROGRAM_DIR has to be a string literal defined by the build, since it is joined to
    // the file name at compile time.
    const QString file = QStringLiteral(ORVANE_PROGRAM_DIR "/zh_CN.qm");
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QVERIFY(translator.load(file));
}

void tst_translation::texts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("tray exit") << "MainWindow" << "exit" << QStringLiteral("退出");
    QTest::newRow("version") << "MainWindow" << "Orvane Basic" << QStringLiteral("Orvane 基础版");
    QTest::newRow("form button") << "MainWindow" << "Setting" << QStringLiteral("设置");
    QTest::newRow("form label") << "MainWindow" << "Theme List:" << QStringLiteral("主题列表：");
    QTest::newRow("link state") << "MainWindow" << "disconnect" << QStringLiteral("未连接");
    QTest::newRow("second start") << "SingleApp" << "Program already running." << QStringLiteral("程序已在运行。");
    QTest::newRow("palette category") << "WidgetBox" << "Widget" << QStringLiteral("控件");
    QTest::newRow("context menu") << "Grid" << "Paste" << QStringLiteral("粘贴");
    QTest::newRow("name taken") << "PropertyBrowser" << "have two object with the same name"
                                << QStringLiteral("已有同名对象");
    QTest::newRow("sheet label") << "kvNumber" << "Quick Sensor" << QStringLiteral("快捷传感器");
}

void tst_translation::texts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, chinese);
    // For an unknown context or source, translate() returns an empty string, so a missing entry
    // fails here. Both keys must match the compiled file exactly, including case and punctuation
    // such as the colon in "Theme List:".
    QCOMPARE(translator.translate(qPrintable(context), qPrintable(source)), chinese);
}

QTEST_GUILESS_MAIN(tst_translation)
#include "tst_translation.moc"
