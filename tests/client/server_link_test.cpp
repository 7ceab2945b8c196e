// The server link in process with the real liborvek and its socket layer, against the loopback
// test server: what goes over the wire, what is stored, what reaches the window.
#include "client/server_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <ostream>

#include "client/link_callbacks.h"
#include "client/orvek_wrappers.h"
#include "client/server_messages.h"
#include "link_fixture.h"
#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/install_folder.h"
#include "platform/number_text.h"

using namespace linktest;
using testserver::Behaviour;

namespace {

// A plain function, so that its address can go to SetTodayFunction; May 30 is picked for its text,
// which begins with the digits of May 3.
QDate May30() {
    return QDate(2023, 5, 30);
}

// Fixture for the tests below: each gets its own temporary folder, running server, link objects
// and recording window. The tests drive the client through Connect or a ServerLink, then compare
// what the server received, what was stored and what the window was told.
class ServerLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(StartStandardServer(server_, dir_.path()));
        CreateLinkObjects();
        window_ = std::make_unique<RecordingWindow>();
        // The pool runs before any test connects, so replies find threads to handle them.
        ASSERT_TRUE(gThreadPool->Start());
    }

    // The pool and the client are shut down first, while the window and link objects they work
    // with still exist. DestroyLinkObjects has to come after the calls through gThreadPool and
    // gTcpClient.
    void TearDown() override {
        gThreadPool->Close();
        gTcpClient->Stop();
        gTcpClient->Destory();
        window_.reset();
        DestroyLinkObjects();
        // The function set by DatesCompareAsTexts belongs to the process, not to the fixture; left
        // in place it would also give later tests that date.
        SetTodayFunction(nullptr);
        server_.Stop();
        qunsetenv("XDG_DATA_HOME");
    }

    // The result only tells whether the start was accepted. The outcome of the connection comes
    // later through the callbacks, so tests wait for a window call after this.
    bool Connect() {
        // Host and port are asked for at each call, so a test can point the client elsewhere by
        // writing the settings before it connects.
        return gTcpClient->Start(server::Host(), server::Port(), true, &OnServerReceive,
                                 &OnServerClose, &OnServerConnect, 1);
    }

    // Waits until the window got `count` calls.
    bool WaitForCalls(int count) {
        // At least `count`, not exactly: tests that allow no further call compare the whole list
        // afterwards.
        return WaitUntil([&] { return window_->calls.size() >= count; });
    }

    // Declared first and so destroyed last, after the server and the window.
    QTemporaryDir dir_;
    testserver::TestServer server_{kKey};
    std::unique_ptr<RecordingWindow> window_;
};

// The fresh settings hold no connect date, which makes this the first connection of the day. With
// NeverAnswer no reply can add window calls or stored data of its own.
TEST_F(ServerLinkTest, FirstConnectionOfTheDaySendsTheHelloThenFourRequestsInOrder) {
    server_.SetBehaviour(Behaviour::NeverAnswer);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(server_.WaitForMessages(5, std::chrono::milliseconds(kWaitMs)));
    // The server may have all five messages before the client's callback has finished, and the
    // date and status checked below come from that callback.
    ASSERT_TRUE(WaitForCalls(1));
    const auto received = server_.Received();
    ASSERT_EQ(received.size(), 5u);

    const testserver::Message& hello = received[0];
    EXPECT_EQ(hello.header, server::kMsgHello);
    EXPECT_EQ(hello.bc, server::kHelloBc);
    EXPECT_EQ(hello.id, 0);
    EXPECT_EQ(hello.lifetime, -1);
    // Texts travel as GBK while the literals here are UTF-8, so the expected text is encoded
    // before the bytes are compared.
    EXPECT_EQ(QByteArray::fromStdString(hello.text),
              gbk::Encode("{\"par\":[{\"value\":\"筑算伴\",\"type\":1}]}"));
    // Recomputes the check from the received timestamp, text and data; it fits only if the client
    // used the same key as the server.
    EXPECT_TRUE(testserver::CheckMatches(hello, kKey));
    EXPECT_EQ(QByteArray::fromStdString(hello.data), gbk::Encode(GetHardIdText()));

    // The hello is received[0], so request i of this list is received[i + 1]. These requests carry
    // no text or data: the header alone says what is wanted.
    const int order[] = {server::kMsgProgramCatalogue, server::kMsgAtlasCatalogue,
                         server::kMsgDocumentCatalogue, server::kMsgCablePriceList};
    for (int i = 0; i < 4; ++i) {
        const testserver::Message& request = received[i + 1];
        EXPECT_EQ(request.header, order[i]) << i;
        EXPECT_EQ(request.text, "");
        EXPECT_EQ(request.data, "");
        EXPECT_EQ(request.bc, 0);
        EXPECT_EQ(request.lifetime, -1);
        EXPECT_TRUE(testserver::CheckMatches(request, kKey));
    }
    // This stored date is what keeps a second connection on the same day from asking for the
    // catalogues again.
    EXPECT_EQ(Ini(server::kConnectDateSection, server::kConnectDateKey),
              num::DateText(QDate::currentDate()));
    EXPECT_EQ(window_->calls.first(), "status:服务器连接成功！");
}

