// A network namespace whose name server never answers, for the benchmarks that measure what a
// slow network does to the window: a veth interface that is up (so the machine looks connected)
// and a resolv.conf that points at 127.0.0.53, where a socket inside takes the questions and
// never replies. The namespace and its files are removed when the object goes. Making it needs
// root and `ip` (iproute2).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// Runs `program` with `arguments` to its end (two minutes at most); true when it exited with 0.
// Its standard output goes to `output` when given; its errors to ours.
bool RunToEnd(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

// Takes every question to 127.0.0.53:53 of the current namespace on a thread of its own and
// answers none. False when the socket cannot be bound.
bool RunSilentResolver();

class SilentNamespace {
public:
    SilentNamespace();
    ~SilentNamespace();
    SilentNamespace(const SilentNamespace&) = delete;
    SilentNamespace& operator=(const SilentNamespace&) = delete;

    // False when the namespace cannot be made (no root, no `ip`).
    bool Make();
    // The command and its arguments that run `program` with `arguments` inside.
    QString Runner() const { return ip_; }
    QStringList RunnerArguments(const QString& program, const QStringList& arguments) const;

private:
    QString ip_;
    QString name_;
    QString etc_;
    QString outside_;
    QString inside_;
};

}  // namespace bench
