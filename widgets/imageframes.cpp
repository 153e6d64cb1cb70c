#include "imageframes.h"

#include "app/projectdirectory.h"
#include "themepaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Frame i of the sequence stem0 + tail.
QString frameFileName(const QString &stem, qint64 i, const QString &tail)
{
    return stem + QString::number(i) + tail;
}

// The frames of a sequence: folder + "/" + stem + i + tail, where the base
// name is stem + "0" and tail is the rest of the file name. A path that is
// not a safe theme picture path, and a frame that is a link leading out of
// the theme, are treated as missing files.
struct FrameSequence
{
    bool isSequence = false;
    QString directory;
    QString folder;
    QString relativeFolder; // "./images/"
    QString stem;
    QString tail;

    FrameSequence(const QString &path, const QString &directory)
        : directory(directory)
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
        relativeFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        stem = baseName.left(baseName.size() - 1);
        tail = info.fileName().mid(baseName.size());
    }

    QString frameName(int i) const { return frameFileName(stem, i, tail); }

    // The frame's file when it is a picture of the theme; empty otherwise.
    QString frame(int i) const { return themePictureFile(relativeFolder + frameName(i), directory); }

    // The frames present from 0 on, at most limit, never more than the
    // folder's regular files (symbolic links not counted). Frames that are
    // all regular files are that many files of the folder already, so the
    // folder is only listed when a frame is a link.
    int length(int limit = INT_MAX) const
    {
        if (folder.isEmpty())
            return 0;
        int present = 0;
        bool links = false;
        for (; present < limit; ++present) {
            const QFileInfo info(frame(present));
            if (!info.isFile())
                break;
            links = links || info.isSymLink();
        }
        if (!links)
            return present;
        int files = 0;
        for (QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
             it.hasNext() && files < present; it.next())
            ++files;
        return files;
    }
};

} // namespace

int countImageFrames(const QString &path)
{
    return countImageFrames(path, projectDirectory);
}

int countImageFrames(const QString &path, const QString &directory, int limit)
{
    const FrameSequence sequence(path, directory);
    return sequence.isSequence ? sequence.length(limit) : 1;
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
    for (int i = 0, length = sequence.length(); i < length; ++i)
        frames << sequence.relativeFolder + sequence.frameName(i);
    return frames;
}

bool wouldChangeImageFrames(const QString &folder, const QString &fileName)
{
    const QString base = QFileInfo(fileName).baseName();
    const QString tail = fileName.mid(base.size());
    const auto present = [&](const QString &stem, qint64 frame) {
        const QFileInfo info(folder + frameFileName(stem, frame, tail));
        return info.isFile() || info.isSymLink();
    };
    // every split of the trailing digits into stem and frame number
    for (int digits = 1; digits <= base.size() && digits <= 18; ++digits) {
        const QChar c = base.at(base.size() - digits);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const QString stem = base.left(base.size() - digits);
        const QString number = base.right(digits);
        if (number == QLatin1String("0")) {
            if (present(stem, 1))
                return true;
        } else if (!number.startsWith(QLatin1Char('0'))) {
            const qint64 frame = number.toLongLong();
            if (present(stem, 0) && present(stem, frame - 1))
                return true;
        }
    }
    return false;
}
