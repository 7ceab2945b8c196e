// A returning user's start of the program beside its floor, a bare window with a web view that
// shows the same home page (start_floor), both started as processes of their own in the same
// rounds, alternately:
//   first paint   from the start of the process to its window's first frame;
//   page loaded   from the start to the end of the home page's first load;
//   idle memory   5 s after the first paint: the resident set of the window's process, and the
//                 proportional set of it and the web engine's processes together;
//   stall         the longest time the event loop is blocked in the 8 s after the first paint,
//                 with a name server that never answers (a network namespace; needs root).
// The install folder is prepared as a returning user leaves it: its folders made, the three
// catalogues cached with 10,000 entries each, the settings file naming the home page (a local
// file, the floor's too) and a server that refuses at once (or, under the silent name server,
// the program's own server name). Medians are printed with their ratio to the floor.
//
//   start_bench [rounds]           default 5 rounds
//   start_bench --prepare <dir>    only prepares <dir> so, for a profiler's run by hand, and
//                                  prints the variables that point the program at it
//
// Both processes print their marks (platform/start_marks.h) on standard output; the platform is
// the one in QT_QPA_PLATFORM (offscreen when unset).
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "client/resource_catalogue.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/settings.h"
#include "platform/start_marks.h"
#include "support/silent_namespace.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kIdleMs = 5000;
constexpr int kStallWatchMs = 8000;
constexpr qint64 kGiveUpNs = 90'000'000'000;

qint64 NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString ProgramPath() {
    return QString::fromUtf8(ZSB_PROGRAM_PATH);
}
QString FloorPath() {
    return QString::fromUtf8(ZSB_FLOOR_PATH);
}

// ---- the install folder of a returning user

