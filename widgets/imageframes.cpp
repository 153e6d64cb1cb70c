#include "imageframes.h"

#include "projectdirectory.h"
#include "themepaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// The frames of a sequence: folder + "/" + stem + i + tail, where the base
// name is stem + "0" and tail is the rest of the file name. A path that is
// not a safe theme picture path is treated as a missing file.
struct FrameSequence
{
    bool isSequence = false;
    QString folder;
    QString stem;
    QString tail;
    int folderFiles = 0;

    FrameSequence(const QString &path, const QString &directory)
    {
        const QString absolute = themePictureFile(path, directory);
        const QFileInfo info(absolute.isEmpty() ? path : absolute);
        const QString baseName = info.baseName();
        if (!baseName.endsWith(QLatin1Char('0')))
            return;
        isSequence = true;
        if (absolute.isEmpty())
            return;
        folder = info.path();
        stem = baseName.left(baseName.size() - 1);
        tail = info.fileName().mid(baseName.size());
        for (QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden); it.hasNext(); it.next())
            ++folderFiles;
    }

    QString frame(int i) const
    {
        return folder + QLatin1Char('/') + stem + QString::number(i) + tail;
    }

    static bool exists(const QString &path) { return QFileInfo(path).isFile(); }
};

} // namespace

int countImageFrames(const QString &path)
{
    return countImageFrames(path, projectDirectory);
}

int countImageFrames(const QString &path, const QString &directory)
{
    const FrameSequence sequence(path, directory);
    if (!sequence.isSequence)
        return 1;
    int i = 0;
    while (i < sequence.folderFiles && FrameSequence::exists(sequence.frame(i)))
        ++i;
    return i;
}

QStringList listImageFrames(const QString &path)
{
    return listImageFrames(path, projectDirectory);
}

QStringList listImageFrames(const QString &path, const QString &directory)
{
    const FrameSequence sequence(path, directory);
    if (!sequence.isSequence)
        return {path};
    QStringList frames;
    for (int i = 0; i < sequence.folderFiles; ++i) {
        const QString frame = sequence.frame(i);
        if (!FrameSequence::exists(frame))
            break;
        frames << toRelativePath(frame, directory);
    }
    return frames;
}
