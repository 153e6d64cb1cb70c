/*
 * Checks that values travel both ways between a property manager and the editors a factory makes
 * for it. An edit in a widget goes through the factory to the manager, whose signal then updates
 * the other open editors of the same property, and that update must not be written back as another
 * change. The manager has to be registered with the factory before an editor is requested. Further
 * tests cover editors deleted early, a factory deleted before its editors, and a manager that is
 * no longer served.
 */
#include "qtchareditorfactory.h"
#include "qtcharedit.h"
#include "qtdateeditfactory.h"
#include "qtdatetimeeditfactory.h"
#include "qtenumeditorfactory.h"
#include "qtkeysequenceeditorfactory.h"
#include "qtproperty.h"
#include "qttimeeditfactory.h"
#include "spyhelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeySequenceEdit>
#include <QPointer>
#include <QTimeEdit>
#include <QtTest>

namespace {
// Goes through the base class, so one helper fits factories of different types. The result is null
// when the property's manager isn't registered with the factory, and the caller must check the
// type with qobject_cast.
template <class Factory>
QWidget *makeEditor(Factory *factory, QtProperty *p, QWidget *parent)
{
    return static_cast<QtAbstractEditorFactoryBase *>(factory)->createEditor(p, parent);
}
}

class TestEditorFactories : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dateEditors();
    void timeAndDateTimeEditors();
    void keySequenceEditor();
    void charEditor();
    void enumEditors();
    void unservedManager();
};

void TestEditorFactories::initTestCase()
{
    registerPropertyPointer();
    QLocale::setDefault(QLocale::c());
}

void TestEditorFactories::dateEditors()
{
    QtDatePropertyManager m;
    QtDateEditFactory factory;
    factory.addPropertyManager(&m);
    QtProperty *p = m.addPropertyToManager("d");
    m.setValue(p, QDate(2020, 6, 15));
    // Declared after the manager and the factory and therefore destroyed first, which deletes its
    // child editors while both still exist.
    QWidget host;
    auto *a = qobject_cast<QDateEdit *>(makeEditor(&factory, p, &host));
    auto *b = qobject_cast<QDateEdit *>(makeEditor(&factory, p, &host));
    QVERIFY(a && b);
    QVERIFY(a->calendarPopup());
    QCOMPARE(a->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat));
    QCOMPARE(a->date(), QDate(2020, 6, 15));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QDate)));
    a->setDate(QDate(2021, 1, 2));
    // One signal for the edit itself; the second editor takes over the date without adding
    // another.
    QCOMPARE(values.count(), 1);
    QCOMPARE(b->date(), QDate(2021, 1, 2));
    // A new range reaches the editors with the manager's value, nothing back.
    m.setRange(p, QDate(2022, 1, 1), QDate(2023, 1, 1));
    // The range moves the value from 2021-01-02 up to 2022-01-01, which is the second signal. The
    // editors take the new limits and the date without causing a third.
    QCOMPARE(values.count(), 2);
    QCOMPARE(a->minimumDate(), QDate(2022, 1, 1));
    QCOMPARE(b->date(), QDate(2022, 1, 1));
    // Deleting one editor must not break the service for the rest: the next value still has to
    // reach the remaining one.
    delete a;
    m.setValue(p, QDate(2022, 5, 5));
    QCOMPARE(b->date(), QDate(2022, 5, 5));
}

void TestEditorFactories::timeAndDateTimeEditors()
{
    QtTimePropertyManager tm;
    QtTimeEditFactory tf;
    tf.addPropertyManager(&tm);
    QtProperty *t = tm.addPropertyToManager("t");
    tm.setValue(t, QTime(1, 2, 3));
    QWidget host;
    auto *te = qobject_cast<QTimeEdit *>(makeEditor(&tf, t, &host));
    QCOMPARE(te->displayFormat(), QLocale().timeFormat(QLocale::LongFormat));
    QCOMPARE(te->time(), QTime(1, 2, 3));
    // Covers the way from editor to manager; the setValue below covers the way back.
    te->setTime(QTime(4, 5, 6));
    QCOMPARE(tm.value(t), QTime(4, 5, 6));
    tm.setValue(t, QTime(7, 8, 9));
    QCOMPARE(te->time(), QTime(7, 8, 9));

    QtDateTimePropertyManager dm;
    QtDateTimeEditFactory df;
    df.addPropertyManager(&dm);
    QtProperty *d = dm.addPropertyToManager("dt");
    auto *de = qobject_cast<QDateTimeEdit *>(makeEditor(&df, d, &host));
    QCOMPARE(de->displayFormat(), QLocale().dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
                                      + QLocale().timeFormat(QLocale::LongFormat));
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
    de->setDateTime(when);
    QCOMPARE(dm.value(d), when);
}

