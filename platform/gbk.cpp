#include "gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace gbk {

// The ICU-backed converter matches code page 936 byte for byte, the user-defined area included
// (glibc's iconv refuses that area, so it is not used). Converters keep state between calls,
// so every call makes its own: the functions are safe on any thread.
bool Available() {
    return QStringEncoder("GBK").isValid() && QStringDecoder("GBK").isValid();
}

QByteArray Encode(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QString Decoder::operator()(const QByteArray& bytes) {
    // Back to a fresh converter's state: a lead byte left at the end of the last text must not
    // join the first byte of this one.
    decoder_.resetState();
    return decoder_.decode(bytes);
}

bool IsValid(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);  // decoding happens on conversion
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString FirstMissingCharacter(const QString& text) {
    if (Decode(Encode(text)) == text) return QString();
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QString character = text.mid(at, length);
        if (Decode(Encode(character)) != character) return character;
        at += length;
    }
    return QString();
}

QString CharacterForMessage(const QString& character) {
    const char32_t code = character.size() == 2
                              ? QChar::surrogateToUcs4(character[0], character[1])
                              : char32_t(character.isEmpty() ? 0 : character[0].unicode());
    return QStringLiteral("“") + character + QStringLiteral("”(U+") +
           QString::number(uint(code), 16).toUpper().rightJustified(4, u'0') + u')';
}

QString DecodeUntilNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return Decode(nul < 0 ? bytes : bytes.left(nul));
}

}  // namespace gbk
