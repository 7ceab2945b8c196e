// The exports are C functions: no C++ exception may leave them. This executable replaces the
// global operator new (exported, so that liborvek's allocations come here too) with one that
// can be told to fail on the calling thread; each export is then called while memory "runs out"
// and must return its documented failure value instead of throwing into its C caller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "orvek_library.h"

namespace {
thread_local bool tOutOfMemory = false;
}  // namespace

void* operator new(std::size_t size) {
    if (tOutOfMemory) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

const OrvekLibrary& Lib() {
    return OrvekLibrary::Get();
}

// A text longer than any small-string buffer, so that copying it allocates.
const std::string kLong(200, 'x');

struct Outcome {
    bool threw = false;
    intptr_t result = -1;
};

Outcome WithoutMemory(const std::function<intptr_t()>& call) {
    Outcome outcome;
    tOutOfMemory = true;
    try {
        outcome.result = call();
    } catch (...) {
        outcome.threw = true;
    }
    tOutOfMemory = false;
    return outcome;
}

struct Case {
    const char* name;
    std::function<void()> prepare;  // runs with memory
    std::function<intptr_t()> call;
    intptr_t failure;  // the documented failure value
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class OutOfMemory : public testing::TestWithParam<Case> {};

TEST_P(OutOfMemory, ExportReturnsItsFailureValueAndThrowsNothing) {
    const Case& c = GetParam();
    if (c.prepare) c.prepare();
    const Outcome outcome = WithoutMemory(c.call);
    EXPECT_FALSE(outcome.threw) << "a C++ exception left the export";
    if (!outcome.threw) {
        EXPECT_EQ(outcome.result, c.failure);
    }
    // The library works on once memory is back.
    Lib().Orvek_Par_Initialize();
    Lib().Orvek_Par_Add("v", 1);
    EXPECT_EQ(Lib().Take(Lib().Orvek_Par_GetCode()), "{\"par\":[{\"value\":\"v\",\"type\":1}]}");
}

intptr_t AsResult(char* text) {
    return reinterpret_cast<intptr_t>(text);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, OutOfMemory,
    testing::Values(
        Case{"ParAdd", {}, [] { return intptr_t(Lib().Orvek_Par_Add(kLong.c_str(), 1)); }, 0},
        Case{"ParGetCode",
             [] {
                 Lib().Orvek_Par_Initialize();
                 Lib().Orvek_Par_Add(kLong.c_str(), 1);
             },
             [] { return AsResult(Lib().Orvek_Par_GetCode()); }, 0},
        Case{"SendResponse",
             {},
             [] {
                 return intptr_t(
                     Lib().Orvek_TcpClient_SendResponse(1, 2, kLong.c_str(), nullptr, 0, 0, 0, 0));
             },
             0},
        Case{"TcpClientStart",
             {},
             [] {
                 return intptr_t(Lib().Orvek_TcpClient_Start(kLong.c_str(), 7788, 1, nullptr,
                                                             nullptr, nullptr, 1));
             },
             0},
        Case{"GetHardIdWalkingTheDisks",
             {},
             [] { return AsResult(Lib().Orvek_Mivo_GetHardId()); },
             0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
