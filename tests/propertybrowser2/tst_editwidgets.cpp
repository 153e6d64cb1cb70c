/*
 * Drives the character, colour and font editing widgets as a user would, through key clicks, a
 * context menu and the dialogs behind the "..." button. Opening a dialog or menu blocks the
 * caller, so a test first arms answerModal(), then triggers the opening, and afterwards checks
 * what the answer did to signals and labels. Where a test starts from a given value, it sets that
 * value before creating its spy, so the spy counts the user's changes alone. Widgets are built
 * afresh in each test; the application's layout direction is shared, and valueRowLayout() puts it
 * back.
 */
#include "qtcharedit.h"
#include "qtcoloreditwidget.h"
#include "qtfonteditwidget.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {
// Runs an answer on the first modal widget or pop-up that shows up.
void answerModal(std::function<void(QWidget *)> answer)
{
    // Call this before the action that opens the dialog or menu, because that action returns only
    // when the widget has closed. The timer still fires inside the nested event loop and looks
    // again every 10 ms until something shows up.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer]() {
        // A context menu is a pop-up and not a modal widget, so the two kinds need separate
        // lookups.
        QWidget *w = QApplication::activePopupWidget();
        if (!w)
            w = QApplication::activeModalWidget();
        if (w) {
            // Stopped before the answer runs, or an answer that spins the event loop could be
            // called a second time. deleteLater() keeps the timer, and with it this running
            // lambda, alive until control is back in an event loop.
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}
}

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table for the slot of the same name without the suffix, which then runs once per row.
class TestEditWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void charTyping();
    void charIgnoresKeys_data();
    void charIgnoresKeys();
    void charTakesShortcutKey();
    void charContextMenu();
    void colorDialog();
    void colorSameColorSilent();
    void fontDialogBold();
    void fontDialogWithinBoldRange();
    void fontDialogMissingFamily_data();
    void fontDialogMissingFamily();
    void buttonKeysFiltered();
    void valueRowLayout_data();
    void valueRowLayout();
    void setValueSilent();
};

void TestEditWidgets::charTyping()
{
    QtCharEdit edit;
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QChar)));
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(edit.value(), QChar('a'));
    QCOMPARE(edit.findChild<QLineEdit *>()->text(), QStringLiteral("a"));
    // The same key again leaves the value at 'a', so the count must stay at 1: the signal reports
    // changes, not key presses.
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(spy.count(), 1);
}

// Return, Backspace and Tab arrive with a control character as their text, while Shift and Left
// carry no text. Neither kind may end up as the value.
void TestEditWidgets::charIgnoresKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("shift") << int(Qt::Key_Shift);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
    QTest::newRow("left") << int(Qt::Key_Left);
    QTest::newRow("tab") << int(Qt::Key_Tab);
}

void TestEditWidgets::charIgnoresKeys()
{
    QFETCH(int, key);
    QtCharEdit edit;
    // Starting from 'x' makes a wrongly taken key visible both as a signal and as a lost value;
    // Backspace, for one, must not clear it.
    edit.setValue(QChar('x'));
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QChar)));
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(edit.value(), QChar('x'));
}

void TestEditWidgets::charTakesShortcutKey()
{
    QWidget window;
    auto *edit = new QtCharEdit(&window);
    int fired = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Q), &window);
    connect(shortcut, &QShortcut::activated, this, [&]() { ++fired; });
    window.show();
    // A window shortcut fires only in the active window. Without this wait the count could stay 0
    // merely because the shortcut had no chance to fire.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Focus may sit on the edit itself or on its inner line edit. Either will do, as the key is
    // sent to whichever widget holds it.
    QTRY_VERIFY(edit->hasFocus() || edit->findChild<QLineEdit *>()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
    // The key must reach the editor as a character and must not trigger the shortcut of the
    // surrounding window.
    QCOMPARE(fired, 0);
    QCOMPARE(edit->value(), QChar('q'));
}

void TestEditWidgets::charContextMenu()
{
    QtCharEdit edit;
    edit.show();
    QLineEdit *line = edit.findChild<QLineEdit *>();
    QStringList texts;
    bool clearEnabled = true;
    auto open = [&]() {
        // The event goes straight to the inner line edit, where a right click would land. Sending
        // it blocks until the menu closes, so the lists filled by the answer are complete when
        // open() returns.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(line, &event);
    };
    answerModal([&](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        // A failing QVERIFY inside a lambda records the failure but returns from the lambda only,
        // not from the test function.
        QVERIFY(menu);
        for (QAction *a : menu->actions()) {
            texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
            // A menu entry can show its key either through the action's shortcut or as text after
            // a tab, as in "Undo\tCtrl+Z". Both forms must be absent.
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(!a->text().contains(QLatin1Char('\t')));
        }
        clearEnabled = menu->actions().first()->isEnabled();
        menu->close();
    });
    open();
    // value() gives an empty string for a missing index, so a menu that is too short fails the
    // comparison and does not crash.
    QCOMPARE(texts.value(0), QStringLiteral("Clear Char"));
    QCOMPARE(texts.value(1), QStringLiteral("|"));
    QVERIFY(texts.count() > 2);
    // The edit has no character yet, so there is nothing to clear.
    QVERIFY(!clearEnabled);

    edit.setValue(QChar('z'));
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QChar)));
    answerModal([](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        QAction *clear = menu->actions().first();
        QVERIFY(clear->isEnabled());
        // close() makes the menu's event loop end only once this lambda has returned, so the
        // action still exists when it is triggered.
        menu->close();
        clear->trigger();
    });
    open();
    QCOMPARE(spy.count(), 1);
    // Clearing is told as a null QChar, and the line edit goes empty with it.
    QVERIFY(spy.first().first().value<QChar>().isNull());
    QCOMPARE(line->text(), QString());
}

