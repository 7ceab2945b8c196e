// How long the online test's request takes to end when the peer decides it at once: a refused
// connection, a redirect (not followed) and a plain answer, beside a bare connect() to the same
// closed port (the floor). Each request starts the check program, so the figures are that
// program's start plus one exchange on loopback. The tests check only that these requests end
// and how; their speed is measured here.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>

#include "platform/online_test.h"
#include "tests/support/local_http_server.h"

namespace {

QString ClosedPortUrl() {
    return QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::ClosedPort());
}

void BareConnectRefused(benchmark::State& state) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(testsupport::ClosedPort()));
    for (auto _ : state) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const int result = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        benchmark::DoNotOptimize(result);
        close(fd);
    }
}

void RequestToClosedPort(benchmark::State& state) {
    const QString url = ClosedPortUrl();
    for (auto _ : state) {
        if (online::RequestSucceeds(url)) state.SkipWithError("a closed port answered");
    }
}

void RequestAnswered(benchmark::State& state, const std::string& reply) {
    testsupport::LocalHttpServer server(reply);
    const QString url = server.Url();
    for (auto _ : state) {
        if (!online::RequestSucceeds(url)) state.SkipWithError("the answer was not taken");
    }
}

void RequestRedirected(benchmark::State& state) {
    RequestAnswered(state,
                    "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n"
                    "Content-Length: 0\r\nConnection: close\r\n\r\n");
}

void RequestOk(benchmark::State& state) {
    RequestAnswered(state, testsupport::Reply("HTTP/1.1 200 OK"));
}

}  // namespace

BENCHMARK(BareConnectRefused);
BENCHMARK(RequestToClosedPort)->Unit(benchmark::kMillisecond);
BENCHMARK(RequestRedirected)->Unit(benchmark::kMillisecond);
BENCHMARK(RequestOk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
