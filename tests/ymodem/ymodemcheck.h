#pragma once

// What a file's YMODEM blocks must look like, built here independently of
// the sender's own code.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace ymodemcheck {

inline quint16 crc(const QByteArray &bytes)
{
    quint32 c = 0;
    for (char b : bytes) {
        c ^= quint32(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i)
            c = (c & 0x8000) ? ((c << 1) ^ 0x1021) & 0xFFFF : (c << 1) & 0xFFFF;
    }
    return quint16(c);
}

inline QByteArray block(char kind, int number, QByteArray field, char filler)
{
    field.append(QByteArray((kind == 0x02 ? 1024 : 128) - field.size(), filler));
    QByteArray b;
    b.append(kind).append(char(number & 0xFF)).append(char(~number & 0xFF)).append(field);
    const quint16 c = crc(field);
    return b.append(char(c >> 8)).append(char(c & 0xFF));
}

// Header, data blocks and EOT of one file.
inline QList<QByteArray> fileMessages(const QString &name, const QByteArray &data)
{
    QList<QByteArray> out;
    out << block(0x01, 0, name.toUtf8() + QByteArray(1, '\0') + QByteArray::number(data.size()), '\0');
    int at = 0;
    int number = 1;
    do {
        const int left = data.size() - at;
        const char kind = left > 128 ? 0x02 : 0x01;
        const QByteArray part = data.mid(at, kind == 0x02 ? 1024 : 128);
        out << block(kind, number++, part, 0x1A);
        at += part.size();
    } while (at < data.size());
    out << QByteArray(1, 0x04);
    return out;
}

inline QByteArray endOfBatch()
{
    return block(0x01, 0, QByteArray(), '\0');
}

inline QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xFF);
    return data;
}

// Writes a file and gives its path, or an empty path when that fails.
inline QString writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return f.fileName();
}

} // namespace ymodemcheck
