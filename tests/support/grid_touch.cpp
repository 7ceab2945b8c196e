/*
 * Drives a grid with synthetic wheel turns, clicks, keys and program calls, and collects a line of
 * text for each thing drawn or selected wrongly afterwards. TouchEverywhere is the script: it
 * takes a set of points over the header rows and columns once, then after each checked touch lets
 * pending events run and compares what is drawn at those points with what the grid's present
 * scroll position calls for. Points travel in the grid's own coordinates and are mapped into
 * whichever widget lies under them, while row and column sums are in viewport coordinates.
 * Highlighting is judged from the pixels of a grabbed image, not from the selection model alone. A
 * message handler held in two globals gathers Qt's warnings during the run.
 */
#include "grid_touch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

#include "platform/grid_control.h"

namespace grid_touch {

namespace {

// Adds up the heights of the fixed rows, stopping at the last row when fewer rows exist than are
// fixed. The sum is capped at the viewport: fixed rows of 20 and 30 px give 50, but 40 in a
// viewport 40 px high.
int FixedHeight(GridControl* grid) {
    int height = 0;
    for (int row = 0; row < std::min(grid->FixedRows(), grid->rowCount()); ++row) {
        height += grid->rowHeight(row);
    }
    return std::min(height, grid->viewport()->height());
}

int FixedWidth(GridControl* grid) {
    int width = 0;
    for (int column = 0; column < std::min(grid->FixedColumns(), grid->columnCount()); ++column) {
        width += grid->columnWidth(column);
    }
    return std::min(width, grid->viewport()->width());
}

// The cell a merge starting elsewhere shows at (row, column): the merge's top-left cell.
Cell Origin(GridControl* grid, int row, int column) {
    // FixedFaults passes -1 when no row or column lies under a point. That gives the empty Cell,
    // which equals what CellDrawnAt returns where nothing is drawn.
    if (row < 0 || column < 0) return {};
    const QRect span = grid->visualRect(grid->model()->index(row, column));
    return {grid->rowAt(span.top()), grid->columnAt(span.left())};
}

QString Describe(Cell c) {
    return QStringLiteral("(%1,%2)").arg(c.row).arg(c.column);
}

// The point of the grid's viewport as a point of the grid.
QPoint InGrid(GridControl* grid, QPoint inViewport) {
    return grid->viewport()->geometry().topLeft() + inViewport;
}

// The result is in the grid's coordinates, so the grid must be an ancestor of the widget, as it is
// for its scroll bars.
QPoint Centre(QWidget* w, GridControl* grid) {
    return w->mapTo(grid, w->rect().center());
}

// Warnings Qt prints while a check runs.
QStringList* gWarnings = nullptr;
// The handler that was installed before; Collect calls it without a null check, so it has to be
// set while Collect is installed.
QtMessageHandler gPrevious = nullptr;

// Keeps warnings only, but passes every message on, so the usual output of the test run is not
// lost.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (gWarnings && type == QtWarningMsg) *gWarnings << text;
    gPrevious(type, context, text);
}

// Collects for as long as it lives. The two globals have room for one collector, so instances must
// not overlap.
class ScopedWarnings {
public:
    ScopedWarnings() {
        gWarnings = &warnings_;
        gPrevious = qInstallMessageHandler(Collect);
    }
    ~ScopedWarnings() {
        // The old handler goes back first, so that Collect is out of use before the list it writes
        // to is let go.
        qInstallMessageHandler(gPrevious);
        gWarnings = nullptr;
    }
    const QStringList& warnings() const { return warnings_; }

private:
    QStringList warnings_;
};

// Several passes give work queued by earlier events, such as layout and repainting, its turn
// before anything is read off the widgets. Timers not yet due are not waited for.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

// Takes the deepest visible child at the point and falls back to the grid itself, so callers get a
// widget to send events to even where no child lies.
QWidget* WidgetAt(GridControl* grid, QPoint point) {
    QWidget* w = grid->childAt(point);
    return w ? w : grid;
}

Cell CellDrawnAt(GridControl* grid, QPoint point) {
    QWidget* w = WidgetAt(grid, point);
    auto* view = w ? qobject_cast<QAbstractItemView*>(w->parentWidget()) : nullptr;
    // Only the viewport of an item view counts. Over a scroll bar, or over an editor open inside a
    // viewport, the parent is no such view and the answer is the empty Cell.
    if (!view || view->viewport() != w) return {};
    const QModelIndex index = view->indexAt(w->mapFrom(grid, point));
    return index.isValid() ? Cell{index.row(), index.column()} : Cell{};
}

// Lays the sample points in viewport coordinates, stores them in the grid's, and reads the cell
// shown at each in a last pass. The points stay put while the grid scrolls, so a view is good only
// while the grid and its headers keep their sizes.
FixedView TakeFixedView(GridControl* grid) {
    FixedView view;
    const int height = FixedHeight(grid);
    const int width = FixedWidth(grid);
    const QSize area = grid->viewport()->size();
    // Header rows: along each row's middle line, every 37 pixels.
    int top = 0;
    for (int row = 0; row < grid->FixedRows() && top < height; ++row) {
        // The middle of the row, pulled back inside when the viewport cuts the row off: with two
        // rows of 20 px in a height of 30, the lines are at 10 and, instead of 30, at 29.
        const int y = std::min(top + grid->rowHeight(row) / 2, height - 1);
        for (int x = 3; x < area.width(); x += 37) {
            // A point left of the fixed columns' edge lies in the corner and gets both flags. In
            // an area 100 px wide with 50 px of fixed columns, x is 3, 40 and 77, and only the
            // first two are in the corner.
            view.samples.push_back({InGrid(grid, QPoint(x, y)), {}, true, x < width});
        }
        top += grid->rowHeight(row);
    }
    // Header columns: down each column's middle line, every 23 pixels.
    int left = 0;
    for (int column = 0; column < grid->FixedColumns() && left < width; ++column) {
        const int x = std::min(left + grid->columnWidth(column) / 2, width - 1);
        // Starting below the header rows keeps the corner from being sampled a second time.
        for (int y = height + 3; y < area.height(); y += 23) {
            view.samples.push_back({InGrid(grid, QPoint(x, y)), {}, false, true});
        }
        left += grid->columnWidth(column);
    }
    for (FixedView::Sample& s : view.samples) s.shown = CellDrawnAt(grid, s.at);
    return view;
}

// Works out the expected cell afresh from the grid's present scroll position. What a sample showed
// at first appears in the message but does not decide whether there is a fault.
QStringList FixedFaults(GridControl* grid, const FixedView& before, const QString& after) {
    QStringList faults;
    const QPoint origin = grid->viewport()->geometry().topLeft();
    for (const FixedView::Sample& s : before.samples) {
        const QPoint local = s.at - origin;
        // Which fixed row or column lies under the point: counted from the grid's top-left.
        int fixedRow = -1, fixedColumn = -1;
        // Fixed rows do not scroll, so they are found by adding heights from zero; rowAt would
        // follow the scroll position. The step adds the height of the row just tested before
        // moving on: heights of 20 and 30 cover y 0 to 19 and 20 to 49.
        for (int row = 0, top = 0; row < grid->FixedRows(); top += grid->rowHeight(row++)) {
            if (local.y() >= top && local.y() < top + grid->rowHeight(row)) fixedRow = row;
        }
        for (int column = 0, left = 0; column < grid->FixedColumns();
             left += grid->columnWidth(column++)) {
            if (local.x() >= left && local.x() < left + grid->columnWidth(column)) {
                fixedColumn = column;
            }
        }
        Cell expected;
        if (s.inRows && s.inColumns) {
            expected = Origin(grid, fixedRow, fixedColumn);
        } else if (s.inRows) {
            // The column comes from the grid's own scrolled columns. Right of the last one
            // columnAt gives -1, and the header is then expected to show no cell either.
            expected = Origin(grid, fixedRow, grid->columnAt(local.x()));
        } else {
            expected = Origin(grid, grid->rowAt(local.y()), fixedColumn);
        }
        const Cell shown = CellDrawnAt(grid, s.at);
        if (shown != expected) {
            faults << QStringLiteral("%1: at %2,%3 the header shows %4, not %5 (showed %6)")
                          .arg(after)
                          .arg(local.x())
                          .arg(local.y())
                          .arg(Describe(shown), Describe(expected), Describe(s.shown));
        }
    }
    return faults;
}

// The event is handled before this returns, though repainting may still be pending. It carries no
// pixel delta, only the angles, as a plain wheel does.
void Wheel(GridControl* grid, QPoint point, int angleY, int angleX) {
    QWidget* target = WidgetAt(grid, point);
    const QPoint local = target->mapFrom(grid, point);
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
                      QPoint(angleX, angleY), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

// The cells must stay first in the list: TouchEverywhere takes the scroll distance of the first
// part as the measure for the others. It also picks parts by their names, so a changed name has to
// be changed there too.
std::vector<Part> Parts(GridControl* grid) {
    std::vector<Part> parts;
    const int height = FixedHeight(grid);
    const int width = FixedWidth(grid);
    const QSize area = grid->viewport()->size();
    // Halfway between the header edge and the far edge: 60 px of fixed columns in a width of 300
    // give x = 180.
    parts.push_back(
        {QStringLiteral("its cells"),
         InGrid(grid, QPoint((width + area.width()) / 2, (height + area.height()) / 2))});
    if (height > 0) {
        parts.push_back({QStringLiteral("its header rows"),
                         InGrid(grid, QPoint((width + area.width()) / 2, height / 2))});
    }
    if (width > 0) {
        parts.push_back({QStringLiteral("its header columns"),
                         InGrid(grid, QPoint(width / 2, (height + area.height()) / 2))});
    }
    if (width > 0 && height > 0) {
        parts.push_back(
            {QStringLiteral("its corner"), InGrid(grid, QPoint(width / 2, height / 2))});
    }
    if (grid->verticalScrollBar()->isVisible()) {
        parts.push_back(
            {QStringLiteral("its vertical scroll bar"), Centre(grid->verticalScrollBar(), grid)});
    }
    if (grid->horizontalScrollBar()->isVisible()) {
        parts.push_back({QStringLiteral("its horizontal scroll bar"),
                         Centre(grid->horizontalScrollBar(), grid)});
    }
    return parts;
}

namespace {

// The least width and height of a cell's inside in view whose highlight is looked at.
constexpr int kLeastSeen = 4;

// The part of the grid's viewport clear of its header rows and columns.
QRect FreeArea(GridControl* grid) {
    // Moves only the left and top edges in. Where the headers fill the viewport the result is
    // empty, which HighlightedCells checks for.
    return grid->viewport()->rect().adjusted(FixedWidth(grid), FixedHeight(grid), 0, 0);
}

}  // namespace

// Grabs the viewport once and counts, for each body cell in view, the pixels near a highlight
// colour. Cells come out row by row and left to right.
std::vector<Cell> HighlightedCells(GridControl* grid) {
    Settle();
    // Pixels are looked up below by viewport coordinates, which match those of the image at a
    // device pixel ratio of 1.
    const QImage shot = grid->viewport()->grab().toImage();
    const QPalette palette = grid->palette();
    // Both colour groups are accepted, since the selection may be painted in either, depending on
    // whether the window is active.
    const QColor highlights[] = {palette.color(QPalette::Active, QPalette::Highlight),
                                 palette.color(QPalette::Inactive, QPalette::Highlight)};
    // The style may shade it a little.
    auto lit = [&highlights](QRgb pixel) {
        // Adds up the differences in red, green and blue: against (0,120,215), a pixel of
        // (20,140,235) differs by 60 and is lit, while (100,200,255) differs by 220 and is not.
        return std::any_of(std::begin(highlights), std::end(highlights), [pixel](const QColor& c) {
            return std::abs(qRed(pixel) - c.red()) + std::abs(qGreen(pixel) - c.green()) +
                       std::abs(qBlue(pixel) - c.blue()) <
                   90;
        });
    };
    const QRect free = FreeArea(grid);
    std::vector<Cell> cells;
    if (free.isEmpty()) return cells;
    // rowAt and columnAt give -1 beyond the last row or column, as when the cells end before the
    // viewport does. The last one is then taken: 4 of 5 rows.
    auto last = [](int at, int count) { return at < 0 ? count - 1 : at; };
    const int firstRow = std::max(grid->FixedRows(), grid->rowAt(free.top()));
    const int lastRow = last(grid->rowAt(free.bottom()), grid->rowCount());
    const int firstColumn = std::max(grid->FixedColumns(), grid->columnAt(free.left()));
    const int lastColumn = last(grid->columnAt(free.right()), grid->columnCount());
    for (int row = firstRow; row >= 0 && row <= lastRow; ++row) {
        for (int column = firstColumn; column >= 0 && column <= lastColumn; ++column) {
            // Leaves out the cell's edges, where grid lines or a focus frame may be drawn, and
            // whatever the headers or the viewport's border hide. A cell of 50 by 20 px in full
            // view leaves 47 by 17.
            const QRect seen =
                grid->visualRect(grid->model()->index(row, column)).adjusted(1, 1, -2, -2) & free;
            if (seen.width() < kLeastSeen || seen.height() < kLeastSeen) continue;
            int shaded = 0;
            for (int y = seen.top(); y <= seen.bottom(); ++y) {
                for (int x = seen.left(); x <= seen.right(); ++x) {
                    if (lit(shot.pixel(x, y))) ++shaded;
                }
            }
            // More than half must be lit, which leaves room for the text drawn over the highlight:
            // of 799 pixels, at least 400.
            if (shaded * 2 > seen.width() * seen.height()) cells.push_back({row, column});
        }
    }
    return cells;
}

// The checks run from the basic to the particular and the first that fails is the one reported, so
// later ones can count on a valid current cell outside the headers.
QString CurrentCellFault(GridControl* grid, const QString& touch) {
    const QModelIndex current = grid->currentIndex();
    auto fault = [&](const QString& what) {
        return QStringLiteral("%1: the current cell %2 %3")
            .arg(touch, Describe({current.row(), current.column()}), what);
    };
    if (!current.isValid()) return fault(QStringLiteral("is none"));
    if (grid->IsFixedCell(current.row(), current.column())) {
        return fault(QStringLiteral("is a header cell"));
    }
    const QRect free = FreeArea(grid);
    const QRect cell = grid->visualRect(current);
    // A cell wider or higher than the free area can't be wholly inside it, so it is let off this
    // check.
    if (cell.width() <= free.width() && cell.height() <= free.height() && !free.contains(cell)) {
        return fault(QStringLiteral("lies under the headers or out of view"));
    }
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    // Lists are compared whole, so an empty selection, another cell, or the current cell along
    // with others all fail.
    if (selected != QModelIndexList{current}) {
        return fault(QStringLiteral("is not the one cell selected (%1 are)").arg(selected.size()));
    }
    // A cell a pixel or two wide (a spacer column) shows no highlight to look at.
    const QRect seen = cell.adjusted(1, 1, -2, -2) & free;
    std::vector<Cell> expected;
    // The same limit as in HighlightedCells, which passes over such narrow cells; for one of them
    // no lit cell at all is the right answer.
    if (seen.width() >= kLeastSeen && seen.height() >= kLeastSeen) {
        expected.push_back({current.row(), current.column()});
    }
    const std::vector<Cell> lit = HighlightedCells(grid);
    if (lit != expected) {
        QStringList where;
        for (const Cell& c : lit) where << Describe(c);
        return fault(QStringLiteral("is not the one cell drawn highlighted (%1 are: %2)")
                         .arg(lit.size())
                         .arg(where.join(u' ')));
    }
    return QString();
}

// The stages run on one and the same grid and build on each other. The grid is left scrolled and
// with another current cell than before.
QStringList TouchEverywhere(GridControl* grid) {
    QStringList faults;
    ScopedWarnings warnings;
    Settle();
    // Taken once, before the first touch; every later check reuses these points.
    const FixedView view = TakeFixedView(grid);
    const QPoint origin = grid->viewport()->geometry().topLeft();
    const int height = FixedHeight(grid);
    const int width = FixedWidth(grid);
    const QSize area = grid->viewport()->size();
    auto check = [&](const QString& touch) {
        Settle();
        faults << FixedFaults(grid, view, touch);
    };
    // The current cell, once the grid has moved it, is the one cell highlighted, clear of the
    // headers where it can be.
    const bool scrolls =
        grid->rowCount() > grid->FixedRows() && grid->columnCount() > grid->FixedColumns();
    // A grid with nothing but fixed rows or columns has no body cell to be current, so nothing is
    // checked there.
    auto inView = [&](const QString& touch) {
        if (!scrolls) return;
        const QString fault = CurrentCellFault(grid, touch);
        if (!fault.isEmpty()) faults << fault;
    };

    // As it opens, the cell at the top-left is the one there before any scrolling (a first
    // column a pixel or two wide lies left of the point looked at).
    Cell first{0, 0};
    // Skips columns that end at or before x = 2, the point looked at: widths of 1, 1 and 50 give
    // column 2. The last column is never skipped.
    for (int x = 0;
         first.column < grid->columnCount() - 1 && x + grid->columnWidth(first.column) <= 2;
         ++first.column) {
        x += grid->columnWidth(first.column);
    }
    for (int y = 0; first.row < grid->rowCount() - 1 && y + grid->rowHeight(first.row) <= 2;
         ++first.row) {
        y += grid->rowHeight(first.row);
    }
    if (CellDrawnAt(grid, origin + QPoint(2, 2)) != first) {
        faults << QStringLiteral("as it opens, the top-left shows %1, not %2")
                      .arg(Describe(CellDrawnAt(grid, origin + QPoint(2, 2))), Describe(first));
    }
    check(QStringLiteral("as it opens"));

    // The wheel over every part, down and back up, and sideways.
    for (const Part& part : Parts(grid)) {
        for (int notch = 0; notch < 3; ++notch) {
            Wheel(grid, part.at, -120);
            check(QStringLiteral("wheel down over %1").arg(part.name));
        }
        // One notch more than went down, so the wheel is also turned against the top end.
        for (int notch = 0; notch < 4; ++notch) {
            Wheel(grid, part.at, 120);
            check(QStringLiteral("wheel up over %1").arg(part.name));
        }
        Wheel(grid, part.at, 0, -120);
        check(QStringLiteral("wheel sideways over %1").arg(part.name));
        Wheel(grid, part.at, 0, 120);
    }
    // Over the cells and the headers, a notch scrolls as far as over the cells.
    const std::vector<Part> parts = Parts(grid);
    int overCells = -1;
    for (const Part& part : parts) {
        if (part.name.contains(QStringLiteral("scroll bar"))) continue;
        // Each part is measured from the top, so that the value after one notch is the distance
        // moved and an earlier part's scrolling doesn't count.
        grid->verticalScrollBar()->setValue(0);
        Wheel(grid, part.at, -120);
        const int moved = grid->verticalScrollBar()->value();
        if (overCells < 0) overCells = moved;  // the cells come first
        if (moved != overCells) {
            faults << QStringLiteral(
                          "a notch of the wheel over %1 scrolls %2 px, over its cells "
                          "%3 px")
                          .arg(part.name)
                          .arg(moved)
                          .arg(overCells);
        }
    }
    grid->verticalScrollBar()->setValue(0);
    check(QStringLiteral("scrolled back"));

    // Clicks on the cells, over the free part of the grid.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            // Quarter points of the free area: with 60 px of fixed columns in a width of 300, x is
            // 120, 180 and 240.
            const QPoint at(width + (area.width() - width) * j / 4,
                            height + (area.height() - height) * i / 4);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            check(QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y()));
        }
    }
    // A click on the headers.
    for (const Part& part : parts) {
        if (part.name.contains(QStringLiteral("scroll bar")) || part.name == u"its cells") continue;
        QWidget* target = WidgetAt(grid, part.at);
        // mouseClick wants coordinates of the widget it is given, here the one lying over the
        // header, so the point is mapped first.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, part.at));
        check(QStringLiteral("click on %1").arg(part.name));
    }

    // The keys, from the first free cell.
    if (auto* editor = grid->viewport()->findChild<QLineEdit*>(); editor && editor->isVisible()) {
        // The clicks may have left an editor open; it is cancelled so that the keys start from a
        // grid that is not being edited.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    grid->setFocus();
    // With every row or column fixed there is no free cell, and the last one is taken instead: 2
    // fixed of 2 rows give row 1.
    grid->setCurrentCell(std::min(grid->FixedRows(), grid->rowCount() - 1),
                         std::min(grid->FixedColumns(), grid->columnCount() - 1));
    // Each key starts from the cell the one before it left, so the order decides which edges are
    // reached and stepped away from.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Left, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_Down, {}},
        {Qt::Key_Right, {}},
    };
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(grid, key, modifiers);
        const QString name = QStringLiteral("key %1%2")
                                 .arg(modifiers ? QStringLiteral("Ctrl+") : QString())
                                 .arg(QKeySequence(key).toString());
        check(name);
        inView(name);
    }

    // The current cell set by the program.
    const Cell targets[] = {{grid->rowCount() - 1, grid->columnCount() - 1},
                            {grid->FixedRows(), grid->columnCount() - 1},
                            {grid->rowCount() - 1, grid->FixedColumns()},
                            {grid->FixedRows(), grid->FixedColumns()},
                            {0, 0}};
    for (const Cell& target : targets) {
        grid->setCurrentCell(target.row, target.column);
        const QString name = QStringLiteral("current cell set to %1").arg(Describe(target));
        check(name);
        inView(name);
    }

    // An edit ended by a click on another cell.
    if (grid->Editable() && grid->rowCount() > grid->FixedRows() + 1 &&
        grid->columnCount() > grid->FixedColumns()) {
        const int row = grid->FixedRows(), column = grid->FixedColumns();
        grid->setCurrentCell(row, column);
        grid->edit(grid->model()->index(row, column));
        Settle();
        // Taken after the pending events have run, so that scrolling caused by opening the editor
        // is already in the rectangle.
        const QRect other = grid->visualRect(grid->model()->index(row + 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
        check(QStringLiteral("an edit ended by a click"));
    }
    // A last round lets warnings that come from delayed work arrive while the collector is still
    // in place.
    Settle();
    for (const QString& w : warnings.warnings()) {
        // Only warnings about editors count, such as Qt's complaint that commitData was called
        // with an editor that does not belong to the view. Others are passed on but are no fault
        // of the grid's here.
        if (w.contains(QStringLiteral("commitData")) || w.contains(QStringLiteral("editor"))) {
            faults << QStringLiteral("Qt warned: %1").arg(w);
        }
    }
    return faults;
}

}  // namespace grid_touch
