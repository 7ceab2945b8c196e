// The TCP pack client through the exports, against the loopback server: its life cycle, the
// hello sent from inside OnConnect, reassembly of what the server writes, and framing errors.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "loopback_server.h"
#include "orvek_library.h"
#include "wire_message.h"

namespace {

// The client signs with this key and the tests pass the same one to CheckOf, so the check on the
// wire can be computed independently and compared.
constexpr std::int32_t kKey = 0x13572468;
constexpr std::int32_t kHello = 123061;

// One record serves all three callbacks: data is filled for Receive, operation and error for
// Close, and otherwise they stay empty or 0.
struct Event {
    enum Kind { Connect, Receive, Close } kind;
    OrvekHandle sender;
    OrvekConnId connId;
    std::vector<unsigned char> data;
    int operation = 0;
    int error = 0;
};

// What the callbacks saw, in order; they run on the client's worker thread.
class Events {
public:
    void Add(Event e) {
        // Adding under the lock that the waiter's predicate also needs means an event cannot slip
        // in between the waiter's test and its going to sleep.
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
        changed_.notify_all();
    }
    // Waits until `count` events of `kind` have arrived.
    bool WaitFor(Event::Kind kind, std::size_t count, std::chrono::milliseconds timeout = 60s) {
        // Counts run from the last Clear, not from this call, so an event that came earlier
        // satisfies the wait at once, and a second connection in the same test is awaited with
        // count 2. On timeout the result is false, which fails the test instead of hanging it.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return CountLocked(kind) >= count; });
    }
    std::size_t Count(Event::Kind kind) {
        std::lock_guard lock(mutex_);
        return CountLocked(kind);
    }
    std::vector<Event> All() {
        // Returns a copy, so a test can walk the events while the worker thread goes on adding
        // more.
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    // The caller must hold mutex_. It is not recursive, so the predicate in WaitFor has to use
    // this and not Count, which would lock it a second time.
    std::size_t CountLocked(Event::Kind kind) const {
        std::size_t n = 0;
        for (const auto& e : events_) n += e.kind == kind;
        return n;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Event> events_;
};

// The callback signatures carry no context pointer, so what they record has to live in globals.
Events gEvents;
// -1 means that the hello callback has not run; 0 and 1 are results of the send itself.
std::atomic<int> gHelloSent{-1};

intptr_t OnConnectRecord(OrvekHandle sender, OrvekConnId connId) {
    gEvents.Add({Event::Connect, sender, connId, {}});
    return 0;
}

// As the program does: the hello goes out from inside the connect callback.
intptr_t OnConnectHello(OrvekHandle sender, OrvekConnId connId) {
    const auto& lib = OrvekLibrary::Get();
    // The library keeps the parameter packet between calls, so it is reset before the one
    // parameter is added.
    lib.Orvek_Par_Initialize();
    lib.Orvek_Par_Add("\xD6\xFE\xCB\xE3\xB0\xE9", 1);
    const std::string par = lib.Take(lib.Orvek_Par_GetCode());
    const unsigned char id[] = {'S', 'N', '1'};
    // The lifetime of 0 goes out as -1 and the final 35 arrives in bc; the test that uses this
    // callback checks both.
    gHelloSent = lib.Orvek_TcpClient_SendResponse(kHello, kKey, par.c_str(), id, 3, 0, 0, 35);
    // Recorded after the send, so once a test has waited for Connect, gHelloSent already holds the
    // result.
    return OnConnectRecord(sender, connId);
}

intptr_t OnReceiveRecord(OrvekHandle sender, OrvekConnId connId, const unsigned char* data,
                         int length) {
    // Copies the bytes, so a test can compare them after the callback has returned.
    gEvents.Add({Event::Receive, sender, connId, std::vector<unsigned char>(data, data + length)});
    return 0;
}

intptr_t OnCloseRecord(OrvekHandle sender, OrvekConnId connId, int operation, int error) {
    gEvents.Add({Event::Close, sender, connId, {}, operation, error});
    return error;
}

// Each test gets its own loopback server, but the library and the recorded events are shared by
// the whole process. Start, Stop and the sends take no client handle, so a test must not leave its
// client behind for the next one.
class PackClient : public testing::Test {
protected:
    void SetUp() override {
        // The waits count from here; events left over from an earlier test would satisfy them too
        // soon.
        gEvents.Clear();
        gHelloSent = -1;
    }
    void TearDown() override {
        // This also runs after tests that have stopped or destroyed the client themselves, which
        // works because both calls succeed without one. It comes before the server member is
        // destroyed, so the client goes first.
        lib.Orvek_TcpClient_Stop();
        lib.Orvek_TcpClient_Destory();
    }
    int Start(const std::string& host, int port, OrvekOnConnect onConnect = OnConnectRecord,
              int maxPackSwitch = 1, int async = 1) {
        return lib.Orvek_TcpClient_Start(host.c_str(), port, async, OnReceiveRecord, OnCloseRecord,
                                         onConnect, maxPackSwitch);
    }
    // Starts towards the server and accepts the connection.
    std::unique_ptr<LoopbackPeer> Connect(int maxPackSwitch = 1) {
        // The ASSERT_ macros return without a value and cannot be used in a function that has a
        // result, hence EXPECT_ here.
        EXPECT_EQ(Start("127.0.0.1", server.Port(), OnConnectRecord, maxPackSwitch), 1);
        auto peer = server.Accept();
        EXPECT_TRUE(peer);
        // Accept shows only the server's side of the connection. Waiting for Connect makes sure
        // that the client has reported its own side before a test sends.
        EXPECT_TRUE(gEvents.WaitFor(Event::Connect, 1));
        return peer;
    }
    std::vector<std::vector<unsigned char>> Received() {
        std::vector<std::vector<unsigned char>> packs;
        for (auto& e : gEvents.All())
            if (e.kind == Event::Receive) packs.push_back(e.data);
        return packs;
    }
    const OrvekLibrary& lib = OrvekLibrary::Get();
    LoopbackServer server;
};

TEST_F(PackClient, HelloSentInsideOnConnectReachesTheServer) {
    // In a POSIX TZ string the sign counts west of UTC, so CST-8 is eight hours ahead of it. The
    // client stamps messages from local time, which then agrees with NowTimestampUtc8.
    ScopedTimeZone zone("CST-8");
    ASSERT_EQ(Start("127.0.0.1", server.Port(), OnConnectHello), 1);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    const auto pack = peer->ReceivePack();
    ASSERT_TRUE(pack);
    const auto hello = Decode(*pack);
    ASSERT_TRUE(hello);
    // The pack can reach the server before the callback has stored the result of its send, so
    // gHelloSent is read only after this wait.
    ASSERT_TRUE(gEvents.WaitFor(Event::Connect, 1));
    EXPECT_EQ(gHelloSent.load(), 1);
    EXPECT_EQ(hello->header, kHello);
    EXPECT_EQ(hello->text, "{\"par\":[{\"value\":\"\xD6\xFE\xCB\xE3\xB0\xE9\",\"type\":1}]}");
    EXPECT_EQ(hello->data, (std::vector<unsigned char>{'S', 'N', '1'}));
    EXPECT_EQ(hello->lifetime, -1);
    EXPECT_EQ(hello->id, 0);
    EXPECT_EQ(hello->bc, 35);
    // The client chose the timestamp, so the check is recomputed from the one found in the
    // message.
    EXPECT_EQ(hello->check, CheckOf(kKey, hello->timestamp, hello->text, hello->data));
    EXPECT_NEAR(hello->timestamp, NowTimestampUtc8(), 2);
}

TEST_F(PackClient, EmptyRequestIsAHeadOnlyMessage) {
    auto peer = Connect();
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1230603, kKey, nullptr, nullptr, 0, 0, 0, 0), 1);
    const auto pack = peer->ReceivePack();
    ASSERT_TRUE(pack);
    // 36 bytes is the head alone: nine 4-byte fields, with both lengths 0 and neither text nor
    // data behind them.
    EXPECT_EQ(pack->size(), 36u);
    const auto m = Decode(*pack);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->header, 1230603);
    EXPECT_EQ(m->check, CheckOf(kKey, m->timestamp, "", {}));
}

