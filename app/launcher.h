// What a click on a launcher item shows in the work area: one calculator or table panel, a web
// page in HomeBrowser, or the home page after starting an outside program. The launcher makes
// and destroys the one open embedded panel; the main window's layout keeps it at the size
// panel_place.h gives it in the work area.
// GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

#include "app/panel_catalogue.h"

class HomeBrowser;
namespace launcher {
struct Item;
}
namespace online {
class Probe;
}
class QWidget;

// What the launcher needs of the main window.
class LauncherHost {
public:
    virtual ~LauncherHost() = default;
    // The frame that holds HomeBrowser or the open panel.
    virtual QWidget* WorkArea() const = 0;
    virtual HomeBrowser* Browser() const = 0;
    // Status bar parts are numbered 0, 1, 2 from the left; images index its image list.
    virtual void SetStatusText(int part, const QString& text) = 0;
    virtual void SetStatusImage(int part, int image) = 0;
    // Opens a web address in the user's default browser.
    virtual void OpenLink(const QString& url) = 0;
};

// A LauncherHost over any window that offers these operations under the same names
// (MainWindow does): new Launcher(std::make_unique<WindowLauncherHost<MainWindow>>(this), this).
template <class Window>
class WindowLauncherHost : public LauncherHost {
public:
    explicit WindowLauncherHost(Window* window) : window_(window) {}
    QWidget* WorkArea() const override { return window_->WorkArea(); }
    HomeBrowser* Browser() const override { return window_->Browser(); }
    void SetStatusText(int part, const QString& text) override {
        window_->SetStatusText(part, text);
    }
    void SetStatusImage(int part, int image) override { window_->SetStatusImage(part, image); }
    void OpenLink(const QString& url) override { window_->OpenLink(url); }

private:
    Window* window_;
};

// The home page address the update check hands over; empty until then, and ShowHomePage then
// goes to the HomePage setting. GUI thread only.
QString HomePageUrl();
void SetHomePageUrl(const QString& url);

class Launcher : public QObject {
    Q_OBJECT
public:
    // The status bar part and image that show the current activity.
    static constexpr int kActivityPart = 0;
    static constexpr int kActivityImage = 4;

    // First step of every click of an item the server gave (value 1 or more), once the online
    // test has answered: shows the page the server gave the item and returns true, or returns
    // false to let the click go on to the dispatch by the item's text.
    using ServerPageRule = std::function<bool(const QString& text, int value, bool online)>;

    Launcher(std::unique_ptr<LauncherHost> host, QObject* parent = nullptr);
    ~Launcher() override;

    void SetServerPageRule(ServerPageRule rule);

    // The open embedded panel, or nullptr.
    QWidget* OpenPanel() const;
    // True while a click waits for the online test's answer.
    bool WaitingForOnlineTest() const;

public slots:
    // A click on a launcher item with its text and value. A click that needs the online test (an
    // item the server gave, a reference table) asks for it and returns at once: what it shows
    // follows the answer. A later click supersedes a click still waiting, whose answer is then
    // dropped.
    void OnLauncherItemClicked(const QString& text, int value);
    // Hides HomeBrowser and destroys the open embedded panel (modal windows are left alone).
    void CloseAllPanels();
    // Closes the panels and shows the home page, with "首页" in the status bar.
    void ShowHomePage();
    // Closes the panels and shows `address` in HomeBrowser, then `status` in the status bar.
    void ShowPage(const QString& address, const QString& status);

private:
    void Answered(const QString& text, int value, bool online);
    void Run(const launcher::Item& item, const QString& text, bool online);
    bool OpenEmbedded(const launcher::Item& item, const QString& status);
    bool RunModal(const launcher::Item& item, const QString& status);
    void ShowStoredPage(const launcher::Item& item, const QString& status);
    void ShowArticle(const launcher::Item& item, const QString& status);
    void ShowPageWithStatus(const QString& address, const QString& status, bool statusFirst);
    void StartOutsideProgram(const launcher::Item& item, const QString& text);
    void SetActivity(const QString& text);

    std::unique_ptr<LauncherHost> host_;
    ServerPageRule serverPageRule_;
    QPointer<QWidget> workArea_;
    online::Probe* probe_;  // child
};

// Makes the window's launcher (owned by the window) and connects to it the launcher menu's item
// clicks and the menu items 首页 > 打开 and 免费赞助.
template <class Window>
Launcher* AttachLauncher(Window* window) {
    auto* launcher = new Launcher(std::make_unique<WindowLauncherHost<Window>>(window), window);
    using Menu = std::remove_pointer_t<decltype(window->Launcher())>;
    QObject::connect(window->Launcher(), &Menu::ItemClicked, launcher,
                     &Launcher::OnLauncherItemClicked);
    QObject::connect(window, &Window::HomePageRequested, launcher, &Launcher::ShowHomePage);
    QObject::connect(window, &Window::CloseAllPanelsRequested, launcher, &Launcher::CloseAllPanels);
    return launcher;
}
