/*
 * Compiles a theme file into one binary image: a header of 64-byte records, then a data area of
 * pixels. ImageBuilder turns the theme's elements into build records, stores pictures, texts and
 * glyph sets in that order, and writes the header last, since it needs the addresses those steps
 * noted. Once an item does not fit, the rest is only counted, so that the failure can report the
 * whole size. compileTheme works in memory, buildThemeImage also writes the file, and buildTheme
 * does so at the usual path and logs the outcome.
 */
#include "themebuild.h"

#include "app/logcategories.h"
#include "app/sensors/sensorcatalogue.h"
#include "buildrecords.h"
#include "pictureencoder.h"
#include "textencoder.h"
#include "widgets/imageframes.h"
#include "widgets/picturestore.h"
#include "widgets/themedocument.h"
#include "widgets/themepaths.h"
#include "widgets/themepicture.h"
#include "widgets/widgetbase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPair>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QVector>
#include <array>

namespace {

constexpr int headerSize = 4096;
constexpr int recordSize = 64;
// header() puts one record of its own in front, so 4096 / 64 - 1 leaves 63 for the theme.
constexpr int maxElementRecords = headerSize / recordSize - 1;

QString tr(const char *text)
{
    return QCoreApplication::translate("ThemeBuild", text);
}

const QStringList &numberGlyphs()
{
    // The order is part of the image format: record() writes twelve glyph widths by index, and
    // renderSets takes indexes 0 to 9 for digits.
    static const QStringList glyphs = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-"};
    return glyphs;
}

const QStringList &dateTimeGlyphs()
{
    // Indexes 0 to 11 are the number glyphs and 12 to 20 the separators and Chinese units, 21 in
    // all. The loops in record() rely on these positions.
    static const QStringList glyphs = numberGlyphs()
        + QStringList{"/", " ", ":", QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                      QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
    return glyphs;
}

// Fonts share bitmaps only when family, size, weight and style all agree.
QString fontKey(const QFont &font)
{
    // The family is added last and outside arg(), so neither a "|" nor a "%1" in it can disturb
    // the numbers in front.
    return QStringLiteral("%1|%2|%3|").arg(font.pointSize()).arg(font.weight()).arg(font.italic() ? 1 : 0)
        + font.family();
}

uint16_t rgb565(uint color)
{
    // Each mask keeps a channel's top bits at their new place and drops the alpha: 0x0A1B2C gives
    // 0x0800, 0x00C0 and 0x0005, together 0x08C5.
    return uint16_t(((color >> 8) & 0xF800) | ((color >> 5) & 0x07E0) | ((color >> 3) & 0x001F));
}

void put8(QByteArray &record, int offset, uint value)
{
    record[offset] = char(value & 0xFF);
}

void put16(QByteArray &record, int offset, uint value)
{
    // Record fields are stored high byte first, so 300 becomes 0x01 0x2C. The pixels from
    // encodePixels have the opposite order.
    record[offset] = char((value >> 8) & 0xFF);
    record[offset + 1] = char(value & 0xFF);
}

void put32(QByteArray &record, int offset, uint value)
{
    put16(record, offset, value >> 16);
    put16(record, offset + 2, value & 0xFFFF);
}

// An item of the data area.
struct Item
{
    // Counted from the start of the image, header included, so the first item lies at 4096. An
    // address of 0 therefore means that there is no item.
    uint address = 0;
    uint width = 0;
    uint height = 0;
};

struct Picture
{
    QString name;
    Item item;
};

// A rendered glyph set waiting to be placed.
struct GlyphSet
{
    QString key;
    // In numberGlyphs or dateTimeGlyphs order; one whose bytes are empty although its size is not
    // was only measured.
    QVector<TextBitmap> glyphs;
};

// Serves a single build: records, limits and warnings pile up in the members, so run() is meant to
// be called once. result belongs to the caller and must outlive the builder.
class ImageBuilder
{
public:
    ImageBuilder(const QString &themeFilePath, ThemeBuildResult &result)
        : themeFile(themeFilePath), folder(QFileInfo(themeFilePath).absolutePath()), result(result)
    {
    }

    void run()
    {
        // The chain stops at the first step that fails, and that step has already set the message.
        // Frame counts are checked before pictures so that an animation that is too long is
        // refused before its frames are decoded.
        if (!readRecords() || !checkFrameCounts() || !storePictures() || !storeTexts() || !storeGlyphs())
            return;
        // Set before the limit is judged, so the caller learns the size of an oversized theme too.
        result.size = end();
        if (unstored > 0) {
            fail(tr("Theme image %1 MB, over 4MB.")
                     .arg(QString::number(double(result.size) / 1048576.0, 'g', 6)));
            return;
        }
        // header() gives exactly headerSize bytes, which is what makes the addresses handed out by
        // end() right once data follows.
        result.image = header() + data;
        result.ok = true;
    }

private:
    const QString themeFile;
    const QString folder;
    ThemeBuildResult &result;
    QVector<BuildRecord> records;
    QByteArray data;
    qint64 unstored = 0; // bytes of the items past the size limit: counted, not kept
    qint64 pictureFileBytes = 0; // of the picture files decoded
    QVector<Picture> pictures;
    // A name can have several indexes: a frame stored earlier is stored again when it has to lie
    // next to the frames of another element.
    QHash<QString, QVector<int>> pictureIndexes;
    // One entry for each record: the index in pictures of its first frame, and for a progress bar
    // that of its second picture. -1 stands for none.
    QVector<std::array<int, 2>> runs;
    // Names with a warning; storePicture also uses them to skip a second read.
    QSet<QString> warned;
    QHash<QPair<QString, QString>, Item> texts;
    QHash<QString, QVector<Item>> numberSets;
    QHash<QString, QVector<Item>> dateTimeSets;

    bool fail(const QString &message)
    {
        result.message = message;
        return false;
    }

    void warn(const QString &name, const QString &message)
    {
        if (!warned.contains(name)) {
            warned.insert(name);
            result.warnings << message;
        }
    }

    // The address of the next item: with 1000 bytes stored and none unstored it is 5096.
    qint64 end() const { return headerSize + data.size() + unstored; }

    // Room left for item bytes; none once an item did not fit. Past the
    // limit the build goes on measuring, so the whole size can be reported.
    qint64 budget() const { return unstored > 0 ? 0 : maxThemeImageSize - end(); }

    bool tooLarge() { return fail(tr("Theme image larger than 4MB.")); }

    Item append(const QByteArray &bytes, uint width, uint height)
    {
        // The address must be taken before the bytes are added; afterwards end() would point
        // behind the item.
        const Item item{uint(end()), width, height};
        data.append(bytes);
        return item;
    }

    // An item too large to keep: only its size counts.
    Item reserve(qint64 size, uint width, uint height)
    {
        const Item item{uint(end()), width, height};
        // Once this is above 0, budget() is 0, so later items that have pixels are counted only,
        // even small ones. No image is produced then, so the hole in data does no harm to
        // addresses.
        unstored += size;
        return item;
    }

    bool readRecords()
    {
        // a FIFO, device or folder of that name is there but cannot be read
        if (!QFileInfo::exists(themeFile))
            return fail(tr("Theme file not found: %1").arg(themeFile));
        QDomDocument doc;
        if (!readThemeDocument(themeFile, doc) || doc.documentElement().isNull())
            return fail(tr("Cannot read the theme file: %1").arg(themeFile));
        // From here on a failure makes buildThemeImage delete an older image; before this point
        // the older one is left in place.
        result.themeRead = true;
        const BuildRecord startup = buildStartupRecord(folder);
        if (!startup.isEmpty())
            records << startup;
        // Elements are counted before any record is made from them.
        const auto recordType = [](const QDomElement &e) {
            // 0 means that the element gets no record. Both loops below ask this lambda, so the
            // count and the records go by the same rule.
            const int type = intFromText(e.attribute(QStringLiteral("type")));
            if (e.tagName() == QLatin1String("widgetParent"))
                return type == 1 ? 1 : 0;
            return isKnownWidgetElement(e) ? type : 0;
        };
        // Starts with the startup record, which takes one of the 63 places.
        int count = int(records.size());
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            count += recordType(e) ? 1 : 0;
        // One record more would push header() past headerSize and leave its padding with a
        // negative length.
        if (count > maxElementRecords)
            return fail(tr("Too many elements (%1 > %2).").arg(count).arg(maxElementRecords));
        // Records keep the document's order, behind the startup record if there is one, and
        // header() writes them in that order.
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            switch (recordType(e)) {
            case 1: records << BuildRecords::background(e, folder); break;
            case 2: records << BuildRecords::text(e); break;
            case 3: records << BuildRecords::progressBar(e); break;
            case 4: records << BuildRecords::image(e, folder); break;
            case 5: records << BuildRecords::number(e); break;
            case 6: records << BuildRecords::dateTime(e); break;
            default: break;
            }
        }
        return true;
    }

    bool checkFrameCounts()
    {
        for (const BuildRecord &r : records) {
            const int kind = r.at(0).toInt();
            // The frame count follows the path directly: the path is at 8 and the count at 9 for a
            // background, at 6 and 7 for an image or the startup record.
            const int pathIndex = kind == RecordBackground ? 8 : 6;
            if (kind != RecordBackground && kind != RecordImage && kind != RecordStartup)
                continue;
            if (r.at(pathIndex + 1).toInt() > maxAnimationFrames)
                return fail(tr("Too many frames (more than %1): %2")
                                .arg(maxAnimationFrames)
                                .arg(r.at(pathIndex).toString()));
        }
        return true;
    }

    // Stores one picture; -1 when it has no item.
    int storePicture(const QString &name, bool inAnimation, bool &ok)
    {
        // a name left out is read and counted once
        if (warned.contains(name))
            return -1;
        const QString file = themePictureFile(name, folder + QLatin1Char('/'));
        if (file.isEmpty()) {
            // An empty name means that the element has no picture, so it passes without a warning.
            if (!name.isEmpty())
                warn(name, tr("The picture %1 lies outside the theme's images folder and was left out.").arg(name));
            return -1;
        }
        // Both limits shrink as the build goes on: the room left in the image and what is left of
        // the file bytes allowed for the whole build. After the first item that did not fit, the
        // room is 0 and later pictures are measured from their headers without being decoded.
        const PictureData picture =
            readPictureData(file, budget(), maxThemePictureFileBytes - pictureFileBytes);
        pictureFileBytes += picture.fileBytes;
        Item item;
        switch (picture.status) {
        case PictureStatus::Ok:
            item = append(picture.bytes, picture.width, picture.height);
            break;
        case PictureStatus::TooLarge:
            // The same product that readPictureData compared with the limit: a 300 x 200 PNG
            // counts 180000 bytes, another format 120000.
            item = reserve(qint64(picture.width) * picture.height * (hasAlphaPlane(file) ? 3 : 2), picture.width,
                           picture.height);
            break;
        case PictureStatus::Missing:
            warn(name, tr("The picture %1 was not found.").arg(name));
            return -1;
        case PictureStatus::Undecodable:
        case PictureStatus::OverSide:
            // A record holds only the address of the first frame and the number of frames, so it
            // cannot express a frame left out here. That ends the build, where a still picture is
            // merely dropped with a warning.
            if (inAnimation) {
                ok = fail(picture.status == PictureStatus::OverSide
                              ? tr("Animation frame over %1 pixels: %2").arg(maxPictureSide).arg(name)
                              : tr("Cannot read an animation frame: %1").arg(name));
                return -1;
            }
            warn(name, picture.status == PictureStatus::OverSide
                           ? tr("The picture %1 is larger than %2 x %2 pixels and was left out.")
                                 .arg(name, QString::number(maxPictureSide))
                           : tr("The picture %1 cannot be read and was left out.").arg(name));
            return -1;
        case PictureStatus::SideTooLarge:
            // Unlike OverSide, this ends the build for a still picture too.
            ok = fail(tr("Picture over 65535 pixels: %1").arg(name));
            return -1;
        case PictureStatus::PastFileBytes:
            // left out as the preview leaves it out
            if (inAnimation)
                ok = fail(PictureStore::leftOutText(name));
            else
                warn(name, PictureStore::leftOutText(name));
            return -1;
        }
        // Items are appended in the same order as these entries, and texts and glyphs come only
        // after the last picture. Neighbouring entries therefore lie back to back in the image,
        // which storeRun depends on.
        pictures << Picture{name, item};
        pictureIndexes[name] << int(pictures.size() - 1);
        return int(pictures.size() - 1);
    }

    // Stores the frames of one element back to back, unless they already
    // lie so; the index of the first frame's picture, -1 when it has none.
    int storeRun(const QStringList &frames, bool &ok)
    {
        if (frames.isEmpty())
            return -1;
        // Looks for the same names in the same order among the stored pictures. For frames a, b, c
        // with an a at index 4, indexes 5 and 6 must be b and c; then the run starts at 4 and
        // nothing is stored again.
        for (int first : pictureIndexes.value(frames.first())) {
            if (first + frames.size() > pictures.size())
                continue;
            bool whole = true;
            for (int k = 1; whole && k < frames.size(); ++k)
                whole = pictures.at(first + k).name == frames.at(k);
            if (whole)
                return first;
        }
        int first = -1;
        for (int k = 0; ok && k < frames.size(); ++k) {
            // More than one frame makes it an animation, which has the stricter rules in
            // storePicture. The loop ends as soon as ok turns false.
            const int index = storePicture(frames.at(k), frames.size() > 1, ok);
            if (k == 0)
                first = index;
        }
        return first;
    }

    // The frames of the picture at path. An animation without its first
    // frame has none; the path alone then gives the warning.
    int storeFrames(const QString &path, bool &ok)
    {
        const QStringList frames = listImageFrames(path, folder + QLatin1Char('/'));
        return storeRun(frames.isEmpty() ? QStringList(path) : frames, ok);
    }

    bool storePictures()
    {
        bool ok = true;
        // Filled for all records up front, as header() reads runs and records by the same index.
        runs.fill({-1, -1}, records.size());
        for (int i = 0; ok && i < records.size(); ++i) {
            const BuildRecord &r = records.at(i);
            switch (r.at(0).toInt()) {
            case RecordStartup:
            case RecordImage:
                runs[i][0] = storeFrames(r.at(6).toString(), ok);
                break;
            case RecordBackground:
                // Only a background of type 0 stores its picture. For another type record() looks
                // the name up and writes an address just when some element stored that picture.
                if (r.at(6).toInt() == 0)
                    runs[i][0] = storeFrames(r.at(8).toString(), ok);
                break;
            case RecordProgressBar:
                // Stored as two runs because a progress bar's record has an address for each
                // picture, so they need not be neighbours and either can be shared with another
                // element.
                runs[i][0] = storeRun({r.at(11).toString()}, ok);
                if (ok)
                    runs[i][1] = storeRun({r.at(12).toString()}, ok);
                break;
            default:
                break;
            }
        }
        return ok;
    }

    bool storeTexts()
    {
        for (const BuildRecord &r : records) {
            const QString text = r.at(8).toString();
            if (r.at(0).toInt() != RecordText || text.isEmpty())
                continue;
            // With a line height of 20, 3277 lines make 65540 pixels, more than a 16-bit height
            // can hold.
            const QFont font = r.at(6).value<QFont>();
            // Too many lines rule a text out before its lines are measured.
            const bool tooTall = qint64(text.count(QLatin1Char('\n')) + 1) * QFontMetrics(font).height() > 0xFFFF;
            const QSize size = tooTall ? QSize() : textBitmapSize(font, text);
            if (tooTall || size.width() > 0xFFFF || size.height() > 0xFFFF)
                return fail(tr("Too large for the display: \"%1\"").arg(text.left(40)));
            // At 8 bits a pixel the size is known before anything is drawn, so a text that does
            // not fit is never rendered.
            const qint64 bytes = qint64(size.width()) * size.height();
            Item item;
            if (bytes > budget()) {
                item = reserve(bytes, uint(size.width()), uint(size.height()));
            } else {
                const TextBitmap bitmap = renderTextBitmap(font, text);
                item = append(bitmap.bytes, uint(bitmap.width), uint(bitmap.height));
            }
            // record() builds the same key to find the item again, so the two must be changed
            // together. The first item stored under a key is the one it finds.
            const QPair<QString, QString> key(text, fontKey(font));
            if (!texts.contains(key))
                texts.insert(key, item);
        }
        return true;
    }

    // Renders the glyph sets of one record kind, once per font.
    bool renderSets(int kind, int fontIndex, const QStringList &glyphs, QVector<GlyphSet> &sets,
                    qint64 &pending)
    {
        // Kept for one record kind only: numbers and date-times in the same font need separate
        // sets, as their glyph lists and digit widths differ.
        QSet<QString> seen;
        for (const BuildRecord &r : records) {
            if (r.at(0).toInt() != kind)
                continue;
            const QFont font = r.at(fontIndex).value<QFont>();
            const QString key = fontKey(font);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            const QFontMetrics metrics(font);
            const int digitCell = metrics.horizontalAdvance(QStringLiteral("0"));
            GlyphSet set{key, {}};
            for (int k = 0; k < glyphs.size(); ++k) {
                // Date-time digits share one width on the display: each is
                // drawn in a cell the width of "0".
                const bool cell = kind == RecordDateTime && k < 10;
                const int width = cell ? digitCell : metrics.horizontalAdvance(glyphs.at(k));
                if (width > 0xFFFF || metrics.height() > 0xFFFF)
                    return tooLarge();
                // budget() does not move while glyphs are rendered, because they are placed only
                // after both kinds are done. pending therefore carries the sum across fonts and
                // across both calls.
                pending += qint64(width) * metrics.height();
                if (pending > budget()) // past the limit: measured, not drawn
                    set.glyphs << TextBitmap{width, metrics.height(), QByteArray()};
                else
                    set.glyphs << (cell ? renderGlyphCell(font, glyphs.at(k), digitCell)
                                        : renderTextBitmap(font, glyphs.at(k)));
            }
            sets << set;
        }
        return true;
    }

    void placeSets(const QVector<GlyphSet> &sets, QHash<QString, QVector<Item>> &placed)
    {
        for (const GlyphSet &set : sets) {
            QVector<Item> &items = placed[set.key];
            // The glyphs must follow each other without a gap: the record gives only the first
            // address, the common height and the widths.
            for (const TextBitmap &glyph : set.glyphs) {
                const qint64 size = qint64(glyph.width) * glyph.height;
                // A glyph that was measured but not drawn has no bytes for its size and is counted
                // instead of stored.
                items << (glyph.bytes.size() == size ? append(glyph.bytes, uint(glyph.width), uint(glyph.height))
                                                     : reserve(size, uint(glyph.width), uint(glyph.height)));
            }
        }
    }

    bool storeGlyphs()
    {
        QVector<GlyphSet> numbers;
        QVector<GlyphSet> dateTimes;
        qint64 pending = 0;
        if (!renderSets(RecordNumber, 7, numberGlyphs(), numbers, pending)
            || !renderSets(RecordDateTime, 7, dateTimeGlyphs(), dateTimes, pending))
            return false;
        placeSets(numbers, numberSets);
        placeSets(dateTimes, dateTimeSets);
        return true;
    }

    Item pictureItem(int index) const { return index < 0 ? Item() : pictures.at(index).item; }

    Item pictureNamed(const QString &name) const
    {
        const auto it = pictureIndexes.constFind(name);
        // Of several copies of a picture the first one stored is used.
        return it == pictureIndexes.constEnd() ? Item() : pictures.at(it->first()).item;
    }

    QByteArray header() const
    {
        // This leading record takes bytes 0 to 63, so element record i starts at 64 * (i + 1): the
        // third one, i = 2, at 192.
        QByteArray header(recordSize, '\0');
        put8(header, 0, 0x96);
        put8(header, 1, uint(displayDirection));
        qCDebug(lcBuild).noquote() << QStringLiteral("build dir:%1").arg(displayDirection);
        for (int i = 0; i < records.size(); ++i)
            header += record(records.at(i), runs.at(i));
        header.append(QByteArray(headerSize - header.size(), '\0'));
        return header;
    }

    QByteArray record(const BuildRecord &r, const std::array<int, 2> &run) const
    {
        // Starts as zeroes, so bytes that a kind does not set stay 0. The fields of r are found by
        // position and each kind has its own order: index 7 is an image's frame count but a
        // number's font. A change to that order has to be made here and in the storing steps
        // alike.
        QByteArray out(recordSize, '\0');
        const int kind = r.at(0).toInt();
        // A kind of 3 gives 0x83, which sets a used record apart from the zero padding behind the
        // last one.
        put8(out, 0, 0x80u + uint(kind));
        const auto u = [&r](int index) { return r.at(index).toUInt(); };
        // Writes four fields in a row, two bytes each: geometry(3, 3) puts fields 3 to 6 at bytes
        // 3, 5, 7 and 9.
        const auto geometry = [&](int first, int offset) {
            for (int k = 0; k < 4; ++k)
                put16(out, offset + 2 * k, u(first + k));
        };
        // Number and date-time records begin alike: id, byte 2, geometry,
        // alignment, colour, then the flag or the alpha.
        const auto glyphRecordFields = [&]() {
            put8(out, 1, u(1));
            put8(out, 2, u(2));
            geometry(3, 3);
            put8(out, 11, u(8));
            put16(out, 12, rgb565(u(9)));
            put8(out, 14, u(10));
        };
        switch (kind) {
        case RecordText: {
            // An empty text was not stored, so the lookup gives an item of zeroes. Width and
            // height are those of the rendered bitmap.
            const Item item = texts.value({r.at(8).toString(), fontKey(r.at(6).value<QFont>())});
            put8(out, 1, u(1));
            put16(out, 3, u(2));
            put16(out, 5, u(3));
            put16(out, 7, item.width);
            put16(out, 9, item.height);
            put32(out, 11, item.address);
            put16(out, 15, rgb565(u(7)));
            put8(out, 17, u(9));
            break;
        }
        case RecordNumber: {
            const QVector<Item> set = numberSets.value(fontKey(r.at(7).value<QFont>()));
            glyphRecordFields();
            put8(out, 15, u(11));
            // value(0) falls back to an empty item if the font has no set, so the fields become 0
            // instead of reading past the end.
            put32(out, 16, set.value(0).address);
            put16(out, 20, set.value(0).height);
            // Each number glyph has its own width; the twelve fill bytes 22 to 45.
            for (int k = 0; k < 12; ++k)
                put16(out, 22 + 2 * k, set.value(k).width);
            break;
        }
        case RecordDateTime: {
            const QVector<Item> set = dateTimeSets.value(fontKey(r.at(7).value<QFont>()));
            glyphRecordFields();
            put32(out, 15, set.value(0).address);
            put16(out, 19, set.value(0).height);
            // The ten digits share the cell width of "0", so one field serves them. Glyphs 10 to
            // 20 have widths of their own in bytes 23 to 44.
            put16(out, 21, set.value(0).width);
            for (int k = 10; k < 21; ++k)
                put16(out, 23 + 2 * (k - 10), set.value(k).width);
            // Nineteen bytes replace nineteen, from 45 to the record's end at 63, so the record
            // keeps its length of 64.
            out.replace(45, 19, encodeDateTimeFormat(r.at(11).toString()));
            break;
        }
        case RecordImage:
            put8(out, 1, u(1));
            geometry(2, 3);
            put32(out, 11, pictureItem(run[0]).address);
            put8(out, 15, u(7));
            // Goes by the same suffix rule that decided the layout of the stored pixels; the two
            // must agree for the planes to be found.
            put8(out, 16, hasAlphaPlane(r.at(6).toString()) ? 1 : 0);
            put16(out, 17, u(8));
            break;
        case RecordBackground: {
            const Item item = u(6) == 0 ? pictureItem(run[0]) : pictureNamed(r.at(8).toString());
            put16(out, 7, u(4));
            put16(out, 9, u(5));
            put8(out, 11, u(6));
            put16(out, 12, rgb565(u(7)));
            put32(out, 14, item.address);
            put8(out, 18, u(9));
            put8(out, 19, hasAlphaPlane(r.at(8).toString()) ? 1 : 0);
            put16(out, 20, u(10));
            break;
        }
        case RecordProgressBar: {
            // A picture that was left out has index -1 and gives zeroes for width, height and
            // address.
            const Item bg = pictureItem(run[0]);
            const Item fg = pictureItem(run[1]);
            put8(out, 1, u(1));
            put8(out, 2, u(2));
            geometry(3, 3);
            put8(out, 11, u(7));
            put16(out, 12, rgb565(u(8)));
            put16(out, 14, rgb565(u(9)));
            put16(out, 16, rgb565(u(10)));
            put16(out, 18, bg.width);
            put16(out, 20, bg.height);
            put32(out, 22, bg.address);
            put16(out, 26, fg.width);
            put16(out, 28, fg.height);
            put32(out, 30, fg.address);
            break;
        }
        case RecordStartup:
            put16(out, 7, u(4));
            put16(out, 9, u(5));
            put32(out, 11, pictureItem(run[0]).address);
            put8(out, 15, u(7));
            put16(out, 16, u(8));
            put16(out, 18, u(9));
            put16(out, 20, rgb565(u(10)));
            break;
        default:
            break;
        }
        return out;
    }
};

} // namespace

