// A name server that never answers must not hold up a stop. This executable stands in for the
// system's name lookup (the layer's calls to getaddrinfo bind to the definition below, which
// the executable exports): one name takes seconds to fail, every other is looked up as usual.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "loopback_server.h"
#include "orvek_library.h"

namespace {

using namespace std::chrono_literals;

constexpr char kSlowName[] = "slow-lookup.invalid";
constexpr auto kSlowLookup = 2s;

std::atomic<int> gSlowLookups{0};
std::atomic<int> gSlowLookupsEnded{0};  // never reset: an abandoned lookup may end in a later test
std::atomic<int> gConnects{0};
std::atomic<int> gCloses{0};
std::atomic<int> gCloseOperation{-1};

intptr_t OnConnect(OrvekHandle, OrvekConnId) {
    return ++gConnects, 0;
}
intptr_t OnReceive(OrvekHandle, OrvekConnId, const unsigned char*, int) {
    return 0;
}
intptr_t OnClose(OrvekHandle, OrvekConnId, int operation, int error) {
    gCloseOperation = operation;
    ++gCloses;
    return error;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, kSlowName) == 0) {
        ++gSlowLookups;
        std::this_thread::sleep_for(kSlowLookup);
        ++gSlowLookupsEnded;
        return EAI_AGAIN;
    }
    return real(node, service, hints, result);
}

namespace {

class SlowLookup : public testing::Test {
protected:
    void SetUp() override {
        gSlowLookups = 0;
        gConnects = 0;
        gCloses = 0;
        gCloseOperation = -1;
    }
    void TearDown() override {
        lib.Orvek_TcpClient_Stop();
        lib.Orvek_TcpClient_Destory();
    }
    int Start(const char* host, int port) {
        return lib.Orvek_TcpClient_Start(host, port, 1, OnReceive, OnClose, OnConnect, 1);
    }
    // Waits (bounded) until the condition holds.
    template <typename Condition>
    static bool WaitUntil(Condition done, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    const OrvekLibrary& lib = OrvekLibrary::Get();
};

TEST_F(SlowLookup, StopDuringALookupReturnsAtOnceAndReportsNothing) {
    const int ended = gSlowLookupsEnded;
    ASSERT_EQ(Start(kSlowName, 7788), 1);
    ASSERT_TRUE(WaitUntil([] { return gSlowLookups.load() == 1; }));

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(lib.Orvek_TcpClient_Stop(), 1);
    EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, kSlowLookup / 2);

    // The abandoned lookup ends later on its own; nothing reaches the caller then either.
    ASSERT_TRUE(WaitUntil([ended] { return gSlowLookupsEnded.load() > ended; }, kSlowLookup + 60s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(gCloses.load(), 0);
    EXPECT_EQ(gConnects.load(), 0);
}

TEST_F(SlowLookup, ALookupThatFailsLateReportsTheFailedConnect) {
    ASSERT_EQ(Start(kSlowName, 7788), 1);
    ASSERT_TRUE(WaitUntil([] { return gCloses.load() == 1; }, kSlowLookup + 60s));
    EXPECT_EQ(gCloseOperation.load(), ORVEK_OP_CONNECT);
    EXPECT_EQ(gConnects.load(), 0);
}

TEST_F(SlowLookup, SynchronousStartLeavesTheClientToOtherThreads) {
    const int ended = gSlowLookupsEnded;
    std::atomic<int> started{-1};
    std::thread starter([&] {
        started = lib.Orvek_TcpClient_Start(kSlowName, 7788, 0, OnReceive, OnClose, OnConnect, 1);
    });
    ASSERT_TRUE(WaitUntil([] { return gSlowLookups.load() == 1; }));

    // While the start looks the name up, a send is refused at once and a stop ends the start.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(lib.Orvek_TcpClient_SendResponse(5, 1, "x", nullptr, 0, 0, 0, 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, kSlowLookup / 2)
        << "the send waited for the lookup";
    EXPECT_EQ(lib.Orvek_TcpClient_Stop(), 1);
    starter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, kSlowLookup * 3 / 4)
        << "the stop waited for the lookup";
    EXPECT_EQ(started.load(), 0);
    EXPECT_EQ(gConnects.load(), 0);
    EXPECT_EQ(gCloses.load(), 0) << "a synchronous start reports its failure by its result only";
    // The abandoned lookup ends on its own later; let it, before the next test counts lookups.
    EXPECT_TRUE(WaitUntil([ended] { return gSlowLookupsEnded.load() > ended; }, kSlowLookup + 60s));
}

TEST_F(SlowLookup, OtherNamesAreLookedUpAsUsual) {
    LoopbackServer server;
    ASSERT_EQ(Start("localhost", server.Port()), 1);
    ASSERT_TRUE(server.Accept());
    EXPECT_TRUE(WaitUntil([] { return gConnects.load() == 1; }));
    EXPECT_EQ(gSlowLookups.load(), 0);
}

}  // namespace
