// What the embedded web engine needs of this process, set before the application object exists.
#pragma once

#include <QByteArray>

namespace webengine {

// - Started as root, the engine refuses to run with its sandbox and ends the program: the
//   sandbox is switched off for root only (the engine cannot sandbox a root process anyway).
// - The engine renders through GL contexts that Qt must share from the start.
// - The engine's own chatter (its GL report, the console messages of the pages' scripts) stays
//   off the console; warnings and errors of the program and of Qt still show.
// Call once, before QApplication is made.
void PrepareProcess();

// The engine's command-line flags `flags` with the sandbox switched off (added once).
QByteArray WithoutSandbox(const QByteArray& flags);

}  // namespace webengine
