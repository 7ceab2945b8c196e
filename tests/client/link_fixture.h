// What the link tests share: a fresh install folder whose settings point at a loopback test
// server, and a bounded wait that keeps the event loop turning.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "client/link_callbacks.h"
#include "platform/ini_file.h"
#include "platform/install_paths.h"
#include "platform/settings.h"
#include "test_server.h"

namespace linktest {

inline constexpr std::int32_t kKey = 0x2468ACE1;

// Generous for sanitizer builds on a loaded machine, yet bounded: a wait ends as soon as its
// event comes, so only a failing test ever waits this long.
inline constexpr int kWaitMs = 60000;

template <typename Condition>
bool WaitUntil(Condition condition, int limitMs = kWaitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The process's QCoreApplication (made once, kept to the end), for tests that run without one.
inline void EnsureCoreApplication() {
    static int argc = 1;
    static char name[] = "client_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// An entry of the settings file; "<missing>" when absent.
inline QString Ini(const char16_t* section, const char16_t* key) {
    return ini::ReadText(paths::SettingsFile(), QString::fromUtf16(section),
                         QString::fromUtf16(key), "<missing>");
}

// A window side of the link that records what it was handed.
class RecordingWindow : public LinkWindow {
public:
    void ShowLinkStatus(const QString& text) override { calls << "status:" + text; }
    void ActivateResourceTab() override { calls << "activate"; }
    void CatalogueStored(int kind) override { calls << "catalogue:" + QString::number(kind); }
    void RebuildLauncherFolder(const QString& data) override { calls << "launcher:" + data; }
    QStringList calls;
};

// Lets the event loop and the pool run for a while (for "nothing happens" checks).
inline void Settle(int ms) {
    WaitUntil([] { return false; }, ms);
}

// The install folder under `dataHome`, with sz and dlzcj, and the server settings.
inline bool PrepareInstallFolder(const QString& dataHome, const QString& host, int port) {
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    if (!QDir().mkpath(paths::InInstallDir("sz")) || !QDir().mkpath(paths::InInstallDir("dlzcj"))) {
        return false;
    }
    const QString section = QString::fromUtf16(settings::kSection);
    return ini::WriteText(paths::SettingsFile(), section, "ServerHost", host) &&
           ini::WriteText(paths::SettingsFile(), section, "ServerPort", QString::number(port)) &&
           ini::WriteText(paths::SettingsFile(), section, "MessageCheckKey", QString::number(kKey));
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The replies of a complete server, GBK; the catalogues are long enough to be kept.
struct Replies {
    std::string updateInfo;
    std::string launcherMenu;
    std::string atlases;
    std::string documents;
    std::string programs;
    std::string priceList;
};

Replies StandardReplies();
void Install(testserver::TestServer& server, const Replies& replies);
// What the link stored, in the form the server sent it: the catalogue files as they are, the
// price list deciphered, the update information and launcher data from the settings file.
Replies StoredReplies();

// Starts `server` with the standard replies and makes a fresh install folder under `dataHome`
// whose settings point at it.
inline bool StartStandardServer(testserver::TestServer& server, const QString& dataHome) {
    if (!server.Start()) return false;
    Install(server, StandardReplies());
    return PrepareInstallFolder(dataHome, "127.0.0.1", server.Port());
}

}  // namespace linktest
