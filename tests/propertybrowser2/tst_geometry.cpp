/*
 * Checks the managers for points, sizes and rectangles, in whole and floating-point numbers. Such
 * a property is split into number sub-properties held by an inner int or double manager, and the
 * tests change either side and look at the other. They cover how constraints, ranges and decimals
 * alter the stored value, the sub-properties and the text, and how many signals result. Setting a
 * rectangle clips it to the constraint, while a new constraint or an edited sub-property moves it
 * to fit.
 */
#include "qtdoublepropertymanager.h"
#include "qtintpropertymanager.h"
#include "qtpointfpropertymanager.h"
#include "qtpointpropertymanager.h"
#include "qtproperty.h"
#include "qtrectfpropertymanager.h"
#include "qtrectpropertymanager.h"
#include "qtsizefpropertymanager.h"
#include "qtsizepropertymanager.h"
#include "spyhelpers.h"

#include <QtTest>

class TestGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first, so the registration is done before the spies on signals with QtProperty*
    // arguments are created.
    void initTestCase() { registerPropertyPointer(); }
    void newRect();
    void rectSetValue();
    void rectSubPropertyEdits();
    void rectConstraint_data();
    void rectConstraint();
    void constraintShrinksValue();
    void constraintRanges();
    void sizeRange();
    void pointAndPointF();
    void decimalsRedrawText();
    void rectFConstraint();
    void deletedSubProperty();
};

void TestGeometry::newRect()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    QCOMPARE(p->valueText(), QStringLiteral("[(0, 0), 0 x 0]"));
    QStringList names;
    for (QtProperty *sub : p->subProperties())
        names << sub->propertyName();
    QCOMPARE(names, QStringList({"X", "Y", "Width", "Height"}));
    QtIntPropertyManager *ints = m.subIntPropertyManager();
    // Width has a lower limit of 0 from the start, so -5 is stored as 0.
    ints->setValue(p->subProperties().at(2), -5);
    QCOMPARE(ints->value(p->subProperties().at(2)), 0);
    // The starting minimum is -INT_MAX, one above INT_MIN; constraintRanges() shows that it
    // becomes INT_MIN after a constraint is lifted.
    QCOMPARE(ints->minimum(p->subProperties().at(0)), -2147483647);
}

void TestGeometry::rectSetValue()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QRect)));
    QSignalSpy changed(&m, SIGNAL(propertyChanged(QtProperty*)));
    m.setValue(p, QRect(10, 20, 30, 40));
    QCOMPARE(values.count(), 1);
    // Four sub-properties are updated, but the rectangle reports one change only, not one per
    // number.
    QCOMPARE(changed.count(), 1);
    QtIntPropertyManager *ints = m.subIntPropertyManager();
    const QList<QtProperty *> subs = p->subProperties();
    QCOMPARE(ints->value(subs.at(0)), 10);
    QCOMPARE(ints->value(subs.at(3)), 40);
    m.setValue(p, QRect(10, 20, 30, 40));
    QCOMPARE(values.count(), 1);
    // The corners are given the wrong way round, which makes the width 40 - 50 + 1 = -9. The
    // stored rectangle is normalized, with the corners swapped and a width of 11.
    m.setValue(p, QRect(QPoint(50, 60), QPoint(40, 50)));
    QCOMPARE(m.value(p), QRect(QPoint(40, 50), QPoint(50, 60)));
}

void TestGeometry::rectSubPropertyEdits()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    m.setValue(p, QRect(10, 20, 30, 40));
    QSignalSpy values(&m, SIGNAL(valueChanged(QtProperty*,QRect)));
    const QList<QtProperty *> subs = p->subProperties();
    m.subIntPropertyManager()->setValue(subs.at(0), 15);
    // Changing X moves the rectangle and keeps its width of 30; moving just the left edge would
    // have cut it to 25.
    QCOMPARE(m.value(p), QRect(15, 20, 30, 40));
    m.subIntPropertyManager()->setValue(subs.at(2), 50);
    QCOMPARE(m.value(p), QRect(15, 20, 50, 40));
    QCOMPARE(values.count(), 2);
}