TEST_F(PackClient, NullDataWithALengthSendsNoData) {
    auto peer = Connect();
    // A length of 64 with a null pointer must not make the client read 64 bytes, and a length of
    // -2 with a real pointer counts as no data too. The text still goes out in both cases.
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(5, kKey, "t", nullptr, 64, 0, 0, 0), 1);
    const unsigned char some[] = {1, 2};
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(6, kKey, "u", some, -2, 0, 0, 0), 1);
    for (const char* text : {"t", "u"}) {
        const auto pack = peer->ReceivePack();
        ASSERT_TRUE(pack);
        const auto m = Decode(*pack);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, text);
        EXPECT_TRUE(m->data.empty());
    }
}

TEST_F(PackClient, ServerReplyArrivesAsOneReceiveAndDecodes) {
    auto peer = Connect();
    const auto reply = Encode(Signed(kKey, NowTimestampUtc8(), -1, "{\"data\":[]}", {}, kHello));
    ASSERT_TRUE(peer->SendPack(reply));
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1));
    const auto packs = Received();
    ASSERT_EQ(packs.size(), 1u);
    // The callback gets the body without the pack header that framed it on the wire.
    EXPECT_EQ(packs[0], reply);
    EXPECT_EQ(lib.Orvek_TcpClient_GetHeader(packs[0].data(), static_cast<int>(packs[0].size())),
              kHello);
}

