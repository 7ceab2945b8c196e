#include "server_link.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "orvek_binding.h"
#include "orvek_wrappers.h"
#include "platform/message_box.h"
#include "server_messages.h"

namespace {

[[noreturn]] void ShowBindFailureAndEnd(const orvek::BindFailure& failure) {
    const QString text = QStringLiteral("无法从动态库 %1 载入函数 %2，程序无法运行。")
                             .arg(failure.library, failure.function);
    std::fprintf(stderr, "%s\n%s\n", text.toLocal8Bit().constData(),
                 failure.reason.toLocal8Bit().constData());
    std::fflush(stderr);
    msg::Show(nullptr, text, QStringLiteral("错误"), msg::Icon::Error);
    std::_Exit(EXIT_FAILURE);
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

void ServerLink::RebuildLauncherFolder(const QString& data) {
    emit LauncherDataArrived(data);
}
