#ifndef WORKINGFOLDER_H
#define WORKINGFOLDER_H

#include <QDir>
#include <QTemporaryDir>

// A temporary folder made the working folder for as long as it lives, so
// that the program's "./config.ini" is the test's own.
class WorkingFolder
{
public:
    WorkingFolder() : previous(QDir::currentPath()) { entered = dir.isValid() && QDir::setCurrent(dir.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool isValid() const { return entered; }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    const QString previous;
    bool entered = false;
};

#endif // WORKINGFOLDER_H
