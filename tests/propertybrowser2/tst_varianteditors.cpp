/*
 * Drives the editor widgets that a variant editor factory makes for variant properties, and checks
 * that edits travel both ways between widget, part, compound property and manager. Each test gets
 * a new host widget, browser, manager and factory from init(), and the factory must be set for the
 * manager before an editor is asked for, since it makes none for a manager it is not attached to.
 * Most tests ask the factory for an editor directly, while two of the Panel tests let the tree
 * open it. Panel clears and refills its manager from inside valueChanged, so its tests cover
 * editors whose property is deleted while they still report a change.
 */
#include "qtbooledit.h"
#include "qtcoloreditwidget.h"
#include "qtfonteditwidget.h"
#include "qtpatheditwidget.h"
#include "qtproperty.h"
#include "qttreepropertybrowser.h"
#include "qtvarianteditorfactory.h"
#include "qtvariantproperty.h"
#include "qtvariantpropertymanager.h"
#include "spyhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// Values announced by the variant manager, in order: (property, value).
class ValueLog : public QObject
{
public:
    // The log is the context object of the connection, so the connection ends with the log. In the
    // tests it is a local variable and goes before cleanup() deletes the manager.
    explicit ValueLog(QtVariantPropertyManager *manager)
    {
        connect(manager, &QtVariantPropertyManager::valueChanged, this,
                [this](QtProperty *p, const QVariant &v) { calls.append(qMakePair(p, v)); });
    }
    // Matches by pointer and never dereferences it. One edit of X in a rect logs an entry for the
    // rect and another for X, so the count for the rect alone shows whether the compound was
    // announced just once.
    int countFor(const QtProperty *p) const
    {
        int n = 0;
        for (const auto &c : calls)
            n += c.first == p ? 1 : 0;
        return n;
    }
    // Entries stay in order of arrival, so calls.first() tells whether a compound was announced
    // before its part. The pointers are not owned here.
    QList<QPair<QtProperty *, QVariant>> calls;
};

// Looks only at direct sub-properties and returns the first exact, case-sensitive match, or
// nullptr when there is none. The names passed in must therefore be spelled as the manager names
// its parts, such as "X" or "Point Size".
QtProperty *subNamed(QtProperty *parent, const QString &name)
{
    const QList<QtProperty *> subs = parent->subProperties();
    for (QtProperty *sub : subs) {
        if (sub->propertyName() == name)
            return sub;
    }
    return nullptr;
}

// A widget with the kinds of Qt properties a display widget has.
class Sample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRect geometry MEMBER geometry)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(bool isEnable MEMBER isEnable)
    Q_PROPERTY(int iStyle MEMBER iStyle)
    Q_PROPERTY(QString imagePath MEMBER imagePath)
public:
    // MEMBER properties are read and written straight in these fields, so a test can compare a
    // field right after an edit. Later checks build on the starting values: setting X to 99 must
    // give QRect(99, 20, 30, 40), with the other three numbers kept.
    QRect geometry{10, 20, 30, 40};
    QFont font;
    QColor color{Qt::red};
    QString text{QStringLiteral("hello")};
    int number = 3;
    bool isEnable = true;
    // An index into the enum names Panel gives this row, so 1 stands for "round". To the
    // meta-object it is a plain int.
    int iStyle = 1;
    QString imagePath{QStringLiteral("./images/a.png")};
};

// A property panel built like the theme editor's: rows made from the
// target's Qt properties, an edited value written back, and the whole
// panel rebuilt from the target inside the change signal.
class Panel : public QtTreePropertyBrowser
{
public:
    // The factory is attached and the signal connected before the first rebuild(), so the values
    // filled in there do reach onValueChanged(). The building flag is what turns them away.
    explicit Panel(Sample *target)
        : target(target)
    {
        manager = new QtVariantPropertyManager;
        factory = new QtVariantEditorFactory;
        setFactoryForManager(manager, factory);
        connect(manager, &QtVariantPropertyManager::valueChanged, this, &Panel::onValueChanged);
        rebuild();
    }
    // Neither object has a parent, so both are deleted by hand. The factory goes while its manager
    // still exists, and both go before the base browser's destructor runs.
    ~Panel() override
    {
        delete factory;
        delete manager;
    }

