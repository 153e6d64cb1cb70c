#include "fontcharsets.h"

#include <QTextCodec>
#include <vector>

const QString &fontCharsetAscii()
{
    static const QString set = [] {
        QString s;
        for (ushort u = 0x20; u <= 0x7E; ++u)
            s.append(QChar(u));
        return s;
    }();
    return set;
}

const QString &fontCharsetGb2312()
{
    static const QString set = [] {
        QByteArray codes;
        for (int row = 0xB0; row <= 0xF7; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                if (row == 0xD7 && cell >= 0xFA)
                    continue; // the five empty positions of level 1
                codes.append(char(row));
                codes.append(char(cell));
            }
        }
        QTextCodec *codec = QTextCodec::codecForName("GB2312");
        return codec ? codec->toUnicode(codes) : QString();
    }();
    return set;
}

const QString &fontCharsetCommon()
{
    // Level 1 of the Table of General Standard Chinese Characters (2013),
    // the 3,500 most used hanzi, in table order as the kTGH field of the
    // Unicode 15.0 Unihan database numbers them; 一乙二十丁厂七卜人入八九
    // moved to the front and 镶瓤矗醛阈圳妍哦噢喔 to the end (醛阈圳妍噢喔
    // come from level 2), and the first level-2 characters that GB 2312
    // holds (乜兀) put before that end to make 3,508. 啰 and 瞭 are the two
    // outside GB 2312.
    static const QString set = QString::fromUtf8(
#include "commonchars.inc"
    );
    return set;
}

const QString &fontCharsetPunctuation()
{
    static const QString set = QStringLiteral("，。？！：；·…、～＆＠＃“”‘’〝〞【】《》＜＞（）");
    return set;
}

QString distinctUnits(const QString &text)
{
    std::vector<bool> seen(0x10000, false);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!seen[c.unicode()]) {
            seen[c.unicode()] = true;
            out.append(c);
        }
    }
    return out;
}

void collectFontChars(QList<FontChars> &fontChars, const QString &text, const QFont &font)
{
    bool matched = false;
    for (FontChars &entry : fontChars) {
        if (entry.font == font) {
            entry.chars = distinctUnits(entry.chars + text);
            matched = true;
        }
    }
    if (!matched)
        fontChars.append({ distinctUnits(text), font });
}
