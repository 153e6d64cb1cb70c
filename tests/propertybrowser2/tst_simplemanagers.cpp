/*
 * Drives property managers for dates, times, key sequences, characters, cursors, locales and size
 * policies directly, without a browser around them. A test creates a manager on the stack, adds a
 * property, changes it through the manager or through a manager of sub-properties, then compares
 * the stored value, the shown text and the number of signals. The signal counts matter as much as
 * the values, because they show that an unchanged value stays silent and that a compound change is
 * announced once. The last test puts a factory and combo boxes on top of the cursor manager and
 * follows edits in both directions. initTestCase runs before the tests and sets the default locale
 * they share.
 */
#include "qtcharpropertymanager.h"
#include "qtcursoreditorfactory.h"
#include "qtcursorpropertymanager.h"
#include "qtdatepropertymanager.h"
#include "qtdatetimepropertymanager.h"
#include "qtenumpropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtkeysequencepropertymanager.h"
#include "qtlocalepropertymanager.h"
#include "qtmetaenumprovider.h"
#include "qtproperty.h"
#include "qtsizepolicypropertymanager.h"
#include "qttimepropertymanager.h"
#include "spyhelpers.h"

#include <QBitmap>
#include <QComboBox>
#include <QtTest>

class TestSimpleManagers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dateDefaultsAndRange();
    void dateMinimumMovesValue();
    void texts();
    void cursorSetValue();
    void providerLists();
    void localeEmitsOnce();
    void localeTexts();
    void sizePolicy();
    void cursorEditors();
};

void TestSimpleManagers::initTestCase()
{
    // Runs before a QSignalSpy is built, since a spy can only record arguments whose types the
    // meta-type system knows.
    registerPropertyPointer();
    // A default-constructed QLocale copies this default, so expected texts don't depend on the
    // machine's language settings.
    QLocale::setDefault(QLocale::c());
}

void TestSimpleManagers::dateDefaultsAndRange()
{
    QtDatePropertyManager m;
    QtProperty *p = m.addPropertyToManager("d");
    QCOMPARE(m.value(p), QDate::currentDate());
    // The starting limits equal the ones QDateTimeEdit has by default.
    QCOMPARE(m.minimum(p), QDate(1752, 9, 14));
    QCOMPARE(m.maximum(p), QDate(9999, 12, 31));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QDate)));
    // A value outside the range is clamped, not refused: 1700-01-01 becomes 1752-09-14, and since
    // that differs from today's date one signal goes out.
    m.setValue(p, QDate(1700, 1, 1));
    QCOMPARE(m.value(p), QDate(1752, 9, 14));
    QCOMPARE(values.count(), 1);
    // Bounds given the wrong way round are swapped, so the range is 2010 to 2020. The value,
    // 1752-09-14 by now, lies below it and rises to 2010-01-01.
    m.setRange(p, QDate(2020, 1, 1), QDate(2010, 1, 1));
    QCOMPARE(m.minimum(p), QDate(2010, 1, 1));
    QCOMPARE(m.maximum(p), QDate(2020, 1, 1));
    QCOMPARE(m.value(p), QDate(2010, 1, 1));
    // Asking a manager about a property it did not create gives a null date.
    QtDatePropertyManager other;
    QCOMPARE(other.value(p), QDate());
}

void TestSimpleManagers::dateMinimumMovesValue()
{
    QtDatePropertyManager m;
    QtProperty *p = m.addPropertyToManager("d");
    // The value has to lie below the minimum set later, otherwise raising the minimum would not
    // move it and no value signal would follow.
    m.setValue(p, QDate(2000, 1, 1));
    QStringList order;
    // The three lambdas run synchronously in the thread of the test, so the list holds the exact
    // order of emission.
    connect(&m, &QtDatePropertyManager::rangeChanged, this, [&]() { order << "range"; });
    connect(&m, &QtAbstractPropertyManager::propertyChanged, this, [&]() { order << "changed"; });
    connect(&m, &QtDatePropertyManager::valueChanged, this, [&]() { order << "value"; });
    m.setMinimum(p, QDate(2005, 5, 5));
    // The range signal comes before the value signal, so a listener knows the new limits before it
    // receives a date that fits them. The general change signal comes once, although both range
    // and value changed.
    QCOMPARE(order, QStringList({"range", "changed", "value"}));
    QCOMPARE(m.value(p), QDate(2005, 5, 5));
}

