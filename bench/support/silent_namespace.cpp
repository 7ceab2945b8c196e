/*
 * Sets up and removes, through the `ip` command, a network namespace joined to the caller's by a
 * veth pair, and supplies the mute name server for it. Make comes first; Runner and
 * RunnerArguments then give the command that starts a program inside. RunSilentResolver binds in
 * the namespace of its own process, so it has to be called by a program started that way.
 */
#include "silent_namespace.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <thread>

namespace bench {

bool RunToEnd(const QString& program, const QStringList& arguments, QByteArray* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A program that cannot be started also ends here with false. After a timeout the second wait
    // collects the killed process; `output` is left as it was.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool RunSilentResolver() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    inet_pton(AF_INET, "127.0.0.53", &addr.sin_addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        std::perror("silent resolver: bind");
        return false;
    }
    // The socket must stay open and be read: a question to a closed port would be rejected at
    // once, while one taken in silence keeps the asker waiting. The thread holds its own copy of
    // fd and ends only when recv fails.
    std::thread([fd] {
        char buffer[2048];
        for (;;) {
            if (recv(fd, buffer, sizeof buffer, 0) < 0) return;
        }
    }).detach();
    return true;
}

SilentNamespace::SilentNamespace()
    : name_(QStringLiteral("zsb-silent-%1").arg(getpid())),
      etc_(QStringLiteral("/etc/netns/") + name_),
      outside_(QStringLiteral("zsbo%1").arg(getpid() % 100000)),
      inside_(QStringLiteral("zsbi%1").arg(getpid() % 100000)) {}

SilentNamespace::~SilentNamespace() {
    // An empty ip_ means Make stopped before it created anything. Otherwise each removal is tried,
    // even after a Make that failed halfway; deleting one end of the veth pair removes the other.
    if (ip_.isEmpty()) return;
    RunToEnd(ip_, {"link", "del", outside_});
    RunToEnd(ip_, {"netns", "del", name_});
    QDir(etc_).removeRecursively();
    QDir(QStringLiteral("/etc")).rmdir(QStringLiteral("netns"));  // only when it is empty
}

bool SilentNamespace::Make() {
    if (geteuid() != 0) return false;
    ip_ = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (ip_.isEmpty()) return false;
    if (!QDir().mkpath(etc_)) return false;
    QFile resolv(etc_ + QStringLiteral("/resolv.conf"));
    if (!resolv.open(QIODevice::WriteOnly)) return false;
    resolv.write("nameserver 127.0.0.53\n");
    resolv.close();
    // The chain stops at the first failure and leaves the clean-up to the destructor. Both ends
    // must be up before the inner one has a carrier, and lo must be up for the resolver's loopback
    // address.
    return RunToEnd(ip_, {"netns", "add", name_}) &&
           RunToEnd(ip_, {"link", "add", outside_, "type", "veth", "peer", "name", inside_, "netns",
                          name_}) &&
           RunToEnd(ip_, {"-n", name_, "addr", "add", "192.0.2.77/24", "dev", inside_}) &&
           RunToEnd(ip_, {"-n", name_, "link", "set", inside_, "up"}) &&
           RunToEnd(ip_, {"link", "set", outside_, "up"}) &&
           RunToEnd(ip_, {"-n", name_, "link", "set", "lo", "up"});
}

QStringList SilentNamespace::RunnerArguments(const QString& program,
                                             const QStringList& arguments) const {
    return QStringList{"netns", "exec", name_, program} + arguments;
}

}  // namespace bench
