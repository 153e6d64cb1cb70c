#include "themecipher.h"

#include "app/regularfile.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <utility>

namespace {

const char kCipherKey[] =
    "Ymlo xmzuqn pgn gjgydexp aj iog nyipd wipzvz,qi ta nei rong bu yao kao lu";

uint8_t rc4State[256];

} // namespace

const uint8_t rc4KeyLength = uint8_t(std::strlen(kCipherKey));

void rc4Init(uint8_t state[256], const char *key, uint8_t keyLength)
{
    for (int i = 0; i < 256; ++i)
        state[i] = uint8_t(i);
    if (keyLength == 0)
        return;
    uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = uint8_t(j + state[i] + uint8_t(key[i % keyLength]));
        std::swap(state[i], state[j]);
    }
}

void rc4Crypt(uint8_t state[256], uint8_t *buffer, uint32_t length)
{
    uint8_t i = 0;
    uint8_t j = 0;
    for (uint32_t n = 0; n < length; ++n) {
        i = uint8_t(i + 1);
        j = uint8_t(j + state[i]);
        std::swap(state[i], state[j]);
        buffer[n] ^= state[uint8_t(state[i] + state[j])];
    }
}

void cryptByteArray(QByteArray &data)
{
    data.detach();
    rc4Init(rc4State, kCipherKey, rc4KeyLength);
    rc4Crypt(rc4State, reinterpret_cast<uint8_t *>(data.data()), uint32_t(data.size()));
}

bool readCipherFile(const QString &path, QByteArray &out)
{
    // no theme configured
    if (path.isEmpty())
        return false;
    // A FIFO or device would block the caller or never end: regular files only.
    QFile file(path);
    if (!openRegularFile(file) || file.size() > maxThemeFileSize)
        return false;
    // Read in pieces, so that a file that grows while it is read stops at
    // the limit as well.
    QByteArray bytes;
    for (QByteArray piece; !(piece = file.read(64 * 1024)).isEmpty();) {
        bytes += piece;
        if (bytes.size() > maxThemeFileSize)
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    out = bytes;
    cryptByteArray(out);
    return true;
}

bool writeCipherFile(const QString &path, QByteArray &data)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk) shows in write()'s count
    // instead of vanishing in the final flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    cryptByteArray(data);
    // An uncommitted save file is discarded; the old file stays as it was.
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}