struct HostCase {
    const char* name;
    std::string host;
};

void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}

class HostSpaces : public PackClient, public testing::WithParamInterface<HostCase> {};

TEST_P(HostSpaces, SpacesAreRemovedBeforeConnecting) {
    ASSERT_EQ(Start(GetParam().host, server.Port()), 1);
    EXPECT_TRUE(server.Accept());
    EXPECT_TRUE(gEvents.WaitFor(Event::Connect, 1));
}

// A1 A1 is the full-width space in GBK. Its literal is kept apart from the address because a hex
// escape swallows the hex digits that follow it, so \xA1127 would be read as one escape. The last
// host becomes localhost, which covers names as well as addresses.
INSTANTIATE_TEST_SUITE_P(Hosts, HostSpaces,
                         testing::Values(HostCase{"AsciiSpaces", " 127.0. 0.1 "},
                                         HostCase{"FullWidthSpaces",
                                                  "\xA1\xA1"
                                                  "127.0.0.1\xA1\xA1"},
                                         HostCase{"NameWithSpace", "local host"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PackClient, HostOfSpacesOnlyFailsToStart) {
    // With its spaces removed this host is empty, so Start returns 0 and leaves no client that
    // could send.
    EXPECT_EQ(Start("  \xA1\xA1 ", server.Port()), 0);
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
}

TEST_F(PackClient, RefusedConnectionReportsOnClose) {
    // The server is destroyed when the lambda returns, which leaves a port number with no listener
    // behind it.
    const int port = [] {
        LoopbackServer closed;
        return closed.Port();
    }();
    // An asynchronous start returns 1 before the outcome is known; the refusal comes later through
    // OnClose, marked as a failure of the connect step.
    ASSERT_EQ(Start("127.0.0.1", port), 1);
    ASSERT_TRUE(gEvents.WaitFor(Event::Close, 1));
    EXPECT_EQ(gEvents.All()[0].operation, ORVEK_OP_CONNECT);
    EXPECT_EQ(gEvents.Count(Event::Connect), 0u);
}

TEST_F(PackClient, SynchronousStartConnectsBeforeReturning) {
    // async is 0 here; the other tests in this file that connect pass 1.
    ASSERT_EQ(Start("127.0.0.1", server.Port(), OnConnectRecord, 1, 0), 1);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    EXPECT_TRUE(gEvents.WaitFor(Event::Connect, 1));
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(7, kKey, "s", nullptr, 0, 0, 0, 0), 1);
    EXPECT_TRUE(peer->ReceivePack());
}

TEST_F(PackClient, SecondStartReplacesTheFirstClient) {
    auto first = Connect();
    LoopbackServer second;
    // No Stop comes between the two starts: the second Start itself has to close the first
    // connection.
    ASSERT_EQ(Start("127.0.0.1", second.Port()), 1);
    EXPECT_TRUE(first->WaitClosed()) << "the first connection is closed";
    auto peer = second.Accept();
    ASSERT_TRUE(peer);
    // The count is 2 because the first connection's event is still recorded.
    ASSERT_TRUE(gEvents.WaitFor(Event::Connect, 2));
    // The callbacks are registered again: the new connection reports through them.
    ASSERT_TRUE(peer->SendPack(std::vector<unsigned char>{1, 2, 3}));
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1));
    const auto events = gEvents.All();
    EXPECT_NE(events[0].connId, events.back().connId);
    EXPECT_EQ(gEvents.Count(Event::Close), 0u) << "a stop asked for by the caller calls no OnClose";
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "n", nullptr, 0, 0, 0, 0), 1);
    EXPECT_TRUE(peer->ReceivePack());
}

