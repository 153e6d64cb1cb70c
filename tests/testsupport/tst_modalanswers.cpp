#include <QMessageBox>
#include <QtTest>

#include "modalanswers.h"

// The answerer of modal dialogs that the widget suites use: an answer it
// cannot give fails the row instead of passing for one.
class tst_modalanswers : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void tst_modalanswers::answers_data()
{
    QTest::addColumn<int>("buttons"); // the box offers these
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result"); // the box's result; 0 when the answer cannot be given

    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("button offered") << yesNo << "press No" << int(QMessageBox::No);
    QTest::newRow("button missing") << int(QMessageBox::Ok) << "press Yes" << 0;
    QTest::newRow("file for a box") << yesNo << "choose file" << 0;
    QTest::newRow("colour for a box") << yesNo << "choose colour" << 0;
}

void tst_modalanswers::answers()
{
    QFETCH(int, buttons);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QMessageBox box(QMessageBox::Question, "Question", "Go on?", QMessageBox::StandardButtons(buttons));
    ModalAnswers::Answer given = answer == "press No" ? press(QMessageBox::No)
                                 : answer == "press Yes" ? press(QMessageBox::Yes)
                                 : answer == "choose file" ? chooseFile("x.txt")
                                                            : chooseColor(Qt::red);
    ModalAnswers answers({given});
    if (result == 0)
        QEXPECT_FAIL("", "the answer cannot be given", Continue);
    const int got = box.exec();
    // the box was met and closed either way
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(answers.unexpected, 0);
    if (result != 0)
        QCOMPARE(got, result);
}

QTEST_MAIN(tst_modalanswers)
#include "tst_modalanswers.moc"