bool themeImageFits(qint64 size)
{
    return size <= maxThemeImageSize;
}

QByteArray encodeDateTimeFormat(const QString &format)
{
    // Replaced one after the other over the whole text. No code produces anything a later entry
    // looks for, so the results do not disturb each other: "yyyy-mm-dd hh:nn:ss" becomes "1-2-3
    // 4:5:6", followed by 8 zero bytes.
    static const QList<QPair<QString, QString>> codes = {
        {"dd", "3"}, {"hh", "4"}, {"mm", "2"}, {"nn", "5"}, {"ss", "6"}, {"yyyy", "1"},
        {QStringLiteral("分"), "b"}, {QStringLiteral("年"), "7"}, {QStringLiteral("日"), "9"},
        {QStringLiteral("时"), "a"}, {QStringLiteral("月"), "8"}, {QStringLiteral("秒"), "c"}};
    QString encoded = format;
    for (const auto &code : codes)
        encoded.replace(code.first, code.second);
    QByteArray bytes(19, '\0');
    // A longer result is cut at 19 bytes, the room the record has; a character above 255 that is
    // still there becomes 0.
    for (int i = 0; i < 19 && i < encoded.size(); ++i) {
        const ushort unit = encoded.at(i).unicode();
        bytes[i] = char(unit < 256 ? unit : 0);
    }
    return bytes;
}

