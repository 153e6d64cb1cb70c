/*
 * Pins the signals and slots that the managers, factories and edit widgets declare themselves, by
 * name, parameter types and order. Connections made by name are resolved only at run time, so a
 * changed signature would still compile and then fail to connect; here it fails a test instead.
 * ownMethods_data supplies one row per class with its static meta-object and the expected list,
 * and ownMethods compares the two. No manager, factory or widget is created, because the
 * meta-objects are static. policyCarrier separately checks an enum property that is reached
 * through its meta-object.
 */
#include "qtcharedit.h"
#include "qtchareditorfactory.h"
#include "qtcharpropertymanager.h"
#include "qtcoloreditorfactory.h"
#include "qtcoloreditwidget.h"
#include "qtcolorpropertymanager.h"
#include "qtcursoreditorfactory.h"
#include "qtcursorpropertymanager.h"
#include "qtdateeditfactory.h"
#include "qtdatepropertymanager.h"
#include "qtdatetimeeditfactory.h"
#include "qtdatetimepropertymanager.h"
#include "qtenumeditorfactory.h"
#include "qtenumpropertymanager.h"
#include "qtflagpropertymanager.h"
#include "qtfonteditorfactory.h"
#include "qtfonteditwidget.h"
#include "qtfontpropertymanager.h"
#include "qtkeysequenceeditorfactory.h"
#include "qtkeysequencepropertymanager.h"
#include "qtlocalepropertymanager.h"
#include "qtmetaenumwrapper.h"
#include "qtpointfpropertymanager.h"
#include "qtpointpropertymanager.h"
#include "qtrectfpropertymanager.h"
#include "qtrectpropertymanager.h"
#include "qtsizefpropertymanager.h"
#include "qtsizepolicypropertymanager.h"
#include "qtsizepropertymanager.h"
#include "qttimeeditfactory.h"
#include "qttimepropertymanager.h"
#include "qtvarianteditorfactory.h"
#include "qtvariantpropertymanager.h"

#include <QtTest>

using Signatures = QList<const char *>;
// Test data columns are stored by meta-type, so this pointer type must be declared before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(const QMetaObject *)

// The signals and slots that are wired by name, each class's own in
// meta-object order: signals first, then slots.
class TestValueTypeSignatures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownMethods_data();
    void ownMethods();
    void policyCarrier();
};

