// The layer's thread pool and its socket-task records.
#include <limits.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#include "orvek/packsocket/pack_socket.h"

namespace {

// The mutex guards every other field. A thread's id stays in threads after alive has stopped
// counting it, until JoinEnded collects it.
struct Pool {
    std::mutex mutex;
    std::condition_variable work;   // a task was queued, or the pool stops
    std::condition_variable room;   // a queued task was taken, or the pool stops
    std::condition_variable ended;  // a pool thread has ended
    std::deque<TSocketTask*> queue;
    std::vector<pthread_t> threads;
    int alive = 0;  // pool threads not yet ended
    bool accepting = false;
    bool stopping = false;
    std::size_t maxQueue = 0;  // 0 = no limit
    int rejectedPolicy = 0;
};

// Rejected policy that makes a submit to a full queue wait for room.
constexpr int kWaitForRoom = 1;

Pool* AsPool(OrvekHandle h) {
    return reinterpret_cast<Pool*>(h);
}

void* RunPoolThread(void* arg) {
    auto* pool = static_cast<Pool*>(arg);
    std::unique_lock lock(pool->mutex);
    for (;;) {
        pool->work.wait(lock, [&] { return pool->stopping || !pool->queue.empty(); });
        // Checked before the queue is read, because Stop empties the queue and front() would then
        // have no element.
        if (pool->stopping) break;
        TSocketTask* task = pool->queue.front();
        pool->queue.pop_front();
        pool->room.notify_one();
        // The task runs without the lock, so other threads can take tasks and submit meanwhile;
        // the record is freed here, after its single run.
        lock.unlock();
        task->taskFn(task);
        Destroy_HP_SocketTaskObj(task);
        lock.lock();
    }
    // Changed under the lock, which is released only on return. Whoever then reads alive as 0
    // under the lock can join without deadlock, since no pool thread needs the mutex again.
    --pool->alive;
    pool->ended.notify_all();
    return nullptr;
}

// Joins every pool thread once all have ended; the caller holds the lock.
void JoinEnded(Pool* pool) {
    for (pthread_t t : pool->threads) pthread_join(t, nullptr);
    pool->threads.clear();
}

}  // namespace

extern "C" {

OrvekHandle Create_HP_ThreadPool(void) {
    return reinterpret_cast<OrvekHandle>(new (std::nothrow) Pool);
}

int HP_ThreadPool_Start(OrvekHandle handle, int threadCount, int maxQueueSize, int rejectedPolicy,
                        int stackSize) {
    Pool* pool = AsPool(handle);
    if (!pool || threadCount < 1) return 0;
    std::unique_lock lock(pool->mutex);
    // A Stop that timed out leaves alive above 0, and a new start is refused until those threads
    // end.
    if (pool->accepting || pool->alive > 0) return 0;
    // Collects threads that ended after such a timed-out Stop; with none left over it does
    // nothing.
    JoinEnded(pool);
    pool->stopping = false;
    pool->maxQueue = maxQueueSize > 0 ? static_cast<std::size_t>(maxQueueSize) : 0;
    pool->rejectedPolicy = rejectedPolicy;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize > 0) {
        const auto minimum = static_cast<std::size_t>(PTHREAD_STACK_MIN);
        const auto wanted = static_cast<std::size_t>(stackSize);
        // pthread_attr_setstacksize rejects sizes below PTHREAD_STACK_MIN, so smaller requests are
        // raised to it; 0 or less keeps the system default.
        pthread_attr_setstacksize(&attr, wanted < minimum ? minimum : wanted);
    }
    bool ok = true;
    for (int i = 0; i < threadCount && ok; ++i) {
        pthread_t thread;
        // A new thread blocks on the mutex held here, so it cannot lower alive before the
        // increment below has counted it.
        ok = pthread_create(&thread, &attr, RunPoolThread, pool) == 0;
        if (ok) {
            pool->threads.push_back(thread);
            ++pool->alive;
        }
    }
    pthread_attr_destroy(&attr);
    if (!ok) {
        // If the third of four threads fails to start, the first two are told to stop. Waiting on
        // ended releases the lock, which lets them run, see stopping and finish before the join.
        pool->stopping = true;
        pool->work.notify_all();
        pool->ended.wait(lock, [&] { return pool->alive == 0; });
        JoinEnded(pool);
        return 0;
    }
    pool->accepting = true;
    return 1;
}

