// The code page the program's files and its server speak (GBK, as code page 936 defines it).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace gbk {

// False when the converter is missing (Qt built without ICU); start-up refuses to go on then.
bool Available();

QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);
// Decodes many separate texts, each as Decode() would, with one converter: making a converter
// costs far more than decoding a line of an ini file. One thread at a time.
class Decoder {
public:
    QString operator()(const QByteArray& bytes);

private:
    QStringDecoder decoder_{"GBK"};
};
// Whether the bytes are GBK text throughout (no byte sequence that the code page lacks).
bool IsValid(const QByteArray& bytes);
// The first character of `text` that GBK cannot hold (an emoji, a Korean syllable, a lone
// surrogate), as a text of one code point; a null text when every character fits. Encode()
// writes such a character as "?", so a caller that must not lose text asks this first.
QString FirstMissingCharacter(const QString& text);
// The character for a message: “😀”(U+1F600).
QString CharacterForMessage(const QString& character);
// Decodes up to the first zero byte.
QString DecodeUntilNul(const QByteArray& bytes);

}  // namespace gbk