// Each list must follow the order of declaration in the class header, because the comparison goes
// index by index. A signal or slot that is added, renamed or moved has to be changed here at the
// same position.
void TestValueTypeSignatures::ownMethods_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("methods");
    // Converts the plain C strings to a QStringList, the type of the second column. This keeps the
    // rows below short and lets an empty list stand for a class without methods of its own.
    auto row = [](const char *name, const QMetaObject *meta, const Signatures &sigs) {
        QStringList list;
        for (const char *s : sigs)
            list << QLatin1String(s);
        QTest::newRow(name) << meta << list;
    };
    // Signatures are in Qt's normalized form: a parameter passed by const reference appears as the
    // bare type, and there are no spaces, not even inside QMap<int,QIcon>.
    row("enum", &QtEnumPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,int)", "enumNamesChanged(QtProperty*,QStringList)",
         "enumIconsChanged(QtProperty*,QMap<int,QIcon>)", "setValue(QtProperty*,int)",
         "setEnumNames(QtProperty*,QStringList)", "setEnumIcons(QtProperty*,QMap<int,QIcon>)"});
    // Private slots belong in the list as well, since the meta-object holds methods of every
    // access level. slotBoolChanged takes bool changes, while the flag value as a whole is an int.
    row("flag", &QtFlagPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,int)", "flagNamesChanged(QtProperty*,QStringList)", "setValue(QtProperty*,int)",
         "setFlagNames(QtProperty*,QStringList)", "slotBoolChanged(QtProperty*,bool)",
         "slotPropertyDestroyed(QtProperty*)"});
    row("point", &QtPointPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QPoint)", "setValue(QtProperty*,QPoint)", "slotIntChanged(QtProperty*,int)",
         "slotPropertyDestroyed(QtProperty*)"});
    // Differs from the integer point in listening to doubles and in having a signal and a slot for
    // the number of decimals.
    row("pointf", &QtPointFPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QPointF)", "decimalsChanged(QtProperty*,int)", "setValue(QtProperty*,QPointF)",
         "setDecimals(QtProperty*,int)", "slotDoubleChanged(QtProperty*,double)",
         "slotPropertyDestroyed(QtProperty*)"});
    // Minimum and maximum can be set alone or together, but there is only one signal for them, and
    // it carries both bounds.
    row("size", &QtSizePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QSize)", "rangeChanged(QtProperty*,QSize,QSize)", "setValue(QtProperty*,QSize)",
         "setMinimum(QtProperty*,QSize)", "setMaximum(QtProperty*,QSize)", "setRange(QtProperty*,QSize,QSize)",
         "slotIntChanged(QtProperty*,int)", "slotPropertyDestroyed(QtProperty*)"});
    // Combines the range methods of the integer size with the decimals of the floating-point
    // point; both extra signals come before the first slot.
    row("sizef", &QtSizeFPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QSizeF)", "rangeChanged(QtProperty*,QSizeF,QSizeF)",
         "decimalsChanged(QtProperty*,int)", "setValue(QtProperty*,QSizeF)", "setMinimum(QtProperty*,QSizeF)",
         "setMaximum(QtProperty*,QSizeF)", "setRange(QtProperty*,QSizeF,QSizeF)", "setDecimals(QtProperty*,int)",
         "slotDoubleChanged(QtProperty*,double)", "slotPropertyDestroyed(QtProperty*)"});
    // A rectangle is limited by one enclosing rectangle instead of a minimum and a maximum, so the
    // signal and the slot take a single QRect.
    row("rect", &QtRectPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QRect)", "constraintChanged(QtProperty*,QRect)", "setValue(QtProperty*,QRect)",
         "setConstraint(QtProperty*,QRect)", "slotIntChanged(QtProperty*,int)", "slotPropertyDestroyed(QtProperty*)"});
    row("rectf", &QtRectFPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QRectF)", "constraintChanged(QtProperty*,QRectF)",
         "decimalsChanged(QtProperty*,int)", "setValue(QtProperty*,QRectF)", "setConstraint(QtProperty*,QRectF)",
         "setDecimals(QtProperty*,int)", "slotDoubleChanged(QtProperty*,double)",
         "slotPropertyDestroyed(QtProperty*)"});
    row("color", &QtColorPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QColor)", "setValue(QtProperty*,QColor)", "slotIntChanged(QtProperty*,int)",
         "slotPropertyDestroyed(QtProperty*)"});
    // Changes arrive as ints, enums and bools, so there is one slot for each of these types. The
    // two font database slots take no arguments and come last.
    row("font", &QtFontPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QFont)", "setValue(QtProperty*,QFont)", "slotIntChanged(QtProperty*,int)",
         "slotEnumChanged(QtProperty*,int)", "slotBoolChanged(QtProperty*,bool)",
         "slotPropertyDestroyed(QtProperty*)", "slotFontDatabaseChanged()", "slotFontDatabaseDelayedChange()"});
    // A date is a single value without sub-properties, so no slots for changes in other managers
    // appear, only setters.
    row("date", &QtDatePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QDate)", "rangeChanged(QtProperty*,QDate,QDate)", "setValue(QtProperty*,QDate)",
         "setMinimum(QtProperty*,QDate)", "setMaximum(QtProperty*,QDate)", "setRange(QtProperty*,QDate,QDate)"});
    // Unlike dates, times have no range, which leaves one signal and one setter. The same holds
    // for the next rows up to the cursor.
    row("time", &QtTimePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QTime)", "setValue(QtProperty*,QTime)"});
    row("datetime", &QtDateTimePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QDateTime)", "setValue(QtProperty*,QDateTime)"});
    row("keysequence", &QtKeySequencePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QKeySequence)", "setValue(QtProperty*,QKeySequence)"});
    row("char", &QtCharPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QChar)", "setValue(QtProperty*,QChar)"});
    row("cursor", &QtCursorPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QCursor)", "setValue(QtProperty*,QCursor)"});
    // Language and country are both enum sub-properties, so one slot serves the two and has to
    // tell them apart by the property it is given.
    row("locale", &QtLocalePropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QLocale)", "setValue(QtProperty*,QLocale)", "slotEnumChanged(QtProperty*,int)",
         "slotPropertyDestroyed(QtProperty*)"});
    // Needs two change slots, because the policies are enums and the stretches are ints.
    row("sizepolicy", &QtSizePolicyPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QSizePolicy)", "setValue(QtProperty*,QSizePolicy)",
         "slotIntChanged(QtProperty*,int)", "slotEnumChanged(QtProperty*,int)",
         "slotPropertyDestroyed(QtProperty*)"});
    // Each overload is a separate entry, told apart by its parameter types alone. There is no
    // special value slot for enums and flags, whose own valueChanged signals above carry an int
    // too. Range slots take two bounds, while those for rectangles take one constraint. A new
    // value type needs its slot listed here at the place where the class declares it.
    row("variant", &QtVariantPropertyManager::staticMetaObject,
        {"valueChanged(QtProperty*,QVariant)", "attributeChanged(QtProperty*,QString,QVariant)",
         "setValue(QtProperty*,QVariant)", "setAttribute(QtProperty*,QString,QVariant)",
         "slotValueChanged(QtProperty*,int)", "slotRangeChanged(QtProperty*,int,int)",
         "slotSingleStepChanged(QtProperty*,int)", "slotValueChanged(QtProperty*,double)",
         "slotRangeChanged(QtProperty*,double,double)", "slotSingleStepChanged(QtProperty*,double)",
         "slotDecimalsChanged(QtProperty*,int)", "slotValueChanged(QtProperty*,bool)",
         "slotValueChanged(QtProperty*,QString)", "slotRegExpChanged(QtProperty*,QRegExp)",
         "slotValueChanged(QtProperty*,QDate)", "slotRangeChanged(QtProperty*,QDate,QDate)",
         "slotValueChanged(QtProperty*,QTime)", "slotValueChanged(QtProperty*,QDateTime)",
         "slotValueChanged(QtProperty*,QKeySequence)", "slotValueChanged(QtProperty*,QChar)",
         "slotValueChanged(QtProperty*,QLocale)", "slotValueChanged(QtProperty*,QPoint)",
         "slotValueChanged(QtProperty*,QPointF)", "slotValueChanged(QtProperty*,QSize)",
         "slotRangeChanged(QtProperty*,QSize,QSize)", "slotValueChanged(QtProperty*,QSizeF)",
         "slotRangeChanged(QtProperty*,QSizeF,QSizeF)", "slotValueChanged(QtProperty*,QRect)",
         "slotConstraintChanged(QtProperty*,QRect)", "slotValueChanged(QtProperty*,QRectF)",
         "slotConstraintChanged(QtProperty*,QRectF)", "slotValueChanged(QtProperty*,QColor)",
         "slotEnumNamesChanged(QtProperty*,QStringList)", "slotEnumIconsChanged(QtProperty*,QMap<int,QIcon>)",
         "slotValueChanged(QtProperty*,QSizePolicy)", "slotValueChanged(QtProperty*,QFont)",
         "slotValueChanged(QtProperty*,QCursor)", "slotFlagNamesChanged(QtProperty*,QStringList)",
         "slotPropertyInserted(QtProperty*,QtProperty*,QtProperty*)", "slotPropertyRemoved(QtProperty*,QtProperty*)"});
    // slotSetValue receives only the value and no property. slotEditorDestroyed takes a plain
    // QObject because that is what the destroyed signal passes; by then the derived part of the
    // editor is already gone.
    row("enumfactory", &QtEnumEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,int)", "slotEnumNamesChanged(QtProperty*,QStringList)",
         "slotEnumIconsChanged(QtProperty*,QMap<int,QIcon>)", "slotSetValue(int)", "slotEditorDestroyed(QObject*)"});
    // The range slot lets open editors follow new limits; the factories for time and for date with
    // time have none, as their managers have no range.
    row("datefactory", &QtDateEditFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QDate)", "slotRangeChanged(QtProperty*,QDate,QDate)",
         "slotSetValue(QDate)", "slotEditorDestroyed(QObject*)"});
    row("timefactory", &QtTimeEditFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QTime)", "slotSetValue(QTime)", "slotEditorDestroyed(QObject*)"});
    row("datetimefactory", &QtDateTimeEditFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QDateTime)", "slotSetValue(QDateTime)", "slotEditorDestroyed(QObject*)"});
    row("keyfactory", &QtKeySequenceEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QKeySequence)", "slotSetValue(QKeySequence)",
         "slotEditorDestroyed(QObject*)"});
    row("charfactory", &QtCharEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QChar)", "slotSetValue(QChar)", "slotEditorDestroyed(QObject*)"});
    // Here and in the font factory, slotEditorDestroyed is declared before slotSetValue, the
    // reverse of the factories above. As the comparison goes by position, the two can't be
    // swapped.
    row("colorfactory", &QtColorEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QColor)", "slotEditorDestroyed(QObject*)", "slotSetValue(QColor)"});
    row("fontfactory", &QtFontEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QFont)", "slotEditorDestroyed(QObject*)", "slotSetValue(QFont)"});
    // Has no slotSetValue: a choice made in an editor arrives as an enum change, with the property
    // it belongs to.
    row("cursorfactory", &QtCursorEditorFactory::staticMetaObject,
        {"slotPropertyChanged(QtProperty*,QCursor)", "slotEnumChanged(QtProperty*,int)",
         "slotEditorDestroyed(QObject*)"});
    // The empty list states that the class adds no signals or slots. The comparison loop then does
    // nothing, but the count check still fails as soon as one is added.
    row("variantfactory", &QtVariantEditorFactory::staticMetaObject, {});
    row("charedit", &QtCharEdit::staticMetaObject, {"valueChanged(QChar)", "setValue(QChar)", "slotClearChar()"});
    // buttonClicked is a slot in spite of its signal-like name, so it comes after setValue. The
    // font widget below follows the same pattern.
    row("coloredit", &QtColorEditWidget::staticMetaObject,
        {"valueChanged(QColor)", "setValue(QColor)", "buttonClicked()"});
    row("fontedit", &QtFontEditWidget::staticMetaObject, {"valueChanged(QFont)", "setValue(QFont)", "buttonClicked()"});
}

