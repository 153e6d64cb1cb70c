/*
 * A group box browser shows its properties in a grid: one with sub-properties becomes a titled
 * QGroupBox, any other a label with an editor or a value text. SheetFixture supplies the managers;
 * bind() links them to the browser through factories, and build() fills in a small sheet. The
 * tests look widgets up by type, text or grid position, change the property tree and check what is
 * left. Some rows are laid out only on a later turn of the event loop and some widgets are deleted
 * late, so several checks retry or flush the posted events first.
 */
#include "qtbooledit.h"
#include "qtgroupboxpropertybrowser.h"
#include "sheetfixture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QtTest>

class tst_GroupBoxPropertyBrowser : public QObject
{
    Q_OBJECT

private:
    // Searches all levels below root for an exact match and returns the first label found, or
    // null. Root itself must not be null.
    static QLabel* labelWithText(QWidget* root, const QString& text)
    {
        const QList<QLabel*> labels = root->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    }

    // Row of the spacer in the browser's main grid.
    static int spacerRow(QWidget* browser)
    {
        // The spacer comes after the last top-level row, so its row equals the number of top-level
        // properties. The result is -1 if the grid has no spacer.
        auto* grid = qobject_cast<QGridLayout*>(browser->layout());
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->spacerItem()) {
                int row, column, rowSpan, columnSpan;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                return row;
            }
        }
        return -1;
    }

