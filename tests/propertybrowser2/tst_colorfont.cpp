/*
 * Checks the colour and font property managers, whose properties are split into sub-properties
 * held by inner integer, boolean and enum managers. The tests change a value from either side,
 * through the outer manager or through a sub-property, and check that the other side follows with
 * the right number of signals. The font tests also add and remove application fonts or call the
 * manager's slots by name, to see how the Family list is rebuilt and what happens when a receiver
 * empties the manager meanwhile. The pointer type is registered in initTestCase(), before the
 * first QSignalSpy records a signal that carries one.
 */
#include "qtboolpropertymanager.h"
#include "qtcolorpropertymanager.h"
#include "qtenumpropertymanager.h"
#include "qtfontpropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtproperty.h"
#include "spyhelpers.h"

#include <QFontDatabase>
#include <QtTest>

namespace {
// Searches direct children only, by exact name, and returns null when none matches.
QtProperty *sub(QtProperty *p, const QString &name)
{
    for (QtProperty *s : p->subProperties()) {
        if (s->propertyName() == name)
            return s;
    }
    return nullptr;
}
}

class TestColorFont : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerPropertyPointer(); }
    void newColor();
    void colorAlphaClamped();
    void colorEqualSilent();
    void fontSubProperties();
    void fontFamilyNotInstalled();
    void fontPixelSized();
    void fontBold();
    void fontDatabaseNotificationsCoalesce();
    void fontRebuildKeepsFamily();
    void fontRebuildSurvivesClear();
    void goneFamilySurvivesClear();
};

void TestColorFont::newColor()
{
    QtColorPropertyManager m;
    QtProperty *p = m.addPropertyToManager("c");
    QtIntPropertyManager *ints = m.subIntPropertyManager();
    QList<int> parts;
    for (QtProperty *s : p->subProperties())
        parts << ints->value(s);
    // The order is red, green, blue, alpha, so a new colour is opaque black.
    QCOMPARE(parts, QList<int>({0, 0, 0, 255}));
    QCOMPARE(p->valueText(), QStringLiteral("[0, 0, 0] (255)"));
    QVERIFY(!p->valueIcon().isNull());
    QCOMPARE(ints->maximum(sub(p, "Red")), 255);
}

void TestColorFont::colorAlphaClamped()
{
    QtColorPropertyManager m;
    QtProperty *p = m.addPropertyToManager("c");
    m.setValue(p, QColor(1, 2, 3, 100));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QColor)));
    // The 300 is cut to 255 on its way to the colour, so there is one change, from alpha 100 to
    // 255.
    m.subIntPropertyManager()->setValue(sub(p, "Alpha"), 300);
    QCOMPARE(values.count(), 1);
    QCOMPARE(m.value(p), QColor(1, 2, 3, 255));
}

void TestColorFont::colorEqualSilent()
{
    QtColorPropertyManager m;
    QtProperty *p = m.addPropertyToManager("c");
    m.setValue(p, QColor(Qt::red));
    // The spy starts after the first assignment, so it would hear only the second, equal one.
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QColor)));
    m.setValue(p, QColor(Qt::red));
    QCOMPARE(values.count(), 0);
}

void TestColorFont::fontSubProperties()
{
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QStringList names;
    for (QtProperty *s : p->subProperties())
        names << s->propertyName();
    QCOMPARE(names, QStringList({"Family", "Point Size", "Bold", "Italic", "Underline", "Strikeout", "Kerning"}));
    // the installed families, and the default one when it is not installed
    QStringList families = QFontDatabase().families();
    if (!families.contains(QFont().family()))
        families << QFont().family();
    QCOMPARE(m.subEnumPropertyManager()->enumNames(sub(p, "Family")), families);
    // The second family gives index 1, which can be told from an enum value left at 0.
    QFont f(QFontDatabase().families().value(1), 15);
    f.setItalic(true);
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QFont)));
    m.setValue(p, f);
    // Family, size and italic may all change in the sub-properties, yet the outer manager reports
    // once: updates it makes itself must not come back as further font changes.
    QCOMPARE(values.count(), 1);
    QCOMPARE(m.subIntPropertyManager()->value(sub(p, "Point Size")), 15);
    QCOMPARE(m.subBoolPropertyManager()->value(sub(p, "Italic")), true);
    QCOMPARE(m.subEnumPropertyManager()->value(sub(p, "Family")), 1);
    QCOMPARE(p->valueText(), QStringLiteral("[%1, 15]").arg(f.family()));
}

