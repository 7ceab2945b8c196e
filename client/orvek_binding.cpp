/*
 * Resolves the library's exports at run time into one process-wide table. Api() runs Bind once;
 * Bind opens the library through Load, has Take look up the names of ORVEK_EXPORT_LIST one by one,
 * and hands the table over only when every slot is filled. A failure goes to the installed handler
 * and then to EndForFailure, so Api() returns only with a complete table.
 */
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
        // dlerror() clears its message when read, so it is called once and kept: a second call
        // would give null.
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
    // Also reached when the local file exists but does not load; the reason then tells of this
    // second attempt only.
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *reason = why ? QString::fromLocal8Bit(why) : QString();
    }
    return library;
}

[[noreturn]] void WriteAndEnd(const BindFailure& failure) {
    EndForFailure(failure);
}

FatalHandler gFatalHandler = &WriteAndEnd;
Exports gExports;
std::once_flag gBound;

}  // namespace

QString FailureText(const BindFailure& failure) {
    return QStringLiteral("无法从动态库 %1 载入函数 %2，程序无法运行。")
        .arg(failure.library, failure.function);
}

void EndForFailure(const BindFailure& failure, void (*tell)(const QString& text)) {
    const QString text = FailureText(failure);
    std::fprintf(stderr, "%s\n%s\n", text.toLocal8Bit().constData(),
                 failure.reason.toLocal8Bit().constData());
    // std::_Exit runs no static destructors or atexit handlers and need not flush streams, so the
    // text is flushed here.
    std::fflush(stderr);
    if (tell) tell(text);
    std::_Exit(EXIT_FAILURE);
}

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
    bool ok = true;
// Once a function is missing, && skips the remaining lookups, so failure keeps the first missing
// name in list order.
#define ORVEK_BINDING_TAKE(name, result, parameters) \
    ok = ok && Take(library, #name, &bound.name, failure);
    ORVEK_EXPORT_LIST(ORVEK_BINDING_TAKE)
#undef ORVEK_BINDING_TAKE
    if (ok) *exports = bound;
    return ok;
}

void SetFatalHandler(FatalHandler handler) {
    gFatalHandler = handler ? handler : &WriteAndEnd;
}

const Exports& Api() {
    // Threads that arrive during the first call wait here until the table is filled.
    std::call_once(gBound, [] {
        BindFailure failure;
        if (!Bind(paths::ProgramDir(), &gExports, &failure)) {
            gFatalHandler(failure);
            EndForFailure(failure);  // a handler that returned still ends the program
        }
    });
    return gExports;
}

}  // namespace orvek
