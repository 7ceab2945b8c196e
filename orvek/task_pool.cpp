#include "orvek/task_pool.h"

#include <chrono>
#include <thread>

#include "orvek/layer_binding.h"

namespace orvek {

TPool::~TPool() {
    if (const OrvekHandle pool = poolHandle_.exchange(0); pool != 0)
        ORVEK_LAYER(Destroy_HP_ThreadPool)(pool);
}

bool TPool::Start(int threadCount, int maxQueueSize, int rejectedPolicy, int stackSize) {
    // The layer stops a running pool before freeing it: its waiting tasks are dropped and its
    // running tasks finish first, so no task outlives the pool it runs on.
    if (const OrvekHandle old = poolHandle_.exchange(0); old != 0)
        ORVEK_LAYER(Destroy_HP_ThreadPool)(old);
    const OrvekHandle pool = ORVEK_LAYER(Create_HP_ThreadPool)();
    poolHandle_ = pool;
    if (pool == 0) return false;
    return ORVEK_LAYER(HP_ThreadPool_Start)(pool, threadCount, maxQueueSize, rejectedPolicy,
                                            stackSize) == 1;
}

bool TPool::Close(int waitMs) {
    const OrvekHandle pool = poolHandle_;
    if (pool == 0) return false;
    return ORVEK_LAYER(HP_ThreadPool_Stop)(pool, waitMs) == 1;
}

bool TPool::SubTSocketTask(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                           const unsigned char* buf, int bufLength, int bufType, intptr_t wParam,
                           intptr_t lParam, int waitMs) {
    const OrvekHandle pool = poolHandle_;
    if (pool == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kSubmitPauseMs));
    TSocketTask* task = ORVEK_LAYER(Create_HP_SocketTaskObj)(taskFn, sender, connId, buf, bufLength,
                                                             bufType, wParam, lParam);
    if (!task) return false;
    if (ORVEK_LAYER(HP_ThreadPool_Submit_Task)(pool, task, waitMs) == 1) return true;
    // A refused task stays ours: freed here, once.
    ORVEK_LAYER(Destroy_HP_SocketTaskObj)(task);
    return false;
}

}  // namespace orvek
