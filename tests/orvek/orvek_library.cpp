/*
 * Loads the library once, binds every listed export by name into one shared table, and turns
 * returned text blocks into strings.
 */
#include "orvek_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

const OrvekLibrary& OrvekLibrary::Get() {
    static const OrvekLibrary library = [] {
        OrvekLibrary lib;
        // The handle is never closed, so the bound pointers stay valid until the process ends.
        void* handle = dlopen(ORVEK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load %s: %s\n", ORVEK_LIBRARY_PATH, dlerror());
            std::abort();
        }
// decltype only reads the declared type, so the tests need not link against the export itself.
#define ORVEK_TEST_BIND(name, result, parameters)                         \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (!lib.name) {                                                      \
        std::fprintf(stderr, "liborvek lacks %s\n", #name);               \
        std::abort();                                                     \
    }
        ORVEK_EXPORT_LIST(ORVEK_TEST_BIND)
#undef ORVEK_TEST_BIND
        return lib;
    }();
    return library;
}

std::string OrvekLibrary::Take(char* block) const {
    if (!block) return {};
    std::string text(block);
    // The free comes after the copy, since text is read from block.
    EXPECT_EQ(Orvek_Mivo_LocalFree(block), 1);
    return text;
}