void TestSimpleManagers::texts()
{
    // The expected texts are built from the formats of the default locale instead of literals, so
    // they don't rest on the locale data of one Qt version.
    const QLocale locale;
    QtDatePropertyManager dm;
    QtProperty *d = dm.addPropertyToManager("d");
    dm.setValue(d, QDate(2024, 3, 9));
    QCOMPARE(d->valueText(), QDate(2024, 3, 9).toString(locale.dateFormat(QLocale::ShortFormat)));
    QtTimePropertyManager tm;
    QtProperty *t = tm.addPropertyToManager("t");
    tm.setValue(t, QTime(13, 4, 5));
    QCOMPARE(t->valueText(), QTime(13, 4, 5).toString(locale.timeFormat(QLocale::LongFormat)));
    QtDateTimePropertyManager dtm;
    QtProperty *dt = dtm.addPropertyToManager("dt");
    const QDateTime when(QDate(2024, 3, 9), QTime(13, 4, 5));
    dtm.setValue(dt, when);
    QCOMPARE(dt->valueText(), when.toString(locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
                                            + locale.timeFormat(QLocale::LongFormat)));
    QtKeySequencePropertyManager km;
    QtProperty *k = km.addPropertyToManager("k");
    const QKeySequence seq(Qt::CTRL + Qt::Key_S);
    km.setValue(k, seq);
    // Native text differs between platforms, hence the computed expectation.
    QCOMPARE(k->valueText(), seq.toString(QKeySequence::NativeText));
    QtCharPropertyManager cm;
    QtProperty *c = cm.addPropertyToManager("c");
    QCOMPARE(c->valueText(), QString());
    QSignalSpy chars(&cm, SIGNAL(valueChanged(QtProperty*,QChar)));
    cm.setValue(c, QChar('q'));
    // The repeated character changes nothing, so the count stays at 1.
    cm.setValue(c, QChar('q'));
    QCOMPARE(chars.count(), 1);
    QCOMPARE(c->valueText(), QStringLiteral("q"));
}

void TestSimpleManagers::cursorSetValue()
{
    QtCursorPropertyManager m;
    QtProperty *p = m.addPropertyToManager("c");
    QCOMPARE(p->valueText(), QStringLiteral("Arrow"));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QCursor)));
    // A new property already holds the arrow, so setting it again is no change and sends nothing.
    m.setValue(p, QCursor(Qt::ArrowCursor));
    QCOMPARE(values.count(), 0);
    QBitmap bits(16, 16);
    bits.fill(Qt::color1);
    const QCursor bitmap(bits, bits);
    m.setValue(p, bitmap);
    // A bitmap cursor counts as a change each time, even when the same object is set twice, hence
    // two signals. It has no entry among the named shapes, so its text is empty.
    m.setValue(p, bitmap);
    QCOMPARE(values.count(), 2);
    QCOMPARE(p->valueText(), QString());
    m.setValue(p, QCursor(Qt::CrossCursor));
    QCOMPARE(p->valueText(), QStringLiteral("Cross"));
    QVERIFY(!p->valueIcon().isNull());
}

void TestSimpleManagers::providerLists()
{
    const QtMetaEnumProvider *provider = metaEnumProvider();
    const QStringList languages = provider->languageEnumNames();
    // A loose lower bound, because the number of languages varies with the Qt version.
    QVERIFY(languages.count() > 50);
    QStringList sorted = languages;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(languages, sorted);
    // A set drops duplicates, so equal counts prove that no language name occurs twice.
    QCOMPARE(QSet<QString>(languages.begin(), languages.end()).count(), languages.count());
    int langIdx = -1;
    int countryIdx = -1;
    // Both indices are positions in the sorted name lists, not enum values. The country index
    // counts within the list of that one language and means nothing without it.
    provider->localeToIndex(QLocale::German, QLocale::Austria, &langIdx, &countryIdx);
    QCOMPARE(languages.at(langIdx), QLocale::languageToString(QLocale::German));
    const QStringList countries = provider->countryEnumNames(QLocale::German);
    QCOMPARE(countries.at(countryIdx), QLocale::countryToString(QLocale::Austria));
    QStringList sortedCountries = countries;
    std::sort(sortedCountries.begin(), sortedCountries.end());
    QCOMPARE(countries, sortedCountries);
    QLocale::Language language;
    QLocale::Country country;
    provider->indexToLocale(langIdx, countryIdx, &language, &country);
    QCOMPARE(language, QLocale::German);
    QCOMPARE(country, QLocale::Austria);
    // A language index past the end falls back to the language with enum value 1 and to any
    // country.
    provider->indexToLocale(100000, 0, &language, &country);
    QCOMPARE(int(language), 1);
    QCOMPARE(country, QLocale::AnyCountry);
    QCOMPARE(provider->policyEnumNames().count(), 7);
    // Policy enum values are combinations of flags with gaps between them, so an index can't
    // simply be cast to a policy; the two conversions must undo each other.
    QCOMPARE(provider->policyEnumNames().at(provider->sizePolicyToIndex(QSizePolicy::Fixed)), QStringLiteral("Fixed"));
    QCOMPARE(provider->indexToSizePolicy(provider->sizePolicyToIndex(QSizePolicy::Expanding)), QSizePolicy::Expanding);
}

