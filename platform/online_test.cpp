#include "online_test.h"

#include <QMetaObject>
#include <QNetworkInterface>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "curl_library.h"
#include "settings.h"
#include "thread_handover.h"

namespace online {

namespace {

std::atomic<Switch*> gSwitch{nullptr};

struct Exchange {
    bool answered = false;  // the first body bytes arrived; the rest is not needed
};

// Ends the transfer at the first body bytes: the status line and headers are in by then.
size_t StopAtBody(char*, size_t, size_t, void* userdata) {
    static_cast<Exchange*>(userdata)->answered = true;
    return 0;
}

using CurlFunctions = curl_library::Functions;

// A GET of `address` set up for the test; nullptr when curl cannot make a handle.
CURL* MakeRequest(const CurlFunctions& curl, const QByteArray& address,
                  const RequestLimits& limits, Exchange* exchange) {
    CURL* easy = curl.easy_init();
    if (!easy) return nullptr;
    curl.easy_setopt(easy, CURLOPT_URL, address.constData());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalMs);
    // No signals for the time-outs (other threads run), and no waiting for a name lookup that
    // never answers when the handle is closed: a lookup that hangs would otherwise hold the
    // close for the resolver's own 10 s.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_write_callback write = &StopAtBody;
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, write);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(exchange));
    return easy;
}

bool Succeeded(const CurlFunctions& curl, CURL* easy, CURLcode result,
               const Exchange& exchange) {
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool completed = result == CURLE_OK || (result == CURLE_WRITE_ERROR && exchange.answered);
    return completed && status > 0 && status < 400;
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
    const CurlFunctions* curl = curl_library::Get();
    if (!curl) return false;
    Exchange exchange;
    CURL* easy = MakeRequest(*curl, url.toUtf8(), limits, &exchange);
    if (!easy) return false;
    const CURLcode result = curl->easy_perform(easy);
    const bool succeeded = Succeeded(*curl, easy, result, exchange);
    curl->easy_cleanup(easy);
    return succeeded;
}

bool IsOnline() {
    if (Switch* s = gSwitch.load()) {
        ++s->tests;
        return s->isOnline;
    }
    return HasNetworkConnection() &&
           RequestSucceeds(settings::Value(settings::Key::OnlineTestPage));
}

// The worker thread of a Probe: one request at a time on a curl multi handle, so that a new
// question (or the Probe's end) wakes it and drops the request under way at once, whatever
// the network is doing. libcurl is loaded on this thread, never on the Probe's.
struct Probe::Worker {
    explicit Worker(Probe* owner, const RequestLimits& requestLimits)
        : probe(owner), limits(requestLimits) {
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
        if (multi) curl->multi_cleanup(multi);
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

    // Wakes the thread wherever it waits: in the multi handle's poll, or, before the handle
    // exists or without libcurl, on the condition.
    void Wake() {
        CURLM* handle = nullptr;
        {
            std::lock_guard guard(lock);
            handle = multi;
        }
        // The handle lives until this object's destructor has joined the thread.
        if (handle) curl->multi_wakeup(handle);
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
        const CurlFunctions* library = curl_library::Get();
        {
            std::lock_guard guard(lock);
            curl = library;
            multi = library ? library->multi_init() : nullptr;
        }
        CURL* easy = nullptr;
        quint64 question = 0;
        Exchange exchange;
        auto drop = [&] {
            if (!easy) return;
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            easy = nullptr;
        };
        for (;;) {
            QByteArray url;
            bool fresh = false;
            {
                std::lock_guard guard(lock);
                if (stop) break;
                if (pending) {
                    pending = false;
                    fresh = true;
                    url = pendingUrl;
                    question = pendingQuestion;
                }
            }
            if (fresh) {
                drop();
                if (!url.isEmpty()) {
                    exchange = Exchange{};
                    if (multi && HasNetworkConnection())
                        easy = MakeRequest(*curl, url, limits, &exchange);
                    if (easy) {
                        curl->multi_add_handle(multi, easy);
                    } else {
                        Tell(question, false);
                    }
                }
            }
            if (easy) {
                int running = 0;
                curl->multi_perform(multi, &running);
                int left = 0;
                while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
                    if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
                    const bool online = Succeeded(*curl, easy, message->data.result, exchange);
                    drop();
                    Tell(question, online);
                    break;
                }
            }
            if (multi) {
                // Sleeps until the transfer needs attention, a question comes or the Probe ends.
                curl->multi_poll(multi, nullptr, 0, 60000, nullptr);
            } else {
                std::unique_lock guard(lock);
                changed.wait(guard, [this] { return stop || pending; });
            }
        }
        drop();
    }

    std::mutex lock;
    std::condition_variable changed;  // with lock: a question came or the Probe ends
    Probe* probe;  // under lock; nullptr once the Probe is going
    bool stop = false;
    bool pending = false;
    QByteArray pendingUrl;
    quint64 pendingQuestion = 0;
    const RequestLimits limits;
    const CurlFunctions* curl = nullptr;  // set under lock by the thread, then fixed
    CURLM* multi = nullptr;               // likewise; nullptr without libcurl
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
