// The task pool through the exports: every submitted task runs once with its own copy of the
// bytes; refusals, closing and restarting leave no task record behind (LeakSanitizer checks).
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "orvek_library.h"

namespace {

using namespace std::chrono_literals;

std::mutex gMutex;
std::condition_variable gChanged;
int gRuns = 0;
std::vector<std::string> gSeen;
std::atomic<bool> gRelease{false};
std::atomic<int> gRunning{0};

void ResetRecord() {
    std::lock_guard lock(gMutex);
    gRuns = 0;
    gSeen.clear();
    gRelease = false;
    gRunning = 0;
}

bool WaitRuns(int count, std::chrono::milliseconds timeout = 60s) {
    std::unique_lock lock(gMutex);
    return gChanged.wait_for(lock, timeout, [&] { return gRuns >= count; });
}

// Records the task's bytes and its values.
void RecordTask(TSocketTask* task) {
    std::string seen(reinterpret_cast<const char*>(task->buf),
                     static_cast<std::size_t>(task->bufLength));
    seen += "|" + std::to_string(task->wParam) + "|" + std::to_string(task->lParam);
    std::lock_guard lock(gMutex);
    gSeen.push_back(seen);
    ++gRuns;
    gChanged.notify_all();
}

// Holds its pool thread until released.
void BlockingTask(TSocketTask*) {
    ++gRunning;
    while (!gRelease) std::this_thread::sleep_for(1ms);
    std::lock_guard lock(gMutex);
    ++gRuns;
    gChanged.notify_all();
}

// The scheduler state of one of this process's threads ('R' running, 'S' waiting, ...).
char ThreadState(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');  // the name in parentheses may hold anything
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : '?';
}

// Returns once the thread has been waiting for 50 ms without a break: a thread that is only
// preempted stays runnable, and one that takes a passing lock wakes again within that time.
void SleepsForAWhile(pid_t tid) {
    int asleep = 0;
    while (asleep < 10) {
        asleep = ThreadState(tid) == 'S' ? asleep + 1 : 0;
        std::this_thread::sleep_for(5ms);
    }
}

class TaskPool : public testing::Test {
protected:
    void SetUp() override { ResetRecord(); }
    void TearDown() override {
        gRelease = true;
        lib.Orvek_TPool_Close(-1);
    }
    int Submit(OrvekTaskFn fn, const std::string& bytes, intptr_t w = 0, intptr_t l = 0,
               int waitMs = -1) {
        return lib.Orvek_TPool_SubTSocketTask(
            fn, 1, 2, reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<int>(bytes.size()), ORVEK_TASK_COPY, w, l, waitMs);
    }
    const OrvekLibrary& lib = OrvekLibrary::Get();
};

TEST(TaskPoolBeforeStart, CloseAndSubmitFailWithoutPausing) {
    // Runs first in its own process under ctest: no pool exists yet. Run alone it is skipped
    // when an earlier test has started the pool.
    const auto& lib = OrvekLibrary::Get();
    // The quickest of several calls: a loaded machine may pause any one of them, but a call that
    // waits on purpose is slow every time.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 20; ++i) {
        const auto before = std::chrono::steady_clock::now();
        const int submitted =
            lib.Orvek_TPool_SubTSocketTask(RecordTask, 0, 0, nullptr, 0, 0, 0, 0, -1);
        quickest = std::min(quickest, std::chrono::steady_clock::now() - before);
        if (submitted == 1) GTEST_SKIP() << "a pool exists already in this process";
    }
    EXPECT_EQ(lib.Orvek_TPool_Close(1000), 0);
    EXPECT_LT(quickest, 5ms);
}

TEST_F(TaskPool, BurstOfSubmitsAllRunOnce) {
    const int threads = 2 * lib.Orvek_Mivo_NumberOfCPU() + 2;
    ASSERT_EQ(lib.Orvek_TPool_Start(threads, 0, 1, 0), 1);
    constexpr int kTasks = 200;
    for (int i = 0; i < kTasks; ++i)
        ASSERT_EQ(Submit(RecordTask, "t" + std::to_string(i), i, -i), 1);
    ASSERT_TRUE(WaitRuns(kTasks));
    std::lock_guard lock(gMutex);
    std::sort(gSeen.begin(), gSeen.end());
    EXPECT_EQ(std::unique(gSeen.begin(), gSeen.end()), gSeen.end()) << "a task ran twice";
    EXPECT_EQ(gSeen.size(), static_cast<std::size_t>(kTasks));
}

TEST_F(TaskPool, SubmitPausesFiveMilliseconds) {
    ASSERT_EQ(lib.Orvek_TPool_Start(2, 0, 1, 0), 1);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(Submit(RecordTask, "p"), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 5ms);
}

TEST_F(TaskPool, CopiedBytesOutliveTheCallersBuffer) {
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 0, 1, 0), 1);
    ASSERT_EQ(Submit(BlockingTask, "hold"), 1);
    {
        // Freed (and, under ASan, poisoned) before the task reads it.
        auto buffer = std::make_unique<std::string>("copied bytes");
        ASSERT_EQ(Submit(RecordTask, *buffer, 7, 8), 1);
    }
    gRelease = true;
    ASSERT_TRUE(WaitRuns(2));
    std::lock_guard lock(gMutex);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"copied bytes|7|8"}));
}

