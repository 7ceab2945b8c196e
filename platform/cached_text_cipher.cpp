#include "cached_text_cipher.h"

#include <QCryptographicHash>
#include <array>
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

// The value of each letter of the Base64 alphabet; -1 for every other byte.
constexpr std::array<signed char, 256> kBase64Values = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = char(i);
    return values;
}();

// Base64 as the encoder writes it, decoded four letters at a time: groups of four letters, "="
// or "==" ending the last. Anything else (a stray byte, a missing letter, padding elsewhere)
// gives nullopt, and Qt's own decoder judges it. A cached list runs to megabytes, which Qt
// decodes a letter at a time.
std::optional<QByteArray> DecodeWrittenBase64(QByteArrayView text) {
    const qsizetype size = text.size();
    if (size == 0 || size % 4 != 0) return std::nullopt;
    const int padding = text[size - 1] != '=' ? 0 : text[size - 2] != '=' ? 1 : 2;
    QByteArray out(size / 4 * 3 - padding, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    const auto value = [](unsigned char letter) { return int(kBase64Values[letter]); };
    const qsizetype groups = size / 4 - (padding ? 1 : 0);
    for (qsizetype g = 0; g < groups; ++g, in += 4) {
        const int a = value(in[0]), b = value(in[1]), c = value(in[2]), d = value(in[3]);
        if ((a | b | c | d) < 0) return std::nullopt;
        const unsigned bits =
            unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
        *to++ = static_cast<unsigned char>(bits >> 16);
        *to++ = static_cast<unsigned char>(bits >> 8);
        *to++ = static_cast<unsigned char>(bits);
    }
    if (padding) {
        // The bits past the last whole byte are dropped, as Qt drops them.
        const int a = value(in[0]), b = value(in[1]), c = padding == 1 ? value(in[2]) : 0;
        if ((a | b | c) < 0) return std::nullopt;
        const unsigned bits = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6;
        *to++ = static_cast<unsigned char>(bits >> 16);
        if (padding == 1) *to++ = static_cast<unsigned char>(bits >> 8);
    }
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
