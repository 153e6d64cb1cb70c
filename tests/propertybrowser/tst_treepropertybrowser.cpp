/*
 * Drives the tree browser as a user would, with mouse and key events on its inner view, then
 * compares the values in the fixture's managers with what the rows show. init() builds a fresh
 * browser and sheet for each test or data row, and cleanup() deletes them. row() finds a row by
 * name, openEditor() clicks its value cell and editorOf() looks without clicking. Many tests
 * delete a property, a factory or the browser while an editor is open, or rebuild the sheet inside
 * a signal; editors may die later through the event loop, so QPointer and the waiting checks are
 * used to follow them.
 */
#include "qtbooledit.h"
#include "qtpatheditwidget.h"
#include "qtpropertyeditorview.h"
#include "qttreepropertybrowser.h"
#include "sheetfixture.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

class tst_TreePropertyBrowser : public QObject
{
    Q_OBJECT

private:
    QtTreePropertyBrowser* browser = nullptr;
    SheetFixture* sheet = nullptr;
    // Belongs to the browser, so it has to be looked up again whenever a test replaces the
    // browser.
    QTreeWidget* view = nullptr;

    // Searches the name column through all levels for an exact match and returns the first hit, or
    // null. Rebuilding the sheet replaces the rows, so a pointer from here must not be kept across
    // that.
    QTreeWidgetItem* row(const QString& name) const
    {
        const QList<QTreeWidgetItem*> rows = view->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return rows.isEmpty() ? nullptr : rows.first();
    }

    // A point in viewport coordinates, ten pixels into the value column at half the height of the
    // row. The row must be visible and the view not scrolled sideways.
    QPoint valuePoint(QTreeWidgetItem* item) const
    {
        const QRect rect = view->visualItemRect(item);
        return QPoint(view->header()->sectionPosition(1) + 10, rect.center().y());
    }

    // Clicks the value cell, then asks for the widget on column 1 of the row that the click made
    // current. Returns null if no editor opened.
    QWidget* openEditor(QTreeWidgetItem* item) const
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(item));
        return view->indexWidget(view->model()->index(view->currentIndex().row(), 1, view->currentIndex().parent()));
    }

    QWidget* editorOf(QTreeWidgetItem* item) const { return view->itemWidget(item, 1); }

    // Chooses `fileName` in the next file dialog once it is open.
    static void acceptNextFileDialog(const QString& fileName)
    {
        // A modal dialog runs its own event loop inside the click that opens it, so the answer has
        // to be prepared beforehand. The timer goes on ticking in that loop and looks for the
        // dialog every 10 ms.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, fileName]() {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the dialog is accepted, so that no further tick handles it again.
                timer->stop();
                // The timer is still sending its signal here, so it cannot be deleted directly.
                timer->deleteLater();
                dialog->selectFile(fileName);
                // accept() is protected in QFileDialog; calling it by name through the meta-object
                // gets round that.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer->start();
    }

