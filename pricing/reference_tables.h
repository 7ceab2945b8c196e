// The four look-up tables of pipe sizes, support spacings and duct sheet thicknesses: their
// cell texts, which cells are values (blue) and merges. Pure data; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace reference_tables {

// Inclusive corners, as the grid control takes them.
struct CellRange {
    int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
    bool operator==(const CellRange&) const = default;
};

struct Table {
    QString title;  // the label above the grid
    QString note;   // the label below the grid; empty when the table has none
    int rows = 0;
    int columns = 0;
    // Rows at the top and columns at the left shown as header cells.
    int headerRows = 1;
    int headerColumns = 1;
    std::vector<QStringList> cells;  // rows x columns; "\r\n" breaks a line inside a cell
    std::vector<CellRange> values;   // the value cells, in blue
    std::vector<CellRange> merges;
    std::vector<CellRange> leftAligned;  // every other cell is centred
};

// The caption every table window carries.
QString Caption();

Table InchSizeTable();            // nominal diameter against inch designation
Table PipeDiameterTable();        // nominal diameter against outside diameter of nine pipe kinds
Table SupportSpacingTable();      // largest spacing of pipe supports, in metres
Table DuctSheetThicknessTable();  // steel sheet thickness of air ducts, in mm

// The support-spacing table's button and the box it opens (information icon).
struct Explanation {
    QString button;
    QString hint;
    QString title;
    QString text;
};
Explanation SupportSpacingExplanation();

}  // namespace reference_tables