TEST_F(PackClient, StopAndDestoryWithoutAClientSucceed) {
    EXPECT_EQ(lib.Orvek_TcpClient_Stop(), 1);
    EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
    // The repeated call checks that destroying twice is no error either.
    EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
}

TEST_F(PackClient, SendResponseBeforeStartAndAfterDestoryFails) {
    // Sending is tried in three states that have no connection: before a start, after Stop and
    // after Destory. It returns 0 in each.
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
    auto peer = Connect();
    EXPECT_EQ(lib.Orvek_TcpClient_Stop(), 1);
    EXPECT_TRUE(peer->WaitClosed());
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
}

TEST_F(PackClient, SendResponseAfterThePeerClosedFails) {
    auto peer = Connect();
    peer->Close();
    // Until the client has noticed the close a send may still succeed, so the test waits for the
    // event first.
    ASSERT_TRUE(gEvents.WaitFor(Event::Close, 1));
    EXPECT_EQ(gEvents.All().back().operation, ORVEK_OP_CLOSE);
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
}

TEST_F(PackClient, SendingIntoAResetConnectionRaisesNoSigpipe) {
    auto peer = Connect();
    // The peer reads nothing, so sends soon block; once the first bytes have reached it, it
    // closes with unread data, a reset. The write under way then fails with EPIPE, which would
    // raise SIGPIPE and end this process if a send let it. The socket buffers may take a whole
    // pack or more, so the client sends until a send fails; far more than any buffer holds.
    ASSERT_TRUE(peer->SendRaw(std::vector<unsigned char>{0x10, 0, 0, 0, 'x'}));
    // With its 36-byte head the message is 28 bytes shorter than 0x3FFFFF, the longest pack that
    // the limit cases below expect to pass.
    const std::vector<unsigned char> data(0x3FFFFF - 64, 's');
    constexpr int kMostSends = 64;
    std::atomic<int> sends{0};
    std::thread sender([&] {
        while (sends < kMostSends) {
            // Counted before the call, so a failure at the last try leaves 64. The value 65 is set
            // after the loop when all 64 sends succeeded, and that is what the final check
            // rejects.
            ++sends;
            if (!lib.Orvek_TcpClient_SendResponse(1, kKey, "", data.data(),
                                                  static_cast<int>(data.size()), 0, 0, 0)) {
                return;
            }
        }
        sends = kMostSends + 1;
    });
    EXPECT_TRUE(peer->WaitReadable());
    peer->Close();
    sender.join();
    EXPECT_LE(sends.load(), kMostSends) << "every send succeeded after the reset";
}

TEST_F(PackClient, OneByteWritesAreReassembled) {
    auto peer = Connect();
    // The 0 in the middle shows that the body is delivered by its length and not up to a
    // terminator.
    const std::vector<unsigned char> body = {'o', 'n', 'e', 0, 'b', 'y', 't', 'e'};
    for (unsigned char byte : Framed(body)) {
        ASSERT_TRUE(peer->SendRaw(std::vector<unsigned char>{byte}));
        // The pause makes it likely that the client gets each byte in a read of its own.
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1));
    EXPECT_EQ(Received(), (std::vector<std::vector<unsigned char>>{body}));
}

