#include "orvek/task_pool.h"

#include <chrono>
#include <thread>

#include "orvek/layer_binding.h"

namespace orvek {

TPool::Pool::~Pool() {
    if (handle != 0) ORVEK_LAYER(Destroy_HP_ThreadPool)(handle);
}

bool TPool::Start(int threadCount, int maxQueueSize, int rejectedPolicy, int stackSize) {
    std::lock_guard lock(startMutex_);
    if (std::shared_ptr<Pool> old = pool_.Take()) {
        // Stopping drops the waiting tasks, waits for the running ones and refuses the submits
        // still under way, so their holders let go soon; the last one frees the old pool.
        ORVEK_LAYER(HP_ThreadPool_Stop)(old->handle, -1);
    }
    const OrvekHandle handle = ORVEK_LAYER(Create_HP_ThreadPool)();
    if (handle == 0) return false;
    const auto pool = std::make_shared<Pool>(handle);
    const bool started = ORVEK_LAYER(HP_ThreadPool_Start)(handle, threadCount, maxQueueSize,
                                                          rejectedPolicy, stackSize) == 1;
    // A pool that failed to start is kept all the same: Close reports on it, as on any other.
    pool_.Put(pool);
    return started;
}

bool TPool::Close(int waitMs) {
    const std::shared_ptr<Pool> pool = pool_.Get();
    if (!pool) return false;
    return ORVEK_LAYER(HP_ThreadPool_Stop)(pool->handle, waitMs) == 1;
}

bool TPool::SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                           const unsigned char* buf, int bufLength, int bufType, intptr_t wParam,
                           intptr_t lParam, int waitMs) {
    // Held across the pause and the submit: a Start meanwhile cannot free this pool.
    const std::shared_ptr<Pool> pool = pool_.Get();
    if (!pool) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSubmitPauseMs));
    TSocketTask* task = ORVEK_LAYER(Create_HP_SocketTaskObj)(taskFn, sender, connId, buf, bufLength,
                                                             bufType, wParam, lParam);
    if (!task) return false;
    if (ORVEK_LAYER(HP_ThreadPool_Submit_Task)(pool->handle, task, waitMs) == 1) return true;
    // A refused task stays ours: freed here, once.
    ORVEK_LAYER(Destroy_HP_SocketTaskObj)(task);
    return false;
}

}  // namespace orvek