void TestEditWidgets::colorDialog()
{
    QtColorEditWidget edit;
    edit.setValue(QColor(1, 2, 3));
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QColor)));
    answerModal([](QWidget *w) {
        auto *dialog = qobject_cast<QColorDialog *>(w);
        QVERIFY(dialog->testOption(QColorDialog::ShowAlphaChannel));
        // The alpha of 128 has to survive the way through the dialog, the signal and the label
        // text.
        dialog->setCurrentColor(QColor(9, 8, 7, 128));
        dialog->accept();
    });
    edit.findChild<QToolButton *>()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QColor>(), QColor(9, 8, 7, 128));
    const QList<QLabel *> labels = edit.findChildren<QLabel *>();
    bool shown = false;
    for (QLabel *label : labels)
        shown = shown || label->text() == QStringLiteral("[9, 8, 7] (128)");
    QVERIFY(shown);
    // Cancelling the second dialog must leave the count at the 1 from the first.
    answerModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    edit.findChild<QToolButton *>()->click();
    QCOMPARE(spy.count(), 1);
}

void TestEditWidgets::colorSameColorSilent()
{
    QtColorEditWidget edit;
    edit.setValue(QColor(1, 2, 3));
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QColor)));
    // Accepting the dialog untouched returns the colour already held, which is no change and so
    // sends no signal.
    answerModal([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    edit.findChild<QToolButton *>()->click();
    QCOMPARE(spy.count(), 0);
}

void TestEditWidgets::fontDialogBold()
{
    QtFontEditWidget edit;
    QFont held(QStringLiteral("DejaVu Sans"), 12);
    // On the 0 to 99 weight scale used here, 50 is normal and 75 is bold.
    held.setWeight(50);
    held.setKerning(false);
    edit.setValue(held);
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QFont)));
    answerModal([held](QWidget *w) {
        auto *dialog = qobject_cast<QFontDialog *>(w);
        QFont chosen = held;
        chosen.setBold(true);
        chosen.setPointSize(20);
        // Kerning is switched on in the dialog's font on purpose. The result must still have the
        // held font's false, while weight and size follow the dialog.
        chosen.setKerning(true);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    edit.findChild<QToolButton *>()->click();
    QCOMPARE(spy.count(), 1);
    const QFont result = spy.first().first().value<QFont>();
    QCOMPARE(result.weight(), 75);
    QCOMPARE(result.pointSize(), 20);
    QCOMPARE(result.kerning(), false);
}

void TestEditWidgets::fontDialogWithinBoldRange()
{
    QtFontEditWidget edit;
    QFont held(QStringLiteral("DejaVu Sans"), 12);
    // QFont::bold() is true for 63 as well as for 75. Going from one to the other does not switch
    // bold on or off, so the held 63 wins over the dialog's 75, though the signal still comes
    // once.
    held.setWeight(63);
    edit.setValue(held);
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QFont)));
    answerModal([held](QWidget *w) {
        auto *dialog = qobject_cast<QFontDialog *>(w);
        QFont chosen = held;
        chosen.setWeight(75);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    edit.findChild<QToolButton *>()->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QFont>().weight(), 63);
}

void TestEditWidgets::fontDialogMissingFamily_data()
{
    QTest::addColumn<QString>("picked"); // empty: the family the dialog opened on
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("family");
    // The held font has size 12, so this row changes nothing, the next changes the size alone and
    // the last changes the family alone.
    QTest::newRow("OK unchanged") << QString() << 12 << "NoSuchFamily";
    QTest::newRow("size only") << QString() << 20 << "NoSuchFamily";
    QTest::newRow("family picked") << "DejaVu Serif" << 12 << "DejaVu Serif";
}

