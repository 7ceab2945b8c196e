#include "server_link.h"

#include <QTimer>

#include "orvek_binding.h"
#include "orvek_wrappers.h"
#include "platform/message_box.h"
#include "server_messages.h"

namespace {

void ShowError(const QString& text) {
    msg::Show(nullptr, text, QStringLiteral("错误"), msg::Icon::Error);
}

[[noreturn]] void ShowBindFailureAndEnd(const orvek::BindFailure& failure) {
    orvek::EndForFailure(failure, &ShowError);
}

}  // namespace

ServerLink::ServerLink(QObject* window) : LinkWindow(window), wait_(new QTimer(this)) {
    wait_->setSingleShot(true);
    wait_->setInterval(kAnswerWaitMs);
    connect(wait_, &QTimer::timeout, this, [this] { emit WaitEnded(UpdateInfo()); });
}

// Without the program-wide objects (a window made on its own, as in a test of the window) there
// is no link: the steps do nothing.
static bool LinkObjectsExist() {
    return gThreadPool && gTcpClient;
}

void ServerLink::CreationStep() {
    if (!LinkObjectsExist()) return;
    SetUpdateInfo(server::CachedUpdateInfo());
    orvek::SetFatalHandler(&ShowBindFailureAndEnd);
    gThreadPool->Start();
}

void ServerLink::ConnectStep() {
    if (!LinkObjectsExist()) return;
    const bool started = gTcpClient->Start(server::Host(), server::Port(), true, &OnServerReceive,
                                           &OnServerClose, &OnServerConnect, 1);
    // A start that fails at once (an empty host, say) calls no callback: say so here.
    if (!started)
        emit LinkStatusChanged(kStatusPart, QString::fromUtf16(server::kConnectFailedText));
    emit ResourceTabActivationRequested();
    wait_->start();
}

void ServerLink::ShutdownStep() {
    wait_->stop();
    if (!LinkObjectsExist()) return;
    gThreadPool->Close();
    gTcpClient->Stop();
    gTcpClient->Destory();
}

void ServerLink::ShowLinkStatus(const QString& text) {
    emit LinkStatusChanged(kStatusPart, text);
}

void ServerLink::ActivateResourceTab() {
    emit ResourceTabActivationRequested();
}

void ServerLink::CatalogueStored(int kind) {
    emit CatalogueArrived(kind);
}

void ServerLink::RebuildLauncherFolder(const QString& data) {
    emit LauncherDataArrived(data);
}