TEST_F(TaskPool, NullBufferOrNegativeLengthIsNoBytes) {
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 0, 1, 0), 1);
    ASSERT_EQ(lib.Orvek_TPool_SubTSocketTask(RecordTask, 0, 0, nullptr, 50, 0, 1, 0, -1), 1);
    const unsigned char some[] = {1};
    ASSERT_EQ(lib.Orvek_TPool_SubTSocketTask(RecordTask, 0, 0, some, -4, 0, 2, 0, -1), 1);
    ASSERT_TRUE(WaitRuns(2));
    std::lock_guard lock(gMutex);
    std::sort(gSeen.begin(), gSeen.end());
    EXPECT_EQ(gSeen, (std::vector<std::string>{"|1|0", "|2|0"}));
}

TEST_F(TaskPool, SubmitAfterCloseIsRefused) {
    ASSERT_EQ(lib.Orvek_TPool_Start(2, 0, 1, 0), 1);
    EXPECT_EQ(lib.Orvek_TPool_Close(1000), 1);
    EXPECT_EQ(Submit(RecordTask, "late"), 0);
    std::this_thread::sleep_for(20ms);
    std::lock_guard lock(gMutex);
    EXPECT_EQ(gRuns, 0);
}

TEST_F(TaskPool, FullQueueRefusesOrWaitsByPolicy) {
    // One thread held busy, room for one waiting task.
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 1, 0, 0), 1);
    ASSERT_EQ(Submit(BlockingTask, "busy"), 1);
    while (gRunning == 0) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(Submit(RecordTask, "queued"), 1);
    EXPECT_EQ(Submit(RecordTask, "refused"), 0) << "policy 0 refuses at once";
    gRelease = true;
    ASSERT_TRUE(WaitRuns(2));

    ResetRecord();
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 1, 1, 0), 1);
    ASSERT_EQ(Submit(BlockingTask, "busy"), 1);
    while (gRunning == 0) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(Submit(RecordTask, "queued"), 1);
    EXPECT_EQ(Submit(RecordTask, "timed out", 0, 0, 30), 0) << "policy 1 waits at most waitMs";
    std::thread release([] {
        std::this_thread::sleep_for(30ms);
        gRelease = true;
    });
    EXPECT_EQ(Submit(RecordTask, "waited", 0, 0, -1), 1) << "policy 1 waits for room";
    release.join();
    ASSERT_TRUE(WaitRuns(3));
}

TEST_F(TaskPool, CloseDropsWaitingTasksAndWaitsForRunningOnes) {
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 0, 1, 0), 1);
    ASSERT_EQ(Submit(BlockingTask, "running"), 1);
    while (gRunning == 0) std::this_thread::sleep_for(1ms);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Submit(RecordTask, "waiting"), 1);
    EXPECT_EQ(lib.Orvek_TPool_Close(20), 0) << "the running task outlived the wait";
    gRelease = true;
    EXPECT_EQ(lib.Orvek_TPool_Close(-1), 1);
    std::lock_guard lock(gMutex);
    EXPECT_EQ(gRuns, 1) << "only the running task finished; the waiting ones were dropped";
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(TaskPool, SecondStartWhileTasksRunReplacesThePool) {
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 0, 1, 0), 1);
    ASSERT_EQ(Submit(BlockingTask, "old"), 1);
    while (gRunning == 0) std::this_thread::sleep_for(1ms);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Submit(RecordTask, "old waiting"), 1);
    // The running task is released only once this thread waits inside the second start, however
    // late a loaded machine lets it get there.
    const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    std::thread release([self] {
        SleepsForAWhile(self);
        gRelease = true;
    });
    // Waits for the running task, drops what still waits, then starts afresh.
    ASSERT_EQ(lib.Orvek_TPool_Start(2, 0, 1, 0), 1);
    release.join();
    {
        std::lock_guard lock(gMutex);
        EXPECT_EQ(gRuns, 1) << "the running task finished first; the waiting ones were dropped";
    }
    ASSERT_EQ(Submit(RecordTask, "new"), 1);
    ASSERT_TRUE(WaitRuns(2));
}

TEST_F(TaskPool, StartWithoutThreadsFails) {
    EXPECT_EQ(lib.Orvek_TPool_Start(0, 0, 1, 0), 0);
    EXPECT_EQ(Submit(RecordTask, "none"), 0);
}

// Reports the size of its pool thread's stack as wParam text.
void StackSizeTask(TSocketTask*) {
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    std::lock_guard lock(gMutex);
    gSeen.push_back(std::to_string(size));
    ++gRuns;
    gChanged.notify_all();
}

TEST_F(TaskPool, StackSizeIsHonoured) {
    ASSERT_EQ(lib.Orvek_TPool_Start(1, 0, 1, 256 * 1024), 1);
    ASSERT_EQ(Submit(StackSizeTask, ""), 1);
    ASSERT_TRUE(WaitRuns(1));
    std::lock_guard lock(gMutex);
    ASSERT_EQ(gSeen.size(), 1u);
    // Sanitizers may add room of their own; the system default (8 MiB) would be far above.
    const std::size_t size = std::stoul(gSeen[0]);
    EXPECT_GE(size, 256u * 1024);
    EXPECT_LT(size, 2u * 1024 * 1024);
}

}  // namespace
