// TPool: the library's one task pool, a thread pool of the socket layer. The receive callback
// submits a socket task and returns; a pool thread runs the handler.
#pragma once

#include <atomic>

#include "orvek/orvek_api.h"

namespace orvek {

class TPool {
public:
    TPool() = default;
    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;
    // At unload the pool is destroyed: waiting tasks dropped, running ones waited for.
    ~TPool();

    bool Start(int threadCount, int maxQueueSize, int rejectedPolicy, int stackSize);
    bool Close(int waitMs);
    bool SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                        const unsigned char* buf, int bufLength, int bufType, intptr_t wParam,
                        intptr_t lParam, int waitMs);

    // Pause before each submit, in milliseconds. The submitting thread is the client's worker,
    // which has no event loop to keep serving, so this is a plain sleep.
    static constexpr int kSubmitPauseMs = 5;

private:
    std::atomic<OrvekHandle> poolHandle_{0};
};

}  // namespace orvek