TEST_F(ServerLinkTest, SecondConnectionOnTheSameDaySendsOnlyTheHello) {
    server_.SetBehaviour(Behaviour::NeverAnswer);
    // Writes today's date beforehand, as an earlier connection would have left it.
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kConnectDateSection),
                   QString::fromUtf16(server::kConnectDateKey),
                   num::DateText(QDate::currentDate()));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitForCalls(1));  // the connect callback has ended
    // That nothing more is sent cannot be waited for, so this gives stray requests time to arrive
    // before the count is taken.
    Settle(300);
    ASSERT_EQ(server_.Received().size(), 1u);
    EXPECT_EQ(server_.Received()[0].header, server::kMsgHello);
}

// The stored "2023年5月3" is also the start of "2023年5月30日", so a comparison by prefix or by leading
// digits could take the two days for one. Five messages show that the client sees a new day, and
// the stored text is then replaced.
TEST_F(ServerLinkTest, DatesCompareAsTexts) {
    server_.SetBehaviour(Behaviour::NeverAnswer);
    SetTodayFunction(&May30);
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kConnectDateSection),
                   QString::fromUtf16(server::kConnectDateKey), "2023年5月3日");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(server_.WaitForMessages(5, std::chrono::milliseconds(kWaitMs)));
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(Ini(server::kConnectDateSection, server::kConnectDateKey), "2023年5月30日");
}

TEST_F(ServerLinkTest, EveryReplyKindIsStored) {
    const Replies r = StandardReplies();
    ASSERT_TRUE(Connect());
    // The status, the three stored catalogues, the program catalogue's tab activation and the
    // launcher folder's rebuild.
    ASSERT_TRUE(WaitForCalls(6));
    // The price list and the update information make no window call of their own, so the six calls
    // do not prove that they are stored. The files and the update information are therefore
    // awaited themselves.
    ASSERT_TRUE(WaitUntil([] {
        return ReadFile(install::CablePriceListFile()) != "<missing>" &&
               ReadFile(server::AtlasCatalogueFile()) != "<missing>" &&
               ReadFile(server::DocumentCatalogueFile()) != "<missing>" && !UpdateInfo().isEmpty();
    }));
    const Replies stored = StoredReplies();
    EXPECT_EQ(stored.atlases, r.atlases);
    EXPECT_EQ(stored.documents, r.documents);
    EXPECT_EQ(stored.programs, r.programs);
    EXPECT_EQ(stored.priceList, r.priceList);
    EXPECT_EQ(stored.updateInfo, r.updateInfo);
    EXPECT_EQ(stored.launcherMenu, r.launcherMenu);
    // The reply is GBK bytes while the text in memory is decoded, hence the conversion before
    // comparing.
    EXPECT_EQ(UpdateInfo(), gbk::Decode(QByteArray::fromStdString(r.updateInfo)));
    EXPECT_TRUE(window_->calls.contains("activate"));
    // Only the place of the status is checked, at the end; the other calls are looked up wherever
    // they stand in the list.
    for (const char* catalogue : {"catalogue:1", "catalogue:2", "catalogue:3"})
        EXPECT_TRUE(window_->calls.contains(catalogue)) << catalogue;
    EXPECT_TRUE(window_->calls.contains("launcher:" +
                                        gbk::Decode(QByteArray::fromStdString(r.launcherMenu))));
    EXPECT_EQ(window_->calls.first(), "status:服务器连接成功！");
}

