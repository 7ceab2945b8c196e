// The editor of the default cable coefficient file dlxs/自定义.ini: its percentages in a grid,
// saved back key by key through the ini layer. The file's format is cable_price's.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <optional>

#include "pricing/cable_price.h"

namespace cable_coefficient {

// The grid of the editor: "规格", "交联(<model>)系数"..., "阻燃(<class>)系数"..., "耐火(NH)系数",
// "无卤低烟(WD)系数" (the editor always shows fire resistance, never the two-tone wire), one row
// per section class, each cell the file's text ("0" for a missing key).
cable_price::Grid EditorGrid(const cable_price::CoefficientFile& file);

// Writes every cell of `grid` (texts as typed, unchecked) into `path` as the value of the key
// named between its column header's brackets, in the section of its row. Other sections and
// keys stay as they are. True only when every value was written.
bool Save(const QString& path, const cable_price::Grid& grid);

// The boxes of the editor.
struct Message {
    QString text;
    QString title;
    bool error = false;
};
Message SavedMessage();
Message SaveFailedMessage();
Message MissingFileMessage();

inline const QString kCaption = QStringLiteral("电缆系数设置");
inline const QString kGroupTitle = QStringLiteral("电缆系数自定义设置（%）");
inline const QString kHint = QStringLiteral("提示：请于下表中修改数据后，点击最下方按钮进行保存：");

}  // namespace cable_coefficient
