/*
 * Checks, through Qt's meta-object system, that the property browser classes expose the signals,
 * slots, parameter names and tree browser properties written out here by hand. No browser, manager
 * or factory is created: the checks read static meta-objects. table() is the one list behind two
 * tests: signature() looks up each entry by its string and compares kind and position, while
 * noOtherMethods() compares the number of entries per class with what the class declares.
 * signature_data() passes on just a row number and signature() builds the table again to pick that
 * row, so table() must give the same order on each call.
 */
#include "qtabstracteditorfactorybase.h"
#include "qtabstractpropertybrowser.h"
#include "qtabstractpropertymanager.h"
#include "qtbooledit.h"
#include "qtboolpropertymanager.h"
#include "qtcheckboxfactory.h"
#include "qtdoublepropertymanager.h"
#include "qtdoublespinboxfactory.h"
#include "qtgroupboxpropertybrowser.h"
#include "qtgrouppropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtlineeditfactory.h"
#include "qtpatheditfactory.h"
#include "qtpatheditwidget.h"
#include "qtpathpropertymanager.h"
#include "qtpropertyeditordelegate.h"
#include "qtscrollbarfactory.h"
#include "qtsliderfactory.h"
#include "qtspinboxfactory.h"
#include "qtstringpropertymanager.h"
#include "qttreepropertybrowser.h"

#include <QtTest>