int HP_ThreadPool_Stop(OrvekHandle handle, int waitMs) {
    Pool* pool = AsPool(handle);
    if (!pool) return 0;
    std::deque<TSocketTask*> dropped;
    bool allEnded = false;
    {
        std::unique_lock lock(pool->mutex);
        pool->accepting = false;
        pool->stopping = true;
        // Waiting tasks are moved out under the lock, so no pool thread can take them, and are
        // freed after it is released.
        dropped.swap(pool->queue);
        pool->work.notify_all();
        // Submitters waiting for room wake too, find accepting false and return 0, keeping their
        // tasks.
        pool->room.notify_all();
        const auto none = [&] { return pool->alive == 0; };
        if (waitMs < 0)
            pool->ended.wait(lock, none);
        else
            pool->ended.wait_for(lock, std::chrono::milliseconds(waitMs), none);
        allEnded = pool->alive == 0;
        // After a timeout the ids stay in threads, and a later Stop or Start joins them.
        if (allEnded) JoinEnded(pool);
    }
    for (TSocketTask* task : dropped) Destroy_HP_SocketTaskObj(task);
    return allEnded ? 1 : 0;
}

void Destroy_HP_ThreadPool(OrvekHandle handle) {
    Pool* pool = AsPool(handle);
    if (!pool) return;
    // Waits without limit, because a running pool thread still uses the mutex and fields that the
    // delete destroys.
    HP_ThreadPool_Stop(handle, -1);
    delete pool;
}

TSocketTask* Create_HP_SocketTaskObj(OrvekTaskFn taskFn, OrvekHandle sender, OrvekConnId connId,
                                     const unsigned char* buf, int bufLength, int bufType,
                                     intptr_t wParam, intptr_t lParam) {
    if (!taskFn) return nullptr;
    // A NULL buffer or a length <= 0 is no bytes: nothing is read through the pointer.
    const bool hasBytes = buf && bufLength > 0;
    const bool copy = bufType == ORVEK_TASK_COPY;
    const std::size_t copied = copy && hasBytes ? static_cast<std::size_t>(bufLength) : 0;
    // The record and its copy of the bytes in one block, freed together.
    auto* task = static_cast<TSocketTask*>(std::malloc(sizeof(TSocketTask) + copied));
    if (!task) return nullptr;
    task->taskFn = taskFn;
    task->sender = sender;
    task->connId = connId;
    task->bufType = bufType;
    task->wParam = wParam;
    task->lParam = lParam;
    task->bufLength = hasBytes ? bufLength : 0;
    if (!hasBytes) {
        task->buf = nullptr;
    } else if (copy) {
        // The copy begins directly behind the record, so with 10 bytes the block is
        // sizeof(TSocketTask) + 10 and one free releases both.
        auto* own = reinterpret_cast<unsigned char*>(task + 1);
        std::memcpy(own, buf, copied);
        task->buf = own;
    } else {
        task->buf = buf;
    }
    return task;
}

int HP_ThreadPool_Submit_Task(OrvekHandle handle, TSocketTask* task, int waitMs) {
    Pool* pool = AsPool(handle);
    if (!pool || !task) return 0;
    std::unique_lock lock(pool->mutex);
    const auto hasRoom = [&] {
        // A pool that no longer accepts counts as having room, purely to end the wait; the check
        // after the wait then refuses the task. With maxQueue 2, a third waiting task finds no
        // room.
        return !pool->accepting || pool->maxQueue == 0 || pool->queue.size() < pool->maxQueue;
    };
    if (!hasRoom()) {
        if (pool->rejectedPolicy != kWaitForRoom) return 0;
        if (waitMs < 0)
            pool->room.wait(lock, hasRoom);
        else
            pool->room.wait_for(lock, std::chrono::milliseconds(waitMs), hasRoom);
    }
    // Tested again because the wait may have ended by timeout or by a Stop. Ownership passes to
    // the pool only at the push below.
    if (!pool->accepting || !hasRoom()) return 0;
    pool->queue.push_back(task);
    pool->work.notify_one();
    return 1;
}

void Destroy_HP_SocketTaskObj(TSocketTask* task) {
    std::free(task);
}

}  // extern "C"