TEST_F(PackClient, HeaderSplitOverTwoWrites) {
    auto peer = Connect();
    const auto framed = Framed(std::vector<unsigned char>(300, 'h'));
    // The client cannot know the length from two bytes of header, so it has to keep them until the
    // rest comes. 300 does not fit in one byte, so a length put together wrongly would show.
    ASSERT_TRUE(peer->SendRaw(std::span(framed).first(2)));
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(peer->SendRaw(std::span(framed).subspan(2)));
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1));
    EXPECT_EQ(Received()[0].size(), 300u);
}

TEST_F(PackClient, TwoPacksInOneWriteAreTwoReceives) {
    auto peer = Connect();
    // The bodies differ in length and content, so a boundary in the wrong place or a second pack
    // left waiting in the buffer would show.
    auto both = Framed(std::vector<unsigned char>{'a'});
    const auto second = Framed(std::vector<unsigned char>{'b', 'c'});
    both.insert(both.end(), second.begin(), second.end());
    ASSERT_TRUE(peer->SendRaw(both));
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 2));
    EXPECT_EQ(Received(), (std::vector<std::vector<unsigned char>>{{'a'}, {'b', 'c'}}));
}

struct LimitCase {
    const char* name;
    int maxPackSwitch;
    std::uint32_t length;
    bool accepted;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class PackLimits : public PackClient, public testing::WithParamInterface<LimitCase> {};

TEST_P(PackLimits, LargestPackAcceptedFromTheFirstReply) {
    // The server answers at once, before anything else happens on the connection.
    auto peer = Connect(GetParam().maxPackSwitch);
    ASSERT_TRUE(peer->SendPack(std::vector<unsigned char>(GetParam().length, 'z')));
    if (GetParam().accepted) {
        ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1, 60s));
        EXPECT_EQ(Received()[0].size(), GetParam().length);
        EXPECT_EQ(gEvents.Count(Event::Close), 0u);
    } else {
        // A pack over the limit is not delivered in part: the client reports a failed receive and
        // drops the connection.
        ASSERT_TRUE(gEvents.WaitFor(Event::Close, 1));
        EXPECT_EQ(gEvents.Count(Event::Receive), 0u);
        EXPECT_EQ(gEvents.All().back().operation, ORVEK_OP_RECEIVE);
        EXPECT_TRUE(peer->WaitClosed());
    }
}

// The default limit is 0x40000, or 262144 bytes, and is inclusive: one byte more is refused. A
// switch of 1 raises it enough for 4194303 bytes, while 2 behaves like 0.
INSTANTIATE_TEST_SUITE_P(Limits, PackLimits,
                         testing::Values(LimitCase{"DefaultLimit", 0, 0x40000, true},
                                         LimitCase{"DefaultLimitPlusOne", 0, 0x40001, false},
                                         LimitCase{"SwitchTwoKeepsDefault", 2, 0x40001, false},
                                         LimitCase{"RaisedLimit", 1, 0x3FFFFF, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PackClient, WrongHeaderFlagClosesTheConnection) {
    auto peer = Connect();
    // The length of 3 matches the body that follows, so the flag is the one reason to refuse this
    // pack.
    auto bad = PackHeader(3, 1);
    bad.insert(bad.end(), {'a', 'b', 'c'});
    ASSERT_TRUE(peer->SendRaw(bad));
    ASSERT_TRUE(gEvents.WaitFor(Event::Close, 1));
    EXPECT_EQ(gEvents.Count(Event::Receive), 0u);
    EXPECT_TRUE(peer->WaitClosed());
}

TEST_F(PackClient, PeerClosingMidBodyDeliversNothing) {
    auto peer = Connect();
    // The header promises 100 bytes and 50 follow, so the pack is still incomplete when the peer
    // closes.
    auto partial = PackHeader(100);
    partial.insert(partial.end(), 50, 'p');
    ASSERT_TRUE(peer->SendRaw(partial));
    // Gives the client time to take in the partial body before it sees the close.
    std::this_thread::sleep_for(20ms);
    peer->Close();
    ASSERT_TRUE(gEvents.WaitFor(Event::Close, 1));
    EXPECT_EQ(gEvents.Count(Event::Receive), 0u);
    EXPECT_EQ(gEvents.All().back().operation, ORVEK_OP_CLOSE);
}

TEST_F(PackClient, SendsFromSeveralThreadsNeverInterleave) {
    auto peer = Connect();
    constexpr int kThreads = 4, kEach = 25;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            // The data is filled with a letter chosen by the thread, and the header carries the
            // thread's number. Header 2 must therefore come with 20000 times 'C', and bytes from
            // another thread's pack would show.
            const std::vector<unsigned char> data(20000, static_cast<unsigned char>('A' + t));
            for (int i = 0; i < kEach; ++i)
                lib.Orvek_TcpClient_SendResponse(t, kKey, "", data.data(),
                                                 static_cast<int>(data.size()), 0, 0, 0);
        });
    }
    int received = 0;
    // Reading goes on while the threads send: 100 packs of 20036 bytes are about 2 MB, which could
    // fill the socket buffers and block the senders.
    for (; received < kThreads * kEach; ++received) {
        const auto pack = peer->ReceivePack();
        if (!pack) break;
        const auto m = Decode(*pack);
        ASSERT_TRUE(m) << "pack " << received << " is not one whole message";
        EXPECT_EQ(m->data,
                  std::vector<unsigned char>(20000, static_cast<unsigned char>('A' + m->header)));
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(received, kThreads * kEach);
}