namespace {

// One expected method. The signature has to be in Qt's normalized form, without spaces and with
// const references written as plain types, because the lookup compares it with the normalized
// strings that moc stored.
struct Method
{
    // Static data that outlives the test; noOtherMethods() also uses the pointer as its hash key.
    const QMetaObject* meta;
    QMetaMethod::MethodType type;
    const char* signature;
    // Counted from methodOffset(). moc numbers the signals of a class before its slots, so the
    // first slot has the number of signals as its index.
    int index; // among the class's own methods
};

// Numbers the signatures one after another from `first`, so their order in the list is part of
// what is tested. With first = 3, five signatures get the indexes 3 to 7.
QList<Method> ownMethods(const QMetaObject* meta, QMetaMethod::MethodType type, const QList<const char*>& signatures,
                         int first = 0)
{
    QList<Method> methods;
    for (const char* signature : signatures)
        methods.append({meta, type, signature, first++});
    return methods;
}

// Every signal and slot the framework wires by name, in meta-object order.
QList<Method> table()
{
    const auto S = QMetaMethod::Signal;
    const auto L = QMetaMethod::Slot;
    QList<Method> t;
    // Four signals at 0 to 3. Inherited methods lie below methodOffset(), so each class starts
    // again from 0.
    t += ownMethods(&QtAbstractPropertyManager::staticMetaObject, S,
                    {"propertyInserted(QtProperty*,QtProperty*,QtProperty*)", "propertyChanged(QtProperty*)",
                     "propertyRemoved(QtProperty*,QtProperty*)", "propertyDestroyed(QtProperty*)"});
    t += ownMethods(&QtIntPropertyManager::staticMetaObject, S,
                    {"valueChanged(QtProperty*,int)", "rangeChanged(QtProperty*,int,int)",
                     "singleStepChanged(QtProperty*,int)"});
    // The three signals above take 0 to 2, so setValue is 3 and setSingleStep is 7. A new signal
    // in the class means raising this start value as well as adding the entry.
    t += ownMethods(&QtIntPropertyManager::staticMetaObject, L,
                    {"setValue(QtProperty*,int)", "setMinimum(QtProperty*,int)", "setMaximum(QtProperty*,int)",
                     "setRange(QtProperty*,int,int)", "setSingleStep(QtProperty*,int)"},
                    3);
    t += ownMethods(&QtDoublePropertyManager::staticMetaObject, S,
                    {"valueChanged(QtProperty*,double)", "rangeChanged(QtProperty*,double,double)",
                     "singleStepChanged(QtProperty*,double)", "decimalsChanged(QtProperty*,int)"});
    // decimalsChanged is a fourth signal, so these slots run from 4 to 9, one place later than in
    // the int manager.
    t += ownMethods(&QtDoublePropertyManager::staticMetaObject, L,
                    {"setValue(QtProperty*,double)", "setMinimum(QtProperty*,double)",
                     "setMaximum(QtProperty*,double)", "setRange(QtProperty*,double,double)",
                     "setSingleStep(QtProperty*,double)", "setDecimals(QtProperty*,int)"},
                    4);
    // The two text managers must have the same interface: two signals at 0 and 1, then two slots
    // at 2 and 3.
    for (const QMetaObject* text : {&QtStringPropertyManager::staticMetaObject, &QtPathPropertyManager::staticMetaObject}) {
        t += ownMethods(text, S, {"valueChanged(QtProperty*,QString)", "regExpChanged(QtProperty*,QRegExp)"});
        t += ownMethods(text, L, {"setValue(QtProperty*,QString)", "setRegExp(QtProperty*,QRegExp)"}, 2);
    }
    t += ownMethods(&QtBoolPropertyManager::staticMetaObject, S, {"valueChanged(QtProperty*,bool)"});
    t += ownMethods(&QtBoolPropertyManager::staticMetaObject, L, {"setValue(QtProperty*,bool)"}, 1);

    t += ownMethods(&QtAbstractEditorFactoryBase::staticMetaObject, L, {"managerDestroyed(QObject*)"});
    // The factories in this list have no signals of their own, so their slots start at 0. The same
    // five entries in the same order are expected of each.
    for (const QMetaObject* ints : {&QtSpinBoxFactory::staticMetaObject, &QtSliderFactory::staticMetaObject,
                                    &QtScrollBarFactory::staticMetaObject}) {
        t += ownMethods(ints, L,
                        {"slotPropertyChanged(QtProperty*,int)", "slotRangeChanged(QtProperty*,int,int)",
                         "slotSingleStepChanged(QtProperty*,int)", "slotSetValue(int)", "slotEditorDestroyed(QObject*)"});
    }
    // slotDecimalsChanged comes fourth, which moves slotSetValue to 4 and slotEditorDestroyed to
    // 5.
    t += ownMethods(&QtDoubleSpinBoxFactory::staticMetaObject, L,
                    {"slotPropertyChanged(QtProperty*,double)", "slotRangeChanged(QtProperty*,double,double)",
                     "slotSingleStepChanged(QtProperty*,double)", "slotDecimalsChanged(QtProperty*,int)",
                     "slotSetValue(double)", "slotEditorDestroyed(QObject*)"});
    t += ownMethods(&QtCheckBoxFactory::staticMetaObject, L,
                    {"slotPropertyChanged(QtProperty*,bool)", "slotSetValue(bool)", "slotEditorDestroyed(QObject*)"});
    for (const QMetaObject* text : {&QtLineEditFactory::staticMetaObject, &QtPathEditFactory::staticMetaObject}) {
        t += ownMethods(text, L,
                        {"slotPropertyChanged(QtProperty*,QString)", "slotRegExpChanged(QtProperty*,QRegExp)",
                         "slotSetValue(QString)", "slotEditorDestroyed(QObject*)"});
    }

    t += ownMethods(&QtAbstractPropertyBrowser::staticMetaObject, S, {"currentItemChanged(QtBrowserItem*)"});
    // currentItemChanged holds index 0, so the slots run from 1 to 7.
    t += ownMethods(&QtAbstractPropertyBrowser::staticMetaObject, L,
                    {"addProperty(QtProperty*)", "insertProperty(QtProperty*,QtProperty*)", "removeProperty(QtProperty*)",
                     "slotPropertyInserted(QtProperty*,QtProperty*,QtProperty*)",
                     "slotPropertyRemoved(QtProperty*,QtProperty*)", "slotPropertyDestroyed(QtProperty*)",
                     "slotPropertyDataChanged(QtProperty*)"},
                    1);
    t += ownMethods(&QtTreePropertyBrowser::staticMetaObject, S,
                    {"collapsed(QtBrowserItem*)", "expanded(QtBrowserItem*)"});
    // The two signals come first, so these slots have the indexes 2 to 5.
    t += ownMethods(&QtTreePropertyBrowser::staticMetaObject, L,
                    {"slotCollapsed(QModelIndex)", "slotExpanded(QModelIndex)",
                     "slotCurrentBrowserItemChanged(QtBrowserItem*)",
                     "slotCurrentTreeItemChanged(QTreeWidgetItem*,QTreeWidgetItem*)"},
                    2);
    // slotEditorDestroyed() has no parameter here, unlike the slots of that name in the factories
    // and the delegate. The lookup tells the two forms apart by the full signature.
    t += ownMethods(&QtGroupBoxPropertyBrowser::staticMetaObject, L, {"slotUpdate()", "slotEditorDestroyed()"});
    t += ownMethods(&QtPropertyEditorDelegate::staticMetaObject, L, {"slotEditorDestroyed(QObject*)"});
    t += ownMethods(&QtBoolEdit::staticMetaObject, S, {"toggled(bool)"});
    t += ownMethods(&QtPathEditWidget::staticMetaObject, L, {"slotButtonClicked()"});
    return t;
}

} // namespace

// Lets parameterNames_data() use the pointer type as a test column. It has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(const QMetaObject*)

class tst_PropertyBrowserSignatures : public QObject
{
    Q_OBJECT

private slots:
    void signature_data()
    {
        // A plain row number is enough as data, so Method itself needs no metatype declaration.
        QTest::addColumn<int>("row");
        const QList<Method> methods = table();
        for (int i = 0; i < methods.size(); ++i)
            QTest::addRow("%s::%s", methods[i].meta->className(), methods[i].signature) << i;
    }

