/*
 * Checks how free numbers are handed out per key, through a Canvas and on a bare NumberPool.
 * script() turns text steps into calls on one canvas, so a data row can test an order of
 * allocations, marks, releases and clears. poolList() compares the pool's used flags themselves,
 * because a leftover free flag at the end would not show in the numbers handed out.
 * hostileNumbers() sends out-of-range numbers to both and expects no trace of them.
 */
#include <QtTest>

#include "editor/canvas.h"
#include "editor/numberpool.h"

// Each case is a script of steps run on a fresh canvas:
//   "alloc K=n"      allocNumber(K) must return n
//   "mark K n"       markNumberUsed(K, n)
//   "release K n"    slotAutoNumberDel(K, n)
//   "clear"          clearCanvas()
class tst_numberpool : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void poolList();
    void hostileNumbers_data();
    void hostileNumbers();
};

void tst_numberpool::script_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("fresh canvas counts from 0 per key")
        << QStringList { "alloc GLOBAL_ID=0", "alloc GLOBAL_ID=1", "alloc GLOBAL_ID=2", "alloc Number=0" };
    QTest::newRow("lowest free number is reused")
        << QStringList { "alloc GLOBAL_ID=0", "alloc GLOBAL_ID=1", "alloc GLOBAL_ID=2",
                         "release GLOBAL_ID 1", "alloc GLOBAL_ID=1", "alloc GLOBAL_ID=3" };
    // Marking 5 leaves 0 to 4 as free entries before it; they are handed out first, and then 6,
    // because 5 is taken.
    QTest::newRow("mark beyond the end pads with free numbers")
        << QStringList { "mark Image 5", "alloc Image=0", "alloc Image=1", "alloc Image=2",
                         "alloc Image=3", "alloc Image=4", "alloc Image=6" };
    QTest::newRow("release of the last keeps earlier free ones")
        << QStringList { "mark X 0", "mark X 2", "release X 2", "alloc X=1", "alloc X=2" };
    // Releasing 7 must not grow X's list, and releasing Y must not disturb X, so X goes on with 1
    // and Y starts at 0.
    QTest::newRow("release beyond the end or unknown key")
        << QStringList { "alloc X=0", "release X 7", "release Y 0", "alloc X=1", "alloc Y=0" };
    QTest::newRow("release of the only entry")
        << QStringList { "alloc X=0", "release X 0", "alloc X=0" };
    QTest::newRow("marking a used number changes nothing")
        << QStringList { "alloc X=0", "mark X 0", "alloc X=1" };
    QTest::newRow("loaded 3 and 7 leave 0 free")
        << QStringList { "mark GLOBAL_ID 3", "mark GLOBAL_ID 7", "alloc GLOBAL_ID=0", "alloc GLOBAL_ID=1",
                         "alloc GLOBAL_ID=2", "alloc GLOBAL_ID=4" };
    QTest::newRow("clear starts again from 0")
        << QStringList { "alloc X=0", "alloc X=1", "mark GLOBAL_ID 4", "clear", "alloc X=0", "alloc GLOBAL_ID=0" };
}

void tst_numberpool::script()
{
    QFETCH(QStringList, steps);
    Canvas canvas(nullptr, true);
    for (const QString& step : steps) {
        // The word count is not checked, so each step needs all its words and a key may hold no
        // space.
        const QStringList words = step.split(' ');
        if (words[0] == "alloc") {
            const QStringList kv = words[1].split('=');
            QCOMPARE(canvas.allocNumber(kv[0]), kv[1].toInt());
        } else if (words[0] == "mark") {
            canvas.markNumberUsed(words[1], words[2].toInt());
        } else if (words[0] == "release") {
            canvas.slotAutoNumberDel(words[1], words[2].toInt());
        } else if (words[0] == "clear") {
            canvas.clearCanvas();
        } else {
            // An unknown verb fails the row instead of being skipped, so a misspelt step cannot
            // pass.
            QFAIL(qPrintable(step));
        }
    }
}

void tst_numberpool::poolList()
{
    NumberPool pool("Image");
    pool.markUsed(5);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(pool.used, (QVector<bool> { false, false, false, false, false, true }));
    NumberPool two("X");
    two.markUsed(0);
    two.markUsed(2);
    two.release(2);
    // Of true, false, true only the released last entry goes; the free one before it stays.
    QCOMPARE(two.used, (QVector<bool> { true, false }));
    two.release(0);
    two.release(0);
    QCOMPARE(two.used, (QVector<bool> { false, false }));
}

// Numbers read from a file that no pool may record.
void tst_numberpool::hostileNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("negative") << -1;
    QTest::newRow("very negative") << int(-2000000000);
    QTest::newRow("huge") << 2000000000;
    QTest::newRow("just above the cap") << NumberPool::maxNumber + 1;
}

void tst_numberpool::hostileNumbers()
{
    QFETCH(int, number);
    NumberPool pool("GLOBAL_ID");
    pool.markUsed(number);
    pool.release(number);
    QVERIFY(pool.used.isEmpty());

    Canvas canvas(nullptr, true);
    canvas.markNumberUsed("GLOBAL_ID", number);
    canvas.slotAutoNumberDel("GLOBAL_ID", number);
    QCOMPARE(canvas.allocNumber("GLOBAL_ID"), 0);
    // With 0 taken, marking the cap must leave the low numbers free, so the next one is 1.
    canvas.markNumberUsed("GLOBAL_ID", NumberPool::maxNumber);
    QCOMPARE(canvas.allocNumber("GLOBAL_ID"), 1);
}

QTEST_MAIN(tst_numberpool)
#include "tst_numberpool.moc"
