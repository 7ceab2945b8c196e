#include "online_test.h"

#include <curl/curl.h>

#include <QNetworkInterface>
#include <atomic>
#include <mutex>

#include "settings.h"

namespace online {

namespace {

std::atomic<Switch*> gSwitch{nullptr};

struct Exchange {
    bool answered = false;  // the first body bytes arrived; the rest is not needed
};

// Ends the transfer at the first body bytes: the status line and headers are in by then.
size_t StopAtBody(char*, size_t, size_t, void* userdata) {
    static_cast<Exchange*>(userdata)->answered = true;
    return 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HasNetworkConnection() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& face : interfaces) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : face.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal()) return true;
        }
    }
    return false;
}

bool RequestSucceeds(const QString& url, const RequestLimits& limits) {
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const QByteArray address = url.toUtf8();
    Exchange exchange;
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalMs);
    // No signals for the time-outs (other threads run), and no waiting for a name lookup that
    // never answers when the handle is closed.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &StopAtBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    const bool completed = result == CURLE_OK || (result == CURLE_WRITE_ERROR && exchange.answered);
    return completed && status > 0 && status < 400;
}

bool IsOnline() {
    if (Switch* s = gSwitch.load()) {
        ++s->tests;
        return s->isOnline;
    }
    return HasNetworkConnection() &&
           RequestSucceeds(settings::Value(settings::Key::OnlineTestPage));
}

Switch::Switch(bool online) : isOnline(online) {
    gSwitch.store(this);
}

Switch::~Switch() {
    gSwitch.store(nullptr);
}

}  // namespace online