void TestEditorFactories::keySequenceEditor()
{
    QtKeySequencePropertyManager m;
    QtKeySequenceEditorFactory factory;
    factory.addPropertyManager(&m);
    QtProperty *p = m.addPropertyToManager("k");
    QWidget host;
    auto *edit = qobject_cast<QKeySequenceEdit *>(makeEditor(&factory, p, &host));
    // The cast gives null for a widget of another type, so this stops the test before the pointer
    // is used.
    QVERIFY(edit);
    const QKeySequence seq(Qt::CTRL + Qt::Key_K);
    m.setValue(p, seq);
    QCOMPARE(edit->keySequence(), seq);
    edit->setKeySequence(QKeySequence(Qt::Key_F5));
    QCOMPARE(m.value(p), QKeySequence(Qt::Key_F5));
}

void TestEditorFactories::charEditor()
{
    QtCharPropertyManager m;
    QtCharEditorFactory factory;
    factory.addPropertyManager(&m);
    QtProperty *p = m.addPropertyToManager("c");
    QWidget host;
    auto *edit = qobject_cast<QtCharEdit *>(makeEditor(&factory, p, &host));
    QVERIFY(edit);
    // Without a Shift modifier the simulated key press carries the lower-case letter.
    QTest::keyClick(edit, Qt::Key_M);
    QCOMPARE(m.value(p), QChar('m'));
    m.setValue(p, QChar('n'));
    QCOMPARE(edit->value(), QChar('n'));
}

void TestEditorFactories::enumEditors()
{
    // Lives outside the inner block, so it outlives the factory and the editors are closed while
    // their manager is still there.
    QtEnumPropertyManager m;
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    {
        QtEnumEditorFactory factory;
        factory.addPropertyManager(&m);
        QtProperty *p = m.addPropertyToManager("e");
        m.setEnumNames(p, {"a", "b", "c"});
        // Without a parent, no other widget will delete the combo boxes; once the block ends, only
        // the factory can have done so.
        auto *a = qobject_cast<QComboBox *>(makeEditor(&factory, p, nullptr));
        auto *b = qobject_cast<QComboBox *>(makeEditor(&factory, p, nullptr));
        first = a;
        second = b;
        // With this policy the combo box takes the width it is given, however long its entries
        // are.
        QCOMPARE(a->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,int)));
        a->setCurrentIndex(2);
        QCOMPARE(values.count(), 1);
        QCOMPARE(b->currentIndex(), 2);
        // The value 2 has no entry in the shorter list and returns to 0. That is one more signal,
        // making two; refilling the combo boxes adds none.
        m.setEnumNames(p, {"x", "y"});
        QCOMPARE(a->count(), 2);
        QCOMPARE(a->currentIndex(), 0);
        QCOMPARE(values.count(), 2);
    }
    // The factory took its open editors along.
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

void TestEditorFactories::unservedManager()
{
    QtEnumPropertyManager m;
    QtEnumEditorFactory factory;
    QtProperty *p = m.addPropertyToManager("e");
    // Nothing has been registered yet, so the factory declines with a null pointer.
    QVERIFY(!makeEditor(&factory, p, nullptr));
    factory.addPropertyManager(&m);
    // Registering twice must count as once, since the single removal below has to end the service
    // completely.
    factory.addPropertyManager(&m);
    m.setEnumNames(p, {"a", "b"});
    QWidget host;
    auto *combo = qobject_cast<QComboBox *>(makeEditor(&factory, p, &host));
    // The open combo box survives the removal but is cut off from the manager.
    factory.removePropertyManager(&m);
    // An edit after the service ended is dropped.
    combo->setCurrentIndex(1);
    QCOMPARE(m.value(p), 0);
    QVERIFY(!makeEditor(&factory, p, &host));
}

QTEST_MAIN(TestEditorFactories)
#include "tst_valueeditorfactories.moc"
