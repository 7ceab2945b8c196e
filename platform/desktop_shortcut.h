// The desktop shortcut: a desktop entry file (筑算伴.desktop) whose Exec line starts the program.
#pragma once

#include <QString>

namespace shortcut {

// The shortcut file for `name` in `desktopDir`: desktopDir + "/" + name + ".desktop".
QString FilePath(const QString& desktopDir, const QString& name);

// The program the shortcut starts (the first word of its Exec line, unquoted and unescaped);
// empty when the file is missing or is not a desktop entry of type Application.
QString ReadTarget(const QString& file);

// Writes (or replaces) the shortcut: an Application entry named `name` that starts `target`
// with no arguments, with `icon` (a picture's path) when not empty; marked executable so that
// desktops trust it. The desktop folder is made when missing (a fresh account has none until
// the desktop makes it). False when it cannot be written.
bool Write(const QString& file, const QString& name, const QString& target, const QString& icon);

// Keeps the program's icon (PNG bytes) at `file`, a place that outlives the program's build
// folder, for the shortcut's Icon line: written when missing or different. The file's path,
// or empty when it cannot be written.
QString KeepIcon(const QString& file, const QByteArray& png);

}  // namespace shortcut
