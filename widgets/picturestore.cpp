#include "picturestore.h"

#include "app/logcategories.h"
#include "themepaths.h"
#include "themepicture.h"

#include <QDir>
#include <QFileInfo>

QPixmap PictureStore::picture(const QString &path)
{
    const QString file = themePictureFile(path);
    if (file.isEmpty())
        return QPixmap();
    // taken before the file is read: a change while it is read shows at the next call
    const QFileInfo info(file);
    const qint64 fileSize = info.size();
    const QDateTime modified = info.lastModified();
    const auto found = entries.find(file);
    if (found != entries.end()) {
        if (found->fileSize == fileSize && found->modified == modified)
            return found->pixmap;
        // the file changed: widgets may still show the old copy, which counts until they let go
        if (!found->pixmap.isNull())
            retired.append(found.value());
        else
            usedBytes -= found->fileSize;
        entries.erase(found);
    }

    Entry entry;
    entry.fileSize = fileSize;
    entry.modified = modified;
    bool tried = false;
    QImage image = readPictureFile(file, [&](const QSize &size) {
        const qint64 pixels = qint64(size.width()) * size.height();
        const auto pastBudget = [&] {
            return used + pixels > maxThemePicturePixels || usedBytes + fileSize > maxThemePictureFileBytes;
        };
        // pictures no widget shows are kept for a later use until their room is needed
        if (pastBudget())
            dropUnused();
        // pictures that failed to decode have an allowance of their own
        if (pastBudget() || failed + pixels > maxFailedPicturePixels) {
            if (firstLeftOut.isEmpty())
                firstLeftOut = file;
            return false;
        }
        qCDebug(lcPictures) << "decoding" << file << size;
        entry.pixels = pixels;
        used += pixels;
        usedBytes += fileSize;
        tried = true;
        return true;
    });
    if (!tried)
        return QPixmap();
    // a file that fails to decode is kept as such, so that it is tried once
    entry.pixmap = QPixmap::fromImage(std::move(image));
    if (entry.pixmap.isNull()) {
        used -= entry.pixels;
        failed += entry.pixels;
        entry.pixels = 0;
        if (firstBroken.isEmpty())
            firstBroken = file;
    }
    entries.insert(file, entry);
    return entry.pixmap;
}

bool PictureStore::failsToDecode(const QString &path)
{
    const QString leftOut = firstLeftOut;
    const QString broken = firstBroken;
    // only a file that was read is kept with no picture
    const bool fails = picture(path).isNull() && entries.contains(themePictureFile(path));
    firstLeftOut = leftOut;
    firstBroken = broken;
    if (fails)
        releaseFailed();
    return fails;
}

QString PictureStore::takeLeftOut()
{
    const QString file = firstLeftOut;
    firstLeftOut.clear();
    return file;
}

QString PictureStore::takeBroken()
{
    const QString file = firstBroken;
    firstBroken.clear();
    return file;
}

void PictureStore::renameLeftOut(const QString &copy, const QString &original)
{
    if (firstLeftOut == copy)
        firstLeftOut = original;
}

QString PictureStore::leftOutText(const QString &file)
{
    return tr("Past %1 M pixels/%2 MiB; not shown: %3")
        .arg(maxThemePicturePixels / (1024 * 1024))
        .arg(maxThemePictureFileBytes / (1024 * 1024))
        .arg(QDir::toNativeSeparators(file));
}

QString PictureStore::brokenText(const QString &file)
{
    return tr("The picture cannot be read: %1").arg(QDir::toNativeSeparators(file));
}

void PictureStore::clear()
{
    entries.clear();
    retired.clear();
    used = 0;
    usedBytes = 0;
    failed = 0;
    firstLeftOut.clear();
    firstBroken.clear();
}

void PictureStore::releaseFailed()
{
    failed = 0;
}

void PictureStore::dropUnused()
{
    const auto dropDetached = [this](auto &list) {
        for (auto entry = list.begin(); entry != list.end();) {
            if (entry->pixmap.isDetached()) {
                used -= entry->pixels;
                usedBytes -= entry->fileSize;
                entry = list.erase(entry);
            } else {
                ++entry;
            }
        }
    };
    dropDetached(entries);
    dropDetached(retired);
}
