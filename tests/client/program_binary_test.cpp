// The real program binary, offscreen, with the real liborvek and socket layer from its folder,
// against the loopback test server: what it sends and what it stores. The program is ended by
// a signal once the facts are in (its files are written whole, so nothing is half written).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "client/server_messages.h"
#include "link_fixture.h"
#include "platform/gbk.h"
#include "platform/install_folder.h"
#include "platform/number_text.h"

using namespace linktest;
using testserver::Behaviour;

namespace {

class ProgramBinaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(StartStandardServer(server_, dir_.path() + "/data"));
        // The online test asks the server's page instead of the public one.
        ini::WriteText(paths::SettingsFile(), QString::fromUtf16(settings::kSection),
                       "OnlineTestPage",
                       QString("http://127.0.0.1:%1/online.html").arg(server_.HttpPort()));
    }

    void TearDown() override {
        Stop();
        server_.Stop();
        qunsetenv("XDG_DATA_HOME");
        // A sanitizer build of the program reports what it found on its error stream.
        EXPECT_FALSE(stderr_.contains("Sanitizer")) << stderr_.toStdString();
        EXPECT_FALSE(stderr_.contains("runtime error:")) << stderr_.toStdString();
    }

    // sandboxSwitch: the environment switches the web engine's sandbox off, as the tests' own
    // runs do; without it the program must see to that itself.
    void Run(const QString& program = QString::fromUtf8(ZSB_PROGRAM), bool sandboxSwitch = true) {
        Stop();
        process_ = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QTWEBENGINE_DISABLE_SANDBOX");
        env.remove("QTWEBENGINE_CHROMIUM_FLAGS");
        env.remove("QT_LOGGING_RULES");
        if (sandboxSwitch) env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.insert("XDG_DATA_HOME", dir_.path() + "/data");
        env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
        env.insert("XDG_CACHE_HOME", dir_.path() + "/cache");
        env.insert("HOME", dir_.path());
        process_->setProcessEnvironment(env);
        process_->start(program, {});
        ASSERT_TRUE(process_->waitForStarted(kWaitMs));
    }

    void Stop() {
        if (!process_) return;
        if (process_->state() != QProcess::NotRunning) {
            process_->terminate();
            if (!process_->waitForFinished(5000)) {
                process_->kill();
                process_->waitForFinished(5000);
            }
        }
        stderr_ += QString::fromLocal8Bit(process_->readAllStandardError());
        process_.reset();
    }

    bool WaitForFiles() {
        return WaitUntil([] {
            return ReadFile(server::AtlasCatalogueFile()) != "<missing>" &&
                   ReadFile(server::DocumentCatalogueFile()) != "<missing>" &&
                   ReadFile(server::ProgramCatalogueFile()) != "<missing>" &&
                   ReadFile(install::CablePriceListFile()) != "<missing>" &&
                   !server::CachedLauncherMenu().isEmpty() && !server::CachedUpdateInfo().isEmpty();
        });
    }

    QTemporaryDir dir_;
    testserver::TestServer server_{kKey};
    std::unique_ptr<QProcess> process_;
    QString stderr_;
};

TEST_F(ProgramBinaryTest, FirstStartOfTheDayAsksForEverythingAndASecondOnlySaysHello) {
    Run();
    ASSERT_TRUE(server_.WaitForMessages(5, std::chrono::milliseconds(kWaitMs)));
    ASSERT_TRUE(WaitForFiles());
    const auto first = server_.Received();
    ASSERT_EQ(first.size(), 5u);
    const int order[] = {server::kMsgHello, server::kMsgProgramCatalogue,
                         server::kMsgAtlasCatalogue, server::kMsgDocumentCatalogue,
                         server::kMsgCablePriceList};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first[i].header, order[i]) << i;
        EXPECT_TRUE(testserver::CheckMatches(first[i], kKey)) << i;
    }
    EXPECT_EQ(first[0].bc, server::kHelloBc);
    EXPECT_EQ(QByteArray::fromStdString(first[0].text),
              gbk::Encode("{\"par\":[{\"value\":\"筑算伴\",\"type\":1}]}"));

    const Replies r = StandardReplies();
    const Replies stored = StoredReplies();
    EXPECT_EQ(stored.atlases, r.atlases);
    EXPECT_EQ(stored.documents, r.documents);
    EXPECT_EQ(stored.programs, r.programs);
    EXPECT_EQ(stored.priceList, r.priceList);
    EXPECT_EQ(stored.updateInfo, r.updateInfo);
    EXPECT_EQ(stored.launcherMenu, r.launcherMenu);
    EXPECT_EQ(Ini(server::kConnectDateSection, server::kConnectDateKey),
              num::DateText(QDate::currentDate()));
    Stop();

    Run();
    ASSERT_TRUE(server_.WaitForMessages(6, std::chrono::milliseconds(kWaitMs)));
    Settle(1500);
    const auto all = server_.Received();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[5].header, server::kMsgHello);
    EXPECT_EQ(server_.Connections(), 2);
}

