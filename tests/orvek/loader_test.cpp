// How liborvek finds its socket layer: next to itself first; a missing library or function ends
// the process with a message naming both.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "orvek/orvek_api.h"

namespace {
namespace fs = std::filesystem;

// A folder holding a copy of liborvek.so, and optionally a layer beside it.
class LoneLibrary : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        folder_ = fs::temp_directory_path() /
                  ("orvek-loader-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of an earlier process of the same number (a death test's child, which ends
        // without tearing down) would otherwise refuse the copies.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(ORVEK_LIBRARY_PATH, folder_ / "liborvek.so",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Loads the copy and starts a pool through it: the first call that needs the layer. Runs
    // in the death test's own process, which ends without tearing down: it removes its folder
    // itself, also when the library ends the process.
    static void StartPoolThrough(const fs::path& library) {
        static fs::path folder;
        folder = library.parent_path();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) std::_Exit(99);
        auto start =
            reinterpret_cast<decltype(&Orvek_TPool_Start)>(dlsym(handle, "Orvek_TPool_Start"));
        start(1, 0, 1, 0);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        std::_Exit(0);
    }
    fs::path folder_;
};

TEST_F(LoneLibrary, MissingLayerEndsTheProcessNamingLibraryAndFunction) {
    EXPECT_EXIT(StartPoolThrough(folder_ / "liborvek.so"), testing::ExitedWithCode(1),
                "Create_HP_ThreadPool from libpacksocket.so");
}

TEST_F(LoneLibrary, MissingFunctionEndsTheProcessNamingLibraryAndFunction) {
    fs::copy_file(PARTIAL_LAYER_PATH, folder_ / "libpacksocket.so");
    EXPECT_EXIT(StartPoolThrough(folder_ / "liborvek.so"), testing::ExitedWithCode(1),
                "HP_ThreadPool_Start from libpacksocket.so.*no such function");
}

TEST_F(LoneLibrary, LayerBesideTheLibraryIsUsed) {
    fs::copy_file(PACKSOCKET_LIBRARY_PATH, folder_ / "libpacksocket.so");
    EXPECT_EXIT(StartPoolThrough(folder_ / "liborvek.so"), testing::ExitedWithCode(0), "");
}

// Tasks for a pool left running at exit.
void SleepTask(TSocketTask*) {
    usleep(20000);
}

TEST(ProcessExit, PoolAndClientLeftRunningDoNotHangOrCrashTheExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // At exit the C library finalises the layer before liborvek, whose pool is then destroyed
    // through the layer: this must still work.
    EXPECT_EXIT(
        {
            void* handle = dlopen(ORVEK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
            auto start =
                reinterpret_cast<decltype(&Orvek_TPool_Start)>(dlsym(handle, "Orvek_TPool_Start"));
            auto submit = reinterpret_cast<decltype(&Orvek_TPool_SubTSocketTask)>(
                dlsym(handle, "Orvek_TPool_SubTSocketTask"));
            auto client = reinterpret_cast<decltype(&Orvek_TcpClient_Start)>(
                dlsym(handle, "Orvek_TcpClient_Start"));
            start(2, 0, 1, 0);
            for (int i = 0; i < 4; ++i) submit(SleepTask, 0, 0, nullptr, 0, 0, 0, 0, -1);
            client("127.0.0.1", 9, 1, nullptr, nullptr, nullptr, 1);
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}

}  // namespace
