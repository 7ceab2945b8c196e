// TPool: the library's one task pool, a thread pool of the socket layer. The receive callback
// submits a socket task and returns; a pool thread runs the handler.
#pragma once

#include <mutex>

#include "orvek/orvek_api.h"
#include "orvek/shared_slot.h"

namespace orvek {

class TPool {
public:
    TPool() = default;
    TPool(const TPool&) = delete;
    TPool& operator=(const TPool&) = delete;
    // At unload the pool is destroyed (by the last holder): waiting tasks dropped, running ones
    // waited for.
    ~TPool() = default;

    bool Start(int threadCount, int maxQueueSize, int rejectedPolicy, int stackSize);
    bool Close(int waitMs);
    bool SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                        const unsigned char* buf, int bufLength, int bufType, intptr_t wParam,
                        intptr_t lParam, int waitMs);

    // Pause before each submit, in milliseconds. The submitting thread is the client's worker,
    // which has no event loop to keep serving, so this is a plain sleep.
    static constexpr int kSubmitPauseMs = 5;

private:
    // A pool of the layer, destroyed when its last holder lets go.
    struct Pool {
        explicit Pool(OrvekHandle h) : handle(h) {}
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        ~Pool();
        const OrvekHandle handle;
    };

    // Start replaces the pool: one replacement at a time.
    std::mutex startMutex_;
    SharedSlot<Pool> pool_;
};

}  // namespace orvek
