#include "online_test.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QMetaObject>
#include <QNetworkInterface>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "install_paths.h"
#include "settings.h"
#include "thread_handover.h"

namespace online {

namespace {

std::atomic<Switch*> gSwitch{nullptr};

// The request runs in zsb-online-check, beside the program: see online_check_main.cpp.
std::string CheckProgramPath() {
    static const std::string path =
        QFile::encodeName(paths::ProgramDir() + QStringLiteral("/zsb-online-check")).toStdString();
    return path;
}

// One run of the check program: its process and the read end of its standard output.
struct Check {
    pid_t pid = -1;
    int output = -1;
    bool Running() const { return pid > 0; }
};

// Starts the check of `address`; a Check that is not running when the program cannot start.
Check StartCheck(const QByteArray& address, const RequestLimits& limits) {
    Check check;
    const std::string program = CheckProgramPath();
    int pipe[2];
    if (program.empty() || pipe2(pipe, O_CLOEXEC) != 0) return check;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    const std::string connectMs = std::to_string(limits.connectMs);
    const std::string totalMs = std::to_string(limits.totalMs);
    char* const arguments[] = {
        const_cast<char*>(program.c_str()), const_cast<char*>(address.constData()),
        const_cast<char*>(connectMs.c_str()), const_cast<char*>(totalMs.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (failed != 0) {
        std::fprintf(stderr, "online test: cannot start %s: %s\n", program.c_str(),
                     std::strerror(failed));
        close(pipe[0]);
        return check;
    }
    check.pid = pid;
    check.output = pipe[0];
    return check;
}

// Ends a check whose answer is not wanted (or has been read) and collects its process.
void EndCheck(Check& check, bool kill) {
    if (!check.Running()) return;
    if (kill) ::kill(check.pid, SIGKILL);
    while (waitpid(check.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(check.output);
    check = Check{};
}

// The check's answer, once its output is readable; ends the check.
bool TakeAnswer(Check& check) {
    char answer = '0';
    ssize_t got;
    while ((got = read(check.output, &answer, 1)) < 0 && errno == EINTR) {
    }
    // No answer (the program failed) is no connection; the process ends right after its byte.
    EndCheck(check, got != 1);
    return got == 1 && answer == '1';
}

// Waits until the check answered or `wake` became readable, or `timeoutMs` passed (-1: no
// limit). True when the check's output is readable.
bool WaitForAnswer(const Check& check, int wake, int timeoutMs) {
    pollfd fds[2] = {{check.output, POLLIN, 0}, {wake, POLLIN, 0}};
    const nfds_t count = wake >= 0 ? 2 : 1;
    int ready;
    while ((ready = poll(fds, count, timeoutMs)) < 0 && errno == EINTR) {
    }
    return ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

}  // namespace

bool HasNetworkConnection() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& face : interfaces) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : face.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal()) return true;
        }
    }
    return false;
}

bool RequestSucceeds(const QString& url, const RequestLimits& limits) {
    Check check = StartCheck(url.toUtf8(), limits);
    if (!check.Running()) return false;
    // The program keeps to the limits itself; this bound is only for a program that hangs.
    const int bound = int(limits.connectMs + limits.totalMs) + 5000;
    if (!WaitForAnswer(check, -1, bound)) {
        EndCheck(check, true);
        return false;
    }
    return TakeAnswer(check);
}

bool IsOnline() {
    if (Switch* s = gSwitch.load()) {
        ++s->tests;
        return s->isOnline;
    }
    return HasNetworkConnection() &&
           RequestSucceeds(settings::Value(settings::Key::OnlineTestPage));
}

// The worker thread of a Probe: one check at a time, waited for together with a wake-up
// descriptor, so that a new question (or the Probe's end) ends the check under way at once,
// whatever the network is doing.
struct Probe::Worker {
    explicit Worker(Probe* owner, const RequestLimits& requestLimits)
        : probe(owner), limits(requestLimits), wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard guard(lock);
            probe = nullptr;
            stop = true;
        }
        Wake();
        thread.join();
        if (wake >= 0) close(wake);
    }

    // Replaces whatever was asked before; an empty url only drops it.
    void Put(const QByteArray& url, quint64 question) {
        {
            std::lock_guard guard(lock);
            pendingUrl = url;
            pendingQuestion = question;
            pending = true;
        }
        Wake();
    }

    // Wakes the thread wherever it waits: on a check, or on the condition.
    void Wake() {
        if (wake >= 0) {
            const std::uint64_t one = 1;
            (void)!write(wake, &one, sizeof one);
        }
        changed.notify_one();
    }

    void Tell(quint64 question, bool online) {
        std::lock_guard guard(lock);
        if (!probe) return;
        // The queued call dies with the Probe, and the Probe cannot go while the lock is held.
        Probe* target = probe;
        handover::Post(target, [target, question, online] { target->Deliver(question, online); });
    }

    void Run() {
        Check check;
        quint64 question = 0;
        for (;;) {
            QByteArray url;
            bool fresh = false;
            {
                std::unique_lock guard(lock);
                // Without a check under way there is nothing to do until a question comes.
                if (!check.Running()) changed.wait(guard, [this] { return stop || pending; });
                if (stop) break;
                if (pending) {
                    pending = false;
                    fresh = true;
                    url = pendingUrl;
                    question = pendingQuestion;
                }
            }
            if (fresh) {
                EndCheck(check, true);
                if (!url.isEmpty()) {
                    if (HasNetworkConnection()) check = StartCheck(url, limits);
                    if (!check.Running()) Tell(question, false);
                }
            }
            if (check.Running() && WaitForAnswer(check, wake, -1)) {
                Tell(question, TakeAnswer(check));
            }
            std::uint64_t woken;
            if (wake >= 0) (void)!read(wake, &woken, sizeof woken);
        }
        EndCheck(check, true);
    }

    std::mutex lock;
    std::condition_variable changed;  // with lock: a question came or the Probe ends
    Probe* probe;                     // under lock; nullptr once the Probe is going
    bool stop = false;
    bool pending = false;
    QByteArray pendingUrl;
    quint64 pendingQuestion = 0;
    const RequestLimits limits;
    const int wake;  // an eventfd; -1 when none could be made (then a check is waited out)
    std::thread thread;
};

