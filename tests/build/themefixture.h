#ifndef BUILD_THEMEFIXTURE_H
#define BUILD_THEMEFIXTURE_H

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QImage>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <unistd.h>

#include "widgets/themecipher.h"

// A theme file's plain text: the elements inside a "ui" root.
inline QByteArray themeText(const QString &elements)
{
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>\n" + elements + "</ui>\n").toUtf8();
}

// A theme folder in a temporary directory, with its theme file and pictures
// written by the test.
class ThemeFixture
{
public:
    ThemeFixture()
    {
        folder = dir.path() + "/theme_t";
        QDir().mkpath(folder + "/images");
        themePath = folder + "/t.ui";
    }

    // Writes the theme file: the elements inside a "ui" root, enciphered.
    bool writeTheme(const QString &elements) const
    {
        QByteArray bytes = themeText(elements);
        return writeCipherFile(themePath, bytes);
    }

    // A picture in images/ filled with one colour; the suffix picks the format.
    QString picture(const QString &name, int width, int height, QRgb argb = qRgba(0xFF, 0x80, 0x40, 0xFF)) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(argb);
        const QString suffix = QFileInfo(name).suffix().toUpper();
        image.save(folder + "/images/" + name, suffix == "PNG" ? "PNG" : "BMP");
        return "./images/" + name;
    }

    // One picture of one pixel in a file of the given size (the rest left
    // empty), in images/ under every name: the later names are hard links
    // to the first.
    bool linkedPictures(const QStringList &names, qint64 fileSize) const
    {
        const QString first = folder + "/images/" + names.first();
        picture(names.first(), 1, 1);
        if (!QFile(first).resize(fileSize))
            return false;
        for (const QString &name : names.mid(1)) {
            const QString link = folder + "/images/" + name;
            if (::link(QFile::encodeName(first).constData(), QFile::encodeName(link).constData()) != 0)
                return false;
        }
        return true;
    }

    void startup(const QString &path, int totalMs, int delayMs, const QString &color) const
    {
        QSettings settings(folder + "/config.ini", QSettings::IniFormat);
        settings.setValue("StartupPic/path", path);
        settings.setValue("StartupPic/totalMs", totalMs);
        settings.setValue("StartupPic/delayMs", delayMs);
        settings.setValue("StartupPic/bgColor", color);
    }

    QTemporaryDir dir;
    QString folder;
    QString themePath;
};

// Reading a theme image: its 64-byte records and big-endian fields.
inline QByteArray imageRecord(const QByteArray &image, int index)
{
    return image.mid(64 * index, 64);
}
inline quint32 be32(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}
inline quint16 be16(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

// The first item of a built theme image that a record points at and that
// does not lie inside the image, as text; empty when all do. Records that
// carry their item's size (texts, glyph sets, progress-bar pictures, the
// startup animation at two bytes a pixel and more) are checked whole; image
// and background records carry the element's size, not the picture's, so
// their item is checked to start inside.
inline QString itemOutsideImage(const QByteArray &image)
{
    const auto u8 = [&image](int slot, int at) { return qint64(uchar(image.at(64 * slot + at))); };
    const auto u16 = [&image](int slot, int at) { return qint64(be16(image, 64 * slot + at)); };
    const auto u32 = [&image](int slot, int at) { return qint64(be32(image, 64 * slot + at)); };
    const auto sum = [&u16](int slot, int at, int count) {
        qint64 total = 0;
        for (int k = 0; k < count; ++k)
            total += u16(slot, at + 2 * k);
        return total;
    };
    if (image.size() < 4096)
        return QStringLiteral("no header");
    for (int slot = 1; slot < 64 && u8(slot, 0) != 0; ++slot) {
        QList<QPair<qint64, qint64>> items; // address, least length
        switch (u8(slot, 0)) {
        case 0x93: items << qMakePair(u32(slot, 11), u16(slot, 7) * u16(slot, 9)); break;
        case 0x92: items << qMakePair(u32(slot, 16), sum(slot, 22, 12) * u16(slot, 20)); break;
        case 0x8e: items << qMakePair(u32(slot, 15), (10 * u16(slot, 21) + sum(slot, 23, 11)) * u16(slot, 19)); break;
        case 0x8b:
            items << qMakePair(u32(slot, 22), 2 * u16(slot, 18) * u16(slot, 20))
                  << qMakePair(u32(slot, 30), 2 * u16(slot, 26) * u16(slot, 28));
            break;
        case 0x94: items << qMakePair(u32(slot, 11), 2 * u8(slot, 15) * u16(slot, 7) * u16(slot, 9)); break;
        case 0x84: items << qMakePair(u32(slot, 11), qint64(1)); break;
        case 0x81: items << qMakePair(u32(slot, 14), qint64(1)); break;
        default: return QStringLiteral("record %1 of unknown kind %2").arg(slot).arg(u8(slot, 0), 0, 16);
        }
        for (const auto &item : items) {
            // address 0 is no item; a present item lies in the data area
            if (item.first != 0 && (item.first < 4096 || item.first + item.second > image.size()))
                return QStringLiteral("record %1: item at %2 of %3 bytes, image of %4")
                    .arg(slot).arg(item.first).arg(item.second).arg(image.size());
        }
    }
    return QString();
}

// An icon file holding one PNG, its entry of the given size (64 x 48 unless told).
inline QByteArray iconHolding(const QByteArray &png, int width = 64, int height = 48)
{
    QByteArray icon(6 + 16, '\0');
    qToLittleEndian<quint16>(1, icon.data() + 2);
    qToLittleEndian<quint16>(1, icon.data() + 4);
    icon[6] = char(width);
    icon[7] = char(height);
    qToLittleEndian<quint16>(1, icon.data() + 10);
    qToLittleEndian<quint16>(32, icon.data() + 12);
    qToLittleEndian<quint32>(png.size(), icon.data() + 14);
    qToLittleEndian<quint32>(6 + 16, icon.data() + 18);
    return icon + png;
}

// A GIF of a screen of the given size holding count frames, each a pixel at
// its top left; its decoder fills the screen with the first. Cut, it ends
// before the first frame's pixels and fails to decode.
inline QByteArray gifOfPixels(const QSize &screen, int count = 1, bool cut = false)
{
    QByteArray gif("GIF89a\0\0\0\0\x80\0\0", 13);
    qToLittleEndian<quint16>(screen.width(), gif.data() + 6);
    qToLittleEndian<quint16>(screen.height(), gif.data() + 8);
    // two colours
    gif += QByteArray::fromHex("2060a0000000");
    // a frame's position and size, then its codes: clear, the first colour, end
    const QByteArray frame = QByteArray::fromHex("2c000000000100010000");
    if (cut)
        return gif + frame;
    return gif + (frame + QByteArray::fromHex("0202440100")).repeated(count) + ';';
}

// A 24-bit BMP file header claiming the given size, with no pixels.
inline QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes;
}

