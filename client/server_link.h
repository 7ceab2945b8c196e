// The server link's steps on the GUI thread: the creation step (the cached update information,
// then the task pool, which loads liborvek), the connect step at the window's first activation
// and the shutdown step when it closes. The link's threads reach the window only through this
// object's signals, queued to the GUI thread in order; it is a child of the main window, so
// nothing is handed to a window that is gone. The steps need the program-wide objects
// (CreateLinkObjects); without them they do nothing. GUI thread only.
#pragma once

#include <QString>

#include "link_callbacks.h"

class QTimer;

class ServerLink : public LinkWindow {
    Q_OBJECT
public:
    // How long the connect step lets the server answer before the update check (ms).
    static constexpr int kAnswerWaitMs = 1000;
    static constexpr int kStatusPart = 0;

    explicit ServerLink(QObject* window);

    // Also installs the error box that ends the program when liborvek or one of its functions
    // is missing.
    void CreationStep();
    // Starts the client, asks for the current tab's tree, then after the wait emits WaitEnded.
    void ConnectStep();
    // Stops the pool (waiting at most 1000 ms), then stops and frees the client.
    void ShutdownStep();

signals:
    void LinkStatusChanged(int part, const QString& text);
    void ResourceTabActivationRequested();
    // A new catalogue of the resource kind was stored.
    void CatalogueArrived(int kind);
    // The wait of the connect step is over: the update check and the launcher-menu step follow.
    void WaitEnded(const QString& updateInfo);
    void LauncherDataArrived(const QString& data);

private:
    void ShowLinkStatus(const QString& text) override;
    void ActivateResourceTab() override;
    void CatalogueStored(int kind) override;
    void RebuildLauncherFolder(const QString& data) override;

    QTimer* wait_;
};
