// The program's side of the server link on the library's threads: the client's three callbacks
// (its worker thread), the reply dispatcher (pool threads) and what it stores. No window is
// touched here: window work goes to the GUI thread through the attached LinkWindow, in the
// order it was handed over, and the handing thread never waits.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

#include "orvek/orvek_api.h"

// The window side of the link. Constructing one attaches it (there is one at a time);
// destroying it detaches it first, so work handed over later is dropped instead of reaching a
// destroyed window. Its functions run on the thread the object lives in (the GUI thread).
class LinkWindow : public QObject {
    Q_OBJECT
public:
    explicit LinkWindow(QObject* parent = nullptr);
    ~LinkWindow() override;
    LinkWindow(const LinkWindow&) = delete;
    LinkWindow& operator=(const LinkWindow&) = delete;

    // Status bar part 0.
    virtual void ShowLinkStatus(const QString& text) = 0;
    // A new program catalogue was stored.
    virtual void ActivateResourceTab() = 0;
    // A new catalogue of the resource kind (resource_catalogue.h) was stored.
    virtual void CatalogueStored(int kind) = 0;
    // New launcher-menu data was stored: folder 1 is rebuilt from it.
    virtual void RebuildLauncherFolder(const QString& data) = 0;
};

// The program-wide objects of the link: gThreadPool and gTcpClient (orvek_wrappers.h) are made
// here, and at the end freed together with the update information. Neither calls the library.
void CreateLinkObjects();
void DestroyLinkObjects();

// Queues `work` for the attached window's thread; dropped when no window is attached.
void HandToWindow(std::function<void(LinkWindow&)> work);

// The update information (the text of the last hello reply), shared between the GUI thread and
// the pool under one lock.
QString UpdateInfo();
void SetUpdateInfo(const QString& text);

// Today's local date, as the daily requests count days. Tests replace it; nullptr restores the
// clock.
using TodayFunction = QDate (*)();
void SetTodayFunction(TodayFunction today);
QDate Today();

// The client's callbacks.
intptr_t OnServerConnect(OrvekHandle sender, OrvekConnId connId);
intptr_t OnServerReceive(OrvekHandle sender, OrvekConnId connId, const unsigned char* data,
                         int length);
intptr_t OnServerClose(OrvekHandle sender, OrvekConnId connId, int operation, int errorCode);
// The pool's task for one received pack.
void DispatchServerReply(TSocketTask* task);

// True when the bytes are a whole message that declares an empty text: the one case in which
// an empty verified text is the server's own word rather than a refusal.
bool DeclaresEmptyText(const unsigned char* pack, int length);

// Stores what a reply of `kind` brought. `text` is the verified text's GBK bytes, empty when the
// pack failed verification; `refused` says that it did fail (it declared a text, yet none came
// back), which leaves every cache as it was.
void StoreServerReply(int kind, const QByteArray& text, bool refused);
