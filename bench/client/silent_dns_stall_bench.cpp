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
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "bench_scenarios.h"
#include "platform/web_engine_process.h"

namespace {

// ---- inside the namespace

// Takes every question to 127.0.0.53:53 and answers none.
void RunSilentResolver() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    inet_pton(AF_INET, "127.0.0.53", &addr.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        std::perror("silent resolver: bind");
        return;
    }
    std::thread([fd] {
        char buffer[2048];
        for (;;) {
            if (recv(fd, buffer, sizeof buffer, 0) < 0) return;
        }
    }).detach();
}

int Inside(const QString& scenario, int argc, char** argv) {
    RunSilentResolver();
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

bool Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The namespace and its files, removed in every case.
class SilentNamespace {
public:
    SilentNamespace()
        : name_(QStringLiteral("zsb-silent-%1").arg(getpid())),
          etc_(QStringLiteral("/etc/netns/") + name_),
          outside_(QStringLiteral("zsbo%1").arg(getpid() % 100000)),
          inside_(QStringLiteral("zsbi%1").arg(getpid() % 100000)) {}
    ~SilentNamespace() {
        Run(ip_, {"link", "del", outside_});
        Run(ip_, {"netns", "del", name_});
        QDir(etc_).removeRecursively();
        QDir(QStringLiteral("/etc")).rmdir(QStringLiteral("netns"));  // only when it is empty
    }
    SilentNamespace(const SilentNamespace&) = delete;
    SilentNamespace& operator=(const SilentNamespace&) = delete;

    bool Make() {
        ip_ = QStandardPaths::findExecutable(QStringLiteral("ip"));
        if (ip_.isEmpty()) return false;
        if (!QDir().mkpath(etc_)) return false;
        QFile resolv(etc_ + QStringLiteral("/resolv.conf"));
        if (!resolv.open(QIODevice::WriteOnly)) return false;
        resolv.write("nameserver 127.0.0.53\n");
        resolv.close();
        return Run(ip_, {"netns", "add", name_}) &&
               Run(ip_, {"link", "add", outside_, "type", "veth", "peer", "name", inside_, "netns",
                         name_}) &&
               Run(ip_, {"-n", name_, "addr", "add", "192.0.2.77/24", "dev", inside_}) &&
               Run(ip_, {"-n", name_, "link", "set", inside_, "up"}) &&
               Run(ip_, {"link", "set", outside_, "up"}) &&
               Run(ip_, {"-n", name_, "link", "set", "lo", "up"});
    }

    // Runs this program's scenario inside; its stall in ms, or a negative number.
    double RunScenario(const QString& self, const QString& scenario) {
        QByteArray output;
        if (!Run(ip_, {"netns", "exec", name_, self, "--inside", scenario}, &output)) return -1;
        const int at = output.lastIndexOf("stall_ms ");
        return at < 0 ? -1 : output.mid(at + 9).trimmed().toDouble();
    }

private:
    QString ip_;
    QString name_;
    QString etc_;
    QString outside_;
    QString inside_;
};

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
    SilentNamespace space;
    if (!space.Make()) {
        std::printf("skipped: no network namespace could be made (is iproute2 installed?)\n");
        return 0;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const int rounds = 3;
    std::map<QString, std::vector<double>> stalls;
    for (int r = 0; r < rounds; ++r) {
        for (const bench::Scenario& scenario : bench::Scenarios()) {
            const double ms = space.RunScenario(self, scenario.name);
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
