// The program's only door to liborvek. The program never links against the library: it loads
// liborvek.so by name (the program's folder first, then the system's normal search) and takes
// each of the functions it calls by name, all together at the first use.
#pragma once

#include <QString>

#include "orvek/orvek_api.h"

namespace orvek {

// The library's file name, as the program looks for it.
inline constexpr char kLibraryFile[] = "liborvek.so";

// The functions the program calls, bound by name: one slot per export of the library's list,
// named as the export.
struct Exports {
#define ORVEK_BINDING_SLOT(name, result, parameters) decltype(&::name) name = nullptr;
    ORVEK_EXPORT_LIST(ORVEK_BINDING_SLOT)
#undef ORVEK_BINDING_SLOT
};

// Why binding failed: the library file and the function that could not be had. When the library
// itself is missing, the function is the first one the program would have called.
struct BindFailure {
    QString library;
    QString function;
    QString reason;  // the loader's own words, for the error box
};

// Loads the library from `programDir` (when the file is there and loads) or else by the
// system's search, and binds every export. False with `failure` filled when the library or any
// function is missing; `exports` is then left untouched.
bool Bind(const QString& programDir, Exports* exports, BindFailure* failure);

// What the program says when binding fails: the library file and the function it lacks.
QString FailureText(const BindFailure& failure);

// Writes FailureText and the loader's own words to the standard error stream, hands the text to
// `tell` when there is one (an error box, say), and ends the process at once with a failure
// status.
[[noreturn]] void EndForFailure(const BindFailure& failure,
                                void (*tell)(const QString& text) = nullptr);

// Called when the process-wide binding fails; it must not return. The default handler is
// EndForFailure without `tell`. The program installs one that shows the error box too. Set it
// before the first use of the library.
using FatalHandler = void (*)(const BindFailure& failure);
void SetFatalHandler(FatalHandler handler);

// The process-wide exports, bound at the first call (from the program's folder,
// paths::ProgramDir()). The first call must come from the GUI thread, before any other thread
// can use the library; later calls may come from any thread.
const Exports& Api();

}  // namespace orvek
