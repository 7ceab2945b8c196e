/*
 * Reacts to the server link's events and carries their results to disk and to the window. A
 * connection sends the hello and, once a day, the catalogue requests; each pack received is queued
 * for DispatchServerReply, which decodes it and passes it to StoreServerReply to be filed by kind.
 * Anything for the window goes through HandToWindow, which posts it under the lock that guards the
 * window pointer, so these functions need no window to exist. The update text has a lock of its
 * own.
 */
#include "link_callbacks.h"

#include <QFile>
#include <atomic>
#include <mutex>

#include "orvek/message_codec.h"
#include "orvek_wrappers.h"
#include "platform/atomic_file.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/number_text.h"
#include "platform/thread_handover.h"
#include "resource_catalogue.h"
#include "server_messages.h"

namespace {

std::mutex gWindowLock;
LinkWindow* gWindow = nullptr;  // under gWindowLock

std::mutex gUpdateInfoLock;
QString gUpdateInfo;  // under gUpdateInfoLock

// Null stands for the real date. It is atomic so that it can be replaced while another thread is
// in Today.
std::atomic<TodayFunction> gToday{nullptr};

QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

void ShowStatus(const char16_t* text) {
    // Copied into a QString first, because the posted work may run after this function has
    // returned.
    const QString status = Text(text);
    HandToWindow([status](LinkWindow& window) { window.ShowLinkStatus(status); });
}

}  // namespace

LinkWindow::LinkWindow(QObject* parent) : QObject(parent) {
    std::lock_guard lock(gWindowLock);
    gWindow = this;
}

LinkWindow::~LinkWindow() {
    std::lock_guard lock(gWindowLock);
    // Only the registered window clears the pointer: if a second window was made before this one
    // goes, the second stays registered.
    if (gWindow == this) gWindow = nullptr;
}

void CreateLinkObjects() {
    // The pointers are overwritten without a check, so each call needs a DestroyLinkObjects before
    // the next.
    gThreadPool = new OrvekTPool;
    gTcpClient = new OrvekTcpClient;
}

void DestroyLinkObjects() {
    // The update text is cleared with the link, so UpdateInfo gives an empty string until the next
    // hello reply. Both pointers are nulled after deletion, which leaves a repeated call nothing
    // to delete.
    SetUpdateInfo(QString());
    delete gThreadPool;
    gThreadPool = nullptr;
    delete gTcpClient;
    gTcpClient = nullptr;
}

void HandToWindow(std::function<void(LinkWindow&)> work) {
    std::lock_guard lock(gWindowLock);
    // Without a window the work is dropped, not kept for a later one. Whatever must outlast that
    // has to be stored before the call, as StoreServerReply does with its files.
    if (!gWindow) return;
    // The window cannot be destroyed while the lock is held, and a queued call dies with it.
    LinkWindow* window = gWindow;
    handover::Post(window, [window, work = std::move(work)] { work(*window); });
}

QString UpdateInfo() {
    std::lock_guard lock(gUpdateInfoLock);
    return gUpdateInfo;
}

void SetUpdateInfo(const QString& text) {
    std::lock_guard lock(gUpdateInfoLock);
    gUpdateInfo = text;
}

void SetTodayFunction(TodayFunction today) {
    gToday = today;
}

QDate Today() {
    // Read once into a local, so the pointer tested is the one called even if SetTodayFunction
    // runs in between.
    const TodayFunction today = gToday;
    return today ? today() : QDate::currentDate();
}

intptr_t OnServerConnect(OrvekHandle, OrvekConnId) {
    const OrvekTcpClient client;
    const int key = server::MessageCheckKey();
    QString hello;
    {
        const OrvekPar par;
        par.Add(Text(server::kProductName), 1);
        hello = par.GetCode();
    }
    // The server's answer comes back under the same kind, kMsgHello, and StoreServerReply takes
    // the update text from it.
    const QByteArray machine = gbk::Encode(GetHardIdText());
    client.SendResponse(server::kMsgHello, key, hello, machine, 0, 0, server::kHelloBc);

    // The catalogues are asked for at the first connection of a calendar day only.
    const QString settingsFile = paths::SettingsFile();
    const QString section = Text(server::kConnectDateSection);
    const QString dateKey = Text(server::kConnectDateKey);
    const QString stored = ini::ReadText(settingsFile, section, dateKey);
    const QString today = num::DateText(Today());
    // Any difference counts as a new day, so a clock set back also asks again. A second connection
    // on the same day finds its own date stored and sends only the hello.
    if (stored != today) {
        for (int kind : {server::kMsgProgramCatalogue, server::kMsgAtlasCatalogue,
                         server::kMsgDocumentCatalogue, server::kMsgCablePriceList}) {
            client.SendResponse(kind, key);
        }
    }
    ini::WriteText(settingsFile, section, dateKey, today);
    ShowStatus(server::kConnectedText);
    return 0;
}

