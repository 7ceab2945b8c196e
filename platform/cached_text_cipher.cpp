#include "cached_text_cipher.h"

#include <QCryptographicHash>
#include <array>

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

}  // namespace

QString EncipherCachedText(const QString& text, const QString& password) {
    const QByteArray bytes = gbk::Encode(text);
    if (bytes.isEmpty()) return QString();
    return QString::fromLatin1(Rc4(KeyOf(password), bytes).toBase64());
}

QByteArray CachedTextBytes(QByteArrayView cachedUtf8) {
    if (cachedUtf8.isEmpty()) return QByteArray();
    // Base64 holds only ASCII; anything else is not a cached text.
    for (const char c : cachedUtf8) {
        if (static_cast<unsigned char>(c) > 0x7F) return QByteArray();
    }
    auto decoded = QByteArray::fromBase64Encoding(
        cachedUtf8.toByteArray(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::move(decoded.decoded) : QByteArray();
}

QString DecipherCachedBytes(const QByteArray& enciphered, const QString& password) {
    if (enciphered.isEmpty()) return QString();
    return gbk::DecodeUntilNul(Rc4(KeyOf(password), enciphered));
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

QString DecipherCachedBytes(const QByteArray& enciphered) {
    return DecipherCachedBytes(enciphered, settings::Value(settings::Key::CipherPassword));
}