class MisbehavingServerBinaryTest : public ProgramBinaryTest,
                                    public ::testing::WithParamInterface<Behaviour> {};

TEST_P(MisbehavingServerBinaryTest, RepliesThatFailTheirCheckOrExpiredChangeNothing) {
    // A first run fills the caches.
    Run();
    ASSERT_TRUE(WaitForFiles());
    Stop();
    const QByteArray atlases = ReadFile(server::AtlasCatalogueFile());
    // The next day's run gets the misbehaving replies to every request.
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kConnectDateSection),
                   QString::fromUtf16(server::kConnectDateKey), "2001年1月1日");
    Replies changed = StandardReplies();
    changed.atlases += "     ";
    changed.updateInfo = "{\"data\":[]}";
    changed.launcherMenu = "{\"data\":[{\"miaoshu\":\"changed\",\"shouye\":\"\"}]}";
    Install(server_, changed);
    server_.SetBehaviour(GetParam());
    const int repliesBefore = server_.RepliesSent();
    Run();
    ASSERT_TRUE(server_.WaitForReplies(repliesBefore + 6, std::chrono::milliseconds(kWaitMs)));
    Settle(1500);
    Stop();
    EXPECT_EQ(ReadFile(server::AtlasCatalogueFile()), atlases);
    EXPECT_EQ(gbk::Encode(server::CachedUpdateInfo()).toStdString(), StandardReplies().updateInfo);
    EXPECT_EQ(gbk::Encode(server::CachedLauncherMenu()).toStdString(),
              StandardReplies().launcherMenu);
    // The connection itself was made: its date moved on.
    EXPECT_EQ(Ini(server::kConnectDateSection, server::kConnectDateKey),
              num::DateText(QDate::currentDate()));
}

INSTANTIATE_TEST_SUITE_P(Replies, MisbehavingServerBinaryTest,
                         ::testing::Values(Behaviour::WrongCheck, Behaviour::Expired),
                         [](const auto& info) {
                             return std::string(testserver::BehaviourName(info.param));
                         });

TEST_F(ProgramBinaryTest, StartedAsRootItRunsAndKeepsTheWebEngineOffTheConsole) {
    if (geteuid() != 0) GTEST_SKIP() << "only a root process meets the web engine's refusal";
    Run(QString::fromUtf8(ZSB_PROGRAM), false);
    ASSERT_TRUE(WaitForFiles());
    Settle(1500);
    EXPECT_EQ(process_->state(), QProcess::Running);
    Stop();
    EXPECT_FALSE(stderr_.contains("--no-sandbox")) << stderr_.toStdString();
    EXPECT_FALSE(stderr_.contains("Sandboxing disabled")) << stderr_.toStdString();
    EXPECT_FALSE(stderr_.contains("Init Parameters")) << stderr_.toStdString();
    EXPECT_FALSE(stderr_.contains("js:")) << stderr_.toStdString();
}

TEST_F(ProgramBinaryTest, WithoutLiborvekTheErrorBoxNamesIt) {
    // The program alone in a folder of its own; the library is nowhere else to be found.
    const QString copy =
        dir_.path() + "/alone/" + QFileInfo(QString::fromUtf8(ZSB_PROGRAM)).fileName();
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/alone"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZSB_PROGRAM), copy));
    Run(copy);
    // The box waits for its OK (offscreen nobody presses it), or the program has ended.
    ASSERT_TRUE(WaitUntil([&] {
        stderr_ += QString::fromLocal8Bit(process_->readAllStandardError());
        return stderr_.contains("Orvek_Mivo_NumberOfCPU") ||
               process_->state() == QProcess::NotRunning;
    }));
    Stop();
    EXPECT_TRUE(stderr_.contains("liborvek.so")) << stderr_.toStdString();
    EXPECT_TRUE(stderr_.contains("Orvek_Mivo_NumberOfCPU")) << stderr_.toStdString();
    EXPECT_EQ(server_.Connections(), 0);
}

}  // namespace
