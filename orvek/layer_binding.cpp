#include "orvek/layer_binding.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvek {
namespace {

// liborvek's own folder, from the address of one of its functions.
std::string OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void* LoadLayer() {
    const std::string folder = OwnFolder();
    if (!folder.empty()) {
        if (void* handle = dlopen((folder + "/" + kLayerFileName).c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    return dlopen(kLayerFileName, RTLD_NOW | RTLD_LOCAL);
}

[[noreturn]] void Fail(const char* name, const char* problem) {
    const char* reason = dlerror();
    std::fprintf(stderr, "liborvek: cannot bind %s from %s: %s (%s)\n", name, kLayerFileName,
                 problem, reason ? reason : "no further detail");
    std::fflush(stderr);
    // _Exit: the exit routines would call into the missing layer again.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void* BindLayerFunction(const char* name) {
    // Loaded once and kept for the life of the process.
    static void* const handle = LoadLayer();
    if (!handle) Fail(name, "the library cannot be loaded");
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) Fail(name, "the library has no such function");
    return address;
}

}  // namespace orvek