TEST_F(PackClient, StopWaitsForACallbackThatIsStillSending) {
    // The program's shutdown may come while OnConnect is still sending its hello.
    static std::atomic<bool> inCallback{false};
    static std::atomic<bool> callbackDone{false};
    // The flags are static so that the lambda needs no capture and converts to a plain function
    // pointer. They outlive the test, so they are reset here in case it is run again in the same
    // process.
    inCallback = false;
    callbackDone = false;
    const auto slowHello = [](OrvekHandle, OrvekConnId) -> intptr_t {
        inCallback = true;
        // Keeps the callback busy long enough for Stop to be called while it runs. The result of
        // the send that follows is not checked, since Stop is by then probably under way.
        std::this_thread::sleep_for(100ms);
        OrvekLibrary::Get().Orvek_TcpClient_SendResponse(1, kKey, "late", nullptr, 0, 0, 0, 0);
        callbackDone = true;
        return 0;
    };
    ASSERT_EQ(Start("127.0.0.1", server.Port(), slowHello), 1);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    while (!inCallback) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(lib.Orvek_TcpClient_Stop(), 1);
    EXPECT_TRUE(callbackDone) << "Stop returned while the callback was still running";
    EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
}

TEST_F(PackClient, StopAndDestoryFromInsideACallback) {
    const auto closeOnReceive = [](OrvekHandle, OrvekConnId, const unsigned char*,
                                   int) -> intptr_t {
        // Stop otherwise waits for a running callback. Called from the callback itself it must
        // not, or the worker thread would wait for its own end.
        const auto& l = OrvekLibrary::Get();
        l.Orvek_TcpClient_Stop();
        l.Orvek_TcpClient_Destory();
        // Added after both calls have returned, so the arrival of this event proves that neither
        // of them hung.
        gEvents.Add({Event::Receive, 0, 0, {}});
        return 0;
    };
    // Calls the export directly, because the Start helper has OnReceiveRecord built in.
    ASSERT_EQ(lib.Orvek_TcpClient_Start("127.0.0.1", server.Port(), 1, closeOnReceive,
                                        OnCloseRecord, OnConnectRecord, 1),
              1);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(peer->SendPack(std::vector<unsigned char>{1}));
    ASSERT_TRUE(gEvents.WaitFor(Event::Receive, 1));
    EXPECT_TRUE(peer->WaitClosed());
    EXPECT_EQ(gEvents.Count(Event::Close), 0u);
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(1, kKey, "x", nullptr, 0, 0, 0, 0), 0);
}

}  // namespace
