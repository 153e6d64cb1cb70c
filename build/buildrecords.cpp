/*
 * Turns elements of a saved theme, and the startup picture settings, into flat value lists for the
 * image build. The BuildRecords methods load their element into an ElementFields, which maps field
 * names to text, and then append converted values in an order fixed for the kind. A record has no
 * field names, so whoever reads it goes by position, and moving a value here changes its meaning
 * there. Nothing is kept between calls, so elements can be read in any order.
 */
#include "buildrecords.h"

#include "widgets/imageframes.h"
#include "widgets/startuppicconfig.h"
#include "widgets/themedocument.h"
#include "widgets/themepaths.h"
#include "widgets/themepicture.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QHash>

namespace {

// The values of one element: top-level children by name, group children as
// "group/name"; a name met twice keeps the last value. The "font" group is
// applied to a default font as it is met.
struct ElementFields
{
    QHash<QString, QString> values;
    QFont font;

    explicit ElementFields(const QDomElement &element)
    {
        // A parent element not listed here is read as a single value, with the text of its
        // descendants run together.
        static const QStringList groups = {QStringLiteral("geometry"), QStringLiteral("font"),
                                           QStringLiteral("style"), QStringLiteral("sensor")};
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (!groups.contains(name)) {
                values.insert(name, child.text());
                continue;
            }
            for (QDomElement field = child.firstChildElement(); !field.isNull();
                 field = field.nextSiblingElement()) {
                // An x of 5 inside geometry is stored as "geometry/x" with the value "5". Font
                // fields are stored too, since the records take font/fontColor and font/text from
                // the map.
                values.insert(name + QLatin1Char('/') + field.tagName(), field.text());
                if (name == QLatin1String("font"))
                    applyFontChild(font, field.tagName(), field.text());
            }
        }
    }

    QString text(const QString &name) const { return values.value(name); }
    // Sizes and times are held to what 16 bits hold rather than wrapped.
    uint u16(const QString &name) const { return uint(qBound(0, intFromText(text(name)), 0xFFFF)); }
    // Positions left of or above the screen keep their sign in 16 bits;
    // farther ones are held off the screen either way.
    uint position(const QString &name) const
    {
        // -5 becomes 65531 (0xFFFB), while 40000 is held at 32767 and -40000 at -32768, stored as
        // 32768.
        return uint(uint16_t(qBound(-0x8000, intFromText(text(name)), 0x7FFF)));
    }
    // Keeps the low eight bits instead of clamping as u16 does: 300 gives 44 and -1 gives 255.
    uint u8(const QString &name) const { return uint(uint8_t(intFromText(text(name)))); }
    // The text is hex with alpha in the top byte: "80ff0000" gives rgb 0xff0000 and alpha 0x80.
    // Missing or non-hex text gives 0, and six digits alone give alpha 0.
    uint argb(const QString &name) const { return text(name).toUInt(nullptr, 16); }
    uint rgb(const QString &name) const { return argb(name) & 0xFFFFFFu; }
    uint alpha(const QString &name) const { return argb(name) >> 24; }

    void appendGeometry(BuildRecord &record) const
    {
        record << position(QStringLiteral("geometry/x")) << position(QStringLiteral("geometry/y"))
               << u16(QStringLiteral("geometry/width")) << u16(QStringLiteral("geometry/height"));
    }
};

uint recordId(const QDomElement &element)
{
    // The result lies between 1 and 256, so it never equals the 0 that background and startup
    // records carry in this place. Only the low eight bits count: 0 and 256 both give 1.
    return (uint(intFromText(element.attribute(QStringLiteral("globalID")))) & 0xFFu) + 1;
}

QString folderWithSlash(const QString &folder)
{
    return folder + QLatin1Char('/');
}

// The frames of the picture at path, counted one past the most an element
// may have.
int countBuiltFrames(const QString &path, const QString &themeFolder)
{
    // With a limit of 255, a longer animation would look like one of exactly 255 frames; a count
    // of 256 tells them apart.
    return countImageFrames(path, folderWithSlash(themeFolder), maxAnimationFrames + 1);
}

} // namespace

BuildRecord BuildRecords::text(const QDomElement &element)
{
    const ElementFields f(element);
    BuildRecord record{RecordText, recordId(element)};
    f.appendGeometry(record);
    record << QVariant::fromValue(f.font) << f.rgb(QStringLiteral("font/fontColor"))
           << unescapeLineBreaks(f.text(QStringLiteral("font/text")))
           << f.alpha(QStringLiteral("font/fontColor"));
    return record;
}

