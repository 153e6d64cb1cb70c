#ifndef NUMBERPOOL_H
#define NUMBERPOOL_H

#include <QString>
#include <QVector>

// The used numbers of one numbering key ("GLOBAL_ID" or a kind name).
// Entry n of `used` is true while number n is taken.
class NumberPool
{
public:
    // Numbers above this come only from damaged or hostile theme files.
    static const int maxNumber = 0xFFFF;

    explicit NumberPool(const QString& key);

    static bool isValidNumber(int n);

    int allocNumber();
    void markUsed(int n);
    void release(int n);

    QString key;
    QVector<bool> used;
};

#endif // NUMBERPOOL_H