QString EntryName(int kind, int i) {
    static const char16_t* const kAtlasTitles[] = {
        u"室外排水设施设计与施工——钢筋混凝土化粪池",
        u"管道和设备保温、防结露及电伴热",
        u"建筑电气常用数据",
        u"常用风机盘管安装",
        u"室内管道支架及吊架",
        u"电缆敷设与桥架安装",
    };
    static const char16_t* const kDocumentTitles[] = {
        u"建筑给水排水及采暖工程施工质量验收规范",
        u"通风与空调工程施工质量验收规范",
        u"建筑电气工程施工质量验收规范",
        u"建设工程工程量清单计价规范",
        u"通用安装工程工程量计算规范",
    };
    static const char16_t* const kProgramTitles[] = {
        u"工程量计算助手",
        u"钢筋重量速查",
        u"定额换算工具",
        u"电缆截面选择器",
    };
    switch (kind) {
        case resource::kAtlases:
            return QStringLiteral("%1S%2 %3")
                .arg(10 + i % 14)
                .arg(100 + i, 5, 10, QLatin1Char('0'))
                .arg(QString::fromUtf16(kAtlasTitles[i % std::size(kAtlasTitles)]));
        case resource::kDocuments:
            return QStringLiteral("GB 50%1-2016 %2 第%3册")
                .arg(i, 5, 10, QLatin1Char('0'))
                .arg(QString::fromUtf16(kDocumentTitles[i % std::size(kDocumentTitles)]))
                .arg(i % 9 + 1);
        default:
            return QStringLiteral("%1 v%2.%3")
                .arg(QString::fromUtf16(kProgramTitles[i % std::size(kProgramTitles)]))
                .arg(1 + i % 7)
                .arg(i);
    }
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteCatalogue(int kind) {
    const QString link = EncipherCachedText(QStringLiteral("https://dl.example.com/file.pdf"));
    QString json = QStringLiteral("{\"data\":[");
    for (int i = 0; i < kEntries; ++i) {
        if (i) json += u',';
        json += QStringLiteral("{\"ziyuanmingcheng\":\"") + EntryName(kind, i) +
                QStringLiteral("\",\"xiazailianjie\":\"") + link + QStringLiteral("\"}");
    }
    return WriteFile(resource::CatalogueFile(kind), gbk::Encode(json + QStringLiteral("]}")));
}

const char kHomePage[] = R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>筑算伴首页</title>
<style>
body { font-family: sans-serif; margin: 0; color: #1f3b4d; background: #f6fafc; }
header { background: #1d5f7a; color: #fff; padding: 18px 24px; font-size: 22px; }
section { margin: 16px 24px; padding: 12px 16px; background: #fff; border: 1px solid #a9c2d0; }
li { line-height: 1.8; }
</style></head><body>
<header>筑算伴 · 造价人员的辅助计算工具</header>
<section><h2>最新动态</h2><ul>
<li>新增：电缆采购价计算支持导入合同文件</li>
<li>更新：通风管道部件价格表（2023年版）</li>
<li>修正：管道支架重量表的若干数据</li>
</ul></section>
<section><h2>常用资源</h2><p>图集、规范和小程序可在右侧资源下载区搜索并下载。</p></section>
</body></html>
)";

struct Home {
    QTemporaryDir temporary;
    QString root = temporary.path();
    QString homePage;
    QProcessEnvironment environment;
};

// Prepares the folder in this process's own paths (they follow the same variables as the
// started processes') and the environment the started processes get.
bool PrepareHome(Home& home) {
    const QString root = home.root;
    if (root.isEmpty() || !QDir().mkpath(root)) return false;
    QDir(root).mkpath(QStringLiteral("data"));
    QDir(root).mkpath(QStringLiteral("config"));
    QDir(root).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    install::CreateFolders(paths::InstallParent(), paths::InstallDir());
    for (int kind : {resource::kAtlases, resource::kDocuments, resource::kPrograms}) {
        if (!WriteCatalogue(kind)) return false;
    }
    home.homePage = root + QStringLiteral("/home.html");
    if (!WriteFile(home.homePage, kHomePage)) return false;
    const QString section = QString::fromUtf16(settings::kSection);
    if (!ini::WriteText(paths::SettingsFile(), section, settings::Name(settings::Key::HomePage),
                        home.homePage))
        return false;

    QProcessEnvironment& env = home.environment;
    env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The web engine refuses its sandbox as root; the floor and the program alike run without.
    if (geteuid() == 0) env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    return true;
}

// Points the program at a server: `host` empty for its own default.
bool SetServer(const QString& host, const QString& port) {
    const QString file = paths::SettingsFile();
    const QString section = QString::fromUtf16(settings::kSection);
    const auto set = [&](settings::Key key, const QString& value) {
        return value.isEmpty() ? ini::RemoveKey(file, section, settings::Name(key))
                               : ini::WriteText(file, section, settings::Name(key), value);
    };
    return set(settings::Key::ServerHost, host) && set(settings::Key::ServerPort, port);
}

// ---- one start

struct Start {
    double firstPaintMs = -1;
    double pageLoadedMs = -1;
    double rssMiB = -1;
    double pssMiB = -1;
    double stallMs = 0;
};

// A number of kB from a /proc file's line "<key>: <n> kB"; -1 when missing.
double KiloBytes(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

// The session of a process started with setsid() is every process it started, the web
// engine's included, whatever parent they were handed to.
QList<qint64> SessionMembers(qint64 session) {
    QList<qint64> members;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool number = false;
        const qint64 pid = it.next().section(u'/', -1).toLongLong(&number);
        if (!number) continue;
        QFile stat(it.filePath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // Fields after the command's closing parenthesis: state ppid pgrp session ...
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 3 && fields[3].toLongLong() == session) members.append(pid);
    }
    return members;
}

// Starts `program`, reads its marks until `watchMs` after the first paint (and the page's load,
// when `waitForPage`), measures its memory when `measureMemory`, and ends its whole session.
Start RunStart(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
               int watchMs, bool waitForPage, bool measureMemory) {
    Start start;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setsid(); });
    const qint64 startNs = NowNs();
    process.start(program, arguments);
    if (!process.waitForStarted()) return start;
    const qint64 pid = process.processId();
    const auto sinceStart = [startNs](const QByteArray& ns) {
        return (ns.toLongLong() - startNs) / 1e6;
    };

    QByteArray pending;
    qint64 paintNs = 0;
    for (;;) {
        const qint64 now = NowNs();
        if (now - startNs > kGiveUpNs || process.state() != QProcess::Running) break;
        const bool watched = paintNs && now >= paintNs + qint64(watchMs) * 1000000;
        if (watched && (!waitForPage || start.pageLoadedMs >= 0)) break;
        process.waitForReadyRead(20);
        pending += process.readAllStandardOutput();
        for (int end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QList<QByteArray> mark = pending.left(end).split(' ');
            if (mark.size() < 3 || mark[0] != "zsb-mark") continue;
            if (mark[1] == "first-paint" && !paintNs) {
                paintNs = mark[2].toLongLong();
                start.firstPaintMs = sinceStart(mark[2]);
            } else if (mark[1] == "page-loaded" && start.pageLoadedMs < 0) {
                start.pageLoadedMs = sinceStart(mark[2]);
            } else if (mark[1] == "stall" && mark.size() > 3) {
                start.stallMs = std::max(start.stallMs, mark[3].toDouble());
            }
        }
    }
    if (measureMemory && process.state() == QProcess::Running) {
        const QString self = QStringLiteral("/proc/%1").arg(pid);
        start.rssMiB = KiloBytes(self + QStringLiteral("/status"), "VmRSS") / 1024;
        double pss = 0;
        for (qint64 member : SessionMembers(pid)) {
            pss += std::max(0.0,
                            KiloBytes(QStringLiteral("/proc/%1/smaps_rollup").arg(member), "Pss"));
        }
        start.pssMiB = pss / 1024;
    }
    ::kill(-pid, SIGKILL);
    process.waitForFinished();
    // The web engine's helpers of the session go with it; wait until none is left.
    for (int i = 0; i < 200 && !SessionMembers(pid).isEmpty(); ++i) ::usleep(10000);
    return start;
}

// ---- inside the namespace: the silent name server, then the program or the floor

int SilentRun(int argc, char** argv) {
    if (!bench::RunSilentResolver()) return 2;
    QCoreApplication app(argc, argv);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments;
    for (int i = 3; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    process.start(QString::fromLocal8Bit(argv[2]), arguments);
    process.waitForFinished(-1);  // the benchmark ends the whole session
    return 0;
}

// ---- outside

double Median(std::vector<double> v) {
    std::erase_if(v, [](double x) { return x < 0; });
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintRow(const char* what, const char* unit, const std::vector<double>& program,
              const std::vector<double>& floor, const char* goal) {
    const double p = Median(program);
    const double f = Median(floor);
    if (p < 0 || f <= 0) {
        std::printf("%-34s failed (program %.1f, floor %.1f)\n", what, p, f);
        return;
    }
    std::printf("%-34s %8.1f %-3s  floor %8.1f %-3s  ratio %5.2fx   goal %s\n", what, p, unit, f,
                unit, p / f, goal);
}

struct Series {
    std::vector<double> firstPaint, pageLoaded, rss, pss, stall;
    void Add(const Start& s) {
        firstPaint.push_back(s.firstPaintMs);
        pageLoaded.push_back(s.pageLoadedMs);
        rss.push_back(s.rssMiB);
        pss.push_back(s.pssMiB);
        stall.push_back(s.firstPaintMs < 0 ? -1 : s.stallMs);
    }
};

int Outside(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Home home;
    if (!PrepareHome(home) || !SetServer(QStringLiteral("127.0.0.1"), QStringLiteral("1"))) {
        std::printf("failed: the install folder could not be prepared\n");
        return 1;
    }
    QProcessEnvironment env = home.environment;
    env.insert(QString::fromLatin1(startmarks::kVariable), QStringLiteral("1"));
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));

    Series program, floor;
    for (int r = 0; r < rounds; ++r) {
        floor.Add(RunStart(FloorPath(), {home.homePage}, env, kIdleMs, true, true));
        program.Add(RunStart(ProgramPath(), {}, env, kIdleMs, true, true));
    }
    std::printf("a returning user's start, three %d-entry catalogues cached (median of %d, %s)\n",
                kEntries, rounds, qPrintable(platform));
    PrintRow("first paint", "ms", program.firstPaint, floor.firstPaint, "<= 1.2x");
    PrintRow("home page loaded", "ms", program.pageLoaded, floor.pageLoaded, "<= 1.2x");
    PrintRow("idle RSS of the window's process", "MiB", program.rss, floor.rss, "<= 1.2x");
    PrintRow("idle PSS with the web engine's", "MiB", program.pss, floor.pss, "");

    bench::SilentNamespace space;
    if (!space.Make()) {
        std::printf("stall: skipped, no network namespace could be made (needs root and ip)\n");
        return 0;
    }
    SetServer(QString(), QString());
    env.insert(QString::fromLatin1(startmarks::kVariable), QStringLiteral("stall"));
    const QString self = QCoreApplication::applicationFilePath();
    Series silentProgram, silentFloor;
    const int stallRounds = std::min(rounds, 3);
    for (int r = 0; r < stallRounds; ++r) {
        silentFloor.Add(
            RunStart(space.Runner(),
                     space.RunnerArguments(self, {"--silent-run", FloorPath(), home.homePage}), env,
                     kStallWatchMs, false, false));
        silentProgram.Add(RunStart(space.Runner(),
                                   space.RunnerArguments(self, {"--silent-run", ProgramPath()}),
                                   env, kStallWatchMs, false, false));
    }
    std::printf("the same start under a name server that never answers (median of %d)\n",
                stallRounds);
    PrintRow("first paint", "ms", silentProgram.firstPaint, silentFloor.firstPaint, "");
    const double stall = Median(silentProgram.stall);
    std::printf("%-34s %8.1f ms   floor %8.1f ms   goal < 50 ms  (runs:",
                "longest stall, 8 s after paint", stall, Median(silentFloor.stall));
    for (double s : silentProgram.stall) std::printf(" %.1f", s);
    std::printf(")\n");
    return 0;
}

}  // namespace

int Prepare(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Home home;
    home.root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    if (!PrepareHome(home) || !SetServer(QStringLiteral("127.0.0.1"), QStringLiteral("1")))
        return 1;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        std::printf("export %s=%s\n", name, qPrintable(qEnvironmentVariable(name)));
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--silent-run") == 0) return SilentRun(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--prepare") == 0) return Prepare(argc, argv);
    return Outside(argc, argv);
}
