#ifndef PICTURESTORE_H
#define PICTURESTORE_H

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>

// The decoded pictures of one theme: each file is decoded once and shared
// by every widget that names it, and all of them together stay within
// maxThemePicturePixels, counted from the headers before decoding, and
// within maxThemePictureFileBytes of files, counted from their sizes. A
// picture no widget shows any more is kept until its room is needed. One
// that fails to decode gives its pixels back, while its file's bytes stay
// counted, and counts instead against maxFailedPicturePixels until the
// load that tried it is done; past that no picture is tried.
class PictureStore
{
    Q_DECLARE_TR_FUNCTIONS(PictureStore)

public:
    // The picture a theme names ("./images/" + file name) in
    // projectDirectory; a null pixmap when it is missing, unreadable or
    // past the budget.
    QPixmap picture(const QString &path);

    // For a picture about to be chosen: whether the file path names was read
    // and failed to decode. It is read now, as picture() reads it, when it
    // was not tried yet; if so, the allowance for pictures that failed to
    // decode is given back at once. One the budget leaves out is not marked
    // as left out: its user asks for it again once it has let its own
    // picture go.
    bool failsToDecode(const QString &path);

    // The first picture left out for the budget since the last call, as a
    // file path; empty when none was.
    QString takeLeftOut();
    // A copy of original that goes again: the picture left out, if it was
    // the copy, is named as original.
    void renameLeftOut(const QString &copy, const QString &original);
    // The status text that says so.
    static QString leftOutText(const QString &file);
    // The first picture that failed to decode since the last call, as a
    // file path; empty when none did.
    QString takeBroken();
    // The status text that says so.
    static QString brokenText(const QString &file);

    // Forgets every picture: a new theme is loaded.
    void clear();
    // A load or an edit is done: pictures that failed to decode give their
    // allowance back, and are not tried again until their files change.
    void releaseFailed();

private:
    // Drops the pictures no widget shows any more.
    void dropUnused();

    struct Entry
    {
        QPixmap pixmap; // null when the file failed to decode
        qint64 pixels = 0;
        qint64 fileSize = 0;
        QDateTime modified;
    };

    QHash<QString, Entry> entries;
    // copies of files changed since they were decoded, still shown somewhere
    QList<Entry> retired;
    qint64 used = 0;
    // file bytes of the pictures kept, those that failed to decode too
    qint64 usedBytes = 0;
    // pixels of the pictures that failed to decode since the last release
    qint64 failed = 0;
    QString firstLeftOut;
    QString firstBroken;
};

#endif // PICTURESTORE_H