    void signature()
    {
        QFETCH(int, row);
        const Method m = table().at(row);
        // Each lookup searches one kind of method, so a signal that became a slot gives -1 here
        // and fails at the next check.
        const int index = m.type == QMetaMethod::Signal ? m.meta->indexOfSignal(m.signature)
                                                        : m.meta->indexOfSlot(m.signature);
        QVERIFY2(index >= 0, m.signature);
        // The lookup also searches base classes. A method found only there has an index below
        // methodOffset(), the difference is negative, and the comparison fails.
        QCOMPARE(index - m.meta->methodOffset(), m.index);
        QCOMPARE(m.meta->method(index).methodType(), m.type);
    }

    // The classes declare nothing beyond the table.
    void noOtherMethods()
    {
        QHash<const QMetaObject*, int> counts;
        // A missing key starts at 0, so this counts the rows per class: QtIntPropertyManager
        // reaches 3 signals + 5 slots = 8.
        for (const Method& m : table())
            ++counts[m.meta];
        // methodCount() includes invokable methods and the extra entries moc makes for default
        // arguments, so these too would show up as a difference.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QCOMPARE(it.key()->methodCount() - it.key()->methodOffset(), it.value());
        // This class has no rows in the table and so no entry in the hash. Its count of zero own
        // methods needs a check of its own.
        const QMetaObject& group = QtGroupPropertyManager::staticMetaObject;
        QCOMPARE(group.methodCount(), group.methodOffset());
    }

    // The value managers' signals carry their parameter names.
    void parameterNames_data()
    {
        QTest::addColumn<const QMetaObject*>("meta");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QStringList>("names");
        // Names are not part of a signature, so renaming a parameter in a header passes
        // signature() and is caught only by these rows.
        const QStringList value({"property", "val"});
        const QStringList range({"property", "minVal", "maxVal"});
        const QStringList step({"property", "step"});
        QTest::newRow("int value") << &QtIntPropertyManager::staticMetaObject << "valueChanged(QtProperty*,int)" << value;
        QTest::newRow("int range") << &QtIntPropertyManager::staticMetaObject << "rangeChanged(QtProperty*,int,int)"
                                   << range;
        QTest::newRow("int step") << &QtIntPropertyManager::staticMetaObject << "singleStepChanged(QtProperty*,int)"
                                  << step;
        QTest::newRow("double value") << &QtDoublePropertyManager::staticMetaObject
                                      << "valueChanged(QtProperty*,double)" << value;
        QTest::newRow("double range") << &QtDoublePropertyManager::staticMetaObject
                                      << "rangeChanged(QtProperty*,double,double)" << range;
        QTest::newRow("double step") << &QtDoublePropertyManager::staticMetaObject
                                     << "singleStepChanged(QtProperty*,double)" << step;
        QTest::newRow("double decimals") << &QtDoublePropertyManager::staticMetaObject
                                         << "decimalsChanged(QtProperty*,int)" << QStringList({"property", "prec"});
        for (const QMetaObject* text :
             {&QtStringPropertyManager::staticMetaObject, &QtPathPropertyManager::staticMetaObject}) {
            QTest::addRow("%s value", text->className()) << text << "valueChanged(QtProperty*,QString)" << value;
            QTest::addRow("%s regExp", text->className())
                << text << "regExpChanged(QtProperty*,QRegExp)" << QStringList({"property", "regExp"});
        }
        QTest::newRow("bool value") << &QtBoolPropertyManager::staticMetaObject << "valueChanged(QtProperty*,bool)"
                                    << value;
    }

    void parameterNames()
    {
        QFETCH(const QMetaObject*, meta);
        QFETCH(QString, signature);
        QFETCH(QStringList, names);
        // The temporary byte array lives until the end of this statement, long enough for the
        // lookup.
        const int index = meta->indexOfSignal(signature.toLatin1().constData());
        QVERIFY(index >= 0);
        QStringList actual;
        // An unnamed parameter gives an empty name, so the list keeps its length and the mismatch
        // shows at the right place.
        for (const QByteArray& name : meta->method(index).parameterNames())
            actual << QString::fromLatin1(name);
        QCOMPARE(actual, names);
    }

    void treeBrowserProperties()
    {
        const QMetaObject& meta = QtTreePropertyBrowser::staticMetaObject;
        // The order is that of the declarations in the class, because the names are gathered by
        // index and compared as a list.
        const QStringList expected({"indentation", "rootIsDecorated", "alternatingRowColors", "headerVisible",
                                    "resizeMode", "splitterPosition", "propertiesWithoutValueMarked"});
        QStringList names;
        // Starting at propertyOffset() leaves out the many properties inherited from the widget
        // classes.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            QVERIFY(meta.property(i).isWritable());
            names << QString::fromLatin1(meta.property(i).name());
        }
        QCOMPARE(names, expected);
        // If the enum were not registered, the enumerator would be invalid with a key count of 0,
        // and the next check would fail.
        const QMetaEnum modes = meta.enumerator(meta.indexOfEnumerator("ResizeMode"));
        QCOMPARE(modes.keyCount(), 4);
        // Fixes the number behind the key as well as its name; an unknown key would give -1.
        QCOMPARE(modes.keyToValue("ResizeToContents"), 3);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(tst_PropertyBrowserSignatures)
#include "tst_propertybrowsersignatures.moc"