void TestGeometry::rectConstraint_data()
{
    QTest::addColumn<QRect>("request");
    QTest::addColumn<QRect>("stored");
    // The rows are read against a constraint from (0, 0) of size 100 x 100. This one would reach
    // to 150 both ways, so 50 is left of each side.
    QTest::newRow("clipped") << QRect(50, 50, 100, 100) << QRect(50, 50, 50, 50);
    QTest::newRow("inside") << QRect(10, 10, 20, 20) << QRect(10, 10, 20, 20);
    // No overlap at all: the request is dropped and the value set beforehand stays.
    QTest::newRow("outside") << QRect(200, 200, 10, 10) << QRect(1, 2, 3, 4);
    // Starting right on the far edge at 100 still counts as touching, so the position is kept and
    // the width shrinks to 0.
    QTest::newRow("edge") << QRect(100, 10, 10, 10) << QRect(100, 10, 0, 10);
}

void TestGeometry::rectConstraint()
{
    QFETCH(QRect, request);
    QFETCH(QRect, stored);
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    // Lies inside the constraint set next, so it is still in place when the request comes and
    // shows up if the request is refused.
    m.setValue(p, QRect(1, 2, 3, 4));
    m.setConstraint(p, QRect(0, 0, 100, 100));
    m.setValue(p, request);
    QCOMPARE(m.value(p), stored);
}

void TestGeometry::constraintShrinksValue()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    m.setValue(p, QRect(50, 60, 200, 30));
    QStringList order;
    connect(&m, &QtRectPropertyManager::constraintChanged, this, [&](QtProperty *, const QRect &) { order << "constraint"; });
    connect(&m, &QtAbstractPropertyManager::propertyChanged, this, [&](QtProperty *) { order << "changed"; });
    connect(&m, &QtRectPropertyManager::valueChanged, this, [&](QtProperty *, const QRect &) { order << "value"; });
    m.setConstraint(p, QRect(0, 0, 100, 100));
    // The constraint is announced before the value it forces. By the time of the check both are
    // settled.
    QCOMPARE(order, QStringList({"constraint", "changed", "value"}));
    // The width is cut from 200 to 100 first, and X then has to go from 50 to 0 for it to fit. Y
    // stays, since 60 + 30 = 90 is within 100.
    QCOMPARE(m.value(p), QRect(0, 60, 100, 30));
    QCOMPARE(m.subIntPropertyManager()->value(p->subProperties().at(2)), 100);
}

void TestGeometry::constraintRanges()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    m.setConstraint(p, QRect(0, 0, 100, 100));
    QtIntPropertyManager *ints = m.subIntPropertyManager();
    const QList<QtProperty *> subs = p->subProperties();
    QCOMPARE(ints->minimum(subs.at(0)), 0);
    QCOMPARE(ints->maximum(subs.at(0)), 100);
    QCOMPARE(ints->maximum(subs.at(2)), 100);
    // A null rectangle lifts the constraint. X may go down to INT_MIN again, but the width keeps
    // its minimum of 0.
    m.setConstraint(p, QRect());
    QCOMPARE(ints->minimum(subs.at(0)), int(INT_MIN));
    QCOMPARE(ints->minimum(subs.at(2)), 0);
}

void TestGeometry::sizeRange()
{
    QtSizePropertyManager m;
    QtProperty *p = m.addPropertyToManager("s");
    QCOMPARE(p->valueText(), QStringLiteral("0 x 0"));
    QSignalSpy range(&m, SIGNAL(rangeChanged(QtProperty*,QSize,QSize)));
    // The heights are the wrong way round and the widths are not. Each dimension is sorted by
    // itself, giving 10 to 20 and 5 to 50.
    m.setRange(p, QSize(10, 50), QSize(20, 5));
    QCOMPARE(m.minimum(p), QSize(10, 5));
    QCOMPARE(m.maximum(p), QSize(20, 50));
    // The starting 0 x 0 is below the new range and is raised to the minimum.
    QCOMPARE(m.value(p), QSize(10, 5));
    QCOMPARE(range.count(), 1);
    m.setValue(p, QSize(100, 1));
    // Clamped per dimension: 100 comes down to 20 and 1 goes up to 5.
    QCOMPARE(m.value(p), QSize(20, 5));
    QCOMPARE(m.subIntPropertyManager()->maximum(p->subProperties().at(0)), 20);
    QtSizeFPropertyManager f;
    QtProperty *q = f.addPropertyToManager("sf");
    f.setValue(q, QSizeF(1.5, 2.25));
    QCOMPARE(q->valueText(), QStringLiteral("1.50 x 2.25"));
    // A property of another manager yields the invalid QSize(), which differs from the 0 x 0 of an
    // own new property.
    QCOMPARE(m.value(q), QSize());
}