    void rebuild()
    {
        // Counts the call from the constructor too, so a panel that has had no edits already
        // stands at 1.
        ++rebuilds;
        // Filling a row emits valueChanged, which comes back to onValueChanged() on this same
        // object. The flag stops it there, so that filling the panel is not taken for an edit by
        // the user.
        building = true;
        // Deletes every row, including one whose change may be in the middle of being announced.
        // The pointers in rows dangle from here on, which is why the map is emptied at once.
        manager->clear();
        rows.clear();
        QtVariantProperty *group = manager->addVariantProperty(QtVariantPropertyManager::groupPropertyTypeId(),
                                                               QStringLiteral("Sample"));
        const QMetaObject *mo = target->metaObject();
        // Starting at propertyOffset() skips what Sample inherits from QObject, such as
        // objectName, and leaves its own eight properties.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty mp = mo->property(i);
            const QString name = QLatin1String(mp.name());
            int type = mp.userType();
            // These two rows are told apart by name because the meta-object reports only int and
            // QString for them, which would give a spin box and a line edit instead of a combo box
            // and a path editor.
            if (name == QLatin1String("iStyle"))
                type = QtVariantPropertyManager::enumPropertyTypeId();
            else if (name == QLatin1String("imagePath"))
                type = pathPropertyType;
            QtVariantProperty *row = manager->addVariantProperty(type, name);
            // The names must go in before the value. Setting them puts the enum at index 0, so in
            // the other order the value read from the target would be lost.
            if (type == QtVariantPropertyManager::enumPropertyTypeId())
                row->setAttribute(QStringLiteral("enumNames"), QStringList({"flat", "round", "square"}));
            row->setValue(mp.read(target));
            group->addSubProperty(row);
            // The row enters the map only after its value is set, under the name that
            // onValueChanged() later uses to write to the target.
            rows[name] = row;
        }
        // The group is shown once all its rows are in it. Its rows are then collapsed after each
        // rebuild, so a test that wants the X row in the tree must first expand geometry again.
        QtBrowserItem *item = addProperty(group);
        for (QtBrowserItem *child : item->children())
            setItemExpanded(child, false);
        building = false;
    }

    void onValueChanged(QtProperty *property, const QVariant &value)
    {
        if (building)
            return;
        // Searches the map by value to turn the property back into a name. Parts such as X are not
        // in the map and give an empty name; they can be skipped because the compound announces
        // its full new value itself. With X set to 99, the geometry row brings QRect(99, 20, 30,
        // 40).
        const QString name = rows.key(static_cast<QtVariantProperty *>(property));
        if (name.isEmpty())
            return;
        target->setProperty(name.toLatin1().constData(), value);
        // The rebuild deletes property itself while the manager is still announcing it. Nothing
        // after this call may use property or value.
        rebuild();
    }

    // Not owned. The target must outlive the panel, because each rebuild reads all its properties.
    Sample *target;
    QtVariantPropertyManager *manager;
    QtVariantEditorFactory *factory;
    // Only the group's direct rows, keyed by Qt property name. The manager owns them and each
    // rebuild replaces them, so look a row up again after every edit instead of keeping its
    // pointer.
    QMap<QString, QtVariantProperty *> rows;
    bool building = false;
    int rebuilds = 0;
};

// Accepts or rejects the modal dialog as soon as it is shown.
void answerModal(std::function<void(QDialog *)> answer)
{
    // Must be armed before the dialog is opened, since opening it blocks the caller. The timer
    // then fires from the dialog's own event loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer]() {
        // Ticks that come before a modal dialog is up find nothing and leave the timer running for
        // the next try, 10 ms later.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, so that one call answers one dialog even if the
            // answer lets events through. The timer is inside its own signal here, hence
            // deleteLater() and not delete.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs the test slots in the order they are declared, with init() and cleanup() around
// each one and around each data row, so no property or editor carries over to the next.
class TestVariantEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void editorKinds();
    void editorPerType_data();
    void editorPerType();
    void rectXThroughSpinBox();
    void colorRedThroughSpinBox();
    void fontFamilyAndBoldThroughEditors();
    void fontFamilyNotInstalledThroughEditor();
    void enumComboBoxFollowsManager();
    void enumIconsReachOpenEditor();
    void pathEditorWritesPath();
    void colorDialogAcceptAndReject();
    void fontDialogAcceptAndReject();
    void secondBrowserConnectsOnce();
    void disconnectDropsEveryManager();
    void panelRebuiltInsideValueChanged();
    void panelEditedInItsOwnTree();
    void panelRowsEditedInTree();

private:
    // Parent of the editors made through editorFor(), which are deleted together with it. It is
    // never shown.
    QWidget *host = nullptr;
    QtTreePropertyBrowser *browser = nullptr;
    QtVariantPropertyManager *manager = nullptr;
    QtVariantEditorFactory *factory = nullptr;

    // Asks through the factory's base class with just the property and a parent. The result
    // belongs to host, and it is null when the type has no editor or the factory is not attached
    // to the property's manager.
    QWidget *editorFor(QtProperty *p) { return static_cast<QtAbstractEditorFactoryBase *>(factory)->createEditor(p, host); }
};

