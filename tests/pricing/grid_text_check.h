// Whether a grid's cells show their whole texts: every line of a cell's text fits the cell's
// width (merged cells are not used by the grids checked here), and its lines fit the row height.
// GUI thread only.
#pragma once

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "platform/grid_control.h"

namespace grid_text {

// One line per cell from (fromRow, fromColumn) on whose text does not fit on its lines; empty
// when all fit. Header cells that may wrap are left out by starting below or right of them.
inline QStringList CutCells(const GridControl* grid, int fromRow = 0, int fromColumn = 0) {
    QStringList cut;
    const QFontMetrics metrics(grid->font());
    const int padding = 8;  // the cell's own margins and grid line
    for (int r = fromRow; r < grid->rowCount(); ++r) {
        for (int c = fromColumn; c < grid->columnCount(); ++c) {
            const QStringList lines = grid->CellText(r, c).split(QStringLiteral("\r\n"));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const int high = int(lines.size()) * metrics.height();
            if (widest + padding > grid->columnWidth(c) || high > grid->rowHeight(r)) {
                cut << QStringLiteral("cell (%1,%2) \"%3\" in %4x%5")
                           .arg(r)
                           .arg(c)
                           .arg(grid->CellText(r, c))
                           .arg(grid->columnWidth(c))
                           .arg(grid->rowHeight(r));
            }
        }
    }
    return cut;
}

}  // namespace grid_text
