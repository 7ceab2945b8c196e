#include "bench_scenarios.h"

#include <QEventLoop>
#include <QWebEngineView>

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

}  // namespace

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {kFloorScenario, "a bare window with a web view", Floor},
        {"online-test-on-gui-thread", "the online test run on the GUI thread", BlockingOnlineTest},
        {"online-test-probe", "the online test asked of a probe", ProbeOnlineTest},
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