TEST_F(ServerLinkTest, AGenuineEmptyHelloReplyEmptiesTheUpdateInformation) {
    // Starts from a text that is not empty, so that the wait below can end only when the reply has
    // replaced it.
    SetUpdateInfo("{\"data\":[{\"banben\":\"3.4\"}]}");
    // An empty text is still an entry in the server's reply table, so the hello is answered, with
    // a matching check. A kind without an entry would get no reply at all.
    server_.SetReply(server::kMsgHello, "");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitUntil([] { return UpdateInfo().isEmpty(); }));
    // The settings must hold the enciphered empty text; a key that was removed or never written
    // would read as "<missing>" and fail.
    ASSERT_TRUE(WaitUntil([] {
        return ini::ReadText(paths::SettingsFile(), QString::fromUtf16(server::kUpdateInfoSection),
                             QString::fromUtf16(server::kUpdateInfoKey),
                             "<missing>") == EncipherCachedText(QString());
    }));
}

// One row per way of misbehaving; the name becomes part of the test's name.
struct MisbehaviourRow {
    const char* name;
    Behaviour behaviour;
    bool updateInfoCut;  // the hello's text arrives genuine but short
};

// GoogleTest finds this by argument type and prints the name in its reports instead of the raw
// bytes of the struct.
void PrintTo(const MisbehaviourRow& row, std::ostream* os) {
    *os << row.name;
}

class MisbehavingServerTest : public ServerLinkTest,
                              public ::testing::WithParamInterface<MisbehaviourRow> {};

// Fills every cache with old content, lets the server send bad replies, and expects the old
// content afterwards. Old content rather than empty caches also shows up a reply that deletes or
// empties something.
TEST_P(MisbehavingServerTest, ChangesNoCache) {
    // Caches of an earlier run.
    const QByteArray oldCatalogue = "{\"data\":[{\"ziyuanmingcheng\":\"旧\"}]}";
    for (const QString& file : {server::AtlasCatalogueFile(), server::DocumentCatalogueFile(),
                                server::ProgramCatalogueFile(), install::CablePriceListFile()}) {
        ASSERT_TRUE(WriteFile(file, oldCatalogue));
    }
    const QString oldInfo = "{\"data\":[{\"banben\":\"3.4\"}]}";
    const QString oldMenu = "{\"data\":[{\"miaoshu\":\"旧菜单\",\"shouye\":\"\"}]}";
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kUpdateInfoSection),
                   QString::fromUtf16(server::kUpdateInfoKey), EncipherCachedText(oldInfo));
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(server::kLauncherMenuSection),
                   QString::fromUtf16(server::kLauncherMenuKey), EncipherCachedText(oldMenu));
    // The update information lives in two places, enciphered in the settings and plain in memory;
    // both start with the old text.
    SetUpdateInfo(oldInfo);

    server_.SetBehaviour(GetParam().behaviour);
    ASSERT_TRUE(Connect());
    // The hello's reply, the launcher data and the four catalogues have all been written.
    ASSERT_TRUE(server_.WaitForReplies(6, std::chrono::milliseconds(kWaitMs)));
    // Mirrors the server's ShortTexts case: the text is cut to 10 bytes before the check is
    // computed, so the message is genuine and the update information takes it as it is. The
    // catalogues and the launcher menu, cut in the same way, must keep their old content.
    const QString expectedInfo =
        GetParam().updateInfoCut
            ? gbk::Decode(QByteArray::fromStdString(StandardReplies().updateInfo.substr(0, 10)))
            : oldInfo;
    // What the replies do change comes first; then a while in which nothing else may change.
    ASSERT_TRUE(WaitUntil([&] { return !window_->calls.isEmpty(); }));
    // For rows that expect the old text this holds from the start, and only the pause below gives
    // a wrong change time to show.
    ASSERT_TRUE(WaitUntil([&] {
        return UpdateInfo() == expectedInfo && server::CachedUpdateInfo() == expectedInfo;
    }));
    Settle(800);

    for (const QString& file : {server::AtlasCatalogueFile(), server::DocumentCatalogueFile(),
                                server::ProgramCatalogueFile(), install::CablePriceListFile()}) {
        EXPECT_EQ(ReadFile(file), oldCatalogue) << file.toStdString();
    }
    EXPECT_EQ(server::CachedLauncherMenu(), oldMenu);
    EXPECT_EQ(UpdateInfo(), expectedInfo);
    EXPECT_EQ(server::CachedUpdateInfo(), expectedInfo);
    // The whole list is compared: one catalogue, activation or launcher call would mean that a bad
    // reply got through.
    EXPECT_EQ(window_->calls, QStringList({"status:服务器连接成功！"}));
}

