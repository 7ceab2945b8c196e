// Whether the machine is online: the system reports a network connection (a network interface
// other than loopback that is up and has an address), and an HTTP GET of the online-test page
// (setting OnlineTestPage) is answered. Both steps are bounded: an offline machine answers at
// once, a dead network within RequestLimits' time-outs.
//
// The window never waits for it: it asks a Probe, which runs the test on a worker thread of its
// own and hands the answer back on the Probe's thread. IsOnline() is the same test, blocking,
// for callers that are on a worker thread already.
// Tests install a Switch, which answers in place of the network.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace online {

// The time-outs of the request: connecting (name lookup included) and the whole exchange.
struct RequestLimits {
    long connectMs = 1500;
    long totalMs = 3000;
};

// True when the machine is online (or what the installed Switch says). Blocks; any thread.
bool IsOnline();

// True when an interface other than loopback is up, running and has an address.
bool HasNetworkConnection();
// True when a GET of `url` (http or https) gets an answer below status 400 within the limits.
// Redirects are not followed: any answer shows that the network works. Blocks; any thread.
bool RequestSucceeds(const QString& url, const RequestLimits& limits = {});

using Answer = std::function<void(bool online)>;

// Runs the online test without blocking its owner. Ask() returns at once; the answer is called
// later on the thread the Probe lives in, from its event loop. One question at a time: a later
// Ask (or Cancel) supersedes a question still waiting, whose answer is then never called, and
// the request it started is abandoned at once. Destroying the Probe cancels the same way and
// waits only for the worker to notice (no network wait). Create, ask and destroy on one thread.
class Probe : public QObject {
    Q_OBJECT
public:
    explicit Probe(QObject* parent = nullptr, const RequestLimits& limits = {});
    ~Probe() override;

    // Tests the page of the OnlineTestPage setting.
    void Ask(Answer answer);
    // Tests `url` (a test's own server).
    void AskAbout(const QString& url, Answer answer);
    void Cancel();
    // True from an Ask until its answer has been called or superseded.
    bool Waiting() const;

    struct Worker;

private:
    // Called on this object's thread with the answer to question `question`.
    bool Deliver(quint64 question, bool online);

    RequestLimits limits_;
    std::unique_ptr<Worker> worker_;
    Answer answer_;
    quint64 question_ = 0;  // number of the latest question
    bool waiting_ = false;
};

// Replaces the online test while it lives; counts the tests asked for. Install it on the GUI
// thread. A Probe's answers come from the event loop as usual, or, with holdAnswers set, only
// when Release() is called: so a test can click again while a question is still waiting.
class Switch {
public:
    explicit Switch(bool online);
    ~Switch();
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    // Answers every held question that has not been superseded, in the order asked, with the
    // current isOnline. Returns how many answers were called.
    int Release();
    // Questions held and not yet released (superseded ones included).
    int Held() const;

    bool isOnline;
    bool holdAnswers = false;
    int tests = 0;

private:
    friend class Probe;
    // Each returns whether its question was still waiting.
    std::vector<std::function<bool(bool)>> held_;
};

}  // namespace online
