#include "launcher_server_items.h"

#include "app/json_document.h"
#include "app/launcher.h"
#include "app/launcher_menu.h"
#include "app/main_window.h"
#include "client/resource_area.h"
#include "client/server_link.h"
#include "client/server_messages.h"
#include "client/update_check.h"
#include "platform/home_browser.h"
#include "platform/online_test.h"

void FillLauncherMenu(LauncherMenu& menu, const QString& data) {
    JsonDocument document;
    if (!document.Parse(data)) return;
    menu.RemoveAllItems(LauncherMenu::kCommonDataFolder);
    const int count = document.GetCount(QStringLiteral("data"));
    for (int i = 1; i <= count; ++i) {
        const QString text = document.GetString(QStringLiteral("data[%1].miaoshu").arg(i - 1));
        menu.AddItem(LauncherMenu::kCommonDataFolder, text, kServerItemImage, i);
    }
}

bool ApplyServerPageRule(const QString& text, int value, const ShowPageFunction& showPage) {
    // Design-time items carry 0 and no element: they never take this road, so they need not
    // wait for the online test either.
    if (value < 1) return false;
    if (!online::IsOnline()) return false;
    JsonDocument document;
    if (!document.Parse(server::CachedLauncherMenu())) return false;
    const QString page = document.GetString(QStringLiteral("data[%1].shouye").arg(value - 1));
    if (!server::IsWebAddress(page)) return false;
    showPage(page, text);
    return true;
}

void RefillLauncherFolder(LauncherMenu& menu) {
    if (menu.ItemCount(LauncherMenu::kCommonDataFolder) != 0) return;
    const QString data = server::CachedLauncherMenu();
    if (!data.isEmpty()) FillLauncherMenu(menu, data);
}

void LauncherMenuStep(LauncherMenu& menu) {
    if (!online::IsOnline()) return;
    const QString data = server::CachedLauncherMenu();
    if (!data.isEmpty()) FillLauncherMenu(menu, data);
}

void AttachServerRoad(MainWindow* window) {
    ResourceControls controls;
    controls.tabs = window->ResourceTabs();
    controls.trees[0] = window->AtlasTree();
    controls.trees[1] = window->DocumentTree();
    controls.trees[2] = window->ProgramTree();
    controls.searchBox = window->ResourceSearchBox();
    controls.searchButton = window->ResourceSearchButton();
    controls.menu = window->ResourceMenu();
    controls.image = [window](int image) { return window->TreeImage(image); };
    auto* area = new ResourceArea(controls, window);
    QObject::connect(area, &ResourceArea::StatusTextChanged, window, &MainWindow::SetStatusText);
    QObject::connect(area, &ResourceArea::StatusImageChanged, window, &MainWindow::SetStatusImage);
    QObject::connect(area, &ResourceArea::LinkChosen, window, &MainWindow::OpenLink);

    auto* link = new ServerLink(window);
    QObject::connect(link, &ServerLink::LinkStatusChanged, window, &MainWindow::SetStatusText);
    QObject::connect(link, &ServerLink::ResourceTabActivationRequested, area,
                     &ResourceArea::ActivateResourceTab);
    QObject::connect(link, &ServerLink::LauncherDataArrived, window, [window](const QString& data) {
        FillLauncherMenu(*window->Launcher(), data);
    });
    QObject::connect(link, &ServerLink::WaitEnded, window, [window](const QString& updateInfo) {
        UpdateTarget target;
        target.parent = window;
        target.openLink = [window](const QString& url) { window->OpenLink(url); };
        target.setHomePage = [window](const QString& url) {
            SetHomePageUrl(url);
            window->Browser()->Navigate(url);
        };
        target.showStatus = [window](int part, int image, const QString& text) {
            window->SetStatusImage(part, image);
            window->SetStatusText(part, text);
        };
        ApplyUpdateInfo(updateInfo, kProgramVersion, target);
        LauncherMenuStep(*window->Launcher());
    });
    QObject::connect(window, &MainWindow::FirstActivated, link, &ServerLink::ConnectStep);
    QObject::connect(window, &MainWindow::Activated, window,
                     [window] { RefillLauncherFolder(*window->Launcher()); });
    link->CreationStep();
}

void AttachServerPageRule(Launcher* launcher) {
    launcher->SetServerPageRule([launcher](const QString& text, int value) {
        return ApplyServerPageRule(text, value,
                                   [launcher](const QString& page, const QString& status) {
                                       launcher->ShowPage(page, status);
                                   });
    });
}

void ShutdownServerRoad(QWidget* window) {
    if (auto* link = window->findChild<ServerLink*>()) link->ShutdownStep();
}