// CloseAtOnce and NeverAnswer are not among the rows because they send no replies, and the wait
// for six would time out.
INSTANTIATE_TEST_SUITE_P(
    Replies, MisbehavingServerTest,
    ::testing::Values(MisbehaviourRow{"WrongCheck", Behaviour::WrongCheck, false},
                      MisbehaviourRow{"Expired", Behaviour::Expired, false},
                      MisbehaviourRow{"ShortTexts", Behaviour::ShortTexts, true},
                      MisbehaviourRow{"TruncatedPacks", Behaviour::TruncatedPacks, false},
                      MisbehaviourRow{"UnknownHeaders", Behaviour::UnknownHeaders, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerLinkTest, AServerThatClosesAtOnceShowsTheFailure) {
    server_.SetBehaviour(Behaviour::CloseAtOnce);
    // The connection itself is made, so the start succeeds; the failure is reported afterwards.
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(
        WaitUntil([&] { return window_->calls.contains("status:服务器连接失败，请检查网络！"); }));
    EXPECT_EQ(ReadFile(server::AtlasCatalogueFile()), "<missing>");
}

TEST_F(ServerLinkTest, AnUnreachableServerShowsTheFailureAndGetsNothing) {
    // Started only to be given a free port, then stopped, so that a connection to that port is
    // refused.
    testserver::TestServer closed(kKey);
    ASSERT_TRUE(closed.Start());
    const int deadPort = closed.Port();
    closed.Stop();  // nothing listens there now
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(settings::kSection), "ServerPort",
                   QString::number(deadPort));
    // The result is left unused; what counts is the window call, which must come in any case.
    Connect();
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(window_->calls, QStringList({"status:服务器连接失败，请检查网络！"}));
    // With no date stored, the next connection that succeeds still counts as the first of the day
    // and asks for the catalogues.
    EXPECT_EQ(Ini(server::kConnectDateSection, server::kConnectDateKey), "<missing>");
}

// ---- the GUI-thread steps

TEST_F(ServerLinkTest, ConnectStepOrderAndTheWait) {
    window_.reset();  // the ServerLink is the window side now
    ServerLink link(nullptr);
    QStringList steps;
    QObject::connect(&link, &ServerLink::LinkStatusChanged, [&](int part, const QString& text) {
        steps << QString::number(part) + ":" + text;
    });
    QObject::connect(&link, &ServerLink::ResourceTabActivationRequested,
                     [&] { steps << "activate"; });
    QObject::connect(&link, &ServerLink::WaitEnded,
                     [&](const QString& info) { steps << "wait ended:" + info; });
    QObject::connect(&link, &ServerLink::LauncherDataArrived,
                     [&](const QString&) { steps << "launcher"; });
    SetUpdateInfo("cached");
    link.ConnectStep();
    // Checked before any event is processed: ConnectStep asks for the tab at once and returns
    // without waiting for the server.
    EXPECT_EQ(steps, QStringList({"activate"}));
    ASSERT_TRUE(WaitUntil([&] { return steps.filter("wait ended").size() == 1; }));
    // The hello's reply may have come in the second: the update information is the one of
    // that moment, read under its lock.
    EXPECT_TRUE(steps.contains("0:服务器连接成功！"));
    // The first activation came from ConnectStep, the second follows the arrival of the program
    // catalogue.
    ASSERT_TRUE(
        WaitUntil([&] { return steps.contains("launcher") && steps.count("activate") == 2; }));
    link.ShutdownStep();
}

TEST_F(ServerLinkTest, AStartThatFailsAtOnceShowsTheFailure) {
    window_.reset();
    // A host of blanks only makes the start itself fail, unlike the dead port above; the user must
    // see the same text.
    ini::WriteText(paths::SettingsFile(), QString::fromUtf16(settings::kSection), "ServerHost",
                   "  ");
    ServerLink link(nullptr);
    QStringList texts;
    QObject::connect(&link, &ServerLink::LinkStatusChanged,
                     [&](int, const QString& text) { texts << text; });
    link.ConnectStep();
    ASSERT_TRUE(WaitUntil([&] { return !texts.isEmpty(); }));
    EXPECT_EQ(texts.first(), "服务器连接失败，请检查网络！");
    link.ShutdownStep();
}

// `ended` is declared outside the block so that it outlives the link, and a late signal could
// still be recorded.
TEST_F(ServerLinkTest, ClosingDuringTheWaitRunsNoLaterStep) {
    window_.reset();
    bool ended = false;
    {
        auto* owner = new QObject;
        auto* link = new ServerLink(owner);
        QObject::connect(link, &ServerLink::WaitEnded, [&] { ended = true; });
        link->ConnectStep();
        link->ShutdownStep();
        delete owner;  // the window goes, its link and timer with it
    }
    // Waits past the moment at which the timer would have fired; a shorter pause would let the
    // test pass without proving anything.
    Settle(ServerLink::kAnswerWaitMs + 300);
    EXPECT_FALSE(ended);
}

// ---- the wrappers over the real library

// Threads of this process now.
int ThreadCount() {
    // Linux keeps one folder per thread here, so the count includes the calling thread; only
    // differences between two counts are meaningful.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

TEST(Wrappers, ThePoolHasNoMoreThreadsThanRepliesCanBeInHand) {
    // A first start and close: threads that the library, the socket layer or a sanitizer make
    // once for the process are there before counting.
    ASSERT_TRUE(OrvekTPool().Start());
    ASSERT_TRUE(OrvekTPool().Close(-1));
    const int before = ThreadCount();
    ASSERT_TRUE(OrvekTPool().Start());
    const int pool = ThreadCount() - before;
    EXPECT_TRUE(OrvekTPool().Close(-1));
    EXPECT_GE(pool, 1);
    // With 4 processors the bound is 2 * 4 + 2 = 10 threads, or kMostThreads if that is smaller.
    EXPECT_LE(pool, std::min(OrvekTPool::kMostThreads, 2 * QThread::idealThreadCount() + 2));
}

TEST(Wrappers, TextsAndRecords) {
    EXPECT_EQ(TakeDllText(nullptr), QString());
    const OrvekPar par;
    par.Add("筑算伴", 1);
    par.Add("", 2);
    EXPECT_EQ(par.GetCode(),
              "{\"par\":[{\"value\":\"筑算伴\",\"type\":1},{\"value\":\"\",\"type\":2}]}");
    OrvekPar fresh;
    // Without any Add, "par" is an empty object, not an empty array.
    EXPECT_EQ(fresh.GetCode(), "{\"par\":{}}");

    const TSocketTask zero = OrvekTPool::GetTSocketTask(nullptr);
    EXPECT_EQ(zero.taskFn, nullptr);
    EXPECT_EQ(zero.buf, nullptr);
    EXPECT_EQ(zero.bufLength, 0);
    EXPECT_EQ(zero.lParam, 0);
    const unsigned char bytes[3] = {1, 2, 3};
    TSocketTask task{};
    task.sender = 7;
    task.buf = bytes;
    task.bufLength = 3;
    task.lParam = -9;
    // The record is copied but not the bytes: buf still points to the caller's array, which has to
    // outlive the copy.
    const TSocketTask copy = OrvekTPool::GetTSocketTask(&task);
    EXPECT_EQ(copy.sender, 7u);
    EXPECT_EQ(copy.buf, bytes);
    EXPECT_EQ(copy.lParam, -9);

    // No client and no pool yet: the library says no.
    const OrvekTcpClient client;
    EXPECT_FALSE(client.SendResponse(server::kMsgHello, kKey));
    // Stopping or destroying a client that was never started counts as success, whereas closing a
    // pool that is not running reports false.
    EXPECT_TRUE(client.Stop());
    EXPECT_TRUE(client.Destory());
    EXPECT_FALSE(OrvekTPool().Close());
    // Three bytes are less than a message head, so there is no header to read and no text to
    // return.
    EXPECT_EQ(client.GetHeader(bytes, 3), 0);
    EXPECT_TRUE(client.Getwb(bytes, 3, kKey).isEmpty());
}

}  // namespace
