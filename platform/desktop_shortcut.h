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
// with no arguments, with `icon` when not empty; marked executable so that desktops trust it.
// False when it cannot be written.
bool Write(const QString& file, const QString& name, const QString& target, const QString& icon);

}  // namespace shortcut
