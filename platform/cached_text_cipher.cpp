#include "cached_text_cipher.h"

#include <openssl/evp.h>

#include <QCryptographicHash>
#include <array>
#include <limits>
#include <optional>

#include "platform/gbk.h"
#include "platform/settings.h"

namespace {

// RC4 with a fresh key schedule each call: no IV, no keystream bytes dropped. The same
// operation enciphers and deciphers.
QByteArray Rc4(const QByteArray& key, QByteArray data) {
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    unsigned j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    unsigned i = 0;
    j = 0;
    for (char& byte : data) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ s[(s[i] + s[j]) & 0xFF]);
    }
    return data;
}

QByteArray KeyOf(const QString& password) {
    // The password's own bytes, no terminator; a five-letter ASCII password by default.
    return QCryptographicHash::hash(gbk::Encode(password), QCryptographicHash::Sha1);
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Base64 as the encoder writes it (groups of four letters, "=" or "==" ending the last),
// decoded by OpenSSL in one call. A cached list runs to megabytes, which Qt decodes a letter at
// a time. Anything else gives nullopt, and Qt's own decoder judges it: OpenSSL skips white space
// at either end and reads a "=" anywhere as zero bits, where Qt refuses both.
std::optional<QByteArray> DecodeWrittenBase64(QByteArrayView text) {
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0 || size > std::numeric_limits<int>::max()) return std::nullopt;
    const int padding = text[size - 1] != '=' ? 0 : text[size - 2] != '=' ? 1 : 2;
    const QByteArrayView letters = text.first(size - padding);
    if (!IsBase64Letter(letters.front()) || !IsBase64Letter(letters.back()) ||
        letters.contains('=')) {
        return std::nullopt;
    }
    QByteArray out(size / 4 * 3, Qt::Uninitialized);
    const int decoded =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), int(size));
    if (decoded != out.size()) return std::nullopt;
    // The bits past the last whole byte are dropped, as Qt drops them.
    out.chop(padding);
    return out;
}

}  // namespace

QString EncipherCachedText(const QString& text, const QString& password) {
    const QByteArray bytes = gbk::Encode(text);
    if (bytes.isEmpty()) return QString();
    return QString::fromLatin1(Rc4(KeyOf(password), bytes).toBase64());
}

QByteArray CachedTextBytes(QByteArrayView cachedUtf8) {
    if (cachedUtf8.isEmpty()) return QByteArray();
    if (std::optional<QByteArray> written = DecodeWrittenBase64(cachedUtf8)) {
        return std::move(*written);
    }
    // Base64 holds only ASCII; anything else is not a cached text.
    for (const char c : cachedUtf8) {
        if (static_cast<unsigned char>(c) > 0x7F) return QByteArray();
    }
    auto decoded = QByteArray::fromBase64Encoding(
        cachedUtf8.toByteArray(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::move(decoded.decoded) : QByteArray();
}

QString DecipherCachedBytes(QByteArray enciphered, const QString& password) {
    if (enciphered.isEmpty()) return QString();
    return gbk::DecodeUntilNul(Rc4(KeyOf(password), std::move(enciphered)));
}

QString DecipherCachedText(const QString& cached, const QString& password) {
    return DecipherCachedBytes(CachedTextBytes(cached.toUtf8()), password);
}

QString EncipherCachedText(const QString& text) {
    return EncipherCachedText(text, settings::Value(settings::Key::CipherPassword));
}

QString DecipherCachedText(const QString& cached) {
    return DecipherCachedText(cached, settings::Value(settings::Key::CipherPassword));
}

QString DecipherCachedBytes(QByteArray enciphered) {
    return DecipherCachedBytes(std::move(enciphered),
                               settings::Value(settings::Key::CipherPassword));
}