void TestSimpleManagers::localeEmitsOnce()
{
    QtLocalePropertyManager m;
    QtProperty *p = m.addPropertyToManager("l");
    // Keeping the locales themselves, not just a count, would reveal an intermediate one, such as
    // the new language paired with the old country.
    QList<QLocale> seen;
    connect(&m, &QtLocalePropertyManager::valueChanged, this,
            [&](QtProperty *, const QLocale &l) { seen.append(l); });
    const QLocale target(QLocale::German, QLocale::Austria);
    m.setValue(p, target);
    QCOMPARE(seen.count(), 1);
    QCOMPARE(seen.first(), target);
    QCOMPARE(m.value(p), target);
    // Edits of the sub-properties still reach the locale.
    seen.clear();
    QtEnumPropertyManager *e = m.subEnumPropertyManager();
    QtProperty *countryProp = p->subProperties().at(1);
    int langIdx = -1;
    int switzerland = -1;
    // The country index fits the sub-property because the locale is already German; the language
    // index is only fetched because the call fills both.
    metaEnumProvider()->localeToIndex(QLocale::German, QLocale::Switzerland, &langIdx, &switzerland);
    e->setValue(countryProp, switzerland);
    QCOMPARE(seen.count(), 1);
    QCOMPARE(m.value(p), QLocale(QLocale::German, QLocale::Switzerland));
}

void TestSimpleManagers::localeTexts()
{
    QtLocalePropertyManager m;
    QtProperty *p = m.addPropertyToManager("l");
    m.setValue(p, QLocale(QLocale::French, QLocale::France));
    QCOMPARE(p->valueText(), QStringLiteral("%1, %2").arg(QLocale::languageToString(QLocale::French),
                                                           QLocale::countryToString(QLocale::France)));
    QCOMPARE(p->subProperties().at(0)->propertyName(), QStringLiteral("Language"));
}

void TestSimpleManagers::sizePolicy()
{
    QtSizePolicyPropertyManager m;
    QtProperty *p = m.addPropertyToManager("s");
    // The order is horizontal policy, vertical policy, horizontal stretch, vertical stretch.
    QCOMPARE(p->valueText(), QStringLiteral("[Fixed, Fixed, 0, 0]"));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QSizePolicy)));
    m.setValue(p, QSizePolicy());
    QCOMPARE(values.count(), 0);
    // Sub-property 3 is the vertical stretch. Editing it through the int manager must reach the
    // whole policy with one signal.
    m.subIntPropertyManager()->setValue(p->subProperties().at(3), 4);
    QCOMPARE(values.count(), 1);
    QCOMPARE(m.value(p).verticalStretch(), 4);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Minimum);
    sp.setHorizontalStretch(2);
    // The whole policy is replaced, so the vertical stretch of 4 set above returns to 0.
    m.setValue(p, sp);
    QCOMPARE(p->valueText(), QStringLiteral("[Expanding, Minimum, 2, 0]"));
}

void TestSimpleManagers::cursorEditors()
{
    QtCursorPropertyManager manager;
    // Allocated on the heap so that it can be deleted while the host widget is still alive.
    auto *factory = new QtCursorEditorFactory;
    factory->addPropertyManager(&manager);
    QtProperty *p = manager.addPropertyToManager("cursor");
    QWidget host;
    auto *base = static_cast<QtAbstractEditorFactoryBase *>(factory);
    auto *first = qobject_cast<QComboBox *>(base->createEditor(p, &host));
    auto *second = qobject_cast<QComboBox *>(base->createEditor(p, &host));
    QVERIFY(first && second);
    QCOMPARE(first->count(), 19);
    QSignalSpy values(&manager, SIGNAL(valueChanged(QtProperty*,QCursor)));
    // Entry 2 is the cross. The choice goes to the manager and from there to the second combo box,
    // which must not send it back, so one signal is counted.
    first->setCurrentIndex(2);
    QCOMPARE(values.count(), 1);
    QCOMPARE(manager.value(p).shape(), Qt::CrossCursor);
    QCOMPARE(second->currentIndex(), 2);
    manager.setValue(p, QCursor(Qt::IBeamCursor));
    QCOMPARE(first->currentIndex(), 4);
    QCOMPARE(values.count(), 2);
    // The hidden choice goes with its last editor.
    auto *shapes = factory->findChild<QtEnumPropertyManager *>();
    // Both editors share one property in the enum manager that the factory owns as a child object.
    // It stays while one editor is left.
    QCOMPARE(shapes->properties().count(), 1);
    delete first;
    QCOMPARE(shapes->properties().count(), 1);
    delete second;
    QCOMPARE(shapes->properties().count(), 0);
    // A drag cursor opens at the first shape and is not written back.
    manager.setValue(p, QCursor(Qt::DragMoveCursor));
    // Drops the signal of the setValue call above, so the later count covers only the opening of
    // the editor.
    values.clear();
    auto *third = qobject_cast<QComboBox *>(base->createEditor(p, &host));
    QCOMPARE(third->currentIndex(), 0);
    QCOMPARE(values.count(), 0);
    QCOMPARE(manager.value(p).shape(), Qt::DragMoveCursor);
    // The host would delete its child only at the end of the test, so a null pointer right after
    // the factory's deletion shows that the factory removes its open editors itself.
    QPointer<QComboBox> watch(third);
    delete factory;
    QVERIFY(watch.isNull());
}

QTEST_MAIN(TestSimpleManagers)
#include "tst_simplemanagers.moc"
