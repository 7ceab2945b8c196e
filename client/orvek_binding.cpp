#include "orvek_binding.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/install_paths.h"

namespace orvek {

namespace {

template <typename Fn>
bool Take(void* library, const char* name, Fn* slot, BindFailure* failure) {
    void* address = dlsym(library, name);
    if (!address) {
        failure->library = QString::fromLatin1(kLibraryFile);
        failure->function = QString::fromLatin1(name);
        const char* why = dlerror();
        failure->reason = why ? QString::fromLocal8Bit(why) : QString();
        return false;
    }
    *slot = reinterpret_cast<Fn>(address);
    return true;
}

void* Load(const QString& programDir, QString* reason) {
    const QString local = programDir + u'/' + QString::fromLatin1(kLibraryFile);
    if (QFileInfo::exists(local)) {
        if (void* library = dlopen(QFile::encodeName(local).constData(), RTLD_NOW | RTLD_LOCAL)) {
            return library;
        }
    }
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *reason = why ? QString::fromLocal8Bit(why) : QString();
    }
    return library;
}

[[noreturn]] void WriteAndEnd(const BindFailure& failure) {
    std::fprintf(stderr, "%s: %s (%s)\n", qPrintable(failure.library), qPrintable(failure.function),
                 qPrintable(failure.reason));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

FatalHandler gFatalHandler = &WriteAndEnd;
Exports gExports;
std::once_flag gBound;

}  // namespace

bool Bind(const QString& programDir, Exports* exports, BindFailure* failure) {
    Exports bound;
    QString reason;
    void* library = Load(programDir, &reason);
    if (!library) {
        failure->library = QString::fromLatin1(kLibraryFile);
        failure->function = QStringLiteral("Orvek_Mivo_NumberOfCPU");
        failure->reason = reason;
        return false;
    }
    // A library once loaded stays for the life of the process, also when a function is missing.
    const bool ok =
        Take(library, "Orvek_Mivo_NumberOfCPU", &bound.Mivo_NumberOfCPU, failure) &&
        Take(library, "Orvek_Mivo_LocalFree", &bound.Mivo_LocalFree, failure) &&
        Take(library, "Orvek_Mivo_GetHardId", &bound.Mivo_GetHardId, failure) &&
        Take(library, "Orvek_TPool_Start", &bound.TPool_Start, failure) &&
        Take(library, "Orvek_TPool_Close", &bound.TPool_Close, failure) &&
        Take(library, "Orvek_TPool_SubTSocketTask", &bound.TPool_SubTSocketTask, failure) &&
        Take(library, "Orvek_TcpClient_Start", &bound.TcpClient_Start, failure) &&
        Take(library, "Orvek_TcpClient_Stop", &bound.TcpClient_Stop, failure) &&
        Take(library, "Orvek_TcpClient_Destory", &bound.TcpClient_Destory, failure) &&
        Take(library, "Orvek_TcpClient_SendResponse", &bound.TcpClient_SendResponse, failure) &&
        Take(library, "Orvek_TcpClient_GetHeader", &bound.TcpClient_GetHeader, failure) &&
        Take(library, "Orvek_TcpClient_Getwb", &bound.TcpClient_Getwb, failure) &&
        Take(library, "Orvek_Par_Initialize", &bound.Par_Initialize, failure) &&
        Take(library, "Orvek_Par_Add", &bound.Par_Add, failure) &&
        Take(library, "Orvek_Par_GetCode", &bound.Par_GetCode, failure);
    if (ok) *exports = bound;
    return ok;
}

void SetFatalHandler(FatalHandler handler) {
    gFatalHandler = handler ? handler : &WriteAndEnd;
}

const Exports& Api() {
    std::call_once(gBound, [] {
        BindFailure failure;
        if (!Bind(paths::ProgramDir(), &gExports, &failure)) {
            gFatalHandler(failure);
            WriteAndEnd(failure);  // a handler that returned still ends the program
        }
    });
    return gExports;
}

}  // namespace orvek
