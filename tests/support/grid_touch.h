// A grid as a user touches it: the wheel over each part of it, clicks on its cells, the keys
// that move about it, and the current cell set by the program; after each, what its header
// rows and columns show. Used by the tests of the grid control and of every panel with a grid.
// GUI thread only.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class GridControl;
class QWidget;

namespace grid_touch {

struct Cell {
    int row = -1;
    int column = -1;
    bool operator==(const Cell&) const = default;
};

// The cell drawn at `point` of the grid (in the grid's own coordinates): read from the header
// view lying there, or from the grid's own cells; {-1, -1} where no cell is drawn.
Cell CellDrawnAt(GridControl* grid, QPoint point);

// The widget a pointer at `point` of the grid is over (a header view's viewport, the grid's own
// viewport or one of its scroll bars).
QWidget* WidgetAt(GridControl* grid, QPoint point);

// What the header rows, header columns and their corner show, at points over each of them.
struct FixedView {
    struct Sample {
        QPoint at;
        Cell shown;
        bool inRows;     // over the header rows: the row stays, the column follows the grid
        bool inColumns;  // over the header columns: the column stays, the row follows the grid
    };
    std::vector<Sample> samples;
};
FixedView TakeFixedView(GridControl* grid);

// One line per header point that no longer shows what it should: the corner what it showed,
// the header rows their rows over the column the grid's cells show at that x, the header
// columns their columns beside the row the grid's cells show at that y.
QStringList FixedFaults(GridControl* grid, const FixedView& before, const QString& after);

// A notch of the wheel (120 eighths of a degree; negative is towards the user, scrolling down)
// sent to the widget under `point` of the grid, as the window system delivers it.
void Wheel(GridControl* grid, QPoint point, int angleY, int angleX = 0);

// Points of the grid over its parts: the middle of its own cells, of the header rows, of the
// header columns, of their corner, and of each visible scroll bar. Only the parts present.
struct Part {
    QString name;
    QPoint at;
};
std::vector<Part> Parts(GridControl* grid);

// The cells clear of the header rows and columns, in view, that are drawn highlighted: the
// selection's colour over most of what shows of them.
std::vector<Cell> HighlightedCells(GridControl* grid);

// What is wrong with the current cell after `touch`, in a grid with cells that scroll: none, a
// header cell, one under the headers or out of view (where it fits beside them), not the one
// cell selected, or not the one cell drawn highlighted. Empty when nothing is.
QString CurrentCellFault(GridControl* grid, const QString& touch);

// Every touch of the grid in turn (the wheel over each part both ways, clicks on body cells,
// arrow keys, Page Down and Up, Home and End, Ctrl+Home and Ctrl+End, the current cell set
// in code), checking the header parts after each, and after each key and each current cell set
// the current cell (see CurrentCellFault). One line per fault, naming the touch.
QStringList TouchEverywhere(GridControl* grid);

}  // namespace grid_touch
