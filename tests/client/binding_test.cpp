// Binding liborvek by name: from the program's folder, all fifteen functions, and what happens
// when the library or a function is missing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "client/orvek_binding.h"
#include "platform/install_paths.h"

namespace {

// The tests live in the program's folder of the build, beside liborvek.so.
QString TestsFolder() {
    return paths::ProgramDir();
}

TEST(Binding, AllFifteenFunctionsFromTheProgramsFolder) {
    orvek::Exports exports;
    orvek::BindFailure failure;
    ASSERT_TRUE(orvek::Bind(TestsFolder(), &exports, &failure)) << failure.reason.toStdString();
    const void* all[] = {reinterpret_cast<void*>(exports.Mivo_NumberOfCPU),
                         reinterpret_cast<void*>(exports.Mivo_LocalFree),
                         reinterpret_cast<void*>(exports.Mivo_GetHardId),
                         reinterpret_cast<void*>(exports.TPool_Start),
                         reinterpret_cast<void*>(exports.TPool_Close),
                         reinterpret_cast<void*>(exports.TPool_SubTSocketTask),
                         reinterpret_cast<void*>(exports.TcpClient_Start),
                         reinterpret_cast<void*>(exports.TcpClient_Stop),
                         reinterpret_cast<void*>(exports.TcpClient_Destory),
                         reinterpret_cast<void*>(exports.TcpClient_SendResponse),
                         reinterpret_cast<void*>(exports.TcpClient_GetHeader),
                         reinterpret_cast<void*>(exports.TcpClient_Getwb),
                         reinterpret_cast<void*>(exports.Par_Initialize),
                         reinterpret_cast<void*>(exports.Par_Add),
                         reinterpret_cast<void*>(exports.Par_GetCode)};
    for (const void* f : all) EXPECT_NE(f, nullptr);
    EXPECT_GE(exports.Mivo_NumberOfCPU(), 1);
    // The process-wide binding finds the same library.
    EXPECT_EQ(orvek::Api().Mivo_NumberOfCPU, exports.Mivo_NumberOfCPU);
}

TEST(Binding, AMissingLibraryNamesTheFileAndTheFirstFunction) {
    // A library this process loaded already is found by its name (ctest runs each test alone).
    if (dlopen(orvek::kLibraryFile, RTLD_NOW | RTLD_NOLOAD)) GTEST_SKIP() << "liborvek is loaded";
    QTemporaryDir empty;
    orvek::Exports exports;
    orvek::BindFailure failure;
    EXPECT_FALSE(orvek::Bind(empty.path(), &exports, &failure));
    EXPECT_EQ(failure.library, "liborvek.so");
    EXPECT_EQ(failure.function, "Orvek_Mivo_NumberOfCPU");
    EXPECT_EQ(exports.Mivo_NumberOfCPU, nullptr);
}

TEST(Binding, AMissingFunctionIsNamed) {
    orvek::Exports exports;
    orvek::BindFailure failure;
    EXPECT_FALSE(orvek::Bind(TestsFolder() + "/partial-orvek", &exports, &failure));
    EXPECT_EQ(failure.library, "liborvek.so");
    EXPECT_EQ(failure.function, "Orvek_TcpClient_Getwb");
    EXPECT_EQ(exports.TPool_Start, nullptr);  // nothing half bound
}

}  // namespace
