#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QString>

class QFile;

// Opens file (its name set) for reading only when the name leads to a
// regular file. A FIFO, device or folder is never opened: the name is
// looked at first, then opened without blocking and looked at again, so
// a file swapped in between is refused too.
bool openRegularFile(QFile &file);

// True when nothing is at path (a link leading nowhere counts as nothing)
// or path leads to a regular file of at most maxSize bytes (any size when
// negative); false for a FIFO, device or folder.
bool isMissingOrRegularFile(const QString &path, qint64 maxSize = -1);

// True when the lock that QSettings takes to write file can be had at once:
// each of file + ".lock", and the ".rmlock" names taken to remove a stale
// one, is missing or a small regular file (a link to one counts as one), and
// the lock is free or stale. The lock would block for good in the open of a
// FIFO, wait for good on a folder or on a link leading nowhere, and wait
// until it ages on the lock of another process or host.
bool isLockUsable(const QString &file);

#endif // REGULARFILE_H
