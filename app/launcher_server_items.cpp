/*
 * Fills the common data folder from the server's JSON and later finds the page of a clicked item
 * in the cached copy. An item's value is the link between the two: filling numbers the elements
 * from 1 and the page rule subtracts 1, so value 3 reads data[2]. Each click parses the cache
 * again, so the lookup relies on the cached order still matching the menu.
 */
#include "launcher_server_items.h"

#include "app/launcher_menu.h"
#include "client/server_messages.h"
#include "platform/json_document.h"
#include "platform/online_test.h"
#include "platform/web_address.h"

void FillLauncherMenu(LauncherMenu& menu, const QString& data) {
    JsonDocument document;
    if (!document.Parse(data)) return;
    // Cleared only after a successful parse, so unreadable data leaves the present items in place;
    // a count of 0 leaves the folder empty.
    menu.RemoveAllItems(LauncherMenu::kCommonDataFolder);
    const int count = document.GetCount(QStringLiteral("data"));
    for (int i = 1; i <= count; ++i) {
        const QString text = document.GetString(QStringLiteral("data[%1].miaoshu").arg(i - 1));
        menu.AddItem(LauncherMenu::kCommonDataFolder, text, kServerItemImage, i);
    }
}

bool ApplyServerPageRule(const QString& text, int value, bool online,
                         const ShowPageFunction& showPage) {
    // Design-time items carry 0 and no element: they never take this road.
    if (value < 1 || !online) return false;
    JsonDocument document;
    if (!document.Parse(server::CachedLauncherMenu())) return false;
    const QString page =
        web::Address(document.GetString(QStringLiteral("data[%1].shouye").arg(value - 1)));
    if (page.isEmpty()) return false;
    showPage(page, text);
    return true;
}

void RefillLauncherFolder(LauncherMenu& menu) {
    // Design-time items count too, so this refills only an emptied folder.
    if (menu.ItemCount(LauncherMenu::kCommonDataFolder) != 0) return;
    const QString data = server::CachedLauncherMenu();
    if (!data.isEmpty()) FillLauncherMenu(menu, data);
}

void LauncherMenuStep(LauncherMenu& menu) {
    // A question of its own, so that no launcher click supersedes it; it goes once answered.
    auto* probe = new online::Probe(&menu);
    probe->Ask([&menu, probe](bool online) {
        // Deferred, because the probe's own callback is still running here.
        probe->deleteLater();
        if (!online) return;
        const QString data = server::CachedLauncherMenu();
        if (!data.isEmpty()) FillLauncherMenu(menu, data);
    });
}
