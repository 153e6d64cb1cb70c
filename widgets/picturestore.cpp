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
    const QFileInfo info(file);
    const auto found = entries.find(file);
    if (found != entries.end()) {
        if (found->fileSize == info.size() && found->modified == info.lastModified())
            return found->pixmap;
        // the file changed: widgets may still show the old copy, which counts until they let go
        retired.append(found.value());
        entries.erase(found);
    }

    const QSize size = pictureFileSize(file);
    if (!isPictureSizeAllowed(size))
        return QPixmap();
    dropUnused();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (used + pixels > maxThemePicturePixels) {
        if (firstLeftOut.isEmpty())
            firstLeftOut = file;
        return QPixmap();
    }
    QImage image = readPictureFile(file);
    // a file changed since its header was read is taken only as it was counted
    if (image.size() != size)
        return QPixmap();
    qCDebug(lcPictures) << "decoded" << file << size;
    Entry entry;
    entry.pixmap = QPixmap::fromImage(std::move(image));
    entry.pixels = pixels;
    entry.fileSize = info.size();
    entry.modified = info.lastModified();
    used += pixels;
    entries.insert(file, entry);
    return entry.pixmap;
}

QString PictureStore::takeLeftOut()
{
    const QString file = firstLeftOut;
    firstLeftOut.clear();
    return file;
}

QString PictureStore::leftOutText(const QString &file)
{
    return tr("Pictures past %1 M pixels not shown: %2")
        .arg(maxThemePicturePixels / (1024 * 1024))
        .arg(QDir::toNativeSeparators(file));
}

void PictureStore::clear()
{
    entries.clear();
    retired.clear();
    used = 0;
    firstLeftOut.clear();
}

void PictureStore::dropUnused()
{
    const auto dropDetached = [this](auto &list) {
        for (auto entry = list.begin(); entry != list.end();) {
            if (entry->pixmap.isDetached()) {
                used -= entry->pixels;
                entry = list.erase(entry);
            } else {
                ++entry;
            }
        }
    };
    dropDetached(entries);
    dropDetached(retired);
}
