#include "platform/online_test.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/ini_file.h"
#include "platform/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// A one-thread HTTP server on 127.0.0.1 that answers every request with `reply`, or with
// nothing at all when `reply` is empty (a peer that accepts and then stays silent).
class LocalServer {
public:
    explicit LocalServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    QString Url(const char* path = "/online.html") const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path));
    }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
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
                // Silent: hold the connection until the client gives up.
                while (read(client, buffer, sizeof buffer) > 0) {
                }
            } else {
                (void)!write(client, reply_.data(), reply_.size());
            }
            close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

std::string Reply(const std::string& statusLine, const std::string& body = "ok") {
    return statusLine +
           "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A port on 127.0.0.1 that nobody listens on: bound, then closed.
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

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct AnswerCase {
    const char* name;
    std::string reply;
    bool online;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class OnlineAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(OnlineAnswerTest, AnswerDecidesQuickly) {
    LocalServer server(GetParam().reply);
    const auto start = Clock::now();
    EXPECT_EQ(online::RequestSucceeds(server.Url()), GetParam().online);
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(server.requests(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Replies, OnlineAnswerTest, ::testing::Values(
    AnswerCase{"Ok",                Reply("HTTP/1.1 200 OK"),                   true},
    AnswerCase{"OkWithLargeBody",   Reply("HTTP/1.1 200 OK", std::string(1 << 20, 'x')), true},
    AnswerCase{"NoContent",         Reply("HTTP/1.1 204 No Content", ""),       true},
    AnswerCase{"RedirectNotFollowed", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n"
                                      "Content-Length: 0\r\nConnection: close\r\n\r\n", true},
    AnswerCase{"NotFound",          Reply("HTTP/1.1 404 Not Found"),            false},
    AnswerCase{"ServerError",       Reply("HTTP/1.1 503 Service Unavailable"),  false},
    AnswerCase{"NotHttp",           "SSH-2.0-OpenSSH_9.2\r\n",                  false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(OnlineRequest, ClosedPortFailsAtOnce) {
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
    const auto start = Clock::now();
    EXPECT_FALSE(online::RequestSucceeds(url));
    EXPECT_LT(SecondsSince(start), 0.5);
}

TEST(OnlineRequest, SilentPeerEndsAtTheTimeOut) {
    LocalServer server("");
    const auto start = Clock::now();
    EXPECT_FALSE(online::RequestSucceeds(server.Url(), {200, 400}));
    const double seconds = SecondsSince(start);
    EXPECT_GE(seconds, 0.35);
    EXPECT_LT(seconds, 2.0);
}

TEST(OnlineRequest, OnlyHttpAddressesAreRequested) {
    const QTemporaryDir dir;
    EXPECT_FALSE(online::RequestSucceeds(QUrl::fromLocalFile(dir.path()).toString()));
    EXPECT_FALSE(online::RequestSucceeds(QStringLiteral("not an address")));
    EXPECT_FALSE(online::RequestSucceeds(QString()));
}

TEST(OnlineSwitch, ReplacesTheTestAndCountsIt) {
    {
        online::Switch offline(false);
        EXPECT_FALSE(online::IsOnline());
        EXPECT_FALSE(online::IsOnline());
        EXPECT_EQ(offline.tests, 2);
        offline.isOnline = true;
        EXPECT_TRUE(online::IsOnline());
    }
    online::Switch on(true);
    EXPECT_TRUE(online::IsOnline());
    EXPECT_EQ(on.tests, 1);
}

// The real test asks the page of the OnlineTestPage setting, after the interface check.
class OnlineSetting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        previous_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        QDir().mkpath(home_.path() + QStringLiteral("/kelvo/sz"));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previous_); }
    void SetPage(const QString& url) {
        ASSERT_TRUE(ini::WriteText(home_.path() + QStringLiteral("/kelvo/sz/设置.ini"),
                                   QString::fromUtf16(settings::kSection),
                                   settings::Name(settings::Key::OnlineTestPage), url));
    }

    QTemporaryDir home_;
    QByteArray previous_;
};

TEST_F(OnlineSetting, AnsweredPageMeansOnlineWhenAnInterfaceIsUp) {
    LocalServer server(Reply("HTTP/1.1 200 OK"));
    SetPage(server.Url());
    const bool connected = online::HasNetworkConnection();
    EXPECT_EQ(online::IsOnline(), connected);
    EXPECT_EQ(server.requests(), connected ? 1 : 0);
}

TEST_F(OnlineSetting, UnansweredPageMeansOffline) {
    SetPage(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
    const auto start = Clock::now();
    EXPECT_FALSE(online::IsOnline());
    EXPECT_LT(SecondsSince(start), 1.0);
}

}  // namespace