// Runs once per row. A failed comparison leaves the function at once, so the first difference in a
// class is the one reported.
void TestValueTypeSignatures::ownMethods()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, methods);
    // methodOffset() is the number of inherited methods, so the difference leaves the class's own:
    // for the point row one signal and three slots, 4 in all. Without this check, extra methods at
    // the end would go unnoticed, since the loop only covers the expected ones.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), methods.count());
    for (int i = 0; i < methods.count(); ++i)
        QCOMPARE(QString::fromLatin1(meta->method(meta->methodOffset() + i).methodSignature()), methods.at(i));
}

// Qt can list the names of an enum when a property of that type is known to the meta-object
// system; this checks that the carrier class offers such a property for size policies.
void TestValueTypeSignatures::policyCarrier()
{
    const QMetaObject *meta = &QtMetaEnumWrapper::staticMetaObject;
    // The offset skips inherited properties such as objectName and gives the first one the class
    // declares, so a property placed before it would break this lookup.
    const QMetaProperty prop = meta->property(meta->propertyOffset());
    // QCOMPARE has an overload for C strings that compares their characters, not the pointers.
    QCOMPARE(prop.name(), "policy");
    // Only when the type is resolved as an enum does enumerator() give a usable result; otherwise
    // it would hold no keys.
    QVERIFY(prop.isEnumType());
    QVERIFY(!prop.isWritable());
    // The same number that the test of the provider lists expects of policyEnumNames().
    QCOMPARE(prop.enumerator().keyCount(), 7);
}

QTEST_MAIN(TestValueTypeSignatures)
#include "tst_valuetypesignatures.moc"