// A family that is not installed is shown in the Family row, listed after
// the installed ones, for as long as the font holds it.
void TestColorFont::fontFamilyNotInstalled()
{
    const QString missing = QStringLiteral("No Such Family Here");
    const QStringList installed = QFontDatabase().families();
    QVERIFY(!installed.contains(missing));
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QtEnumPropertyManager *e = m.subEnumPropertyManager();
    QtProperty *family = sub(p, "Family");
    m.setValue(p, QFont(missing, 12));
    // The missing family goes last, so the installed ones keep their positions in the list.
    QCOMPARE(e->enumNames(family), installed + QStringList(missing));
    QCOMPARE(family->valueText(), missing);
    QCOMPARE(p->valueText(), QStringLiteral("[%1, 12]").arg(missing));
    // Editing another row changes the font too; it must not swap the missing family for an
    // installed one.
    m.subIntPropertyManager()->setValue(sub(p, "Point Size"), 20);
    m.subBoolPropertyManager()->setValue(sub(p, "Bold"), true);
    QCOMPARE(m.value(p).family(), missing);
    QCOMPARE(m.value(p).pointSize(), 20);
    QVERIFY(m.value(p).bold());
    QCOMPARE(family->valueText(), missing);
    // a database change keeps it
    QMetaObject::invokeMethod(&m, "slotFontDatabaseDelayedChange");
    QCOMPARE(m.value(p).family(), missing);
    QCOMPARE(family->valueText(), missing);
    // choosing an installed family leaves the installed ones
    e->setValue(family, 0);
    QCOMPARE(m.value(p).family(), installed.first());
    // The extra entry is gone once the font no longer holds that family, and index 0 means the
    // same family before and after.
    QCOMPARE(e->enumNames(family), installed);
    QCOMPARE(e->value(family), 0);
}

void TestColorFont::fontPixelSized()
{
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QFont f;
    f.setPixelSize(30);
    m.setValue(p, f);
    // A font sized in pixels has a point size of -1. The row shows 1, but that number must not
    // flow back into the font, or it would lose its pixel size.
    QCOMPARE(m.subIntPropertyManager()->value(sub(p, "Point Size")), 1);
    QCOMPARE(m.value(p).pointSize(), -1);
}

void TestColorFont::fontBold()
{
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QFont f;
    // Weight 63 is between normal (50) and bold (75) and counts as bold. Switching Bold off and on
    // goes to 50 and then 75, so the original 63 does not return.
    f.setWeight(63);
    m.setValue(p, f);
    QtProperty *bold = sub(p, "Bold");
    QCOMPARE(m.subBoolPropertyManager()->value(bold), true);
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QFont)));
    m.subBoolPropertyManager()->setValue(bold, false);
    QCOMPARE(m.value(p).weight(), 50);
    m.subBoolPropertyManager()->setValue(bold, true);
    QCOMPARE(m.value(p).weight(), 75);
    QCOMPARE(values.count(), 2);
}

void TestColorFont::fontDatabaseNotificationsCoalesce()
{
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    QSignalSpy names(m.subEnumPropertyManager(), SIGNAL(enumNamesChanged(QtProperty*,QStringList)));
    // Shrink the shown list to the font's family, so that the rebuild has
    // something to restore.
    m.setValue(p, QFont(QFontDatabase().families().value(0)));
    m.subEnumPropertyManager()->setEnumNames(sub(p, "Family"), {m.value(p).family()});
    // Forgets the signals caused by the set-up itself, so that only rebuilds are counted.
    names.clear();
    QMetaObject::invokeMethod(&m, "slotFontDatabaseChanged");
    QMetaObject::invokeMethod(&m, "slotFontDatabaseChanged");
    // Both notifications ran directly, but the rebuild waits for the event loop, which has not
    // turned yet. QTRY_COMPARE turns it, and the two requests end in one rebuild.
    QCOMPARE(names.count(), 0);
    QTRY_COMPARE(names.count(), 1);
    // Gives a second rebuild time to show up, if one had been queued.
    QTest::qWait(20);
    QCOMPARE(names.count(), 1);
}

