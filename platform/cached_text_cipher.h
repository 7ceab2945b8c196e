// The cached-text form in which texts from the server are kept on disk: Base64 (no line
// breaks) of RC4 over the text's GBK bytes, keyed with the SHA-1 digest of a password.
// Stateless; safe on any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// With the password of the settings (CipherPassword, "km507" unless overridden).
QString EncipherCachedText(const QString& text);
QString DecipherCachedText(const QString& cached);

// With an explicit password.
QString EncipherCachedText(const QString& text, const QString& password);
// Stops at the first zero byte of the deciphered bytes; input that is not valid Base64, or
// empty, gives the empty text.
QString DecipherCachedText(const QString& cached, const QString& password);

// The enciphered bytes a cached text holds (its Base64 decoded), given as UTF-8; empty when it
// is no cached text (not Base64, or empty). What DecipherCachedBytes takes: a holder of many
// cached texts keeps them so, a quarter smaller.
QByteArray CachedTextBytes(QByteArrayView cachedUtf8);
// DecipherCachedText of the cached text whose bytes these are (deciphered in place when the
// caller hands them over).
QString DecipherCachedBytes(QByteArray enciphered);
QString DecipherCachedBytes(QByteArray enciphered, const QString& password);
