// The launcher's items, one row each: where the item sits in LauncherMenu, its text and
// picture, what a click on it does, the status text it shows, and the panel it opens with the
// factory that makes it. LauncherMenu shows the rows' items in the rows' order; Launcher matches
// a clicked item's text against the rows; the panel catalogue finds each panel's factory here.
// The table itself is in launcher_items.cpp.
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "app/panel_catalogue.h"
#include "platform/settings.h"

namespace launcher {

// What a click on an item does. "Close" means that the open panel and the browser go first.
enum class Click {
    Panel,       // close; open the embedded panel
    ModalPanel,  // close; run the modal panel, then show the home page
    Table,       // close; online: the web article; offline: the table's embedded panel
    Article,     // close; the web article, online or not
    StoredPage,  // close; write the stored page when it is missing, and show it
    Calculator,  // start the desktop calculator, then show the home page
    Handbook,    // open the handbook program, then show the home page
    Nothing,     // no launcher item: a panel that is only closed and sized like the others
};

// When the status bar's activity text is set: before the panel or dialog is made, or after the
// panel or page is shown. An outside program's text is set only once it has started, after the
// home page.
enum class StatusAt { Before, After };

// LauncherMenu's folders, and the folder of a row that has no launcher item.
enum Folder : int { kCalculationFolder = 0, kCommonDataFolder = 1, kOtherFolder = 2 };
inline constexpr int kFolderCount = 3;
inline constexpr int kNoFolder = -1;

struct Item {
    int folder;                            // LauncherMenu folder, or kNoFolder
    const char16_t* text;                  // the item's text, which a click is matched by
    int image;                             // index into LauncherMenu's image list
    Click click;                           //
    const char16_t* status;                // nullptr: the item's own text
    StatusAt statusAt;                     //
    std::optional<panels::PanelId> panel;  // Panel, ModalPanel, Table, Nothing
    std::optional<settings::Key> article;  // Table, Article: the setting with its address
    panels::PanelMaker make;               // nullptr: the panel is not built yet
};

// Every row, in launcher order (folder by folder, as LauncherMenu shows them).
std::span<const Item> Items();

// The row that opens or holds `panel`; nullptr when there is none.
const Item* ItemOfPanel(panels::PanelId panel);

// The factory that makes `panel`: a test's substitute (panels::ScopedFactory) when there is one,
// else its row's; an empty function when the panel is not built.
panels::PanelFactory FactoryOf(panels::PanelId panel);

}  // namespace launcher
