/*
 * Sizes a grid and sets its headers, alignment, colours and row heights, leaving texts, pictures
 * and column widths to the caller.
 */
#include "support_table.h"

#include "platform/grid_control.h"
#include "platform/text_colours.h"

namespace support_table {

namespace {

constexpr int kRowHeight = 50;  // a support picture with its margins

}  // namespace

void Arrange(GridControl& t, int rows, int columns) {
    t.setRowCount(rows);
    t.setColumnCount(columns);
    t.SetFixedRows(2);
    t.SetFixedColumns(1);
    t.SetAlignment(0, 0, rows - 1, columns - 1, GridControl::kCentre);
    // Has to follow the centring of the whole grid, whose range covers these cells too.
    t.SetAlignment(0, 1, 0, columns - 1, GridControl::kLeft);
    t.SetWordWrap(0, 0, rows - 1, columns - 1, true);
    t.SetTextColor(1, 0, 1, 0, colours::kComputed);
    t.SetTextColor(2, 1, rows - 1, columns - 1, colours::kComputed);
    t.Merge(0, 1, 0, columns - 1);
    for (int row = 0; row < rows; ++row) t.setRowHeight(row, kRowHeight);
}

}  // namespace support_table
