// The table both support calculators show: row 0 the note (its caption in column 0, the text
// merged over the rest), row 1 the sizes, column 0 the unit and the support pictures, the
// figures below and right of them. GUI thread only.
#pragma once

class GridControl;

namespace support_table {

// Gives `table` that many rows and columns and that arrangement: header rows and column fixed,
// everything centred and wrapped but the note (left), the unit and the figures blue, and rows
// tall enough for a picture. Column widths and cell texts are the caller's.
void Arrange(GridControl& table, int rows, int columns);

}  // namespace support_table
