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

bool IsValid(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);  // decoding happens on conversion
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString DecodeUntilNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return Decode(nul < 0 ? bytes : bytes.left(nul));
}

}  // namespace gbk
