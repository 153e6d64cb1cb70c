#ifndef THEMECIPHER_H
#define THEMECIPHER_H

#include <QByteArray>
#include <QString>
#include <cstdint>

// Length of the stored theme-file key, taken once from the key text.
extern const uint8_t rc4KeyLength;

// RC4 key schedule into state.
void rc4Init(uint8_t state[256], const char *key, uint8_t keyLength);
// RC4 keystream xor-ed into buffer, both indexes starting at 0.
void rc4Crypt(uint8_t state[256], uint8_t *buffer, uint32_t length);

// Enciphers or deciphers data in place under the stored key (its own inverse).
void cryptByteArray(QByteArray &data);

// Largest theme file read. A theme holds a few kilobytes of XML (its
// pictures are files of their own), a text many lines long some megabytes;
// a larger file is taken for a damaged or hostile one.
constexpr qint64 maxThemeFileSize = 64 * 1024 * 1024;

// Replaces out with the deciphered file and returns true; returns false and
// leaves out untouched when path is empty, names no regular file (a FIFO,
// device or folder is never opened), or the file cannot be read whole or is
// larger than maxThemeFileSize.
bool readCipherFile(const QString &path, QByteArray &out);

// Enciphers data in place and writes it through a temporary file that
// replaces path only when everything was written. Returns false, and leaves
// the old file untouched, on any failure; data stays plain when the file
// could not even be opened.
bool writeCipherFile(const QString &path, QByteArray &data);

#endif // THEMECIPHER_H