intptr_t OnServerReceive(OrvekHandle sender, OrvekConnId connId, const unsigned char* data,
                         int length) {
    // The pool takes its own copy of the pack; this thread only queues it.
    OrvekTPool().SubTSocketTask(&DispatchServerReply, sender, connId, data, length);
    return 0;
}

intptr_t OnServerClose(OrvekHandle, OrvekConnId, int, int errorCode) {
    // The same status is shown whatever the error code, which is handed back unchanged.
    ShowStatus(server::kConnectFailedText);
    return errorCode;
}

bool DeclaresEmptyText(const unsigned char* pack, int length) {
    // A negative length has to be turned away before the cast to size_t, which would make it huge.
    // IsWhole then comes before ReadTextLength, so the length is taken only from a complete pack.
    if (!pack || length <= 0) return false;
    const orvek::Bytes bytes(pack, std::size_t(length));
    return orvek::MessageCodec::IsWhole(bytes) && orvek::MessageCodec::ReadTextLength(bytes) == 0;
}

void DispatchServerReply(TSocketTask* task) {
    const TSocketTask record = OrvekTPool::GetTSocketTask(task);
    const OrvekTcpClient client;
    const int length = int(record.bufLength);
    const QByteArray text = client.Getwb(record.buf, length, server::MessageCheckKey());
    // An empty text alone is ambiguous, so the pack's own declared length decides: one that
    // declares 40 bytes but yields none is refused, while one that declares 0 passes as a genuine
    // empty text.
    const bool refused = text.isEmpty() && !DeclaresEmptyText(record.buf, length);
    StoreServerReply(client.GetHeader(record.buf, length), text, refused);
}

void StoreServerReply(int kind, const QByteArray& text, bool refused) {
    // A refused pack leaves the stored files, settings and update text as they were. A genuine
    // empty hello goes on and clears the update text.
    if (refused) return;
    // A shorter text is not taken for a catalogue, and the file already on disk stays.
    if (text.size() >= server::kMinCatalogueBytes) {
        // The resource area shows each new catalogue at once, not only after the next start.
        const auto storeCatalogue = [&text](const QString& file, int resourceKind) {
            // The window hears of a catalogue only once its file is written. The posted work
            // captures just the kind, since `text` may be gone when it runs.
            if (atomic_file::Write(file, text)) {
                HandToWindow(
                    [resourceKind](LinkWindow& window) { window.CatalogueStored(resourceKind); });
            }
        };
        switch (kind) {
            case server::kMsgAtlasCatalogue:
                storeCatalogue(server::AtlasCatalogueFile(), resource::kAtlases);
                break;
            case server::kMsgDocumentCatalogue:
                storeCatalogue(server::DocumentCatalogueFile(), resource::kDocuments);
                break;
            case server::kMsgProgramCatalogue:
                storeCatalogue(server::ProgramCatalogueFile(), resource::kPrograms);
                HandToWindow([](LinkWindow& window) { window.ActivateResourceTab(); });
                break;
            case server::kMsgCablePriceList:
                // The list arrives in GBK but is kept enciphered, so it is decoded first. No
                // notice goes to the window for this kind.
                atomic_file::Write(install::CablePriceListFile(),
                                   EncipherCachedText(gbk::Decode(text)).toLatin1());
                break;
            default:
                break;
        }
    }
    // Tested outside the size check above, because a hello may be shorter than any catalogue.
    // UpdateInfo returns the plain text; the settings file gets it enciphered.
    if (kind == server::kMsgHello) {
        const QString info = gbk::Decode(text);
        SetUpdateInfo(info);
        ini::WriteText(paths::SettingsFile(), Text(server::kUpdateInfoSection),
                       Text(server::kUpdateInfoKey), EncipherCachedText(info));
    }
    if (kind == server::kMsgLauncherMenu && text.size() >= server::kMinLauncherMenuBytes) {
        const QString data = gbk::Decode(text);
        // The launcher folder is rebuilt only if the menu was saved, and from a copy of the
        // decoded text that travels with the posted work.
        if (ini::WriteText(paths::SettingsFile(), Text(server::kLauncherMenuSection),
                           Text(server::kLauncherMenuKey), EncipherCachedText(data))) {
            HandToWindow([data](LinkWindow& window) { window.RebuildLauncherFolder(data); });
        }
    }
}
