// The longest time the window's event loop is blocked while the program works under a name
// server that never answers, beside a bare window with a web view in the same place (the floor).
//
// The benchmark makes its own network namespace: a veth interface that is up (so the machine
// looks connected) and a resolv.conf that points at 127.0.0.53, where a socket takes the
// questions and never replies. Each scenario runs in a fresh process inside it; the namespace
// and its files are removed at the end. It needs root and `ip` (iproute2); without them it says
// so and skips.
//
// The stall meter is a 1 ms timer on the GUI thread: the longest gap between two of its ticks,
// less the 1 ms, from the window's first paint on.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "bench_scenarios.h"
#include "platform/web_engine_process.h"
#include "support/silent_namespace.h"

namespace {

// ---- inside the namespace

int Inside(const QString& scenario, int argc, char** argv) {
    bench::RunSilentResolver();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    webengine::PrepareProcess();
    QApplication app(argc, argv);
    bench::StallMeter meter;
    const bench::Scenario* run = bench::FindScenario(scenario);
    if (!run) {
        std::fprintf(stderr, "no scenario %s\n", qPrintable(scenario));
        return 2;
    }
    run->run(meter);
    std::printf("stall_ms %.2f\n", meter.LongestMs());
    return 0;
}

// ---- outside

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int Outside(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (geteuid() != 0) {
        std::printf("skipped: making a network namespace needs root\n");
        return 0;
    }
    bench::SilentNamespace space;
    if (!space.Make()) {
        std::printf("skipped: no network namespace could be made (is iproute2 installed?)\n");
        return 0;
    }
    // Runs this program's scenario inside; its stall in ms, or a negative number.
    const auto runScenario = [&space](const QString& self, const QString& scenario) {
        QByteArray output;
        if (!bench::RunToEnd(space.Runner(), space.RunnerArguments(self, {"--inside", scenario}),
                             &output))
            return -1.0;
        const int at = output.lastIndexOf("stall_ms ");
        return at < 0 ? -1.0 : output.mid(at + 9).trimmed().toDouble();
    };
    const QString self = QCoreApplication::applicationFilePath();
    const int rounds = 3;
    std::map<QString, std::vector<double>> stalls;
    for (int r = 0; r < rounds; ++r) {
        for (const bench::Scenario& scenario : bench::Scenarios()) {
            const double ms = runScenario(self, scenario.name);
            if (ms >= 0) stalls[scenario.name].push_back(ms);
        }
    }
    const double floor = Median(stalls[bench::kFloorScenario]);
    std::printf("longest event-loop stall under a silent name server (median of %d runs)\n",
                rounds);
    for (const bench::Scenario& scenario : bench::Scenarios()) {
        const auto& runs = stalls[scenario.name];
        if (runs.empty()) {
            std::printf("%-28s failed\n", qPrintable(scenario.name));
            continue;
        }
        const double ms = Median(runs);
        std::printf("%-28s %8.1f ms   floor %6.1f ms   ratio %6.2fx   %s\n",
                    qPrintable(scenario.name), ms, floor, floor > 0 ? ms / floor : 0.0,
                    qPrintable(scenario.what));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--inside") == 0)
        return Inside(QString::fromLocal8Bit(argv[2]), argc, argv);
    return Outside(argc, argv);
}
