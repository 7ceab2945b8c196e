// The life of the process: start, the wiring of the main window to the launcher, the server
// and the disk, the main window's closing, and the release at exit.
// Everything here runs on the GUI thread.
#pragma once

#include <QString>

class Launcher;
class MainWindow;
class QWidget;

// Sets up the process, creates the program-wide objects and the main window, runs the event
// loop until the window is closed, then releases everything. Returns the process's exit code:
// 0 after a normal run, 1 when the GBK converter is missing.
int StartProgram(int& argc, char** argv);

// The program-wide objects, from before the main window exists until after the loop has ended.
void CreateGlobalObjects();
void DestroyGlobalObjects();

// Wires a new main window as the program does, in this order: the server road (the resource
// area's tab activation, the server link's creation step: the cached update information, then
// the task pool, which loads liborvek; the connect step at the first activation with the update
// check and the launcher-menu step after its wait; the stored replies' hand-over; the refill of
// the launcher's folder 1 at every activation), the install folders, the handbook's move, the
// launcher with the server-page rule as the first step of every click, and the closing steps
// when the window closes. Returns the window's launcher (owned by the window).
Launcher* WireMainWindow(MainWindow* window);

// Runs when the user closes the main window, before the event loop ends: the server link's
// shutdown, then the desktop shortcut offer.
void OnMainWindowClosing(QWidget* window);

// The desktop shortcut the program expects: the program's folder + "/筑算伴", whatever name the
// running executable has.
QString ExpectedShortcutTarget(const QString& programDir);

// Where the program's icon is kept for its shortcut: the user's own icon theme folder
// (hicolor/256x256/apps/筑算伴.png under the user's data folder), which outlives the program's
// folder.
QString ProgramIconFile();
// Writes the program's icon there when missing or different; its path, or empty when it cannot.
QString KeepProgramIcon();

// When the shortcut 筑算伴.desktop in `desktopDir` does not start exactly the expected target
// (compared case-sensitively), asks whether to create it (no shortcut) or update it, and on Yes
// writes it (with the program's icon; the desktop folder made when missing). A shortcut that
// cannot be written is not reported.
void OfferDesktopShortcut(QWidget* parent, const QString& desktopDir, const QString& programDir);
