#include "platform/online_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "platform/ini_file.h"
#include "platform/settings.h"
#include "tests/support/local_http_server.h"

namespace {

using Clock = std::chrono::steady_clock;

using testsupport::ClosedPort;
using testsupport::LocalHttpServer;
using testsupport::Reply;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Time-outs far longer than the wait below: a request that ends within the wait was ended by
// what the peer did (an answer, a refusal), never by a time-out. How fast it ends is the
// benchmark's business (bench/platform/online_request_bench).
constexpr online::RequestLimits kNoTimeOut{300000, 300000};
constexpr auto kWait = std::chrono::seconds(60);

// The request's answer once it has ended, or nothing when it is still running after kWait.
std::optional<bool> RequestEnds(const QString& url) {
    auto request =
        std::async(std::launch::async, [url] { return online::RequestSucceeds(url, kNoTimeOut); });
    if (request.wait_for(kWait) != std::future_status::ready) return std::nullopt;
    return request.get();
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

TEST_P(OnlineAnswerTest, AnswerEndsTheRequest) {
    LocalHttpServer server(GetParam().reply);
    const std::optional<bool> online = RequestEnds(server.Url());
    ASSERT_TRUE(online.has_value()) << "the answer did not end the request";
    EXPECT_EQ(*online, GetParam().online);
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

// The refused connection ends the request, as a failure; no time-out has to run out.
TEST(OnlineRequest, ClosedPortFailsAtOnce) {
    const std::optional<bool> online =
        RequestEnds(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
    ASSERT_TRUE(online.has_value()) << "the refused connection did not end the request";
    EXPECT_FALSE(*online);
}

TEST(OnlineRequest, SilentPeerEndsAtTheTimeOut) {
    LocalHttpServer server("");
    const auto start = Clock::now();
    EXPECT_FALSE(online::RequestSucceeds(server.Url(), {200, 400}));
    // The time-out, not the guard that ends a hung check 5 s after it, ended the request.
    const double seconds = SecondsSince(start);
    EXPECT_GE(seconds, 0.35);
    EXPECT_LT(seconds, 5.0);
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
    LocalHttpServer server(Reply("HTTP/1.1 200 OK"));
    SetPage(server.Url());
    const bool connected = online::HasNetworkConnection();
    EXPECT_EQ(online::IsOnline(), connected);
    EXPECT_EQ(server.requests(), connected ? 1 : 0);
}

TEST_F(OnlineSetting, UnansweredPageMeansOffline) {
    SetPage(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
    EXPECT_FALSE(online::IsOnline());
}

}  // namespace