void TestVariantEditors::initTestCase()
{
    // Done once before the first test, because QSignalSpy can only record a QtProperty pointer
    // whose type the meta-type system knows.
    registerPropertyPointer();
}

void TestVariantEditors::init()
{
    host = new QWidget;
    browser = new QtTreePropertyBrowser;
    manager = new QtVariantPropertyManager;
    factory = new QtVariantEditorFactory;
    // Attaches the factory to the manager. Without this step editorFor() would return null for
    // every property, as disconnectDropsEveryManager() shows by undoing it.
    browser->setFactoryForManager(manager, factory);
}

void TestVariantEditors::cleanup()
{
    // The host goes first and takes the open editors with it while their factory and manager still
    // exist. The manager goes last, as browser and factory both refer to it.
    delete host;
    delete browser;
    delete factory;
    delete manager;
}

void TestVariantEditors::editorKinds()
{
    QtVariantProperty *rect = manager->addVariantProperty(QVariant::Rect, "r");
    // A rect has no editor of its own and is edited through its parts, while color and font
    // further down have both an editor of their own and editors for the parts.
    QVERIFY(!editorFor(rect));
    QVERIFY(qobject_cast<QSpinBox *>(editorFor(subNamed(rect, "X"))));
    QVERIFY(qobject_cast<QSpinBox *>(editorFor(manager->addVariantProperty(QVariant::Int, "i"))));
    QVERIFY(qobject_cast<QtBoolEdit *>(editorFor(manager->addVariantProperty(QVariant::Bool, "b"))));
    QVERIFY(qobject_cast<QLineEdit *>(editorFor(manager->addVariantProperty(QVariant::String, "s"))));
    QVERIFY(qobject_cast<QtPathEditWidget *>(editorFor(manager->addVariantProperty(pathPropertyType, "p"))));
    QtVariantProperty *color = manager->addVariantProperty(QVariant::Color, "c");
    QVERIFY(qobject_cast<QtColorEditWidget *>(editorFor(color)));
    QVERIFY(qobject_cast<QSpinBox *>(editorFor(subNamed(color, "Red"))));
    QtVariantProperty *font = manager->addVariantProperty(QVariant::Font, "f");
    QVERIFY(qobject_cast<QtFontEditWidget *>(editorFor(font)));
    QVERIFY(qobject_cast<QComboBox *>(editorFor(subNamed(font, "Family"))));
    QVERIFY(qobject_cast<QSpinBox *>(editorFor(subNamed(font, "Point Size"))));
    QVERIFY(qobject_cast<QtBoolEdit *>(editorFor(subNamed(font, "Bold"))));
    QVERIFY(qobject_cast<QComboBox *>(
        editorFor(manager->addVariantProperty(QtVariantPropertyManager::enumPropertyTypeId(), "e"))));
    QVERIFY(qobject_cast<QComboBox *>(editorFor(manager->addVariantProperty(QVariant::Cursor, "cur"))));
    QVERIFY(qobject_cast<QDateEdit *>(editorFor(manager->addVariantProperty(QVariant::Date, "d"))));
    QVERIFY(!editorFor(manager->addVariantProperty(QtVariantPropertyManager::groupPropertyTypeId(), "g")));
    QVERIFY(!editorFor(manager->addVariantProperty(QVariant::SizePolicy, "sp")));
    // This manager was never attached to the factory. An int has an editor in general, so the null
    // result comes from the manager and not from the type.
    QtVariantPropertyManager other;
    QVERIFY(!editorFor(other.addVariantProperty(QVariant::Int, "foreign")));
}

