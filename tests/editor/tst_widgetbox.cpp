/*
 * Checks a tree that offers widget kinds to drag: its look and folding once shown on screen, and
 * the drag built for an item, from the payload bytes to the kind read back out of them. Each test
 * builds its own WidgetBox or calls only static functions, so no test depends on what another left
 * behind. Qt Test runs payload, noDrag and readPayload once for each row that the matching _data
 * function adds.
 */
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QtTest>

#include "editor/widgetbox.h"

class tst_widgetbox : public QObject
{
    Q_OBJECT

private slots:
    void kindsInOrder();
    void categoryFolds();
    void payload_data();
    void payload();
    void noDrag_data();
    void noDrag();
    void dragPixmap();
    void readPayload_data();
    void readPayload();
};

void tst_widgetbox::kindsInOrder()
{
    WidgetBox box;
    box.resize(200, 400);
    box.show();
    // The heights compared below come from the laid-out view, so the window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.topLevelItemCount(), 1);
    QTreeWidgetItem* category = box.topLevelItem(0);
    QCOMPARE(category->text(0), QStringLiteral("Widget"));
    QCOMPARE(category->textAlignment(0), int(Qt::AlignCenter));
    QStringList kinds;
    for (int i = 0; i < category->childCount(); ++i) {
        kinds << category->child(i)->text(0);
        QCOMPARE(box.visualItemRect(category->child(i)).height(), 50);
        QVERIFY(!category->child(i)->icon(0).isNull());
    }
    // The row numbers 0 to 4 in payload_data rely on this order. A failed comparison leaves the
    // function, so child(4) below is reached only when all five kinds exist.
    QCOMPARE(kinds, QStringList({ "StaticText", "Number", "Image", "ProgressBar", "DateTime" }));
    QCOMPARE(box.visualItemRect(category).height(), 50);
    QCOMPARE(box.lastItem, category->child(4));
    QCOMPARE(box.iconSize(), QSize(42, 43));
    QCOMPARE(box.indentation(), 0);
    QVERIFY(box.isHeaderHidden());
    QCOMPARE(box.header()->sectionResizeMode(0), QHeaderView::Stretch);
}

void tst_widgetbox::categoryFolds()
{
    WidgetBox box;
    box.resize(200, 400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTreeWidgetItem* category = box.topLevelItem(0);
    QVERIFY(category->isExpanded());
    const QIcon icon = category->icon(0);
    // A tree item's icon is drawn in its On state while the item is expanded and in its Off state
    // while it is folded.
    const QImage open = icon.pixmap(QSize(22, 22), QIcon::Normal, QIcon::On).toImage();
    const QImage closed = icon.pixmap(QSize(22, 22), QIcon::Normal, QIcon::Off).toImage();
    // QImage equality needs equal sizes, so the file's picture is first brought to the size and
    // format of the icon's pixmap.
    QCOMPARE(open, QImage("://images/DIY/tree on.png").scaled(open.size()).convertToFormat(open.format()));
    QVERIFY(open != closed);

    // a click on the category folds it, another unfolds it
    const QPoint at = box.visualItemRect(category).center();
    // One point serves both clicks, because folding hides only the rows below the category and
    // leaves its own rectangle in place.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!category->isExpanded());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(category->isExpanded());
    // a click on a kind folds nothing
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier,
                      box.visualItemRect(category->child(1)).center());
    QVERIFY(category->isExpanded());
}

void tst_widgetbox::payload_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("bytes");
    // a 32-bit big-endian byte count, then UTF-16 big-endian
    auto encode = [](const char* name) {
        const QByteArray latin(name);
        QByteArray b;
        // Two bytes per character: "Number" has 6, so n is 12 and the result starts 00 00 00 0c 00
        // 4e 00 75. The zero high byte written for each character limits this to Latin-1 names.
        const quint32 n = quint32(latin.size() * 2);
        b.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        for (char c : latin)
            b.append('\0').append(c);
        return b;
    };
    QTest::newRow("StaticText") << 0 << encode("StaticText");
    QTest::newRow("Number") << 1 << encode("Number");
    QTest::newRow("Image") << 2 << encode("Image");
    QTest::newRow("ProgressBar") << 3 << encode("ProgressBar");
    QTest::newRow("DateTime") << 4 << encode("DateTime");
}

void tst_widgetbox::payload()
{
    QFETCH(int, row);
    QFETCH(QByteArray, bytes);
    WidgetBox box;
    QObject owner;
    // The owner becomes the drag's parent, so a drag not released earlier is deleted with it at
    // the end of the row.
    QDrag* drag = WidgetBox::createKindDrag(box.topLevelItem(0)->child(row), 0, &owner);
    QVERIFY(drag);
    QCOMPARE(drag->parent(), &owner);
    QCOMPARE(drag->mimeData()->formats(), QStringList { "application/x-dnditemdata" });
    QCOMPARE(drag->mimeData()->data("application/x-dnditemdata"), bytes);
    QCOMPARE(drag->hotSpot(), QPoint(5, 5));
    QVERIFY(!drag->pixmap().isNull());
    // an offscreen drag returns at once; the drag is released by Qt
    WidgetBox::startKindDrag(box.topLevelItem(0)->child(row), 0, &owner);
}

void tst_widgetbox::noDrag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("category");
    QTest::newRow("the category") << QString("Widget") << true;
    QTest::newRow("unknown kind") << QString("Button") << false;
    QTest::newRow("kind in other case") << QString("number") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_widgetbox::noDrag()
{
    QFETCH(QString, text);
    QFETCH(bool, category);
    WidgetBox box;
    QObject owner;
    // Passing the box as parent puts the new item into the tree at top level and leaves its
    // deletion to the box.
    QTreeWidgetItem* item = category ? box.topLevelItem(0) : new QTreeWidgetItem(&box, QStringList { text });
    QVERIFY(!WidgetBox::createKindDrag(item, 0, &owner));
    WidgetBox::startKindDrag(item, 0, &owner);
    // A drag started for a refused item would show up here as a child of the owner.
    QVERIFY(owner.findChildren<QDrag*>().isEmpty());
}

void tst_widgetbox::dragPixmap()
{
    // QPixmap has no equality operator, so the pictures are compared as images.
    QCOMPARE(WidgetBox::dragPixmapForType("Number").toImage(),
             QPixmap("://images/designer/lcdnumber.png").toImage());
    QVERIFY(WidgetBox::dragPixmapForType("Canvas").isNull());
    QVERIFY(WidgetBox::dragPixmapForType("datetime").isNull());
}

void tst_widgetbox::readPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a kind") << WidgetBox::dragPayload("Image") << "Image";
    QTest::newRow("empty") << QByteArray() << QString();
    // The whole payload is 4 + 10 = 14 bytes; the first 7 still announce 10 bytes of text but
    // carry only 3.
    QTest::newRow("cut short") << WidgetBox::dragPayload("Image").left(7) << QString();
    // The count reads 0x40000000, that is 1073741824 bytes, while only two bytes follow it.
    QTest::newRow("claims a gigabyte") << QByteArray::fromHex("40000000004e") << QString();
    // The three announced bytes are all there, but UTF-16 text takes two bytes per unit.
    QTest::newRow("odd byte count") << QByteArray::fromHex("00000003004e00") << QString();
}

void tst_widgetbox::readPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, kind);
    QCOMPARE(WidgetBox::kindFromPayload(payload), kind);
}

QTEST_MAIN(tst_widgetbox)
#include "tst_widgetbox.moc"
