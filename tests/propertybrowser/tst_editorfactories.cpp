/*
 * These tests check the two-way link between a property manager and the editor widgets its factory
 * makes: an edit must reach the manager once, and a change in the manager must reach the open
 * editors without being written back. SignalLog records the manager's signals as strings, and
 * take() returns the entries and empties the log, so each comparison covers one step. A host
 * window is built before each test and deleted after it, and serves as parent for the editors. The
 * remaining tests cover the lifetime of factories, managers and editors, and the bool and path
 * widgets on their own.
 */
#include "app/projectdirectory.h"
#include "qtbooledit.h"
#include "qtcheckboxfactory.h"
#include "qtdoublespinboxfactory.h"
#include "qtlineeditfactory.h"
#include "qtpatheditfactory.h"
#include "qtpatheditwidget.h"
#include "qtscrollbarfactory.h"
#include "qtsliderfactory.h"
#include "qtspinboxfactory.h"
#include "signallog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Runs `act` on the next modal dialog once it is open.
void onModalDialog(std::function<void(QFileDialog*)> act)
{
    // Polls every 10 ms, because a modal dialog blocks its caller in an event loop of its own,
    // where timers still fire. Call this before the dialog is opened. The callback is copied, but
    // whatever it captures by reference must still exist when the dialog appears.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the callback runs, since that may process events and let the timer
            // fire a second time. The timer is in the middle of emitting its own signal here, so
            // it is deleted later rather than at once.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Ctrl+A selects the present text, so the typed text replaces it instead of being added to it. The
// widget's window has to be active for the focus to take effect.
void typeInto(QWidget* editor, const QString& text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

} // namespace

class tst_EditorFactories : public QObject
{
    Q_OBJECT

private:
    SignalLog log;
    // Parent of the editors; null between tests.
    QWidget* host = nullptr;

    // Makes the property and registers it with the log, whose entries then carry its name, as in
    // "value p 42".
    template <class M>
    QtProperty* make(M& manager, const QString& name)
    {
        QtProperty* property = manager.addPropertyToManager(name);
        log.remember(property);
        return property;
    }

private slots:
    void init()
    {
        // A failed check returns from its test at once, so entries may be left over from the test
        // before.
        log.entries.clear();
        host = new QWidget;
        host->resize(300, 200);
        host->show();
        // Keyboard focus needs an active window; without the wait, typed keys could arrive too
        // early.
        QVERIFY(QTest::qWaitForWindowActive(host));
    }

    // Also runs after a failed test. Deleting the host deletes the editors that are still its
    // children.
    void cleanup()
    {
        delete host;
        host = nullptr;
    }

    void spinBoxesStayInStep()
    {
        QtIntPropertyManager manager;
        QtSpinBoxFactory factory;
        factory.addPropertyManager(&manager);
        // Adding the same manager again must change nothing; the exact logs below would reveal a
        // doubled write.
        factory.addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        manager.setRange(p, 0, 100);
        manager.setSingleStep(p, 5);
        auto* first = qobject_cast<QSpinBox*>(factory.createEditor(p, host));
        auto* second = qobject_cast<QSpinBox*>(factory.createEditor(p, host));
        QVERIFY(first && second);
        QCOMPARE(first->maximum(), 100);
        QCOMPARE(first->singleStep(), 5);
        // With keyboard tracking off, the spin box reports a value only when it is committed.
        // Otherwise typing 42 would first write 4 and then 42.
        QVERIFY(!first->keyboardTracking());
        // Watched only from here on, so the set-up calls above leave no entries.
        log.watch(&manager);
        first->show();
        typeInto(first, QStringLiteral("42"));
        QVERIFY(log.entries.isEmpty()); // nothing until committed
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(log.take(), QStringList({"changed p", "value p 42"}));
        QCOMPARE(second->value(), 42);

        // A manager change reaches both editors, with nothing coming back.
        manager.setValue(p, 20);
        log.take();
        manager.setRange(p, 0, 10);
        // The new range pulls the value from 20 down to 10, and the range is reported before the
        // value. Both editors clamp as well, and an answer from either would add entries to this
        // list.
        QCOMPARE(log.take(), QStringList({"range p 0 10", "changed p", "value p 10"}));
        QCOMPARE(first->maximum(), 10);
        QCOMPARE(first->value(), 10);
        QCOMPARE(second->value(), 10);
        manager.setSingleStep(p, 2);
        QCOMPARE(second->singleStep(), 2);
    }

    // The number is an index into the factories array of intFactories, so the two orders must
    // agree.
    void intFactories_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("spin box") << 0;
        QTest::newRow("slider") << 1;
        QTest::newRow("scroll bar") << 2;
    }

    void intFactories()
    {
        QFETCH(int, kind);
        QtIntPropertyManager manager;
        QtSpinBoxFactory spins;
        QtSliderFactory sliders;
        QtScrollBarFactory scrolls;
        QtAbstractEditorFactory<QtIntPropertyManager>* factories[] = {&spins, &sliders, &scrolls};
        QtAbstractEditorFactory<QtIntPropertyManager>* factory = factories[kind];
        factory->addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        manager.setRange(p, 0, 50);
        manager.setValue(p, 30);
        QWidget* editor = factory->createEditor(p, host);
        // QSlider and QScrollBar are both QAbstractSlider, so one cast covers two of the kinds.
        // Exactly one of the two pointers is set, and the rest of the test branches on that.
        auto* slider = qobject_cast<QAbstractSlider*>(editor);
        auto* spin = qobject_cast<QSpinBox*>(editor);
        QVERIFY(slider || spin);
        if (slider) {
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->value(), 30);
            QCOMPARE(slider->maximum(), 50);
        }
        log.watch(&manager);
        // An edit reaches the manager once; its echo does not come back.
        if (slider)
            slider->setValue(12);
        else
            spin->setValue(12);
        // setValue() on the widget emits at once, so no Return key is needed here, even for the
        // spin box.
        QCOMPARE(log.take(), QStringList({"changed p", "value p 12"}));
        manager.setValue(p, 7);
        QCOMPARE(log.take(), QStringList({"changed p", "value p 7"}));
        QCOMPARE(slider ? slider->value() : spin->value(), 7);
    }

    // Covers typing, which is written on Enter, and then a change of the decimals, which alters
    // what the editor can show but must leave the stored number as it is.
    void doubleSpinBox()
    {
        QtDoublePropertyManager manager;
        QtDoubleSpinBoxFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        manager.setRange(p, 0.0, 10.0);
        manager.setValue(p, 2.5);
        auto* editor = qobject_cast<QDoubleSpinBox*>(factory.createEditor(p, host));
        QVERIFY(editor);
        QCOMPARE(editor->decimals(), 2);
        QCOMPARE(editor->value(), 2.5);
        log.watch(&manager);
        editor->show();
        typeInto(editor, QStringLiteral("3.75"));
        QTest::keyClick(editor, Qt::Key_Enter);
        QCOMPARE(log.take(), QStringList({"changed p", "value p 3.75"}));
        // One decimal cannot show 3.75, so the editor rounds its text. Writing that back would
        // lose the second digit in the manager, which has to keep 3.75.
        manager.setDecimals(p, 1);
        QCOMPARE(editor->decimals(), 1);
        QCOMPARE(log.take(), QStringList({"decimals p 1", "changed p"})); // redrawn, no write-back of the rounded text
        QCOMPARE(manager.value(p), 3.75);
        manager.setSingleStep(p, 0.5);
        QCOMPARE(editor->singleStep(), 0.5);
    }

    void checkBox()
    {
        QtBoolPropertyManager manager;
        QtCheckBoxFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        auto* editor = qobject_cast<QtBoolEdit*>(factory.createEditor(p, host));
        QVERIFY(editor);
        editor->resize(120, 20);
        editor->show();
        QCOMPARE(editor->findChild<QCheckBox*>()->text(), QStringLiteral("False"));
        log.watch(&manager);
        // The event goes to the QtBoolEdit itself and not to the QCheckBox inside it, so the outer
        // widget has to handle a click beside the box.
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
        QCOMPARE(log.take(), QStringList({"changed p", "value p true"}));
        QVERIFY(editor->isChecked());
        manager.setValue(p, false);
        QCOMPARE(log.take(), QStringList({"changed p", "value p false"}));
        QVERIFY(!editor->isChecked());
        // The label follows a change made in the manager as well as one made by the user.
        QCOMPARE(editor->findChild<QCheckBox*>()->text(), QStringLiteral("False"));
    }

    void textFactories_data()
    {
        QTest::addColumn<bool>("path");
        QTest::newRow("line edit") << false;
        QTest::newRow("path") << true;
    }

    void textFactories()
    {
        // Both instances of the template are compiled; the flag picks the one to run. The path
        // widget therefore has to offer the same line edit functions as QLineEdit.
        QFETCH(bool, path);
        if (path)
            checkTextFactory<QtPathPropertyManager, QtPathEditFactory, QtPathEditWidget>();
        else
            checkTextFactory<QtStringPropertyManager, QtLineEditFactory, QLineEdit>();
    }

    // An editor can die before its factory, and the factory before the host. QPointer turns null
    // when its widget is deleted, which makes both cases visible.
    void editorsAreForgotten()
    {
        QtIntPropertyManager manager;
        QPointer<QSpinBox> kept;
        QPointer<QSpinBox> dropped;
        {
            QtSpinBoxFactory factory;
            factory.addPropertyManager(&manager);
            QtProperty* p = make(manager, QStringLiteral("p"));
            kept = qobject_cast<QSpinBox*>(factory.createEditor(p, host));
            dropped = qobject_cast<QSpinBox*>(factory.createEditor(p, host));
            delete dropped;
            manager.setValue(p, 9); // skips the deleted editor
            QCOMPARE(kept->value(), 9);
        }
        // The host, the parent of this editor, is still alive, so only the factory can have
        // deleted it.
        QVERIFY(kept.isNull()); // the factory deleted what it still had
    }

    void managerLifetime()
    {
        QtSpinBoxFactory factory;
        // On the heap, so that it can be deleted while the factory and its editor live on.
        auto* manager = new QtIntPropertyManager;
        QtIntPropertyManager other;
        factory.addPropertyManager(manager);
        QtProperty* p = manager->addPropertyToManager();
        QtProperty* foreign = other.addPropertyToManager();
        // The factory was not given the manager called other, so it makes no editor for that
        // manager's property.
        QVERIFY(!factory.createEditor(foreign, host));
        QPointer<QSpinBox> editor = qobject_cast<QSpinBox*>(factory.createEditor(p, host));
        QVERIFY(editor);
        delete manager;
        QVERIFY(factory.propertyManagers().isEmpty());
        factory.removePropertyManager(manager); // nothing to do
        editor->setValue(5);                     // dropped: nobody to write to
        QCOMPARE(editor->value(), 5);
        // An editor of a manager that is no longer served writes nothing.
        factory.addPropertyManager(&other);
        QPointer<QSpinBox> otherEditor = qobject_cast<QSpinBox*>(factory.createEditor(foreign, host));
        factory.removePropertyManager(&other);
        otherEditor->setValue(3);
        // Still the default 0; a write from the editor would have made it 3.
        QCOMPARE(other.value(foreign), 0);
    }

    void boolEdit()
    {
        QtBoolEdit edit(host);
        auto* box = edit.findChild<QCheckBox*>();
        // A new edit shows "True", so setChecked(false) has to update the label and not just the
        // state.
        QCOMPARE(box->text(), QStringLiteral("True"));
        edit.setChecked(false);
        QCOMPARE(box->text(), QStringLiteral("False"));
        edit.resize(150, 24);
        edit.show();
        QSignalSpy toggled(&edit, SIGNAL(toggled(bool)));
        // Same spot as the left click that follows, so only the button decides whether the edit
        // toggles.
        QTest::mouseClick(&edit, Qt::RightButton, Qt::NoModifier, QPoint(140, 12));
        QCOMPARE(toggled.count(), 0);
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(140, 12));
        QCOMPARE(toggled.count(), 1);
        QVERIFY(edit.isChecked());
        edit.setTextVisible(false);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(edit.layout()->contentsMargins(), QMargins(4, 0, 0, 0));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // Has to be made between the two calls, because its margins depend on the layout direction
        // in force at that moment: the 4 pixels move from the left to the right. The direction is
        // put back before the comparison, since a failure there returns at once and would leave
        // later tests mirrored.
        QtBoolEdit mirrored;
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(mirrored.layout()->contentsMargins(), QMargins(0, 0, 4, 0));
    }

    void pathEditButton()
    {
        QtPathEditWidget edit(host);
        edit.resize(200, 22);
        edit.show();
        // The button is 30 wide, takes the full height and sits at the right edge: 200 - 30 = 170.
        // The check retries because the layout may settle only after show().
        QTRY_COMPARE(edit.findChild<QPushButton*>()->geometry(), QRect(170, 0, 30, 22));
        QCOMPARE(edit.findChild<QPushButton*>()->text(), QStringLiteral("..."));
    }

    void pathDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("choose") << true;
        QTest::newRow("cancel") << false;
    }

    void pathDialog()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString chosen = dir.filePath(QStringLiteral("picture.png"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // projectDirectory is global. It is put back right after the dialog closes, before the
        // comparisons that could end the test early.
        const QString savedProject = projectDirectory;
        projectDirectory = dir.path() + QLatin1Char('/');

        QtPathPropertyManager manager;
        QtPathEditFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        // A relative path whose images folder is not created. The dialog is expected to start in
        // the project directory itself.
        manager.setValue(p, QStringLiteral("./images/old.png"));
        auto* editor = qobject_cast<QtPathEditWidget*>(factory.createEditor(p, host));
        QVERIFY(editor);
        log.watchText(&manager);
        QString startFolder;
        // Set up before the click, which does not return until this callback has closed the
        // dialog. That is why it can capture locals by reference.
        onModalDialog([&](QFileDialog* dialog) {
            startFolder = dialog->directory().absolutePath();
            if (accept) {
                dialog->selectFile(chosen);
                // accept() is protected in QFileDialog, so it is invoked by name through the
                // meta-object; reject() is public and can be called directly.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        editor->slotButtonClicked();
        projectDirectory = savedProject;
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        if (accept) {
            QCOMPARE(log.take(), QStringList({"changed p", "value p " + chosen}));
            QCOMPARE(editor->text(), chosen);
        } else {
            // Cancelling must neither write nor signal, and both the editor and the manager keep
            // the old relative path.
            QVERIFY(log.entries.isEmpty());
            QCOMPARE(editor->text(), QStringLiteral("./images/old.png"));
            QCOMPARE(manager.value(p), QStringLiteral("./images/old.png"));
        }
    }

private:
    // Shared body for the line edit and the path editor. M is the manager, F the factory and E the
    // expected widget type.
    template <class M, class F, class E>
    void checkTextFactory()
    {
        M manager;
        F factory;
        factory.addPropertyManager(&manager);
        QtProperty* p = make(manager, QStringLiteral("p"));
        manager.setValue(p, QStringLiteral("abc"));
        auto* editor = qobject_cast<E*>(factory.createEditor(p, host));
        QVERIFY(editor);
        QVERIFY(editor->validator()); // the default pattern is valid
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        editor->show();
        log.watchText(&manager);
        editor->setFocus();
        // Puts the cursor at the end without selecting, so the typed letters are added to "abc".
        editor->end(false);
        QTest::keyClicks(editor, QStringLiteral("de"));
        // Unlike the spin boxes, text editors write on each keystroke: two letters give two pairs
        // of entries.
        QCOMPARE(log.take(), QStringList({"changed p", "value p abcd", "changed p", "value p abcde"}));

        // The same text leaves the editor alone; another replaces it silently.
        editor->setCursorPosition(2);
        manager.setValue(p, QStringLiteral("abcde"));
        QCOMPARE(editor->cursorPosition(), 2);
        manager.setValue(p, QStringLiteral("xyz"));
        QCOMPARE(editor->text(), QStringLiteral("xyz"));
        // Holds the entries for "xyz" only: setting the equal text "abcde" signalled nothing, and
        // the editor did not echo the new one.
        QCOMPARE(log.take(), QStringList({"changed p", "value p xyz"}));

        // Tracks the validator to show that replacing the pattern deletes the old one, so they do
        // not pile up in a long-lived editor.
        QPointer<const QValidator> old = editor->validator();
        manager.setRegExp(p, QRegExp(QStringLiteral("[a-z]*")));
        QVERIFY(old.isNull());
        QVERIFY(editor->validator());
        // An unclosed bracket is no valid expression, and the editor then has no validator at all
        // rather than keeping the previous one.
        manager.setRegExp(p, QRegExp(QStringLiteral("(")));
        QVERIFY(!editor->validator());
    }
};

QTEST_MAIN(tst_EditorFactories)
#include "tst_editorfactories.moc"
