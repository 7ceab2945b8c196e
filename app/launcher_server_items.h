// The launcher's items from the server: the launcher-menu data ({"data":[{"miaoshu": text,
// "shouye": page address}, ...]}, element i being the item of value i + 1) replaces the items
// of folder 1 ("常用数据"), and an item whose element names a page shows that page when the
// machine is online. GUI thread only.
#pragma once

#include <QString>
#include <functional>

class LauncherMenu;

// The image of a server item in the launcher.
inline constexpr int kServerItemImage = 5;

// Rebuilds folder 1 from the data; data that does not parse leaves the folder as it was.
void FillLauncherMenu(LauncherMenu& menu, const QString& data);

// Shows a page in HomeBrowser (panels closed first) with a status text: Launcher::ShowPage.
using ShowPageFunction = std::function<void(const QString& address, const QString& status)>;

// The first step of every launcher click, once the online test has answered `online`. When the
// item came from the server (value 1 or more), the machine is online and the item's cached
// element names a web page, shows that page and returns true; otherwise returns false and the
// click goes on by the item's text.
bool ApplyServerPageRule(const QString& text, int value, bool online,
                         const ShowPageFunction& showPage);

// At every activation of the main window: an empty folder 1 is refilled from the cached data.
void RefillLauncherFolder(LauncherMenu& menu);

// The last step of the connect step: asks the online test and returns at once; when the answer
// says online, folder 1 is rebuilt from the cached data (as it is then). The question dies with
// the menu.
void LauncherMenuStep(LauncherMenu& menu);
