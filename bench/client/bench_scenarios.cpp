#include "bench_scenarios.h"

#include <QDir>
#include <QEventLoop>
#include <QWebEngineView>

#include "app/launcher_menu.h"
#include "app/launcher_server_items.h"
#include "app/main_window.h"
#include "app/program.h"
#include "client/server_messages.h"
#include "platform/cached_text_cipher.h"
#include "platform/ini_file.h"
#include "platform/install_paths.h"
#include "platform/online_test.h"

namespace bench {

StallMeter::StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        const qint64 now = clock_.nsecsElapsed();
        if (armed_) longestNs_ = std::max(longestNs_, now - last_ - 1000000);
        last_ = now;
    });
    timer_.start();
}

void StallMeter::Arm() {
    last_ = clock_.nsecsElapsed();
    armed_ = true;
}

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// The main window's size with a web view filling most of it, as at the start.
std::unique_ptr<QWebEngineView> BareWebWindow() {
    auto view = std::make_unique<QWebEngineView>();
    view->resize(1010, 650);
    view->setHtml(QStringLiteral("<html><body><h1>首页</h1></body></html>"));
    view->show();
    return view;
}

// Settles the first paint and the web engine's start, then arms the meter.
void SettleAndArm(StallMeter& meter) {
    RunFor(1500);
    meter.Arm();
}

constexpr int kWatchMs = 4000;

void Floor(StallMeter& meter) {
    auto window = BareWebWindow();
    SettleAndArm(meter);
    RunFor(kWatchMs);
}

// What a click did before: the online test on the GUI thread.
void BlockingOnlineTest(StallMeter& meter) {
    auto window = BareWebWindow();
    SettleAndArm(meter);
    RunFor(100);
    online::IsOnline();
    RunFor(kWatchMs);
}

void ProbeOnlineTest(StallMeter& meter) {
    auto window = BareWebWindow();
    SettleAndArm(meter);
    RunFor(100);
    online::Probe probe;
    probe.Ask([](bool) {});
    RunFor(kWatchMs);
}

// The program's main window wired as the program wires it (without the server link's objects, so
// no connection is made), shown with its home page.
std::unique_ptr<MainWindow> ProgramWindow() {
    auto window = std::make_unique<MainWindow>();
    WireMainWindow(window.get());
    window->show();
    return window;
}

// Launcher data with one server item that names a page, cached as the server link stores it.
void CacheServerItem() {
    QDir().mkpath(paths::InInstallDir(QStringLiteral("sz")));
    ini::WriteText(
        paths::SettingsFile(), QString::fromUtf16(server::kLauncherMenuSection),
        QString::fromUtf16(server::kLauncherMenuKey),
        EncipherCachedText(QStringLiteral("{\"data\":[{\"miaoshu\":\"电缆载流量表\",\"shouye\":"
                                          "\"https://kb.example.com/ampacity\"}]}")));
}

// A click on the first reference table of folder 1: the online test decides between the web
// article and the table panel.
void TableClick(StallMeter& meter) {
    auto window = ProgramWindow();
    SettleAndArm(meter);
    RunFor(100);
    window->Launcher()->ClickItem(LauncherMenu::kCommonDataFolder, 0);
    RunFor(kWatchMs);
}

// A click on an item the server gave, which shows its page only when online.
void ServerItemClick(StallMeter& meter) {
    CacheServerItem();
    auto window = ProgramWindow();
    FillLauncherMenu(*window->Launcher(), server::CachedLauncherMenu());
    SettleAndArm(meter);
    RunFor(100);
    window->Launcher()->ClickItem(LauncherMenu::kCommonDataFolder, 0);
    RunFor(kWatchMs);
}

// The last step of the connect step: folder 1 rebuilt from the cache when online.
void LauncherMenuStepAtConnect(StallMeter& meter) {
    CacheServerItem();
    auto window = ProgramWindow();
    SettleAndArm(meter);
    RunFor(100);
    LauncherMenuStep(*window->Launcher());
    RunFor(kWatchMs);
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {kFloorScenario, "a bare window with a web view", Floor},
        {"online-test-on-gui-thread", "the online test run on the GUI thread", BlockingOnlineTest},
        {"online-test-probe", "the online test asked of a probe", ProbeOnlineTest},
        {"table-click", "the program's window: a click on a reference table", TableClick},
        {"server-item-click", "the program's window: a click on a server item", ServerItemClick},
        {"launcher-menu-step", "the program's window: the connect step's launcher-menu step",
         LauncherMenuStepAtConnect},
    };
    return scenarios;
}

const Scenario* FindScenario(const QString& name) {
    for (const Scenario& s : Scenarios()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace bench