void TestVariantEditors::editorPerType_data()
{
    // One row per property type: the type id, the exact class name of its editor, and the class
    // names of the editors of its parts in the order of the sub-properties. An empty class name
    // means that the type has no editor of its own.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("editorClass");
    QTest::addColumn<QByteArrayList>("partClasses");
    auto row = [](const char *tag, int type, const char *editor, const QByteArrayList &parts) {
        QTest::newRow(tag) << type << QByteArray(editor) << parts;
    };
    row("int", 2, "QSpinBox", {});
    row("double", 6, "QDoubleSpinBox", {});
    row("bool", 1, "QtBoolEdit", {});
    row("string", 10, "QLineEdit", {});
    row("date", 14, "QDateEdit", {});
    row("time", 15, "QTimeEdit", {});
    row("datetime", 16, "QDateTimeEdit", {});
    row("keysequence", 75, "QKeySequenceEdit", {});
    row("char", 7, "QtCharEdit", {});
    row("locale", 18, "", {"QComboBox", "QComboBox"});
    row("point", 25, "", {"QSpinBox", "QSpinBox"});
    row("pointf", 26, "", {"QDoubleSpinBox", "QDoubleSpinBox"});
    row("size", 21, "", {"QSpinBox", "QSpinBox"});
    row("sizef", 22, "", {"QDoubleSpinBox", "QDoubleSpinBox"});
    row("rect", 19, "", {"QSpinBox", "QSpinBox", "QSpinBox", "QSpinBox"});
    row("rectf", 20, "", {"QDoubleSpinBox", "QDoubleSpinBox", "QDoubleSpinBox", "QDoubleSpinBox"});
    row("color", 67, "QtColorEditWidget", {"QSpinBox", "QSpinBox", "QSpinBox", "QSpinBox"});
    row("enum", QtVariantPropertyManager::enumPropertyTypeId(), "QComboBox", {});
    row("sizepolicy", 121, "", {"QComboBox", "QComboBox", "QSpinBox", "QSpinBox"});
    // Seven parts in order: the family as a combo box, the point size as a spin box, and five
    // switches.
    row("font", 64, "QtFontEditWidget",
        {"QComboBox", "QSpinBox", "QtBoolEdit", "QtBoolEdit", "QtBoolEdit", "QtBoolEdit", "QtBoolEdit"});
    row("cursor", 74, "QComboBox", {});
    // The two parts come from the two flag names that the test sets, since a new flag property has
    // no parts.
    row("flag", QtVariantPropertyManager::flagPropertyTypeId(), "", {"QtBoolEdit", "QtBoolEdit"});
    row("group", QtVariantPropertyManager::groupPropertyTypeId(), "", {});
    row("path", pathPropertyType, "QtPathEditWidget", {});
}

// The editor the factory makes for each type of the table, and for each
// part of a compound value.
void TestVariantEditors::editorPerType()
{
    QFETCH(int, type);
    QFETCH(QByteArray, editorClass);
    QFETCH(QByteArrayList, partClasses);
    QtVariantProperty *p = manager->addVariantProperty(type, "row");
    // A flag's parts are made from its names, so the names must be set before the sub-properties
    // are read below.
    if (type == QtVariantPropertyManager::flagPropertyTypeId())
        p->setAttribute(QStringLiteral("flagNames"), QStringList({"a", "b"}));
    QWidget *editor = editorFor(p);
    // Compares the exact class name, so an editor of a subclass fails here although the
    // qobject_cast checks in editorKinds() would accept it. The null case is mapped to an empty
    // name first.
    QCOMPARE(editor ? QByteArray(editor->metaObject()->className()) : QByteArray(), editorClass);
    const QList<QtProperty *> parts = p->subProperties();
    // Checked before the loop, because a failed compare leaves the test and so keeps
    // partClasses.at(i) within range.
    QCOMPARE(parts.count(), partClasses.count());
    for (int i = 0; i < parts.count(); ++i) {
        QWidget *partEditor = editorFor(parts.at(i));
        QVERIFY(partEditor);
        QCOMPARE(QByteArray(partEditor->metaObject()->className()), partClasses.at(i));
    }
}

void TestVariantEditors::rectXThroughSpinBox()
{
    QtVariantProperty *rect = manager->addVariantProperty(QVariant::Rect, "r");
    rect->setValue(QRect(10, 20, 30, 40));
    QtProperty *x = subNamed(rect, "X");
    auto *spin = qobject_cast<QSpinBox *>(editorFor(x));
    QVERIFY(spin);
    QCOMPARE(spin->value(), 10);
    // Created after the first setValue(), so the log holds only what the spin box causes.
    ValueLog log(manager);
    // The edit goes from the spin box to X and from there into the rect. The rect is announced
    // first, with 15 in place of 10 and the other numbers kept, then X, each once.
    spin->setValue(15);
    QCOMPARE(log.countFor(rect), 1);
    QCOMPARE(log.calls.first().first, static_cast<QtProperty *>(rect));
    QCOMPARE(log.calls.first().second, QVariant(QRect(15, 20, 30, 40)));
    QCOMPARE(log.countFor(x), 1);
    // The manager's value comes back to the open editor.
    rect->setValue(QRect(7, 20, 30, 40));
    QCOMPARE(spin->value(), 7);
}

