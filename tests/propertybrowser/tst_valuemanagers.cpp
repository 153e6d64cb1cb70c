/*
 * Drives the integer, double, string, path and boolean property managers through their setters and
 * compares the signals they send, in order, with expected lists of text. A typical signal test
 * puts a manager on the stack, creates a property with make() so that the log can name it,
 * attaches the log, and then alternates setter calls with log.take(), which hands over the entries
 * gathered so far and leaves the log empty. The manager has to be attached before the setter under
 * test runs, or its signals go unrecorded. One log serves the whole class, so init() empties it
 * before each test function and data row.
 */
#include "qtgrouppropertymanager.h"
#include "signallog.h"

#include <QTranslator>
#include <QtTest>

#include <cfloat>
#include <cmath>

// Answers the bool texts in Chinese, as the program's translation does.
class ChineseBools : public QTranslator
{
public:
    // A null result means "no translation here": Qt then asks the next translator and at last
    // falls back to the source text. Other contexts and unknown sources therefore keep their own
    // wording.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "QtBoolPropertyManager") != 0)
            return QString();
        if (qstrcmp(source, "True") == 0)
            return QStringLiteral("是");
        return qstrcmp(source, "False") == 0 ? QStringLiteral("否") : QString();
    }
    // A translator without a loaded file counts as empty by default, and installTranslator()
    // returns false for an empty one, which would fail the check in boolTextFollowsLanguage().
    bool isEmpty() const override { return false; }
};

// Qt Test runs the private slots as tests, except init() and the functions ending in _data, which
// supply rows. The template helpers stay outside that section because moc cannot handle templates
// as slots.
class tst_ValueManagers : public QObject
{
    Q_OBJECT

private:
    // Registers the new property with the log under its pointer, which is why the expected entries
    // can say "p" for it.
    template <class M>
    QtProperty* make(M& manager, const QString& name)
    {
        QtProperty* property = manager.addPropertyToManager(name);
        log.remember(property);
        return property;
    }

    SignalLog log;

private slots:
    void init() { log.entries.clear(); }

    void defaults()
    {
        QtIntPropertyManager ints;
        QtDoublePropertyManager doubles;
        QtStringPropertyManager strings;
        QtBoolPropertyManager bools;
        QtProperty* i = ints.addPropertyToManager();
        QtProperty* d = doubles.addPropertyToManager();
        QtProperty* s = strings.addPropertyToManager();
        QtProperty* b = bools.addPropertyToManager();
        QCOMPARE(ints.value(i), 0);
        // One above the smallest int, so the default range is symmetric and either bound can be
        // negated without overflow.
        QCOMPARE(ints.minimum(i), -2147483647);
        QCOMPARE(ints.maximum(i), 2147483647);
        QCOMPARE(ints.singleStep(i), 1);
        QCOMPARE(doubles.value(d), 0.0);
        // The lowest double is -DBL_MAX; DBL_MIN is the smallest positive normal number and would
        // shut out zero and everything negative.
        QCOMPARE(doubles.minimum(d), -DBL_MAX);
        QCOMPARE(doubles.maximum(d), DBL_MAX);
        QCOMPARE(doubles.singleStep(d), 1.0);
        QCOMPARE(doubles.decimals(d), 2);
        QCOMPARE(strings.value(s), QString());
        // The wildcard * matches every string, so a new string property accepts any value. QRegExp
        // equality also covers case sensitivity and syntax, hence the full constructor.
        QCOMPARE(strings.regExp(s), QRegExp(QStringLiteral("*"), Qt::CaseSensitive, QRegExp::Wildcard));
        QVERIFY(!bools.value(b));
    }

