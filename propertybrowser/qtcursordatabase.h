#ifndef QTCURSORDATABASE_H
#define QTCURSORDATABASE_H

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMap>
#include <QStringList>

// The table of mouse-cursor shapes offered by the cursor properties: a value
// (the row) per shape, with its name and picture.
class QtCursorDatabase
{
    Q_DECLARE_TR_FUNCTIONS(QtCursorDatabase)
public:
    QtCursorDatabase();
    ~QtCursorDatabase();
    QtCursorDatabase(const QtCursorDatabase &) = delete;
    QtCursorDatabase &operator=(const QtCursorDatabase &) = delete;

    void clear();

    QStringList cursorShapeNames() const;
    QMap<int, QIcon> cursorShapeIcons() const;
    QString cursorToShapeName(const QCursor &cursor) const;
    QIcon cursorToShapeIcon(const QCursor &cursor) const;
    int cursorToValue(const QCursor &cursor) const;
    QCursor valueToCursor(int value) const;
    void appendCursor(Qt::CursorShape shape, const QString &name, const QIcon &icon);

private:
    class Private;
    Private *d;
};

#endif