inline QString geometryXml(int x, int y, int w, int h)
{
    return QString("<geometry><x>%1</x><y>%2</y><width>%3</width><height>%4</height></geometry>")
        .arg(x).arg(y).arg(w).arg(h);
}

inline QString canvasXml(int backgroundType, const QString &color, const QString &path = QString(),
                         int delay = 0, int width = 480, int height = 320)
{
    return QString("<widgetParent objectName=\"background\" type=\"1\">%1<backgroundType>%2</backgroundType>"
                   "<backgroundColor>%3</backgroundColor><backgroundImagePath>%4</backgroundImagePath>"
                   "<imageDelay>%5</imageDelay></widgetParent>\n")
        .arg(geometryXml(10, 50, width, height)).arg(backgroundType).arg(color, path.toHtmlEscaped()).arg(delay);
}

inline QString fontXml(const QString &text, const QString &color, int size = 12, bool bold = false,
                       bool italic = false, const QString &family = "DejaVu Sans")
{
    return QString("<font><text>%1</text><fontName>%2</fontName><fontColor>%3</fontColor>"
                   "<fontSize>%4</fontSize><bold>%5</bold><italic>%6</italic></font>")
        .arg(text.toHtmlEscaped(), family, color).arg(size).arg(bold ? 1 : 0).arg(italic ? 1 : 0);
}

inline QString widgetXml(int type, int globalId, const QString &children)
{
    return QString("<widget objectName=\"w %2\" parentName=\"background\" type=\"%1\" globalID=\"%2\" "
                   "sameTypeID=\"0\">%3</widget>\n")
        .arg(type).arg(globalId).arg(children);
}

inline QString imageXml(int globalId, const QString &path, int delay = 0, const QString &geometry = geometryXml(10, 20, 30, 40))
{
    return widgetXml(4, globalId, geometry + "<isHide>0</isHide><imagePath>" + path.toHtmlEscaped()
                                      + "</imagePath><isEnable>1</isEnable><imageDelay>" + QString::number(delay)
                                      + "</imageDelay>");
}

inline QString textXml(int globalId, const QString &text, const QString &color = "ff000000", int size = 12,
                       bool bold = false, bool italic = false)
{
    return widgetXml(2, globalId, geometryXml(1, 2, 100, 30) + fontXml(text, color, size, bold, italic)
                                      + "<hAlign>0</hAlign>");
}

inline QString numberXml(int globalId, int size = 12, bool bold = false, const QString &color = "ffff8040")
{
    return widgetXml(5, globalId, geometryXml(3, 4, 50, 20) + fontXml("12", color, size, bold)
                                      + "<hAlign>2</hAlign><sensor><fastSensor>3</fastSensor>"
                                        "<isDiv1204>1</isDiv1204></sensor>");
}

inline QString dateTimeXml(int globalId, const QString &format, int size = 12)
{
    return widgetXml(6, globalId, geometryXml(5, 6, 70, 30) + "<isEnable>1</isEnable>"
                                      + fontXml("preview", "ff00ff00", size) + "<fontColor>ff00ff00</fontColor>"
                                      + "<dateTimeFormat>" + format.toHtmlEscaped() + "</dateTimeFormat><hAlign>1</hAlign>");
}

inline QString progressXml(int globalId, int showType, const QString &bg, const QString &fg)
{
    return widgetXml(3, globalId, geometryXml(7, 8, 90, 10)
                                      + QString("<style><showType>%1</showType><bgColor>ffff0000</bgColor>"
                                                "<fgColor>ff00ff00</fgColor><frameColor>ff0000ff</frameColor>"
                                                "<bgImagePath>%2</bgImagePath><fgImagePath>%3</fgImagePath></style>"
                                                "<sensor><fastSensor>7</fastSensor></sensor>")
                                            .arg(showType).arg(bg.toHtmlEscaped(), fg.toHtmlEscaped()));
}

#endif // BUILD_THEMEFIXTURE_H
