// Round trips per second of the pack client (through liborvek's exports, as the program calls
// them) against a minimal echo server on loopback: 1 KiB data per message.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "loopback_server.h"
#include "orvek_library.h"

namespace {

// Guards gReceived and gConnected, which the callbacks change and the benchmark waits on through
// gChanged.
std::mutex gMutex;
std::condition_variable gChanged;
std::uint64_t gReceived = 0;
bool gConnected = false;

intptr_t OnConnect(OrvekHandle, OrvekConnId) {
    std::lock_guard lock(gMutex);
    gConnected = true;
    gChanged.notify_all();
    return 0;
}

intptr_t OnReceive(OrvekHandle, OrvekConnId, const unsigned char*, int) {
    std::lock_guard lock(gMutex);
    ++gReceived;
    gChanged.notify_all();
    return 0;
}

// Wakes no waiter, so a lost connection shows up as a failed send or a 5 s wait running out.
intptr_t OnClose(OrvekHandle, OrvekConnId, int, int error) {
    return error;
}

void BM_LoopbackRoundTrip(benchmark::State& state) {
    const auto& lib = OrvekLibrary::Get();
    LoopbackServer server;
    std::thread echo([&] {
        auto peer = server.Accept();
        if (!peer) return;
        while (auto pack = peer->ReceivePack(10s)) {
            if (!peer->SendPack(*pack)) break;
        }
    });
    {
        // The library may call this function several times with different iteration counts, and
        // the globals outlive each call. They are reset before the start so that an early
        // OnConnect is not wiped out.
        std::lock_guard lock(gMutex);
        gConnected = false;
        gReceived = 0;
    }
    lib.Orvek_TcpClient_Start("127.0.0.1", server.Port(), 1, OnReceive, OnClose, OnConnect, 1);
    {
        std::unique_lock lock(gMutex);
        if (!gChanged.wait_for(lock, 5s, [] { return gConnected; })) {
            state.SkipWithError("no connection within 5 s");
            return;
        }
    }
    const std::vector<unsigned char> data(1024, 'd');
    std::uint64_t expected = 0;
    for (auto _ : state) {
        if (lib.Orvek_TcpClient_SendResponse(1, 0x5A5A1234, nullptr, data.data(), 1024, 0, 0, 0) !=
            1) {
            state.SkipWithError("send failed");
            break;
        }
        ++expected;
        std::unique_lock lock(gMutex);
        // The count is checked before sleeping, so an echo that beats the wait is not missed: on
        // the third pass expected is 3, and a gReceived of 3 returns at once.
        if (!gChanged.wait_for(lock, 5s, [&] { return gReceived >= expected; })) {
            state.SkipWithError("no echo within 5 s");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    lib.Orvek_TcpClient_Stop();
    lib.Orvek_TcpClient_Destory();
    // Joined after the client stops, since the echo loop runs until a receive yields nothing or a
    // send fails.
    echo.join();
}

// Wall time sets the rate, because this thread sleeps through much of each round trip and its CPU
// time would leave that out.
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