ThemeBuildResult compileTheme(const QString &themeFilePath)
{
    ThemeBuildResult result;
    ImageBuilder(themeFilePath, result).run();
    if (!result.ok)
        result.image.clear();
    return result;
}

ThemeBuildResult buildThemeImage(const QString &themeFilePath, const QString &imagePath)
{
    ThemeBuildResult result = compileTheme(themeFilePath);
    if (result.ok) {
        // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that
        // fails or stops short leaves no partial image at imagePath.
        QSaveFile file(imagePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || file.write(result.image) != result.image.size() || !file.commit()) {
            result.ok = false;
            result.message = tr("Cannot write the theme image: %1").arg(imagePath);
        }
    }
    // A theme that was read but could not be built must not leave the image of an earlier build
    // behind, where it would pass for this theme's.
    if (!result.ok && result.themeRead)
        QFile::remove(imagePath);
    return result;
}

QString themeImagePath()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable())
        return programFolder + QStringLiteral("/img.dat");
    // An installed program's folder belongs to root: the image goes to the
    // user's cache, under the same file name (the transfer's header names it).
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                          + QStringLiteral("/orvane");
    // Opening a file for writing does not create missing folders, so the folder has to exist
    // first.
    QDir().mkpath(cache);
    return cache + QStringLiteral("/img.dat");
}

// For callers that need no result: warnings and a failure go to the log only.
void buildTheme(QString themeFilePath, QString folder)
{
    Q_UNUSED(folder)
    const ThemeBuildResult result = buildThemeImage(themeFilePath, themeImagePath());
    for (const QString &warning : result.warnings)
        qWarning().noquote() << warning;
    if (!result.ok)
        qWarning().noquote() << result.message;
}
