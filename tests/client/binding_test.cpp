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
    // Every export of the list, each one the library's own function of that name.
#define ORVEK_CHECK_BOUND(name, result, parameters)                              \
    EXPECT_NE(exports.name, nullptr) << #name;                                   \
    EXPECT_EQ(reinterpret_cast<void*>(exports.name),                             \
              dlsym(dlopen(orvek::kLibraryFile, RTLD_NOW | RTLD_NOLOAD), #name)) \
        << #name;
    ORVEK_EXPORT_LIST(ORVEK_CHECK_BOUND)
#undef ORVEK_CHECK_BOUND
    EXPECT_GE(exports.Orvek_Mivo_NumberOfCPU(), 1);
    // The process-wide binding finds the same library.
    EXPECT_EQ(orvek::Api().Orvek_Mivo_NumberOfCPU, exports.Orvek_Mivo_NumberOfCPU);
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
    EXPECT_EQ(exports.Orvek_Mivo_NumberOfCPU, nullptr);
}

TEST(Binding, AMissingFunctionIsNamed) {
    orvek::Exports exports;
    orvek::BindFailure failure;
    EXPECT_FALSE(orvek::Bind(TestsFolder() + "/partial-orvek", &exports, &failure));
    EXPECT_EQ(failure.library, "liborvek.so");
    EXPECT_EQ(failure.function, "Orvek_TcpClient_Getwb");
    EXPECT_EQ(exports.Orvek_TPool_Start, nullptr);  // nothing half bound
}

}  // namespace