void TestGeometry::pointAndPointF()
{
    QtPointPropertyManager m;
    QtProperty *p = m.addPropertyToManager("p");
    m.setValue(p, QPoint(-3, 4));
    QCOMPARE(p->valueText(), QStringLiteral("(-3, 4)"));
    m.subIntPropertyManager()->setValue(p->subProperties().at(1), 9);
    QCOMPARE(m.value(p), QPoint(-3, 9));

    QtPointFPropertyManager f;
    QtProperty *q = f.addPropertyToManager("pf");
    f.setValue(q, QPointF(1, 2));
    QSignalSpy values(&f, SIGNAL(valueChanged(QtProperty*,QPointF)));
    // A double can tell 1 + 1e-14 from 1, so silence here means that the values are compared with
    // a tolerance.
    f.setValue(q, QPointF(1 + 1e-14, 2));
    QCOMPARE(values.count(), 0);
    QCOMPARE(q->valueText(), QStringLiteral("(1.00, 2.00)"));
}

void TestGeometry::decimalsRedrawText()
{
    QtPointFPropertyManager f;
    QtProperty *q = f.addPropertyToManager("pf");
    QSignalSpy decimals(&f, SIGNAL(decimalsChanged(QtProperty*,int)));
    QSignalSpy changed(&f, SIGNAL(propertyChanged(QtProperty*)));
    QSignalSpy values(&f, SIGNAL(valueChanged(QtProperty*,QPointF)));
    f.setDecimals(q, 5);
    QCOMPARE(decimals.count(), 1);
    // The text changed: the browsers hear of it.
    QCOMPARE(changed.count(), 1);
    // More decimals change how the value is shown, not the value, so only the two signals above
    // are sent.
    QCOMPARE(values.count(), 0);
    QCOMPARE(q->valueText(), QStringLiteral("(0.00000, 0.00000)"));
    QCOMPARE(f.subDoublePropertyManager()->decimals(q->subProperties().at(0)), 5);
    f.setDecimals(q, 20);
    // Requests beyond 13 decimals are cut to 13.
    QCOMPARE(f.decimals(q), 13);

    QtRectFPropertyManager r;
    QtProperty *rp = r.addPropertyToManager("rf");
    QSignalSpy rectChanged(&r, SIGNAL(propertyChanged(QtProperty*)));
    r.setDecimals(rp, 1);
    QCOMPARE(rectChanged.count(), 1);
    QCOMPARE(rp->valueText(), QStringLiteral("[(0.0, 0.0), 0.0 x 0.0]"));
    QtSizeFPropertyManager s;
    QtProperty *sp = s.addPropertyToManager("sf");
    QSignalSpy sizeChanged(&s, SIGNAL(propertyChanged(QtProperty*)));
    // With 0 decimals the decimal point goes as well.
    s.setDecimals(sp, 0);
    QCOMPARE(sizeChanged.count(), 1);
    QCOMPARE(sp->valueText(), QStringLiteral("0 x 0"));
}

void TestGeometry::rectFConstraint()
{
    QtRectFPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    m.setConstraint(p, QRectF(0, 0, 10, 10));
    m.setValue(p, QRectF(5, 5, 10, 10));
    // The request reaches to 15, and the constraint ends at 10, so 5 is left of each side.
    QCOMPARE(m.value(p), QRectF(5, 5, 5, 5));
    m.setValue(p, QRectF(20, 20, 1, 1));
    QCOMPARE(m.value(p), QRectF(5, 5, 5, 5));
    // A width of 8 from X = 5 would end at 13. The edit keeps the width asked for and moves X back
    // to 10 - 8 = 2.
    m.subDoublePropertyManager()->setValue(p->subProperties().at(2), 8);
    QCOMPARE(m.value(p), QRectF(2, 5, 8, 5));
}

void TestGeometry::deletedSubProperty()
{
    QtRectPropertyManager m;
    QtProperty *p = m.addPropertyToManager("r");
    // Deletes Y; the list then holds X, Width and Height, and later indexes shift down by one.
    delete p->subProperties().at(1);
    QCOMPARE(p->subProperties().count(), 3);
    m.setValue(p, QRect(1, 2, 3, 4));
    // The rectangle is stored whole, so Y = 2 is kept even with no sub-property to show it.
    QCOMPARE(m.value(p), QRect(1, 2, 3, 4));
    QCOMPARE(m.subIntPropertyManager()->properties().count(), 3);
    // Clearing the outer manager must also remove the sub-properties left in the inner one,
    // despite the gap.
    m.clear();
    QVERIFY(m.subIntPropertyManager()->properties().isEmpty());
}

QTEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
