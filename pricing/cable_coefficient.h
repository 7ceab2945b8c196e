// The editor of the default cable coefficient file dlxs/自定义.ini: its percentages in a grid,
// saved back through the ini layer in one replace of the whole file. The file's format is
// cable_price's. Pure functions; any thread.
#pragma once

#include <QString>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/message.h"
#include "pricing/cable_price.h"

namespace cable_coefficient {

// The grid of the editor: "规格", "交联(<model>)系数"..., "阻燃(<class>)系数"..., "耐火(NH)系数",
// "无卤低烟(WD)系数" (the editor always shows fire resistance, never the two-tone wire), one row
// per section class, each cell the file's text ("0" for a missing key).
cable_price::Grid EditorGrid(const cable_price::CoefficientFile& file);

// The boxes of the editor.
using msg::Message;

// Writes every cell of `grid` (texts as typed, unchecked) into `path` as the value of the key
// named between its column header's brackets, in the section of its row. Other sections and
// keys stay as they are. All or nothing: the file is replaced once, with every value, or stays
// as it was. Nothing is written when a text holds a character the file's code page (GBK)
// lacks. nullopt when saved; otherwise the box that says why not.
std::optional<Message> Save(const QString& path, const cable_price::Grid& grid);
Message SavedMessage();
// Why a save failed: the file could not be written (`error`), or a text holds `character`,
// which GBK lacks.
Message SaveFailedMessage(atomic_file::Error error);
Message MissingCharacterMessage(const QString& character);
Message MissingFileMessage();

struct Texts {
    QString caption;  // the dialog's
    QString group;
    QString hint;  // above the grid
    QString save;
};
Texts PanelTexts();

}  // namespace cable_coefficient
