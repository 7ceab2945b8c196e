/*
 * Opens libcurl at run time, fills one static table with the addresses of its functions and runs
 * its global set-up, all within the first call of Get. Later calls return the same pointer, which
 * stays null after a failure: there is no second attempt.
 */
#include "curl_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace curl_library {

namespace {

// The soname of the library the headers describe.
constexpr char kLibraryName[] = "libcurl.so.4";

// The cast takes its type from the pointer passed in. dlsym knows only names, so a wrong signature
// in Functions would still bind and go wrong only when called.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Functions* Load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "online test: cannot load %s: %s\n", kLibraryName, dlerror());
        return nullptr;
    }
    static Functions f;
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first missing name and may leave the table partly filled, which is
    // why it is handed out only when complete.
    const bool bound = Bind(library, "curl_global_init", globalInit) &&
                       Bind(library, "curl_easy_init", f.easy_init) &&
                       Bind(library, "curl_easy_setopt", f.easy_setopt) &&
                       Bind(library, "curl_easy_perform", f.easy_perform) &&
                       Bind(library, "curl_easy_getinfo", f.easy_getinfo) &&
                       Bind(library, "curl_easy_cleanup", f.easy_cleanup) &&
                       Bind(library, "curl_multi_init", f.multi_init) &&
                       Bind(library, "curl_multi_add_handle", f.multi_add_handle) &&
                       Bind(library, "curl_multi_remove_handle", f.multi_remove_handle) &&
                       Bind(library, "curl_multi_perform", f.multi_perform) &&
                       Bind(library, "curl_multi_info_read", f.multi_info_read) &&
                       Bind(library, "curl_multi_poll", f.multi_poll) &&
                       Bind(library, "curl_multi_wakeup", f.multi_wakeup) &&
                       Bind(library, "curl_multi_cleanup", f.multi_cleanup);
    if (!bound) {
        std::fprintf(stderr, "online test: %s lacks a function it needs\n", kLibraryName);
        dlclose(library);
        return nullptr;
    }
    // The library stays loaded for the rest of the process: its global state is set up once.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &f;
}

}  // namespace

const Functions* Get() {
    static std::once_flag once;
    static const Functions* functions = nullptr;
    // Threads that arrive during the first call wait here until Load has returned, so none reads
    // the pointer early and the global set-up is never run twice.
    std::call_once(once, [] { functions = Load(); });
    return functions;
}

}  // namespace curl_library
