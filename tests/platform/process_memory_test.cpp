// Memory a start frees is given back to the system, however large the blocks it freed before.
// The allocator's state is the whole process's, so each case runs in a fresh process: this test
// binary started again, running only the scenario below.
#include "platform/process_memory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define ZSB_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZSB_OWN_ALLOCATOR 1
#endif

namespace {

#if defined(__GLIBC__) && !defined(ZSB_OWN_ALLOCATOR)

constexpr char kScenarioVariable[] = "ZSB_PROCESS_MEMORY_SCENARIO";

// What a start does to the allocator: a large block (a decoded picture, a file's text) freed,
// then many blocks of a few hundred kilobytes used and freed. Prints the bytes the heaps keep.
TEST(ProcessMemory, Scenario) {
    const QByteArray mode = qgetenv(kScenarioVariable);
    if (mode.isEmpty()) GTEST_SKIP() << "run by EachStartGivesBackWhatItFrees";
    if (mode == "apart") process_memory::KeepLargeBlocksApart();
    const auto use = [](std::size_t size) {
        void* block = std::malloc(size);
        if (block) std::memset(block, 1, size);
        asm volatile("" : : "r"(block) : "memory");  // used: the block stays
        return block;
    };
    std::free(use(std::size_t(8) << 20));
    const std::size_t before = mallinfo2().arena;
    void* blocks[32];
    for (void*& block : blocks) block = use(std::size_t(192) << 10);
    for (void* block : blocks) std::free(block);
    std::printf("kept %zu\n", mallinfo2().arena > before ? mallinfo2().arena - before : 0);
}

qint64 KeptBytes(const char* mode) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kScenarioVariable), QString::fromLatin1(mode));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ProcessMemory.Scenario")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return -1;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("kept ")) return line.mid(5).toLongLong();
    }
    return -1;
}

TEST(ProcessMemory, EachStartGivesBackWhatItFrees) {
    if (!qEnvironmentVariableIsEmpty(kScenarioVariable)) GTEST_SKIP();
    int argc = 1;
    char name[] = "platform_core_tests";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    // glibc's own way keeps the freed 6 MiB in the heap; the program's gives it all back.
    EXPECT_GE(KeptBytes("glibc"), qint64(4) << 20);
    EXPECT_EQ(KeptBytes("apart"), 0);
}

#else

TEST(ProcessMemory, EachStartGivesBackWhatItFrees) {
    GTEST_SKIP() << "the allocator is not glibc's own";
}

#endif

}  // namespace
