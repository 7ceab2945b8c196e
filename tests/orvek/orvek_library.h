// liborvek as the program reaches it: loaded with dlopen, every export bound with dlsym.
#pragma once

#include <string>

#include "orvek/orvek_api.h"

struct OrvekLibrary {
#define ORVEK_TEST_MEMBER(name, result, parameters) decltype(&::name) name = nullptr;
    ORVEK_EXPORT_LIST(ORVEK_TEST_MEMBER)
#undef ORVEK_TEST_MEMBER

    // The library built next to the tests, loaded once per process; aborts when it cannot be.
    static const OrvekLibrary& Get();

    // Copies a text result and frees its block, as the program's TakeDllText does.
    std::string Take(char* block) const;
};
