// Where the program keeps its files on this system.
//
// The install folder is "kelvo" under the user's data folder ($XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share); the desktop is the user's desktop folder; the program's
// folder is the folder of the running executable. Every other path of the program is built from
// these.
#pragma once

#include <QString>

namespace paths {

// The install folder's sub-folder for the settings file, the catalogues and the trench tables.
inline constexpr char16_t kSettingsFolder[] = u"sz";

// The parent of the install folder (the user's data folder); created as a chain when missing.
QString InstallParent();
// The install folder, without a trailing slash.
QString InstallDir();
// A path inside the install folder: InFolder("sz/设置.ini").
QString InInstallDir(const QString& relative);
// A file of the settings folder: InSettingsFolder("tuji.json").
QString InSettingsFolder(const QString& file);
// The settings file sz/设置.ini.
QString SettingsFile();
// The folder of the running executable (without a trailing slash).
QString ProgramDir();
// The user's desktop folder (without a trailing slash).
QString DesktopDir();

}  // namespace paths
