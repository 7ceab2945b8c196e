// The online test asked without blocking: answers come on the asking thread from its event loop,
// a later question supersedes an earlier one, and a Probe that goes away takes its request
// with it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/online_test.h"

namespace {

// A one-thread HTTP server on 127.0.0.1 answering each request with `reply`, or, when `reply`
// is empty, accepting and then staying silent until the client hangs up.
class LocalServer {
public:
    explicit LocalServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/online.html").arg(port_); }
    int requests() const { return requests_; }
    // Connections whose client hung up while the server kept silent.
    int abandoned() const { return abandoned_; }

private:
    void Serve() {
        for (;;) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            ++requests_;
            if (reply_.empty()) {
                while (read(client, buffer, sizeof buffer) > 0) {
                }
                ++abandoned_;
            } else {
                (void)!write(client, reply_.data(), reply_.size());
            }
            close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<int> abandoned_{0};
    std::thread thread_;
};

std::string Reply(const std::string& statusLine) {
    return statusLine + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
}

int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Long enough that a test never ends by a time-out unless it means to.
const online::RequestLimits kPatient{20000, 30000};

}  // namespace

class OnlineProbeTest : public QObject {
    Q_OBJECT
private slots:
    void answersOnTheAskingThread_data();
    void answersOnTheAskingThread();
    void laterQuestionSupersedesAndDropsTheWaitingRequest();
    void cancelledQuestionIsNeverAnswered();
    void goingAwayWhileARequestWaitsIsPrompt();
    void answerMayAskAgain();
    void switchHoldsAnswersAndHonoursSupersede();
    void switchAnswersFromTheEventLoop();
};

void OnlineProbeTest::answersOnTheAskingThread_data() {
    QTest::addColumn<QString>("reply");  // empty: no server, a closed port
    QTest::addColumn<bool>("answered");  // the page answers (online when an interface is up)
    QTest::newRow("ok") << QStringLiteral("HTTP/1.1 200 OK") << true;
    QTest::newRow("no content") << QStringLiteral("HTTP/1.1 204 No Content") << true;
    QTest::newRow("not found") << QStringLiteral("HTTP/1.1 404 Not Found") << false;
    QTest::newRow("server error") << QStringLiteral("HTTP/1.1 503 Unavailable") << false;
    QTest::newRow("closed port") << QString() << false;
}

void OnlineProbeTest::answersOnTheAskingThread() {
    QFETCH(QString, reply);
    QFETCH(bool, answered);
    std::optional<LocalServer> server;
    QString url = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
    if (!reply.isEmpty()) {
        server.emplace(Reply(reply.toStdString()));
        url = server->Url();
    }
    online::Probe probe(nullptr, kPatient);
    std::optional<bool> result;
    QThread* answeredOn = nullptr;
    probe.AskAbout(url, [&](bool online) {
        result = online;
        answeredOn = QThread::currentThread();
    });
    QVERIFY(probe.Waiting());
    QVERIFY(!result.has_value());  // never answered from inside Ask
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
    QCOMPARE(answeredOn, QThread::currentThread());
    QVERIFY(!probe.Waiting());
    QCOMPARE(*result, answered && online::HasNetworkConnection());
}

void OnlineProbeTest::laterQuestionSupersedesAndDropsTheWaitingRequest() {
    if (!online::HasNetworkConnection()) QSKIP("no network interface: no request is made");
    LocalServer silent("");
    LocalServer answering(Reply("HTTP/1.1 200 OK"));
    online::Probe probe(nullptr, kPatient);
    int firstAnswers = 0;
    std::optional<bool> second;
    probe.AskAbout(silent.Url(), [&](bool) { ++firstAnswers; });
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 10000);
    probe.AskAbout(answering.Url(), [&](bool online) { second = online; });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), 10000);
    QVERIFY(*second);
    // The first request was abandoned at once, not left to its 30 s time-out.
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 10000);
    QCoreApplication::processEvents();
    QCOMPARE(firstAnswers, 0);
}

void OnlineProbeTest::cancelledQuestionIsNeverAnswered() {
    if (!online::HasNetworkConnection()) QSKIP("no network interface: no request is made");
    LocalServer silent("");
    LocalServer answering(Reply("HTTP/1.1 200 OK"));
    online::Probe probe(nullptr, kPatient);
    int answers = 0;
    probe.AskAbout(silent.Url(), [&](bool) { ++answers; });
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 10000);
    probe.Cancel();
    QVERIFY(!probe.Waiting());
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 10000);
    // A question after the cancel is answered as usual; the cancelled one still is not.
    std::optional<bool> later;
    probe.AskAbout(answering.Url(), [&](bool online) { later = online; });
    QTRY_VERIFY_WITH_TIMEOUT(later.has_value(), 10000);
    QCOMPARE(answers, 0);
}

void OnlineProbeTest::goingAwayWhileARequestWaitsIsPrompt() {
    if (!online::HasNetworkConnection()) QSKIP("no network interface: no request is made");
    LocalServer silent("");
    int answers = 0;
    auto probe = std::make_unique<online::Probe>(nullptr, kPatient);
    probe->AskAbout(silent.Url(), [&](bool) { ++answers; });
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 10000);
    QElapsedTimer clock;
    clock.start();
    // With the request's 30 s limits, only dropping the request makes this quick.
    probe.reset();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 10000);
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
}

void OnlineProbeTest::answerMayAskAgain() {
    LocalServer answering(Reply("HTTP/1.1 200 OK"));
    online::Probe probe(nullptr, kPatient);
    QList<bool> answers;
    probe.AskAbout(answering.Url(), [&](bool first) {
        answers.append(first);
        probe.AskAbout(answering.Url(), [&](bool second) { answers.append(second); });
    });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 10000);
    QCOMPARE(answers[0], answers[1]);
}

void OnlineProbeTest::switchHoldsAnswersAndHonoursSupersede() {
    online::Switch network(true);
    network.holdAnswers = true;
    online::Probe probe;
    QStringList calls;
    probe.Ask([&](bool online) { calls.append(QStringLiteral("first %1").arg(online)); });
    probe.Ask([&](bool online) { calls.append(QStringLiteral("second %1").arg(online)); });
    QCOMPARE(network.tests, 2);
    QCOMPARE(network.Held(), 2);
    QCoreApplication::processEvents();
    QVERIFY(calls.isEmpty());
    QVERIFY(probe.Waiting());
    network.isOnline = false;
    QCOMPARE(network.Release(), 1);
    QCOMPARE(calls, QStringList{QStringLiteral("second 0")});
    QVERIFY(!probe.Waiting());
    QCOMPARE(network.Held(), 0);
}

void OnlineProbeTest::switchAnswersFromTheEventLoop() {
    online::Switch network(false);
    auto* probe = new online::Probe;
    std::optional<bool> result;
    probe->Ask([&](bool online) { result = online; });
    QVERIFY(!result.has_value());
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, false);
    // An answer queued for a Probe that has gone is dropped.
    int late = 0;
    probe->Ask([&](bool) { ++late; });
    delete probe;
    QCoreApplication::processEvents();
    QCOMPARE(late, 0);
}

QTEST_GUILESS_MAIN(OnlineProbeTest)
#include "online_probe_test.moc"