// A family the machine lacks opens the dialog on a stand-in family and
// style; the held ones stay unless the user picks others.
void TestEditWidgets::fontDialogMissingFamily()
{
    QFETCH(QString, picked);
    QFETCH(int, size);
    QFETCH(QString, family);
    const QString missing = QStringLiteral("NoSuchFamily");
    // The test means something only if the machine really lacks the held family and really has the
    // one to be picked.
    QVERIFY(!QFontDatabase().families().contains(missing, Qt::CaseInsensitive));
    QVERIFY(picked.isEmpty() || QFontDatabase().families().contains(picked));
    QtFontEditWidget edit;
    const QFont held(missing, 12);
    edit.setValue(held);
    QSignalSpy spy(&edit, SIGNAL(valueChanged(QFont)));
    QString opened;
    answerModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFontDialog *>(w);
        QFont chosen = dialog->currentFont();
        opened = chosen.family();
        if (!picked.isEmpty())
            chosen.setFamily(picked);
        chosen.setPointSize(size);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    edit.findChild<QToolButton *>()->click();
    QVERIFY2(!opened.isEmpty() && opened != missing, qPrintable(opened));
    QFont expected = held;
    expected.setFamily(family);
    expected.setPointSize(size);
    // an unchanged font may be told again, never another
    QVERIFY(spy.count() <= 1);
    // Only the two rows that differ from the held font demand a signal. For the unchanged row both
    // 0 and 1 pass, and the loop below checks whatever was told.
    if (expected != held)
        QCOMPARE(spy.count(), 1);
    for (const QList<QVariant> &told : qAsConst(spy))
        QCOMPARE(told.first().value<QFont>(), expected);
    bool shown = false;
    for (QLabel *label : edit.findChildren<QLabel *>())
        shown = shown || label->text() == QStringLiteral("[%1, %2]").arg(family).arg(size);
    QVERIFY(shown);
    // OK on what the dialog shows again changes nothing
    spy.clear();
    answerModal([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    edit.findChild<QToolButton *>()->click();
    for (const QList<QVariant> &told : qAsConst(spy))
        QCOMPARE(told.first().value<QFont>(), expected);
}

void TestEditWidgets::buttonKeysFiltered()
{
    QtColorEditWidget edit;
    auto *button = edit.findChild<QToolButton *>();
    QSignalSpy clicked(button, SIGNAL(clicked()));
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Calls the filter directly. True keeps the key from the button, and the ignored event can
        // then go on to the parent widget. A new key event starts out accepted, so the check below
        // shows that the filter ignored it.
        QVERIFY(edit.eventFilter(button, &press));
        QVERIFY(!press.isAccepted());
    }
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // Space stays with the button, since it is the key that presses it.
    QVERIFY(!edit.eventFilter(button, &space));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(button->text(), QStringLiteral("..."));
}

void TestEditWidgets::valueRowLayout_data()
{
    QTest::addColumn<bool>("font");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("color") << false << Qt::LeftToRight;
    QTest::newRow("color mirrored") << false << Qt::RightToLeft;
    QTest::newRow("font") << true << Qt::LeftToRight;
    QTest::newRow("font mirrored") << true << Qt::RightToLeft;
}

// Swatch, text, stretch, then a narrow "..." button that takes the focus.
void TestEditWidgets::valueRowLayout()
{
    QFETCH(bool, font);
    QFETCH(Qt::LayoutDirection, direction);
    // The 4 pixel margin belongs on the side where the row begins: left normally, right when
    // mirrored.
    const QMargins margins = direction == Qt::LeftToRight ? QMargins(4, 0, 0, 0) : QMargins(0, 0, 4, 0);
    // Set before construction, because the widget takes its margins from the direction in force at
    // that time.
    QApplication::setLayoutDirection(direction);
    QScopedPointer<QWidget> edit(font ? static_cast<QWidget *>(new QtFontEditWidget)
                                      : static_cast<QWidget *>(new QtColorEditWidget));
    // Restored before the first check, since a failing check returns at once and would leave later
    // tests mirrored.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QLayout *layout = edit->layout();
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), margins);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->count(), 4);
    auto *pixmapLabel = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
    auto *textLabel = qobject_cast<QLabel *>(layout->itemAt(1)->widget());
    QVERIFY(pixmapLabel && textLabel);
    QCOMPARE(pixmapLabel->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    QVERIFY(layout->itemAt(2)->spacerItem());
    QCOMPARE(layout->itemAt(2)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    auto *button = qobject_cast<QToolButton *>(layout->itemAt(3)->widget());
    QVERIFY(button);
    // Equal minimum and maximum fix the width at 20.
    QCOMPARE(button->minimumWidth(), 20);
    QCOMPARE(button->maximumWidth(), 20);
    QCOMPARE(edit->focusProxy(), static_cast<QWidget *>(button));
}

void TestEditWidgets::setValueSilent()
{
    QtColorEditWidget color;
    QSignalSpy colorSpy(&color, SIGNAL(valueChanged(QColor)));
    color.setValue(Qt::blue);
    QtFontEditWidget font;
    QSignalSpy fontSpy(&font, SIGNAL(valueChanged(QFont)));
    font.setValue(QFont(QStringLiteral("DejaVu Serif"), 9));
    QtCharEdit ch;
    QSignalSpy charSpy(&ch, SIGNAL(valueChanged(QChar)));
    ch.setValue(QChar('k'));
    // Counts cannot be negative, so a sum of 0 means that none of the three widgets signalled a
    // value set from code.
    QCOMPARE(colorSpy.count() + fontSpy.count() + charSpy.count(), 0);
}

QTEST_MAIN(TestEditWidgets)
#include "tst_editwidgets.moc"