private slots:
    void groupBecomesBoxWithEditors()
    {
        QtGroupBoxPropertyBrowser browser;
        // Declared after the browser and so destroyed before it: the browser has to cope with its
        // managers going away first.
        SheetFixture sheet;
        sheet.bind(&browser);
        sheet.build(&browser);
        browser.show();
        auto* box = browser.findChild<QGroupBox*>();
        QVERIFY(box);
        QCOMPARE(box->title(), QStringLiteral("General"));
        QVERIFY(box->findChild<QSpinBox*>());
        QVERIFY(box->findChild<QtBoolEdit*>());
        QVERIFY(labelWithText(box, QStringLiteral("x")));
        QCOMPARE(spacerRow(&browser), 1);

        // Every editor is open and writes to its manager.
        auto* spin = box->findChild<QSpinBox*>();
        // First the way from the editor to the manager, then the way back.
        spin->setValue(9);
        QCOMPARE(sheet.ints.value(sheet.x), 9);
        sheet.ints.setValue(sheet.x, 4);
        QCOMPARE(spin->value(), 4);
    }

    void valueLabelWithoutFactory()
    {
        QtGroupBoxPropertyBrowser browser;
        QtIntPropertyManager ints; // no factory bound
        QtProperty* x = ints.addPropertyToManager(QStringLiteral("x"));
        browser.addProperty(x);
        // An int property starts at 0; with no factory bound, its value is shown as plain text.
        QVERIFY(labelWithText(&browser, QStringLiteral("0")));
        ints.setValue(x, 31);
        QVERIFY(labelWithText(&browser, QStringLiteral("31")));
        x->setEnabled(false);
        QVERIFY(!labelWithText(&browser, QStringLiteral("31"))->isEnabled());
    }

    void lastSubPropertyTurnsBoxBack()
    {
        QtGroupBoxPropertyBrowser browser;
        SheetFixture sheet;
        sheet.bind(&browser);
        // An int property, so unlike a group it has an editor of its own to keep when it gains and
        // loses a child.
        QtProperty* parent = sheet.ints.addPropertyToManager(QStringLiteral("parent"));
        QtProperty* child = sheet.ints.addPropertyToManager(QStringLiteral("child"));
        QtProperty* last = sheet.ints.addPropertyToManager(QStringLiteral("last"));
        browser.addProperty(parent);
        browser.addProperty(last);
        QCOMPARE(spacerRow(&browser), 2);
        QVERIFY(!browser.findChild<QGroupBox*>());

        parent->addSubProperty(child);
        auto* box = browser.findChild<QGroupBox*>();
        QVERIFY(box);
        QCOMPARE(box->title(), QStringLiteral("parent"));
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        // Inside the box, row 0 holds the parent's own editor and row 1 a separating frame, with
        // the sub-properties below.
        QVERIFY(qobject_cast<QSpinBox*>(grid->itemAtPosition(0, 0)->widget())); // the parent's own editor
        QVERIFY(qobject_cast<QFrame*>(grid->itemAtPosition(1, 0)->widget()));
        QVERIFY(labelWithText(box, QStringLiteral("child")));

        parent->removeSubProperty(child);
        QVERIFY(!browser.findChild<QGroupBox*>());
        QVERIFY(!labelWithText(&browser, QStringLiteral("parent"))); // laid out on the next turn
        QTRY_VERIFY(labelWithText(&browser, QStringLiteral("parent")));
        // One for parent and one for last; the child's editor has gone with its row.
        QCOMPARE(browser.findChildren<QSpinBox*>().size(), 2);
        QCOMPARE(spacerRow(&browser), 2);

        // The kept editor still edits its property.
        sheet.ints.setValue(parent, 6);
        bool found = false;
        for (QSpinBox* spin : browser.findChildren<QSpinBox*>())
            found = found || spin->value() == 6;
        QVERIFY(found);
    }

    // The editor of a row that just lost its last sub-property waits
    // outside the browser for the next turn; it must not outlive the browser.
    void browserDiesBeforeBoxTurnsBack()
    {
        SheetFixture sheet;
        auto* browser = new QtGroupBoxPropertyBrowser;
        sheet.bind(browser);
        QtProperty* parent = sheet.ints.addPropertyToManager(QStringLiteral("parent"));
        QtProperty* child = sheet.ints.addPropertyToManager(QStringLiteral("child"));
        parent->addSubProperty(child);
        browser->addProperty(parent);
        browser->show();
        // Cell (0, 0) of the box is the parent's own editor, the one that is kept when the box
        // goes.
        QPointer<QSpinBox> kept = qobject_cast<QSpinBox*>(
            qobject_cast<QGridLayout*>(browser->findChild<QGroupBox*>()->layout())->itemAtPosition(0, 0)->widget());
        QVERIFY(kept);
        parent->removeSubProperty(child);
        // Alive right after the removal, since the event loop has not run yet to give it its new
        // row.
        QVERIFY(kept);
        delete browser;
        QVERIFY(kept.isNull());
        sheet.ints.setValue(parent, 4); // reaches no dead editor
    }

    void browserDiesBeforeItsManagers()
    {
        SheetFixture sheet;
        auto* browser = new QtGroupBoxPropertyBrowser;
        sheet.bind(browser);
        sheet.build(browser);
        browser->show();
        // The managers live on and must no longer reach any widget of this browser.
        delete browser;
        sheet.ints.setValue(sheet.x, 3);
        QCOMPARE(sheet.ints.value(sheet.x), 3);
        // A new browser binds the same managers and factories afresh.
        QtGroupBoxPropertyBrowser again;
        sheet.bind(&again);
        // The properties belong to the managers, so the old sheet can be shown again, and its
        // editor has to start from the stored 3.
        again.addProperty(sheet.general);
        QCOMPARE(again.findChild<QSpinBox*>()->value(), 3);
    }

    void nestedGroups()
    {
        QtGroupBoxPropertyBrowser browser;
        SheetFixture sheet;
        sheet.bind(&browser);
        QtProperty* outer = sheet.groups.addPropertyToManager(QStringLiteral("outer"));
        QtProperty* inner = sheet.ints.addPropertyToManager(QStringLiteral("inner"));
        QtProperty* a = sheet.ints.addPropertyToManager(QStringLiteral("a"));
        QtProperty* b = sheet.ints.addPropertyToManager(QStringLiteral("b"));
        outer->addSubProperty(inner);
        outer->addSubProperty(b);
        inner->addSubProperty(a);
        browser.addProperty(outer);
        browser.show();
        // The order of the two boxes in the search result is not relied on; the title below tells
        // them apart.
        const QList<QGroupBox*> boxes = browser.findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 2);
        QGroupBox* outerBox = boxes.first()->title() == QLatin1String("outer") ? boxes.first() : boxes.last();
        auto* grid = qobject_cast<QGridLayout*>(outerBox->layout());
        // The group has no editor: its children start at row 0.
        QCOMPARE(qobject_cast<QGroupBox*>(grid->itemAtPosition(0, 0)->widget())->title(), QStringLiteral("inner"));
        QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget())->text(), QStringLiteral("b"));

        inner->removeSubProperty(a);
        QTRY_VERIFY(labelWithText(outerBox, QStringLiteral("inner")));
        QCOMPARE(browser.findChildren<QGroupBox*>().size(), 1);
        // The plain row returns to the place the box had, so b stays in row 1 instead of moving up
        // or being covered.
        QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(), QStringLiteral("inner"));
        QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget())->text(), QStringLiteral("b"));
    }

    void typedTextIsNotCommittedOnRemoval()
    {
        QtGroupBoxPropertyBrowser browser;
        SheetFixture sheet;
        sheet.bind(&browser);
        sheet.build(&browser);
        browser.show();
        QVERIFY(QTest::qWaitForWindowActive(&browser));
        auto* spin = browser.findChild<QSpinBox*>();
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        // Typed but not committed. Losing the focus would normally make a spin box commit its
        // text, and taking the sheet down while it has the focus must not do so.
        QTest::keyClicks(spin, QStringLiteral("55"));
        QList<int> written;
        connect(&sheet.ints, &QtIntPropertyManager::valueChanged, this,
                [&](QtProperty*, int value) { written << value; });
        sheet.clearAll();
        sheet.build(&browser);
        // Runs the postponed deletions now, so a write made by a dying editor would happen before
        // the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(written.isEmpty());
        QCOMPARE(sheet.ints.value(sheet.x), 0);
    }

    void rebuildInsideValueChanged()
    {
        QtGroupBoxPropertyBrowser browser;
        SheetFixture sheet;
        sheet.bind(&browser);
        sheet.build(&browser);
        browser.resize(300, 300);
        browser.show();
        int rebuilds = 0;
        // Tears down and rebuilds the sheet from inside the signal that the clicked editor set
        // off. That editor is still on the call stack, so it may be deleted only after control has
        // returned from it.
        connect(&sheet.bools, &QtBoolPropertyManager::valueChanged, this, [&]() {
            ++rebuilds;
            sheet.clearAll();
            sheet.build(&browser);
        });
        QPointer<QtBoolEdit> edit = browser.findChild<QtBoolEdit*>();
        QVERIFY(edit);
        // Three pixels from the right edge, so the click lands beside the check box and its text.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, 3));
        // Building the new sheet must not emit valueChanged itself, or this slot would run again
        // from within.
        QCOMPARE(rebuilds, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(edit.isNull());
        // The click set the old property to true. The rebuilt one starts at false, and nothing of
        // the click may carry over to it.
        QVERIFY(!sheet.bools.value(sheet.b));
        QCOMPARE(browser.findChildren<QGroupBox*>().size(), 1);
    }
};

QTEST_MAIN(tst_GroupBoxPropertyBrowser)
#include "tst_groupboxpropertybrowser.moc"
