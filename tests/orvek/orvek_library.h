// liborvek as the program reaches it: loaded with dlopen, every export bound with dlsym.
#pragma once

#include <string>

#include "orvek/orvek_api.h"

// clang-format off
#define ORVEK_TEST_EXPORTS(X)                                                                    \
    X(Orvek_TcpClient_Start) X(Orvek_TcpClient_Stop) X(Orvek_TcpClient_Destory)                  \
    X(Orvek_TcpClient_SendResponse) X(Orvek_TcpClient_GetHeader) X(Orvek_TcpClient_Getwb)        \
    X(Orvek_TPool_Start) X(Orvek_TPool_Close) X(Orvek_TPool_SubTSocketTask)                      \
    X(Orvek_Par_Initialize) X(Orvek_Par_Add) X(Orvek_Par_GetCode) X(Orvek_Mivo_GetHardId)        \
    X(Orvek_Mivo_LocalFree) X(Orvek_Mivo_NumberOfCPU)
// clang-format on

struct OrvekLibrary {
#define ORVEK_TEST_MEMBER(name) decltype(&::name) name = nullptr;
    ORVEK_TEST_EXPORTS(ORVEK_TEST_MEMBER)
#undef ORVEK_TEST_MEMBER

    // The library built next to the tests, loaded once per process; aborts when it cannot be.
    static const OrvekLibrary& Get();

    // Copies a text result and frees its block, as the program's TakeDllText does.
    std::string Take(char* block) const;
};