void TestVariantEditors::colorRedThroughSpinBox()
{
    QtVariantProperty *color = manager->addVariantProperty(QVariant::Color, "c");
    color->setValue(QColor(1, 2, 3));
    QtProperty *red = subNamed(color, "Red");
    QtProperty *alpha = subNamed(color, "Alpha");
    auto *spin = qobject_cast<QSpinBox *>(editorFor(red));
    ValueLog log(manager);
    spin->setValue(200);
    QCOMPARE(log.countFor(color), 1);
    QCOMPARE(log.calls.first().first, static_cast<QtProperty *>(color));
    QCOMPARE(color->variantValue().value<QColor>(), QColor(200, 2, 3));
    log.calls.clear();
    // QColor(1, 2, 3) is opaque, so alpha already stands at 255. A value of 300 is cut to the
    // maximum 255, which changes nothing and announces nothing, whereas 100 further down is a real
    // change.
    manager->setValue(alpha, 300);
    QCOMPARE(color->variantValue().value<QColor>().alpha(), 255);
    QCOMPARE(log.countFor(color), 0);
    manager->setValue(alpha, 100);
    QCOMPARE(log.countFor(color), 1);
    QCOMPARE(color->variantValue().value<QColor>(), QColor(200, 2, 3, 100));
}

void TestVariantEditors::fontFamilyAndBoldThroughEditors()
{
    const QStringList families = QFontDatabase().families();
    // Two families are needed so that moving the combo box from index 0 to index 1 is a change.
    QVERIFY(families.count() >= 2);
    QtVariantProperty *font = manager->addVariantProperty(QVariant::Font, "f");
    QFont start(families.at(0), 12);
    font->setValue(start);
    auto *combo = qobject_cast<QComboBox *>(editorFor(subNamed(font, "Family")));
    QCOMPARE(combo->currentText(), families.at(0));
    ValueLog log(manager);
    // The combo box lists the families in the order of the font database, so index 1 must store
    // families.at(1).
    combo->setCurrentIndex(1);
    QCOMPARE(log.countFor(font), 1);
    QCOMPARE(log.calls.first().first, static_cast<QtProperty *>(font));
    QCOMPARE(font->variantValue().value<QFont>().family(), families.at(1));

    log.calls.clear();
    auto *bold = qobject_cast<QtBoolEdit *>(editorFor(subNamed(font, "Bold")));
    QVERIFY(!bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(log.countFor(font), 1);
    QCOMPARE(log.calls.first().first, static_cast<QtProperty *>(font));
    // QFont counts 75 as bold and 50 as normal here. The first click must give 75 and the second
    // must return to 50.
    QCOMPARE(font->variantValue().value<QFont>().weight(), 75);
    QTest::mouseClick(bold, Qt::LeftButton);
    QCOMPARE(font->variantValue().value<QFont>().weight(), 50);
    // Switching bold on and off touches one part only, so the family chosen earlier must still be
    // there.
    QCOMPARE(font->variantValue().value<QFont>().family(), families.at(1));
}

// The open list shows a family that is not installed while the font holds it.
void TestVariantEditors::fontFamilyNotInstalledThroughEditor()
{
    const QString missing = QStringLiteral("No Such Family Here");
    const QStringList families = QFontDatabase().families();
    QVERIFY(families.count() >= 2);
    // A precondition: if this name were installed, the list would not grow and the count below
    // would mean nothing.
    QVERIFY(!families.contains(missing));
    QtVariantProperty *font = manager->addVariantProperty(QVariant::Font, "f");
    font->setValue(QFont(families.at(0), 12));
    auto *combo = qobject_cast<QComboBox *>(editorFor(subNamed(font, "Family")));
    // Set while the combo box is already open, so the extra entry has to arrive through the
    // manager's change and not when the editor is made.
    font->setValue(QFont(missing, 12));
    QCOMPARE(combo->count(), families.count() + 1);
    QCOMPARE(combo->currentText(), missing);
    // The extra entry does not move the installed family at index 1. Choosing that one leaves the
    // missing family unused, and the list must shrink back to its old length while the combo box
    // is still handling its own index change.
    combo->setCurrentIndex(1);
    QCOMPARE(font->variantValue().value<QFont>().family(), families.at(1));
    QCOMPARE(combo->count(), families.count());
    QCOMPARE(combo->currentText(), families.at(1));
}

void TestVariantEditors::enumComboBoxFollowsManager()
{
    QtVariantProperty *e = manager->addVariantProperty(QtVariantPropertyManager::enumPropertyTypeId(), "e");
    e->setAttribute("enumNames", QStringList({"a", "b"}));
    auto *combo = qobject_cast<QComboBox *>(editorFor(e));
    QCOMPARE(combo->count(), 2);
    QSignalSpy values(manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    // New names must refill the combo box that is already open, here from two entries to three.
    e->setAttribute("enumNames", QStringList({"x", "y", "z"}));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(2), QStringLiteral("z"));
    e->setValue(2);
    QCOMPARE(combo->currentIndex(), 2);
    // Drops what the new names and the value 2 announced. Going from 2 to 1 in the combo box is
    // then a single change.
    values.clear();
    combo->setCurrentIndex(1);
    QCOMPARE(values.count(), 1);
    QCOMPARE(e->variantValue(), QVariant(1));
}

void TestVariantEditors::enumIconsReachOpenEditor()
{
    QtVariantProperty *e = manager->addVariantProperty(QtVariantPropertyManager::enumPropertyTypeId(), "e");
    e->setAttribute("enumNames", QStringList({"a", "b"}));
    // Index 1 is chosen because refilling the combo box could put it back to 0, which the check of
    // the current index would then reveal.
    e->setValue(1);
    auto *combo = qobject_cast<QComboBox *>(editorFor(e));
    QVERIFY(combo->itemIcon(0).isNull());
    QPixmap pix(8, 8);
    pix.fill(Qt::blue);
    QtIconMap icons;
    // Only index 0 gets an icon, so entry 1 must stay without one. Icons are keyed by the index of
    // the enum value.
    icons[0] = QIcon(pix);
    QSignalSpy values(manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    e->setAttribute("enumIcons", QVariant::fromValue(icons));
    QVERIFY(!combo->itemIcon(0).isNull());
    QVERIFY(combo->itemIcon(1).isNull());
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(values.count(), 0);
}

void TestVariantEditors::pathEditorWritesPath()
{
    QtVariantProperty *path = manager->addVariantProperty(pathPropertyType, "p");
    path->setValue(QStringLiteral("./images/a.png"));
    auto *edit = qobject_cast<QtPathEditWidget *>(editorFor(path));
    QCOMPARE(edit->text(), QStringLiteral("./images/a.png"));
    ValueLog log(manager);
    edit->setFocus();
    // With all the text selected, the one key replaces the whole path. That makes a single change
    // from "./images/a.png" to "b", carried as a plain string and not as the path type.
    edit->selectAll();
    QTest::keyClicks(edit, "b");
    QCOMPARE(log.calls.count(), 1);
    QCOMPARE(log.calls.first().second.userType(), int(QMetaType::QString));
    QCOMPARE(log.calls.first().second.toString(), QStringLiteral("b"));
}

void TestVariantEditors::colorDialogAcceptAndReject()
{
    QtVariantProperty *color = manager->addVariantProperty(QVariant::Color, "c");
    color->setValue(QColor(10, 20, 30));
    auto *edit = qobject_cast<QtColorEditWidget *>(editorFor(color));
    auto *button = edit->findChild<QToolButton *>();
    QVERIFY(button);
    ValueLog log(manager);

    // Armed before the click, because click() returns only after the dialog is closed. A rejected
    // dialog must announce nothing.
    answerModal([](QDialog *dialog) { dialog->reject(); });
    button->click();
    QCOMPARE(log.calls.count(), 0);

    answerModal([](QDialog *dialog) {
        // The cast relies on the button opening a QColorDialog. The color has an alpha of 128 so
        // that the check also covers transparency, which the value text shows at its end as
        // "(128)".
        static_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(0, 128, 255, 128));
        dialog->accept();
    });
    button->click();
    QCOMPARE(log.countFor(color), 1);
    QCOMPARE(color->variantValue().value<QColor>(), QColor(0, 128, 255, 128));
    QVERIFY(color->valueText().endsWith(QStringLiteral("(128)")));
}

void TestVariantEditors::fontDialogAcceptAndReject()
{
    QtVariantProperty *font = manager->addVariantProperty(QVariant::Font, "f");
    QFont held(QStringLiteral("DejaVu Sans"), 12);
    // Starts from a normal weight so that choosing bold in the dialog is certain to be a change.
    held.setWeight(QFont::Normal);
    font->setValue(held);
    auto *edit = qobject_cast<QtFontEditWidget *>(editorFor(font));
    QVERIFY(edit);
    auto *button = edit->findChild<QToolButton *>();
    QVERIFY(button);
    ValueLog log(manager);

    answerModal([](QDialog *dialog) { dialog->reject(); });
    button->click();
    QCOMPARE(log.calls.count(), 0);

    // Takes the held font by copy and changes only weight and size, so the family must come back
    // unaltered.
    answerModal([held](QDialog *dialog) {
        QFont chosen = held;
        chosen.setBold(true);
        chosen.setPointSize(20);
        static_cast<QFontDialog *>(dialog)->setCurrentFont(chosen);
        dialog->accept();
    });
    button->click();
    // One change of the font; its parts follow it.
    QCOMPARE(log.countFor(font), 1);
    const QFont stored = font->variantValue().value<QFont>();
    QCOMPARE(stored.weight(), 75);
    QCOMPARE(stored.pointSize(), 20);
    QCOMPARE(stored.family(), held.family());
    // The dialog sets the font as a whole, yet its parts must follow: Bold becomes true and Point
    // Size 20, with Bold announced once.
    QCOMPARE(static_cast<QtVariantProperty *>(subNamed(font, "Bold"))->variantValue(), QVariant(true));
    QCOMPARE(static_cast<QtVariantProperty *>(subNamed(font, "Point Size"))->variantValue(), QVariant(20));
    QCOMPARE(log.countFor(subNamed(font, "Bold")), 1);
}

void TestVariantEditors::secondBrowserConnectsOnce()
{
    QtTreePropertyBrowser second;
    // Attaches the same factory to the same manager a second time. Were the signals connected
    // twice, one edit could be announced twice, so the count of 1 below is the point of the test.
    second.setFactoryForManager(manager, factory);
    QtVariantProperty *i = manager->addVariantProperty(QVariant::Int, "i");
    auto *spin = qobject_cast<QSpinBox *>(editorFor(i));
    QSignalSpy values(manager, SIGNAL(valueChanged(QtProperty*,QVariant)));
    spin->setValue(5);
    QCOMPARE(values.count(), 1);
    i->setValue(9);
    QCOMPARE(spin->value(), 9);
}

void TestVariantEditors::disconnectDropsEveryManager()
{
    QtVariantProperty *font = manager->addVariantProperty(QVariant::Font, "f");
    QtVariantProperty *rect = manager->addVariantProperty(QVariant::Rect, "r");
    // Shows that the factory was attached, so that the null results after the detach mean
    // something.
    QVERIFY(editorFor(font));
    browser->unsetFactoryForManager(manager);
    QVERIFY(!editorFor(font));
    // Parts such as Bold and X had editors of their own before, so detaching the variant manager
    // must drop these as well.
    QVERIFY(!editorFor(subNamed(font, "Bold")));
    QVERIFY(!editorFor(subNamed(rect, "X")));
}

void TestVariantEditors::panelRebuiltInsideValueChanged()
{
    for (int round = 0; round < 3; ++round) {
        Sample sample;
        auto *panel = new Panel(&sample);
        panel->show();
        QCOMPARE(panel->rows.count(), 8);

        // Program edits, each rebuilding the panel from inside the signal.
        panel->rows["number"]->setValue(42);
        QCOMPARE(sample.number, 42);
        panel->rows["iStyle"]->setValue(2);
        QCOMPARE(sample.iStyle, 2);
        panel->rows["imagePath"]->setValue(QStringLiteral("./images/b.png"));
        QCOMPARE(sample.imagePath, QStringLiteral("./images/b.png"));
        panel->rows["isEnable"]->setValue(false);
        QCOMPARE(sample.isEnable, false);

        // Edits of compound parts through real editors: X, Red, Bold.
        QWidget cell;
        auto *spin = qobject_cast<QSpinBox *>(
            static_cast<QtAbstractEditorFactoryBase *>(panel->factory)->createEditor(
                subNamed(panel->rows["geometry"], "X"), &cell));
        QVERIFY(spin);
        // The panel is rebuilt inside this call, which deletes the X property that the spin box
        // was made for. Each later editor is therefore made from the new rows.
        spin->setValue(99);
        QCOMPARE(sample.geometry, QRect(99, 20, 30, 40));
        auto *red = qobject_cast<QSpinBox *>(
            static_cast<QtAbstractEditorFactoryBase *>(panel->factory)->createEditor(
                subNamed(panel->rows["color"], "Red"), &cell));
        red->setValue(7);
        // The sample starts as Qt::red, which is (255, 0, 0), so changing the red part to 7 leaves
        // (7, 0, 0).
        QCOMPARE(sample.color, QColor(7, 0, 0));
        auto *bold = qobject_cast<QtBoolEdit *>(
            static_cast<QtAbstractEditorFactoryBase *>(panel->factory)->createEditor(
                subNamed(panel->rows["font"], "Bold"), &cell));
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(sample.font.bold());
        QCOMPARE(panel->rows["font"]->variantValue().value<QFont>().weight(), 75);
        // One rebuild from the constructor, four from the program edits and three from the editors
        // make eight.
        QVERIFY(panel->rebuilds >= 8);
        delete panel;
    }
}

void TestVariantEditors::panelEditedInItsOwnTree()
{
    for (int round = 0; round < 3; ++round) {
        Sample sample;
        auto *panel = new Panel(&sample);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // Open the X row's editor in the tree itself and commit a number.
        QtBrowserItem *group = panel->topLevelItem(panel->properties().first());
        QtBrowserItem *geometry = nullptr;
        for (QtBrowserItem *child : group->children()) {
            if (child->property() == panel->rows["geometry"])
                geometry = child;
        }
        QVERIFY(geometry);
        // Rebuilding collapses the compound rows, so geometry is opened before its first child, X,
        // can be edited.
        panel->setItemExpanded(geometry, true);
        panel->editItem(geometry->children().first());
        QSpinBox *spin = nullptr;
        // Retries while events run, as the editor may appear in the tree only after editItem() has
        // returned.
        QTRY_VERIFY((spin = panel->findChild<QSpinBox *>()) != nullptr);
        spin->setValue(123);
        QCOMPARE(sample.geometry.x(), 123);
        // Looked up again, since the row that held the old geometry was deleted by the rebuild.
        QCOMPARE(panel->rows["geometry"]->variantValue(), QVariant(QRect(123, 20, 30, 40)));
        // Lets the event loop finish what the edit left queued, such as deferred deletes, while
        // the panel still exists.
        QTest::qWait(10);
        delete panel;
    }
}

// Every kind of row the panel shows, edited through the editor the tree
// opens for it; each edit rebuilds the panel while that editor is still
// reporting the change.
void TestVariantEditors::panelRowsEditedInTree()
{
    Sample sample;
    auto *panel = new Panel(&sample);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    auto open = [panel](const QString &name) -> QWidget * {
        // Fetched on every call, because each edit rebuilds the panel and replaces its items along
        // with its rows. The function returns nullptr if no item shows the named row.
        QtBrowserItem *group = panel->topLevelItem(panel->properties().first());
        for (QtBrowserItem *child : group->children()) {
            if (child->property() == panel->rows[name]) {
                panel->editItem(child);
                QCoreApplication::processEvents();
                return panel->focusWidget();
            }
        }
        return nullptr;
    };

    auto *line = qobject_cast<QLineEdit *>(open("text"));
    QVERIFY(line);
    // End drops any selection and puts the cursor behind "hello", so the next key appends to it
    // instead of replacing it.
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClick(line, Qt::Key_X);
    QCOMPARE(sample.text, QStringLiteral("hellox"));
    // Gives the old editor time to go before the next row is opened, since the searches below take
    // the first child of a class.
    QTest::qWait(10);

    QComboBox *combo = nullptr;
    open("iStyle");
    QTRY_VERIFY((combo = panel->findChild<QComboBox *>()) != nullptr);
    combo->setCurrentIndex(2);
    QCOMPARE(sample.iStyle, 2);
    QTest::qWait(10);

    QtBoolEdit *check = nullptr;
    open("isEnable");
    QTRY_VERIFY((check = panel->findChild<QtBoolEdit *>()) != nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(sample.isEnable, false);
    QTest::qWait(10);

    QtColorEditWidget *color = nullptr;
    open("color");
    QTRY_VERIFY((color = panel->findChild<QtColorEditWidget *>()) != nullptr);
    // Armed before the click, which returns only when the dialog has been accepted and the color
    // written to the sample.
    answerModal([](QDialog *dialog) {
        static_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
    });
    color->findChild<QToolButton *>()->click();
    QCOMPARE(sample.color, QColor(1, 2, 3));
    QTest::qWait(10);
    QCOMPARE(panel->rows["color"]->variantValue(), QVariant(QColor(1, 2, 3)));
    delete panel;
}

// Makes an application object before the tests run, which widgets need. The generated moc code is
// included after it because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestVariantEditors)
#include "tst_varianteditors.moc"
