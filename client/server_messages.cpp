/*
 * Turns stored settings into what a server connection needs: the host text, a checked port and a
 * 32-bit check key. It also returns the deciphered cached texts and the paths of the catalogue
 * files. A port or key that cannot be used gives way to its default, while the host is returned as
 * stored.
 */
#include "server_messages.h"

#include "platform/cached_text_cipher.h"
#include "platform/ini_file.h"
#include "platform/install_paths.h"
#include "platform/settings.h"

namespace server {

namespace {

QString Cached(const char16_t* section, const char16_t* key) {
    return DecipherCachedText(
        ini::ReadText(paths::SettingsFile(), QString::fromUtf16(section), QString::fromUtf16(key)));
}

}  // namespace

QString Host() {
    return settings::Value(settings::Key::ServerHost);
}

int Port() {
    bool ok = false;
    // toInt clears ok for text that is no number, and the range test drops numbers that are no
    // usable port, so "0" and "70000" both lead to the default.
    const int port = settings::Value(settings::Key::ServerPort).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536) return port;
    return settings::Default(settings::Key::ServerPort).toInt();
}

int MessageCheckKey() {
    auto parse = [](const QString& text, bool* ok) -> quint32 {
        const QString t = text.trimmed();
        if (t.startsWith(u"0x", Qt::CaseInsensitive)) return t.mid(2).toUInt(ok, 16);
        // Parsing in 64 bits admits the signed and the unsigned spelling of one key: "-1" and
        // "4294967295" both become 0xFFFFFFFF, which the final cast returns as -1.
        const qint64 v = t.toLongLong(ok);
        *ok = *ok && v >= INT32_MIN && v <= UINT32_MAX;
        return quint32(v);
    };
    bool ok = false;
    quint32 key = parse(settings::Value(settings::Key::MessageCheckKey), &ok);
    if (!ok) key = parse(settings::Default(settings::Key::MessageCheckKey), &ok);
    return int(key);
}

QString CachedUpdateInfo() {
    return Cached(kUpdateInfoSection, kUpdateInfoKey);
}

QString CachedLauncherMenu() {
    return Cached(kLauncherMenuSection, kLauncherMenuKey);
}

QString AtlasCatalogueFile() {
    return paths::InSettingsFolder(QStringLiteral("tuji.json"));
}
QString DocumentCatalogueFile() {
    return paths::InSettingsFolder(QStringLiteral("ziliao.json"));
}
QString ProgramCatalogueFile() {
    return paths::InSettingsFolder(QStringLiteral("chengxu.json"));
}

}  // namespace server