    // Each row: a range, then a list of requests; the log must match.
    // Each row: set-up commands, then one command whose signals must match
    // exactly.
    void intSetters_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("value");
        // Only the last command counts: 150 is cut to 100, and the general "changed" comes before
        // the "value" entry with the new number.
        QTest::newRow("clamped above") << "range 0 100; value 150" << QStringList({"changed p", "value p 100"}) << 100;
        // The comparison with the old value comes after clamping: the second 150 becomes 100
        // again, which is already stored, so nothing is sent.
        QTest::newRow("clamped again") << "range 0 100; value 150; value 150" << QStringList() << 100;
        QTest::newRow("same value") << "value 0" << QStringList() << 0;
        // The bounds are swapped to 5 and 10. The old value 0 then lies below the range and is
        // raised to 5, reported after the range itself.
        QTest::newRow("reversed range") << "range 10 5"
                                        << QStringList({"range p 5 10", "changed p", "value p 5"}) << 5;
        // A minimum of 20 drags the maximum up from 10 to 20, leaving 20 as the sole possible
        // value, so 3 moves there too.
        QTest::newRow("minimum above maximum") << "range 0 10; value 3; minimum 20"
                                               << QStringList({"range p 20 20", "changed p", "value p 20"}) << 20;
        QTest::newRow("maximum below value") << "value 50; maximum 40"
                                             << QStringList({"range p -2147483647 40", "changed p", "value p 40"})
                                             << 40;
        QTest::newRow("range keeps value") << "value 5; range 0 10" << QStringList({"range p 0 10"}) << 5;
        // Sorting 10 0 gives the stored 0 10, so the call counts as no change.
        QTest::newRow("same range reversed") << "range 0 10; range 10 0" << QStringList() << 0;
        QTest::newRow("same minimum") << "minimum -2147483647" << QStringList() << 0;
        QTest::newRow("equal bounds") << "range 7 7" << QStringList({"range p 7 7", "changed p", "value p 7"}) << 7;
        // A negative step is raised to 0. That differs from the default 1, so it is reported, but
        // without "changed", as the value stays the same.
        QTest::newRow("negative step") << "step -3" << QStringList({"step p 0"}) << 0;
        QTest::newRow("same step") << "step 1" << QStringList() << 0;
    }

    // Runs the script one command at a time. Scripts are split at "; " with the space, so rows
    // must keep that separator exactly.
    void intSetters()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(int, value);
        QtIntPropertyManager manager;
        QtProperty* p = make(manager, QStringLiteral("p"));
        log.watch(&manager);
        const QStringList commands = script.split(QStringLiteral("; "));
        for (int i = 0; i < commands.size(); ++i) {
            // Drops what the set-up commands sent just before the final command runs, so that
            // "expected" describes that command alone.
            if (i == commands.size() - 1)
                log.take();
            const QStringList words = commands[i].split(QLatin1Char(' '));
            // value() returns an empty string past the end of the list, and toInt() makes that 0,
            // so one-argument commands such as "value 150" need no special case.
            const int a = words.value(1).toInt();
            const int b = words.value(2).toInt();
            // The last branch takes any other word as a step command, so a new command needs its
            // own branch before it.
            if (words[0] == QLatin1String("range"))
                manager.setRange(p, a, b);
            else if (words[0] == QLatin1String("value"))
                manager.setValue(p, a);
            else if (words[0] == QLatin1String("minimum"))
                manager.setMinimum(p, a);
            else if (words[0] == QLatin1String("maximum"))
                manager.setMaximum(p, a);
            else
                manager.setSingleStep(p, a);
        }
        QCOMPARE(log.take(), expected);
        QCOMPARE(manager.value(p), value);
        // Holds for every row, whatever its signals: no setter may leave the value outside its
        // range.
        QVERIFY(manager.minimum(p) <= manager.value(p) && manager.value(p) <= manager.maximum(p));
    }

    void intText()
    {
        QtIntPropertyManager manager;
        QtProperty* p = manager.addPropertyToManager();
        manager.setValue(p, -12345);
        // The text is plain digits, without a thousands separator.
        QCOMPARE(p->valueText(), QStringLiteral("-12345"));
        QtGroupPropertyManager groups;
        QVERIFY(groups.addPropertyToManager()->valueText().isEmpty());
    }

    void doubleSetters()
    {
        QtDoublePropertyManager manager;
        QtProperty* p = make(manager, QStringLiteral("p"));
        log.watch(&manager);
        manager.setRange(p, 10.0, 5.0);
        // Same rules as for integers: bounds sorted, range first, then the value raised from 0 to
        // 5.
        QCOMPARE(log.take(), QStringList({"range p 5 10", "changed p", "value p 5"}));
        manager.setValue(p, std::nan(""));
        QCOMPARE(manager.value(p), 5.0); // NaN lands on the minimum, which is the old value
        QVERIFY(log.take().isEmpty());
        // Starting from 7.5, the NaN now causes a real move to 5, so both calls report and one
        // take() returns four entries.
        manager.setValue(p, 7.5);
        manager.setValue(p, std::nan(""));
        QCOMPARE(manager.value(p), 5.0);
        QCOMPARE(log.take(), QStringList({"changed p", "value p 7.5", "changed p", "value p 5"}));
        manager.setSingleStep(p, -1.0);
        // Decimals are held between 0 and 13: 20 becomes 13 and -1 becomes 0. Each change also
        // sends "changed", because the shown text depends on it, while the step does not.
        manager.setDecimals(p, 20);
        QCOMPARE(manager.singleStep(p), 0.0);
        QCOMPARE(manager.decimals(p), 13);
        manager.setDecimals(p, -1);
        QCOMPARE(manager.decimals(p), 0);
        QCOMPARE(log.take(), QStringList({"step p 0", "decimals p 13", "changed p", "decimals p 0", "changed p"}));
    }

    void doubleText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 decimals") << 3.14159 << 2 << "3.14";
        QTest::newRow("0 decimals") << 3.14159 << 0 << "3";
        QTest::newRow("padded") << 2.5 << 2 << "2.50";
        QTest::newRow("negative") << -0.125 << 3 << "-0.125";
    }

    void doubleText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QtDoublePropertyManager manager;
        QtProperty* p = manager.addPropertyToManager();
        // The value goes in while the decimals are still at the default 2. Rounding on storage
        // would damage -0.125 or 3.14159, and the last comparison would catch it.
        manager.setValue(p, value);
        manager.setDecimals(p, decimals);
        QCOMPARE(p->valueText(), text);
        QCOMPARE(manager.value(p), value); // never rounded
    }

    void textManagers_data()
    {
        QTest::addColumn<bool>("path");
        QTest::newRow("string") << false;
        QTest::newRow("path") << true;
    }

    void textManagers()
    {
        QFETCH(bool, path);
        // The manager type is a template argument fixed at compile time, so the row can only pick
        // between two ready instantiations.
        if (path)
            checkTextManager<QtPathPropertyManager>();
        else
            checkTextManager<QtStringPropertyManager>();
    }

    void boolManager()
    {
        QtBoolPropertyManager manager;
        QtIntPropertyManager other;
        QtProperty* p = make(manager, QStringLiteral("p"));
        QtProperty* foreign = other.addPropertyToManager();
        log.watch(&manager);
        QCOMPARE(p->valueText(), QStringLiteral("False"));
        // QIcon has no equality operator, so the icons are compared as rendered images. This one
        // must be taken before the value changes.
        const QImage unchecked = p->valueIcon().pixmap(16, 16).toImage();
        manager.setValue(p, true);
        manager.setValue(p, true);
        QCOMPARE(log.take(), QStringList({"changed p", "value p true"}));
        QCOMPARE(p->valueText(), QStringLiteral("True"));
        QVERIFY(!p->valueIcon().isNull());
        QVERIFY(p->valueIcon().pixmap(16, 16).toImage() != unchecked);
        // The property belongs to another manager, so the setter does nothing and the getter
        // answers false.
        manager.setValue(foreign, true);
        QVERIFY(!manager.value(foreign));
        QVERIFY(log.entries.isEmpty());
    }

    // The texts follow a language installed while the sheet lives.
    void boolTextFollowsLanguage()
    {
        QtBoolPropertyManager manager;
        QtProperty* yes = manager.addPropertyToManager(QStringLiteral("yes"));
        QtProperty* no = manager.addPropertyToManager(QStringLiteral("no"));
        manager.setValue(yes, true);
        QCOMPARE(yes->valueText(), QStringLiteral("True"));
        QCOMPARE(no->valueText(), QStringLiteral("False"));
        ChineseBools chinese;
        QVERIFY(QCoreApplication::installTranslator(&chinese));
        // No setValue() runs between installing the translator and these reads, so a text fixed
        // when the value was set would still be "True" here.
        QCOMPARE(yes->valueText(), QStringLiteral("是"));
        QCOMPARE(no->valueText(), QStringLiteral("否"));
        QVERIFY(QCoreApplication::removeTranslator(&chinese));
        QCOMPARE(yes->valueText(), QStringLiteral("True"));
        QCOMPARE(no->valueText(), QStringLiteral("False"));
    }

    void foreignPropertiesAreIgnored()
    {
        QtIntPropertyManager ints;
        QtDoublePropertyManager doubles;
        QtStringPropertyManager strings;
        QtGroupPropertyManager groups;
        QtProperty* foreign = groups.addPropertyToManager(QStringLiteral("g"));
        log.watch(&ints);
        log.watch(&doubles);
        log.watchText(&strings);
        ints.setValue(foreign, 3);
        ints.setRange(foreign, 1, 2);
        ints.setSingleStep(foreign, 4);
        doubles.setValue(foreign, 3);
        doubles.setDecimals(foreign, 4);
        strings.setValue(foreign, QStringLiteral("x"));
        strings.setRegExp(foreign, QRegExp(QStringLiteral("a")));
        QVERIFY(log.entries.isEmpty());
        // Getters answer 0 for a property they do not manage, not the defaults of a new one, which
        // would be 2147483647 here and 2 for the decimals.
        QCOMPARE(ints.maximum(foreign), 0);
        QCOMPARE(doubles.decimals(foreign), 0);
        // Either an invalid or an empty pattern will do; the default * would fail, being both
        // valid and non-empty.
        QVERIFY(!strings.regExp(foreign).isValid() || strings.regExp(foreign).isEmpty());
        QVERIFY(!foreign->hasValue());
        QVERIFY(foreign->valueText().isEmpty());
    }

    // A receiver may delete the property (a panel that rebuilds itself):
    // the manager must stop touching it.
    void receiverDeletesProperty_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("propertyChanged") << "changed";
        QTest::newRow("rangeChanged") << "range";
    }

    void receiverDeletesProperty()
    {
        QFETCH(QString, signal);
        QtIntPropertyManager manager;
        QtProperty* p = make(manager, QStringLiteral("p"));
        manager.setValue(p, 50);
        // The log has to forget the pointer while it is still valid. The connections below are
        // direct, so the delete happens inside the setter that sent the signal.
        auto killer = [&](QtProperty* property) {
            log.forget(property);
            delete property;
        };
        if (signal == QLatin1String("changed"))
            connect(&manager, &QtAbstractPropertyManager::propertyChanged, this, killer);
        else
            connect(&manager, &QtIntPropertyManager::rangeChanged, this, [&](QtProperty* pr, int, int) { killer(pr); });
        // Both rows would normally end in valueChanged: 50 becomes 7, or is cut to 10 by the range
        // 0 to 10. The deletion at an earlier signal has to cancel it.
        QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,int)));
        if (signal == QLatin1String("changed"))
            manager.setValue(p, 7);
        else
            manager.setRange(p, 0, 10);
        QVERIFY(manager.properties().isEmpty());
        QCOMPARE(values.count(), 0);
    }

