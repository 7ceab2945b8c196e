// The online test asked without blocking: answers come on the asking thread from its event loop,
// a later question supersedes an earlier one, and a Probe that goes away takes its request
// with it.

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/online_test.h"
#include "tests/support/local_http_server.h"

namespace {

using testsupport::ClosedPort;
using testsupport::Reply;
using LocalServer = testsupport::LocalHttpServer;

bool LibcurlLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/libcurl.so");
}

// Long enough that a test never ends by a time-out unless it means to.
const online::RequestLimits kPatient{20000, 30000};

}  // namespace

class OnlineProbeTest : public QObject {
    Q_OBJECT
private slots:
    void libcurlNeverEntersTheAskingProcess();
    void answersOnTheAskingThread_data();
    void answersOnTheAskingThread();
    void laterQuestionSupersedesAndDropsTheWaitingRequest();
    void cancelledQuestionIsNeverAnswered();
    void goingAwayWhileARequestWaitsIsPrompt();
    void answerMayAskAgain();
    void switchHoldsAnswersAndHonoursSupersede();
    void switchAnswersFromTheEventLoop();
};

// The request runs in a program of its own: libcurl and the libraries it brings never enter
// the process that asks, whether it waits for the answer or a probe brings it.
void OnlineProbeTest::libcurlNeverEntersTheAskingProcess() {
    LocalServer answering(Reply("HTTP/1.1 200 OK"));
    QVERIFY(online::RequestSucceeds(answering.Url(), kPatient));
    QCOMPARE(answering.requests(), 1);
    {
        online::Probe probe(nullptr, kPatient);
        std::optional<bool> result;
        probe.AskAbout(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()),
                       [&](bool online) { result = online; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60000);
        QVERIFY(!*result);
    }
    QVERIFY(!LibcurlLoaded());
}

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
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60000);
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
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 60000);
    probe.AskAbout(answering.Url(), [&](bool online) { second = online; });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), 60000);
    QVERIFY(*second);
    // The first request was abandoned at once, not left to its 30 s time-out.
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 60000);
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
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 60000);
    probe.Cancel();
    QVERIFY(!probe.Waiting());
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 60000);
    // A question after the cancel is answered as usual; the cancelled one still is not.
    std::optional<bool> later;
    probe.AskAbout(answering.Url(), [&](bool online) { later = online; });
    QTRY_VERIFY_WITH_TIMEOUT(later.has_value(), 60000);
    QCOMPARE(answers, 0);
}

void OnlineProbeTest::goingAwayWhileARequestWaitsIsPrompt() {
    if (!online::HasNetworkConnection()) QSKIP("no network interface: no request is made");
    LocalServer silent("");
    int answers = 0;
    auto probe = std::make_unique<online::Probe>(nullptr, kPatient);
    probe->AskAbout(silent.Url(), [&](bool) { ++answers; });
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests(), 1, 60000);
    QElapsedTimer clock;
    clock.start();
    // With the request's 30 s limits, only dropping the request makes this quick.
    probe.reset();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(silent.abandoned(), 1, 60000);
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
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 60000);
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