Probe::Probe(QObject* parent, const RequestLimits& limits) : QObject(parent), limits_(limits) {}

Probe::~Probe() = default;

void Probe::Ask(Answer answer) {
    AskAbout(settings::Value(settings::Key::OnlineTestPage), std::move(answer));
}

void Probe::AskAbout(const QString& url, Answer answer) {
    answer_ = std::move(answer);
    waiting_ = true;
    const quint64 question = ++question_;
    if (Switch* s = gSwitch.load()) {
        ++s->tests;
        if (worker_) worker_->Put(QByteArray(), question);
        QPointer<Probe> self(this);
        auto deliver = [self, question](bool online) {
            return self && self->Deliver(question, online);
        };
        if (s->holdAnswers) {
            s->held_.push_back(deliver);
        } else {
            const bool online = s->isOnline;
            QMetaObject::invokeMethod(
                this, [deliver, online] { deliver(online); }, Qt::QueuedConnection);
        }
        return;
    }
    QByteArray address = url.toUtf8();
    // An empty address is no test at all: offline.
    if (address.isEmpty()) address = QByteArrayLiteral("-");
    if (!worker_) worker_ = std::make_unique<Worker>(this, limits_);
    worker_->Put(address, question);
}

void Probe::Cancel() {
    waiting_ = false;
    answer_ = nullptr;
    ++question_;
    if (worker_) worker_->Put(QByteArray(), question_);
}

bool Probe::Waiting() const {
    return waiting_;
}

bool Probe::Deliver(quint64 question, bool online) {
    if (!waiting_ || question != question_) return false;
    waiting_ = false;
    // The answer may ask again: it runs from a moved-out copy.
    const Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(online);
    return true;
}

Switch::Switch(bool online) : isOnline(online) {
    gSwitch.store(this);
}

Switch::~Switch() {
    gSwitch.store(nullptr);
}

int Switch::Release() {
    auto held = std::move(held_);
    held_.clear();
    int answered = 0;
    for (auto& deliver : held) answered += deliver(isOnline) ? 1 : 0;
    return answered;
}

int Switch::Held() const {
    return static_cast<int>(held_.size());
}

}  // namespace online
