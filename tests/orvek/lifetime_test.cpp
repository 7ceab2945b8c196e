// The client and the pool used from several threads at once, as the header allows: a send while
// another thread destroys the client, submits while the pool is replaced, and two stops of the
// socket layer's client at once. Each case freed an object that another thread still used;
// AddressSanitizer and ThreadSanitizer watch these runs.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "loopback_server.h"
#include "orvek/packsocket/pack_socket.h"
#include "orvek_library.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kKey = 0x2468ACE0;

std::atomic<int> gConnects{0};

intptr_t CountConnect(OrvekHandle, OrvekConnId) {
    ++gConnects;
    return 0;
}
intptr_t IgnoreReceive(OrvekHandle, OrvekConnId, const unsigned char*, int) {
    return 0;
}
intptr_t IgnoreClose(OrvekHandle, OrvekConnId, int, int error) {
    return error;
}

// Waits (bounded) until the condition holds.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs `work` on a thread of its own and reports whether it ended within the limit. A thread
// that hangs is left behind, so that the test fails instead of hanging with it.
template <typename Work>
bool EndsWithin(Work work, std::chrono::milliseconds limit) {
    std::promise<void> ended;
    std::future<void> done = ended.get_future();
    std::thread thread([&ended, work] {
        work();
        ended.set_value();
    });
    if (done.wait_for(limit) != std::future_status::ready) {
        thread.detach();
        return false;
    }
    thread.join();
    return true;
}

TEST(ClientLifetime, SendResponseWhileAnotherThreadDestroysTheClient) {
    const auto& lib = OrvekLibrary::Get();
    LoopbackServer server;
    for (int round = 0; round < 25; ++round) {
        gConnects = 0;
        ASSERT_EQ(lib.Orvek_TcpClient_Start("127.0.0.1", server.Port(), 1, IgnoreReceive,
                                            IgnoreClose, CountConnect, 1),
                  1);
        auto peer = server.Accept();
        ASSERT_TRUE(peer);
        ASSERT_TRUE(WaitUntil([] { return gConnects.load() == 1; }));

        std::atomic<bool> destroyed{false};
        std::atomic<int> sent{0};
        std::vector<std::thread> senders;
        for (int i = 0; i < 3; ++i) {
            senders.emplace_back([&] {
                // Goes on until the client is gone; every call must return, sent or not.
                while (!destroyed) {
                    if (lib.Orvek_TcpClient_SendResponse(5, kKey, "ping", nullptr, 0, 0, 0, 0))
                        ++sent;
                }
                for (int extra = 0; extra < 50; ++extra)
                    EXPECT_EQ(
                        lib.Orvek_TcpClient_SendResponse(5, kKey, "late", nullptr, 0, 0, 0, 0), 0);
            });
        }
        ASSERT_TRUE(WaitUntil([&] { return sent.load() > 0; }));
        EXPECT_EQ(lib.Orvek_TcpClient_Destory(), 1);
        destroyed = true;
        for (auto& sender : senders) sender.join();
    }
}

std::atomic<int> gTaskRuns{0};

void CountTask(TSocketTask*) {
    ++gTaskRuns;
}

TEST(PoolLifetime, SubmitsWhileAnotherThreadReplacesThePool) {
    const auto& lib = OrvekLibrary::Get();
    ASSERT_EQ(lib.Orvek_TPool_Start(2, 0, 1, 0), 1);
    std::atomic<bool> replacing{true};
    std::atomic<int> submits{0};
    const bool ended = EndsWithin(
        [&] {
            std::vector<std::thread> submitters;
            for (int i = 0; i < 3; ++i) {
                submitters.emplace_back([&] {
                    const unsigned char bytes[] = {1, 2, 3};
                    while (replacing) {
                        lib.Orvek_TPool_SubTSocketTask(CountTask, 1, 2, bytes, 3, ORVEK_TASK_COPY,
                                                       0, 0, -1);
                        ++submits;
                    }
                });
            }
            WaitUntil([&] { return submits.load() > 0; });
            for (int round = 0; round < 60; ++round) lib.Orvek_TPool_Start(2, 0, 1, 0);
            replacing = false;
            for (auto& submitter : submitters) submitter.join();
        },
        120s);
    ASSERT_TRUE(ended) << "a submit never returned while the pool was replaced";
    // The pool that is left works.
    const int before = gTaskRuns;
    EXPECT_EQ(
        lib.Orvek_TPool_SubTSocketTask(CountTask, 1, 2, nullptr, 0, ORVEK_TASK_COPY, 0, 0, -1), 1);
    EXPECT_TRUE(WaitUntil([&] { return gTaskRuns.load() > before; }));
    EXPECT_EQ(lib.Orvek_TPool_Close(-1), 1);
}

