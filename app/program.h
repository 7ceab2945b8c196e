// The life of the process: start, the main window's closing, and the release at exit.
// Everything here runs on the GUI thread.
#pragma once

#include <QString>

class QWidget;

// Sets up the process, creates the program-wide objects and the main window, runs the event
// loop until the window is closed, then releases everything. Returns the process's exit code:
// 0 after a normal run, 1 when the GBK converter is missing.
int StartProgram(int& argc, char** argv);

// The program-wide objects, from before the main window exists until after the loop has ended.
void CreateGlobalObjects();
void DestroyGlobalObjects();

// Runs when the user closes the main window, before the event loop ends: the server link's
// shutdown, then the desktop shortcut offer.
void OnMainWindowClosing(QWidget* window);

// The desktop shortcut the program expects: the program's folder + "/筑算伴", whatever name the
// running executable has.
QString ExpectedShortcutTarget(const QString& programDir);

// When the shortcut 筑算伴.desktop in `desktopDir` does not start exactly the expected target
// (compared case-sensitively), asks whether to create it (no shortcut) or update it, and on Yes
// writes it. A shortcut that cannot be written is not reported.
void OfferDesktopShortcut(QWidget* parent, const QString& desktopDir, const QString& programDir);