private:
    // Checks the rules shared by both text managers. The steps build on each other: each one
    // starts from the value and pattern left by the one before.
    template <class M>
    void checkTextManager()
    {
        M manager;
        QtProperty* p = make(manager, QStringLiteral("p"));
        log.watchText(&manager);
        // The value is already empty, so setting it again is silent.
        manager.setValue(p, QString());
        QVERIFY(log.take().isEmpty());
        manager.setValue(p, QStringLiteral("a.bmp"));
        QCOMPARE(log.take(), QStringList({"changed p", "value p a.bmp"}));
        const QRegExp png(QStringLiteral("*.png"), Qt::CaseSensitive, QRegExp::Wildcard);
        manager.setRegExp(p, png);
        // The repeated pattern is silent, and the first sends no "changed" because the value is
        // left alone.
        manager.setRegExp(p, png);
        QCOMPARE(log.take(), QStringList({"regexp p *.png"}));
        QCOMPARE(manager.value(p), QStringLiteral("a.bmp")); // kept although it no longer matches
        // This does not match *.png, so it is refused: no signal, and the old value stays.
        manager.setValue(p, QStringLiteral("b.bmp"));
        QVERIFY(log.take().isEmpty());
        QCOMPARE(manager.value(p), QStringLiteral("a.bmp"));
        manager.setValue(p, QStringLiteral("b.png"));
        QCOMPARE(log.take(), QStringList({"changed p", "value p b.png"}));
        QCOMPARE(p->valueText(), QStringLiteral("b.png"));
        // An invalid pattern validates nothing.
        manager.setRegExp(p, QRegExp(QStringLiteral("(")));
        manager.setValue(p, QStringLiteral("anything"));
        QCOMPARE(manager.value(p), QStringLiteral("anything"));
    }
};

// Creates the application object that translators and pixmaps need. The class is declared in a
// .cpp file, so moc's output is included below it.
QTEST_MAIN(tst_ValueManagers)
#include "tst_valuemanagers.moc"
