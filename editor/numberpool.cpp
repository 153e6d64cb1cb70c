/*
 * Hands out the lowest free number first, so released numbers are reused before the table grows.
 * Releasing the last entry drops just that one; earlier free entries stay and are found again.
 */
#include "numberpool.h"

NumberPool::NumberPool(const QString& key)
    : key(key)
{
}

bool NumberPool::isValidNumber(int n)
{
    return n >= 0 && n <= maxNumber;
}

int NumberPool::allocNumber()
{
    int n = used.indexOf(false);
    if (n < 0)
        n = used.size();
    markUsed(n);
    return n;
}

void NumberPool::markUsed(int n)
{
    if (!isValidNumber(n))
        return;
    if (n >= used.size())
        used.resize(n + 1);
    used[n] = true;
}

void NumberPool::release(int n)
{
    if (!isValidNumber(n) || n >= used.size())
        return;
    if (n == used.size() - 1)
        used.removeLast();
    else
        used[n] = false;
}
