/*
 * Checks a parsed copy but returns the trimmed input itself; strict parsing rejects malformed
 * addresses instead of repairing them.
 */
#include "web_address.h"

#include <QUrl>

namespace web {

QString Address(const QString& text) {
    const QString address = text.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return {};
    return address;
}

}  // namespace web
