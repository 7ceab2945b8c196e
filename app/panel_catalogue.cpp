/*
 * Answers panel questions from the launcher's table and keeps a separate map of substitute
 * factories. ScopedFactory writes that map and SubstituteOf reads it. Names, modality and closing
 * order come from the table alone.
 */
#include "panel_catalogue.h"

#include <algorithm>
#include <map>

#include "app/launcher_items.h"

namespace panels {

namespace {

std::map<PanelId, PanelFactory>& Overrides() {
    static std::map<PanelId, PanelFactory> overrides;
    return overrides;
}

}  // namespace

QString PanelName(PanelId id) {
    const launcher::Item* item = launcher::ItemOfPanel(id);
    Q_ASSERT(item && item->make);
    return QString::fromLatin1(item->make.meta->className());
}

bool IsModal(PanelId id) {
    const launcher::Item* item = launcher::ItemOfPanel(id);
    return item && item->click == launcher::Click::ModalPanel;
}

const std::vector<PanelId>& EmbeddedPanels() {
    static const std::vector<PanelId> order = [] {
        std::vector<PanelId> ids;
        for (const launcher::Item& item : launcher::Items()) {
            if (item.panel && item.click != launcher::Click::ModalPanel) ids.push_back(*item.panel);
        }
        // PanelId compares by declaration order, so sorting turns table order into closing order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }();
    return order;
}

// The pointer leads into the map and dangles once the id's entry is erased.
const PanelFactory* SubstituteOf(PanelId id) {
    const auto found = Overrides().find(id);
    return found != Overrides().end() ? &found->second : nullptr;
}

// Scopes for one id nest: the inner one restores the outer's factory, so they must end in reverse
// order.
ScopedFactory::ScopedFactory(PanelId id, PanelFactory factory)
    : id_(id), hadOverride_(Overrides().count(id) != 0) {
    if (hadOverride_) previous_ = Overrides()[id];
    Overrides()[id] = std::move(factory);
}

ScopedFactory::~ScopedFactory() {
    if (hadOverride_) {
        Overrides()[id_] = std::move(previous_);
    } else {
        Overrides().erase(id_);
    }
}

}  // namespace panels