void TestColorFont::fontRebuildKeepsFamily()
{
    // An application font moves the installed families' positions.
    const QString fontFile = QStringLiteral("/usr/share/qt5/doc/global/template/style/icomoon.ttf");
    if (!QFile::exists(fontFile))
        QSKIP("no font file to install");
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    // Must be read before the font is added, since the test compares positions in the two lists.
    const QStringList before = QFontDatabase().families();
    const int id = QFontDatabase::addApplicationFont(fontFile);
    QVERIFY(id >= 0);
    const QStringList after = QFontDatabase().families();
    QVERIFY(after != before);
    QString family;
    for (const QString &name : before) {
        // Looks for a family that moved. With A, C before and A, B, C after, C goes from 1 to 2.
        // The new first family is left out, because falling back to it would look the same as
        // keeping it.
        if (after.indexOf(name) != before.indexOf(name) && name != after.first()) {
            family = name;
            break;
        }
    }
    QVERIFY(!family.isEmpty());
    m.setValue(p, QFont(family, 12));
    QtEnumPropertyManager *e = m.subEnumPropertyManager();
    QtProperty *fam = sub(p, "Family");
    // The event loop has not run since the font was added, so the row still uses the old list and
    // its positions.
    QCOMPARE(e->value(fam), before.indexOf(family));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QFont)));
    QTRY_COMPARE(e->enumNames(fam), after);
    // The family stays, without passing through the new list's first one.
    QCOMPARE(values.count(), 0);
    QCOMPARE(m.value(p).family(), family);
    QCOMPARE(e->value(fam), after.indexOf(family));

    // A shown family that goes away gives way to the first one, once.
    const QString added = QFontDatabase::applicationFontFamilies(id).value(0);
    QVERIFY(after.contains(added));
    m.setValue(p, QFont(added, 12));
    QCOMPARE(e->value(fam), after.indexOf(added));
    values.clear();
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    const QStringList final = QFontDatabase().families();
    QTRY_COMPARE(e->enumNames(fam), final);
    // One change only: straight from the removed family to the first of the remaining ones.
    QCOMPARE(values.count(), 1);
    QCOMPARE(m.value(p).family(), final.first());
    QCOMPARE(e->value(fam), 0);
}

void TestColorFont::fontRebuildSurvivesClear()
{
    QtFontPropertyManager m;
    m.addPropertyToManager("a");
    m.addPropertyToManager("b");
    m.addPropertyToManager("c");
    for (QtProperty *p : m.properties()) {
        QtProperty *fam = sub(p, "Family");
        m.setValue(p, QFont(QFontDatabase().families().value(0)));
        // Shortens each list to one name, so that the rebuild has a change to announce for each
        // property.
        m.subEnumPropertyManager()->setEnumNames(fam, {m.value(p).family()});
    }
    int heard = 0;
    // A receiver that empties the manager at the first change it hears.
    connect(m.subEnumPropertyManager(), &QtEnumPropertyManager::enumNamesChanged, this, [&]() {
        ++heard;
        m.clear();
    });
    // Calls the delayed step directly, without waiting for the event loop. Three properties are
    // due, but the first signal deletes them all, so the rebuild has to stop there and the
    // receiver hears one signal.
    QMetaObject::invokeMethod(&m, "slotFontDatabaseDelayedChange");
    QCOMPARE(heard, 1);
    QVERIFY(m.properties().isEmpty());
}

void TestColorFont::goneFamilySurvivesClear()
{
    const QString fontFile = QStringLiteral("/usr/share/qt5/doc/global/template/style/icomoon.ttf");
    if (!QFile::exists(fontFile))
        QSKIP("no font file to install");
    const int id = QFontDatabase::addApplicationFont(fontFile);
    QVERIFY(id >= 0);
    QtFontPropertyManager m;
    QtProperty *p = m.addPropertyToManager("f");
    // The font holds the family that is about to go, so the rebuild has both to change the list
    // and to choose another family.
    m.setValue(p, QFont(QFontDatabase::applicationFontFamilies(id).value(0), 12));
    int heard = 0;
    int changes = 0;
    // A receiver that empties the manager when the family list changes,
    // and one that reads the changed property.
    connect(m.subEnumPropertyManager(), &QtEnumPropertyManager::enumNamesChanged, this, [&]() {
        ++heard;
        m.clear();
    });
    connect(&m, &QtAbstractPropertyManager::propertyChanged, this, [&](QtProperty *changed) {
        // The size test is true for any name; what matters is that the property is read. After
        // clear() it is deleted, so no propertyChanged may follow for it.
        changes += changed->propertyName().size() >= 0;
    });
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QMetaObject::invokeMethod(&m, "slotFontDatabaseDelayedChange");
    QCOMPARE(heard, 1);
    // The list change comes first and empties the manager, so the replacement of the family must
    // not be announced afterwards.
    QCOMPARE(changes, 0);
    QVERIFY(m.properties().isEmpty());
}

// The font database and the icons need a GUI application, which this macro creates before the
// tests run.
QTEST_MAIN(TestColorFont)
#include "tst_colorfont.moc"