private slots:
    void init()
    {
        browser = new QtTreePropertyBrowser;
        sheet = new SheetFixture;
        sheet->bind(browser);
        sheet->build(browser);
        view = browser->findChild<QtPropertyEditorView*>();
        QVERIFY(view);
        browser->resize(400, 300);
        browser->show();
        // Focus checks and key input depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(browser));
    }

    void cleanup()
    {
        // The browser goes first, while the managers and factories it uses are still alive.
        delete browser;
        delete sheet;
        browser = nullptr;
        sheet = nullptr;
    }

    void rowsShowTheModel()
    {
        QCOMPARE(view->headerItem()->text(0), QStringLiteral("Property"));
        QCOMPARE(view->headerItem()->text(1), QStringLiteral("Value"));
        QTreeWidgetItem* general = row(QStringLiteral("General"));
        // A group has no value, so its name takes up the whole row.
        QVERIFY(general && general->isFirstColumnSpanned());
        QCOMPARE(general->childCount(), 5);
        QVERIFY(general->isExpanded());
        QTreeWidgetItem* x = row(QStringLiteral("x"));
        QVERIFY(!x->isFirstColumnSpanned());
        QCOMPARE(x->text(1), QStringLiteral("0"));
        QCOMPARE(x->toolTip(1), QStringLiteral("0")); // no value tool tip: the value text
        QCOMPARE(x->toolTip(0), QStringLiteral("x")); // no description: the name
        // The row pointer x stays valid through these three changes: the row is updated in place,
        // not made anew.
        sheet->x->setValueToolTip(QStringLiteral("tip"));
        sheet->x->setDescriptionToolTip(QStringLiteral("about x"));
        sheet->ints.setValue(sheet->x, 12);
        QCOMPARE(x->text(1), QStringLiteral("12"));
        QCOMPARE(x->toolTip(1), QStringLiteral("tip"));
        QCOMPARE(x->toolTip(0), QStringLiteral("about x"));
        QCOMPARE(row(QStringLiteral("d"))->text(1), QStringLiteral("0.00"));
        QCOMPARE(row(QStringLiteral("b"))->text(1), QStringLiteral("False"));
        QVERIFY(!row(QStringLiteral("b"))->icon(1).isNull());
    }

    void editThroughRealEditors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("int") << "x";
        QTest::newRow("double") << "d";
        QTest::newRow("bool") << "b";
        QTest::newRow("string") << "s";
        QTest::newRow("path") << "p";
    }

    void editThroughRealEditors()
    {
        QFETCH(QString, name);
        QTreeWidgetItem* item = row(name);
        QWidget* editor = openEditor(item);
        QVERIFY(editor);
        // The focus may arrive a little later, and it may sit on a child of the editor instead of
        // the editor itself.
        QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        if (name == QLatin1String("x")) {
            QVERIFY(qobject_cast<QSpinBox*>(editor));
            // Selects the old text, so that the digits replace the 0 instead of being added to it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("42"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(sheet->ints.value(sheet->x), 42);
            QCOMPARE(item->text(1), QStringLiteral("42"));
        } else if (name == QLatin1String("d")) {
            QVERIFY(qobject_cast<QDoubleSpinBox*>(editor));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("1.25"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(sheet->doubles.value(sheet->d), 1.25);
            QCOMPARE(item->text(1), QStringLiteral("1.25"));
        } else if (name == QLatin1String("b")) {
            QVERIFY(qobject_cast<QtBoolEdit*>(editor));
            // Five pixels from the right edge, to show that a click counts there too and not just
            // at the left end of the editor.
            QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(editor->width() - 5, 5));
            QVERIFY(sheet->bools.value(sheet->b));
            QCOMPARE(item->text(1), QStringLiteral("True"));
        } else {
            auto* line = qobject_cast<QLineEdit*>(editor);
            QVERIFY(line);
            // Both editors are line edits, but only the path row may get the path widget.
            QCOMPARE(name == QLatin1String("p"), qobject_cast<QtPathEditWidget*>(editor) != nullptr);
            // No Return follows: line editors write to the manager as the text is typed.
            QTest::keyClicks(line, QStringLiteral("./images/a.png"));
            const QString stored = name == QLatin1String("s") ? sheet->strings.value(sheet->s)
                                                                : sheet->paths.value(sheet->p);
            QCOMPARE(stored, QStringLiteral("./images/a.png"));
            QCOMPARE(item->text(1), QStringLiteral("./images/a.png"));
        }
    }

    void keysOpenEditors()
    {
        QTreeWidgetItem* item = row(QStringLiteral("x"));
        view->setFocus();
        view->setCurrentItem(item, 0);
        QTest::keyClick(view, Qt::Key_F2); // the edit key, on the name column: nothing
        QVERIFY(!editorOf(item));
        // On the name column, Return first moves to the value column and then opens the editor
        // there.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(view->currentIndex().column(), 1);
        QTRY_VERIFY(editorOf(item));
        QTest::keyClick(editorOf(item), Qt::Key_Escape);
        QTRY_VERIFY(!editorOf(item));
        // With the value column current, the edit key does open the editor, unlike above.
        view->setCurrentItem(item, 1);
        QTest::keyClick(view, Qt::Key_F2);
        QTRY_VERIFY(qobject_cast<QSpinBox*>(editorOf(item)));
    }

    void groupRowHasNoEditor()
    {
        QTreeWidgetItem* general = row(QStringLiteral("General"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(general));
        QVERIFY(!editorOf(general));
    }

    void disablingClosesEditorAndGreysSubtree()
    {
        QTreeWidgetItem* x = row(QStringLiteral("x"));
        // Becomes null when the editor is deleted, which makes its end visible to the test.
        QPointer<QWidget> editor = openEditor(x);
        QVERIFY(editor);
        sheet->x->setEnabled(false);
        // The editor is not required to be gone at once, so the check lets events run until it is.
        QTRY_VERIFY(editor.isNull());
        QVERIFY(!(x->flags() & Qt::ItemIsEnabled));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(x));
        QVERIFY(!editorOf(x));

        // Disabling the group disables the rows below it, although the property s is itself still
        // enabled.
        sheet->general->setEnabled(false);
        QVERIFY(!(row(QStringLiteral("s"))->flags() & Qt::ItemIsEnabled));
        sheet->general->setEnabled(true);
        QVERIFY(row(QStringLiteral("s"))->flags() & Qt::ItemIsEnabled);
        QVERIFY(!(x->flags() & Qt::ItemIsEnabled)); // its own property is still disabled
    }

    // Another window taking the focus (the path editor's own file dialog,
    // for one) leaves the editor open; a click elsewhere in the tree closes it.
    void deactivationKeepsEditorOpen()
    {
        QTreeWidgetItem* s = row(QStringLiteral("s"));
        QPointer<QWidget> editor = openEditor(s);
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Gives a close caused by the change of focus time to happen before the editor is looked
        // for.
        QTest::qWait(20);
        QVERIFY(editor);
        QCOMPARE(editorOf(s), editor.data());
        // The click below has to reach an active browser again, so that it is the click that
        // closes the editor.
        browser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(browser));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(row(QStringLiteral("x"))));
        QTRY_VERIFY(editor.isNull());
    }

    void currentItemFollowsBothWays()
    {
        QtBrowserItem* general = browser->topLevelItem(sheet->general);
        // The children stand in the order x, d, b, s, p, so index 3 is s and index 0 is x.
        QtBrowserItem* s = general->children().at(3);
        browser->setCurrentItem(s);
        QCOMPARE(view->currentItem(), row(QStringLiteral("s")));
        view->setCurrentItem(row(QStringLiteral("x")));
        QCOMPARE(browser->currentItem(), general->children().at(0));
        delete sheet->x;
        // The current item becomes empty on both sides; neither may move on to a neighbouring row.
        QVERIFY(!view->currentItem());
        QVERIFY(!browser->currentItem());
    }

    void collapseAndExpand()
    {
        QtBrowserItem* general = browser->topLevelItem(sheet->general);
        QList<QtBrowserItem*> seen;
        connect(browser, &QtTreePropertyBrowser::collapsed, this, [&](QtBrowserItem* i) { seen << i; });
        browser->setItemExpanded(general, false);
        QVERIFY(!browser->isItemExpanded(general));
        QCOMPARE(seen, QList<QtBrowserItem*>{general});
        // With marking on and root decoration off, the group row carries its own expand icon. The
        // click five pixels from the left edge lands on it and opens the group again.
        browser->setPropertiesWithoutValueMarked(true);
        browser->setRootIsDecorated(false);
        QTreeWidgetItem* item = row(QStringLiteral("General"));
        QVERIFY(!item->icon(0).isNull());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, view->visualItemRect(item).center().y()));
        QVERIFY(browser->isItemExpanded(general));
        browser->setRootIsDecorated(true);
        // With the decoration back, the row must give up its own icon.
        QVERIFY(item->icon(0).isNull());
    }

    void browserProperties()
    {
        // A value outside the enum is kept and returned as given, while the header falls back to
        // stretching.
        browser->setResizeMode(static_cast<QtTreePropertyBrowser::ResizeMode>(7));
        QCOMPARE(int(browser->resizeMode()), 7);
        QCOMPARE(view->header()->sectionResizeMode(0), QHeaderView::Stretch);
        browser->setResizeMode(QtTreePropertyBrowser::Interactive);
        QCOMPARE(view->header()->sectionResizeMode(0), QHeaderView::Interactive);
        browser->setSplitterPosition(120);
        QCOMPARE(browser->splitterPosition(), 120);
        browser->setHeaderVisible(false);
        QVERIFY(view->header()->isHidden());
        QtBrowserItem* general = browser->topLevelItem(sheet->general);
        QtBrowserItem* x = general->children().first();
        browser->setBackgroundColor(general, Qt::yellow);
        // x has no colour of its own yet and takes that of its parent.
        QCOMPARE(browser->calculatedBackgroundColor(x), QColor(Qt::yellow));
        browser->setBackgroundColor(x, Qt::red);
        // An invalid colour removes the row's own one, so the calculated colour is the parent's
        // yellow again.
        browser->setBackgroundColor(x, QColor());
        QCOMPARE(browser->backgroundColor(x), QColor());
        QCOMPARE(browser->calculatedBackgroundColor(x), QColor(Qt::yellow));
        browser->setItemVisible(x, false);
        QVERIFY(!browser->isItemVisible(x));
        browser->grab(); // paints rows and cells with the colours
    }

    // Rows are painted with the marking of value-less rows and with the
    // background colours, lighter on alternate rows.
    void paintsMarkingAndBackgrounds()
    {
        browser->setPropertiesWithoutValueMarked(true);
        QtBrowserItem* general = browser->topLevelItem(sheet->general);
        browser->setBackgroundColor(general->children().at(0), QColor(Qt::yellow)); // x, an alternate row
        browser->setBackgroundColor(general->children().at(1), QColor(Qt::cyan));   // d
        const QImage image = view->viewport()->grab().toImage();
        const auto colourAt = [&](const QString& name) {
            // Sampled four pixels from the right edge, away from the text of the rows.
            const QRect rect = view->visualItemRect(row(name));
            return image.pixel(view->viewport()->width() - 4, rect.center().y());
        };
        QCOMPARE(colourAt(QStringLiteral("General")), view->palette().color(QPalette::Dark).rgb());
        // Yellow is already at full brightness, so lighter(112) lowers its saturation instead and
        // the pixel differs from plain yellow.
        QCOMPARE(colourAt(QStringLiteral("x")), QColor(Qt::yellow).lighter(112).rgb());
        QCOMPARE(colourAt(QStringLiteral("d")), QColor(Qt::cyan).rgb());
    }

    void browserDiesWithAnOpenEditor()
    {
        QPointer<QWidget> editor = openEditor(row(QStringLiteral("s")));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("typed"));
        delete browser;
        browser = nullptr;
        // The editor is a child of the view, so it is already gone here without any wait.
        QVERIFY(editor.isNull());
        QCOMPARE(sheet->strings.value(sheet->s), QStringLiteral("typed"));
        // The factories outlive the browser. They must have forgotten the dead editor, or this
        // change would be passed on to it.
        sheet->strings.setValue(sheet->s, QStringLiteral("later"));
        // A new browser over the same managers and factories opens editors.
        browser = new QtTreePropertyBrowser;
        sheet->bind(browser);
        browser->addProperty(sheet->general);
        view = browser->findChild<QtPropertyEditorView*>();
        browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
        auto* line = qobject_cast<QLineEdit*>(openEditor(row(QStringLiteral("s"))));
        QVERIFY(line);
        // The new editor starts from the manager's current value, not from the text typed into the
        // old one.
        QCOMPARE(line->text(), QStringLiteral("later"));
    }

    void factoryDiesWithAnOpenEditor()
    {
        QPointer<QWidget> editor = openEditor(row(QStringLiteral("x")));
        QVERIFY(editor);
        auto* factory = new QtSpinBoxFactory;
        browser->setFactoryForManager(&sheet->ints, factory); // replaces the fixture's factory
        // The browser has to drop its reference to this factory when it dies, without going back
        // to the earlier one.
        delete factory;
        QVERIFY(editor); // made by the first factory, still alive
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(editor.isNull());
        // No factory serves the ints here any more: no editor opens.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(row(QStringLiteral("d"))));
        QVERIFY(editorOf(row(QStringLiteral("d"))));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valuePoint(row(QStringLiteral("x"))));
        QVERIFY(!editorOf(row(QStringLiteral("x"))));
        delete sheet->x; // its row goes; nothing refers to the dead factory
        // Four of the five children are left.
        QCOMPARE(browser->topLevelItem(sheet->general)->children().size(), 4);
    }

    // The theme editor rebuilds its whole sheet inside valueChanged.
    void rebuildInsideValueChanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("int") << "x";
        QTest::newRow("double") << "d";
        QTest::newRow("bool") << "b";
        QTest::newRow("string") << "s";
        QTest::newRow("path typed") << "p";
        // The first letter names the row, so this is row p as well; the dots choose the way
        // through the file dialog.
        QTest::newRow("path chosen") << "p...";
    }

    void rebuildInsideValueChanged()
    {
        QFETCH(QString, name);
        int rebuilds = 0;
        // Runs while the editor's own input handling is still on the call stack, and deletes the
        // property and the row being edited. build() must not cause another valueChanged, or this
        // would call itself again; the count of 1 below shows that.
        auto rebuild = [&]() {
            ++rebuilds;
            sheet->clearAll();
            sheet->build(browser);
        };
        connect(&sheet->ints, &QtIntPropertyManager::valueChanged, this, rebuild);
        connect(&sheet->bools, &QtBoolPropertyManager::valueChanged, this, rebuild);
        connect(&sheet->strings, &QtStringPropertyManager::valueChanged, this, rebuild);
        connect(&sheet->doubles, &QtDoublePropertyManager::valueChanged, this, rebuild);
        connect(&sheet->paths, &QtPathPropertyManager::valueChanged, this, rebuild);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A real, empty file, so that the dialog has something to select.
        const QString chosen = dir.filePath(QStringLiteral("picture.png"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QWidget* editor = openEditor(row(name.left(1)));
        QVERIFY(editor);
        if (name == QLatin1String("x") || name == QLatin1String("d")) {
            // Any new value will do: the test counts rebuilds and does not look at the number
            // typed.
            QTest::keyClicks(editor, QStringLiteral("5"));
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (name == QLatin1String("b")) {
            QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(editor->width() - 5, 5));
        } else if (name == QLatin1String("p...")) {
            // The "..." button: the dialog's choice arrives as one edit.
            acceptNextFileDialog(chosen);
            QTest::mouseClick(editor->findChild<QPushButton*>(), Qt::LeftButton);
        } else {
            // One key is enough, because a line editor writes each change at once.
            QTest::keyClick(editor, Qt::Key_Q);
        }
        // Deletes the old editors now, so that a late write on their way out would still be
        // counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rebuilds, 1);
        // The fresh sheet holds its defaults: the edit went nowhere else.
        QCOMPARE(sheet->ints.value(sheet->x), 0);
        QCOMPARE(sheet->doubles.value(sheet->d), 0.0);
        QVERIFY(!sheet->bools.value(sheet->b));
        QVERIFY(sheet->strings.value(sheet->s).isEmpty());
        QVERIFY(sheet->paths.value(sheet->p).isEmpty());
        // A second top-level item would mean that the old group had not been taken out of the
        // browser.
        QCOMPARE(browser->topLevelItems().size(), 1);
        QCOMPARE(row(QStringLiteral("x"))->text(1), QStringLiteral("0"));
    }

    // A row deleted with its editor open stops being the edited row at
    // once, not only when the editor is finally deleted: the keys open an
    // editor on another row in the meantime.
    void removedRowIsNoLongerEdited()
    {
        QPointer<QWidget> editor = openEditor(row(QStringLiteral("x")));
        QVERIFY(editor);
        // Takes away the row but not the property, which stays with its manager and is used again
        // at the end.
        sheet->general->removeSubProperty(sheet->x);
        QVERIFY(editor); // deleted later
        QTreeWidgetItem* s = row(QStringLiteral("s"));
        view->setFocus();
        view->setCurrentItem(s, 0);
        // If the view still took x for the edited row, this key would not open an editor on s.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(editorOf(s)));
        QTRY_VERIFY(editor.isNull());
        sheet->ints.setValue(sheet->x, 8); // reaches no dead editor
        QCOMPARE(sheet->ints.value(sheet->x), 8);
    }

    // Typed, uncommitted text of a focused editor must not land anywhere
    // when its row goes away.
    void typedTextIsNotCommittedOnRemoval()
    {
        QWidget* editor = openEditor(row(QStringLiteral("x")));
        QVERIFY(qobject_cast<QSpinBox*>(editor));
        QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(editor, QStringLiteral("77"));
        QList<int> written;
        // Connected after the typing, so the list holds only writes that come from the removal.
        connect(&sheet->ints, &QtIntPropertyManager::valueChanged, this,
                [&](QtProperty*, int value) { written << value; });
        sheet->clearAll();
        sheet->build(browser);
        // The editor's deletion and the focus changes around it are where a late commit could come
        // from, so both are run through before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The message shows the first stray value; value(0) also works on an empty list, where it
        // gives 0.
        QVERIFY2(written.isEmpty(), qPrintable(QString::number(written.value(0))));
        QCOMPARE(sheet->ints.value(sheet->x), 0);
    }
};

QTEST_MAIN(tst_TreePropertyBrowser)
#include "tst_treepropertybrowser.moc"