BuildRecord BuildRecords::number(const QDomElement &element)
{
    const ElementFields f(element);
    // fastSensor stands before the geometry, so x is at index 3 here and in date and progress bar
    // records, but at index 2 in text and image records.
    BuildRecord record{RecordNumber, recordId(element), f.u8(QStringLiteral("sensor/fastSensor"))};
    f.appendGeometry(record);
    record << QVariant::fromValue(f.font) << f.u8(QStringLiteral("hAlign"))
           << f.rgb(QStringLiteral("font/fontColor")) << f.u8(QStringLiteral("sensor/isDiv1204"))
           << f.alpha(QStringLiteral("font/fontColor"));
    return record;
}

BuildRecord BuildRecords::dateTime(const QDomElement &element)
{
    const ElementFields f(element);
    // The constant fills the place that fastSensor has in number and progress bar records, which
    // keeps the geometry at index 3.
    BuildRecord record{RecordDateTime, recordId(element), 21u};
    f.appendGeometry(record);
    record << QVariant::fromValue(f.font) << f.u8(QStringLiteral("hAlign"))
           << f.rgb(QStringLiteral("font/fontColor")) << f.alpha(QStringLiteral("font/fontColor"))
           << unescapeLineBreaks(f.text(QStringLiteral("dateTimeFormat")));
    return record;
}

BuildRecord BuildRecords::image(const QDomElement &element, const QString &themeFolder)
{
    const ElementFields f(element);
    const QString path = f.text(QStringLiteral("imagePath"));
    BuildRecord record{RecordImage, recordId(element)};
    f.appendGeometry(record);
    // The path goes in as the theme wrote it; themeFolder serves only to find the file for
    // counting frames.
    record << path << countBuiltFrames(path, themeFolder) << f.u16(QStringLiteral("imageDelay"));
    return record;
}

BuildRecord BuildRecords::progressBar(const QDomElement &element)
{
    const ElementFields f(element);
    BuildRecord record{RecordProgressBar, recordId(element), f.u8(QStringLiteral("sensor/fastSensor"))};
    f.appendGeometry(record);
    // The flag is inverted: showType 0 is stored as 1 and any other number as 0. The background
    // record treats backgroundType the same way.
    record << uint(intFromText(f.text(QStringLiteral("style/showType"))) == 0 ? 1 : 0)
           << f.rgb(QStringLiteral("style/bgColor")) << f.rgb(QStringLiteral("style/fgColor"))
           << f.rgb(QStringLiteral("style/frameColor")) << f.text(QStringLiteral("style/bgImagePath"))
           << f.text(QStringLiteral("style/fgImagePath"));
    return record;
}

BuildRecord BuildRecords::background(const QDomElement &element, const QString &themeFolder)
{
    const ElementFields f(element);
    const QString path = f.text(QStringLiteral("backgroundImagePath"));
    // The three zeros stand for id, x and y, so width and height sit at the same indexes as in an
    // image record.
    return BuildRecord{RecordBackground, 0u, 0u, 0u,
                       f.u16(QStringLiteral("geometry/width")), f.u16(QStringLiteral("geometry/height")),
                       uint(intFromText(f.text(QStringLiteral("backgroundType"))) == 0 ? 1 : 0),
                       f.rgb(QStringLiteral("backgroundColor")), path,
                       countBuiltFrames(path, themeFolder), f.u16(QStringLiteral("imageDelay"))};
}

BuildRecord buildStartupRecord(const QString &themeFolder)
{
    QString path;
    uint16_t totalMs = 0;
    uint16_t delayMs = 0;
    QColor color;
    readStartupPicConfig(themeFolder, path, totalMs, delayMs, color);
    const QString file = themePictureFile(path, folderWithSlash(themeFolder));
    // isFile() is false for a folder as well as for a missing file, so both give the empty record.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    // The header gives the size without decoding the picture.
    const QSize size = pictureFileSize(file);
    // An invalid QSize holds -1, which the 16-bit cast would turn into 65535, so 0 is stored
    // instead.
    const uint width = size.isValid() ? uint(uint16_t(size.width())) : 0u;
    const uint height = size.isValid() ? uint(uint16_t(size.height())) : 0u;
    // Unlike the element records, this one keeps alpha and color together in one value.
    return BuildRecord{RecordStartup, 0u, 0u, 0u, width, height, path,
                       countBuiltFrames(path, themeFolder), uint(totalMs), uint(delayMs), uint(color.rgba())};
}