// The socket layer's own functions, bound from the library liborvek loads.
struct Layer {
    decltype(&::Create_HP_TcpPackClientListener) createListener;
    decltype(&::HP_Set_FN_Client_OnReceive) setOnReceive;
    decltype(&::Create_HP_TcpPackClient) createClient;
    decltype(&::HP_Client_Start) start;
    decltype(&::HP_Client_IsConnected) isConnected;
    decltype(&::HP_Client_Stop) stop;
    decltype(&::Destroy_HP_TcpPackClient) destroyClient;
    decltype(&::Destroy_HP_TcpPackClientListener) destroyListener;

    static const Layer& Get() {
        static const Layer layer = [] {
            void* handle = dlopen(PACKSOCKET_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
            if (!handle) std::abort();
            const auto take = [handle](const char* name) {
                void* address = dlsym(handle, name);
                if (!address) std::abort();
                return address;
            };
            Layer l{};
            l.createListener = reinterpret_cast<decltype(l.createListener)>(
                take("Create_HP_TcpPackClientListener"));
            l.setOnReceive =
                reinterpret_cast<decltype(l.setOnReceive)>(take("HP_Set_FN_Client_OnReceive"));
            l.createClient =
                reinterpret_cast<decltype(l.createClient)>(take("Create_HP_TcpPackClient"));
            l.start = reinterpret_cast<decltype(l.start)>(take("HP_Client_Start"));
            l.isConnected =
                reinterpret_cast<decltype(l.isConnected)>(take("HP_Client_IsConnected"));
            l.stop = reinterpret_cast<decltype(l.stop)>(take("HP_Client_Stop"));
            l.destroyClient =
                reinterpret_cast<decltype(l.destroyClient)>(take("Destroy_HP_TcpPackClient"));
            l.destroyListener = reinterpret_cast<decltype(l.destroyListener)>(
                take("Destroy_HP_TcpPackClientListener"));
            return l;
        }();
        return layer;
    }
};

std::atomic<bool> gInCallback{false};
std::atomic<bool> gSawStop{false};
std::atomic<bool> gCallbackReturned{false};

// A receive callback that is still busy for a while after a stop was asked for.
intptr_t SlowReceive(OrvekHandle sender, OrvekConnId, const unsigned char*, int) {
    gInCallback = true;
    WaitUntil([sender] { return Layer::Get().isConnected(sender) == 0; });
    gSawStop = true;
    std::this_thread::sleep_for(300ms);
    gCallbackReturned = true;
    return 0;
}

TEST(LayerClientLifetime, SecondOfTwoConcurrentStopsWaitsForTheWorker) {
    const Layer& layer = Layer::Get();
    LoopbackServer server;
    const OrvekHandle listener = layer.createListener();
    ASSERT_NE(listener, 0u);
    layer.setOnReceive(listener, SlowReceive);
    const OrvekHandle client = layer.createClient(listener);
    ASSERT_NE(client, 0u);
    ASSERT_EQ(layer.start(client, "127.0.0.1", server.Port(), 1), 1);
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    const unsigned char body[] = {7, 7, 7};
    ASSERT_TRUE(peer->SendPack(body));
    ASSERT_TRUE(WaitUntil([] { return gInCallback.load(); }));

    std::thread first([&] { layer.stop(client); });
    ASSERT_TRUE(WaitUntil([] { return gSawStop.load(); }));
    EXPECT_EQ(layer.stop(client), 1);
    const bool workerEnded = gCallbackReturned;
    EXPECT_TRUE(workerEnded) << "the second Stop returned while the worker still ran";
    // What the caller does next: free the client. The worker must be gone by now (when it is
    // not, the test waits for it instead of freeing the client under it).
    if (workerEnded) layer.destroyClient(client);
    first.join();
    if (!workerEnded) layer.destroyClient(client);
    layer.destroyListener(listener);
}

}  // namespace
