// The grid control of the calculator panels: a QTableWidget with the few operations the panels
// use, addressed by (row, column) counted from 0.
//
// - Fixed rows and columns are header cells: drawn on the button colour, never edited, and kept
//   in view while the rest of the grid scrolls under them. They are ordinary cells otherwise
//   (counted, written, saved); Qt's own headers stay hidden. The header rows follow only the
//   grid's sideways scrolling and the header columns only its scrolling up and down: clicks,
//   keys and the current cell never move them, and a cell the grid scrolls to is brought out
//   from under them. The wheel over them scrolls the grid as over its other cells.
// - The current cell is never a header cell: the keys, the mouse and the program move it among
//   the cells that scroll only (a cell asked for in the header rows or columns gives the first
//   cell that scrolls in its column or row), and a key that moves it selects it alone, with
//   Ctrl as without.
// - A wrapped header cell of one column breaks its lines between words only (at blanks,
//   brackets and punctuation, never inside a Chinese word), and its column is widened to its
//   widest word.
// - A cell never hides digits behind an ellipsis: a column is widened to the widest number or
//   word of its cells, and a row made tall enough for its cells' lines (wrapped ones included);
//   a panel may set larger sizes, never smaller ones. Scroll bars appear only when the grid is
//   really larger than its window. The grid fits again wherever the room of its texts changes:
//   texts written, sizes set, the font, the grid lines, the header counts, merges and clear().
// - A cell holds a text or a picture. Texts keep "\r\n" as the panels write them; the cell shows
//   it as a line break. A picture is scaled to fit its cell, keeping its proportions.
// - Range operations take the inclusive corners (row1, col1)-(row2, col2). An end beyond the
//   last row or column is cut to the last one; a range whose start lies outside the grid, or
//   whose end lies before its start, touches nothing.
// - Alignment codes: 1 left, 2 centre, 3 right; always vertically centred. Word wrap is per cell
//   and off until switched on.
// - CellEditEnded is emitted after the user has committed an edit in place, never for texts
//   the program writes (SetCellText, LoadFromFile, ...).
//
// Save file form (UTF-8 JSON, one object):
//   {"format": "zsb-grid", "version": 1, "rows": R, "columns": C,
//    "cells": [[cell, ...C], ...R]}
// where each cell is a string (its text, "\r\n" kept) or {"picture": "<base64 PNG>"}. Every
// cell is stored, fixed header cells included; presentation (colours, alignment, wrap, merges,
// sizes) belongs to the panel and is not stored. LoadFromFile accepts only version 1 files of
// the grid's own row and column counts and changes nothing when it refuses a file. It reads
// regular files of at most 64 MiB only (never waiting on a FIFO), and refuses a file whose
// pictures would decode to more than 16 MiB each or 48 MiB together. SaveToFile replaces only
// a regular file (or writes through a link to one).
//
// GUI thread only, like every widget.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRawFont>
#include <QString>
#include <QTableWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/number_input.h"

class FrozenGridView;
class QWheelEvent;

class GridControl : public QTableWidget {
    Q_OBJECT
public:
    enum Alignment { kLeft = 1, kCentre = 2, kRight = 3 };
    static constexpr int kFileVersion = 1;

    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    // Header rows at the top and header columns at the left (counts, not indexes).
    void SetFixedRows(int count);
    void SetFixedColumns(int count);
    int FixedRows() const { return fixedRows_; }
    int FixedColumns() const { return fixedColumns_; }

    // Writing a text removes a picture and the other way round; colour, alignment and wrap stay.
    // Cells outside the grid are ignored.
    void SetCellText(int row, int column, const QString& text);
    void SetCellPicture(int row, int column, const QPixmap& picture);
    // The cell's text as written or edited; "" for an empty or picture cell or outside the grid.
    QString CellText(int row, int column) const;
    // Null unless the cell holds a picture.
    QPixmap CellPicture(int row, int column) const;

    // Empties every cell (texts, pictures, colours, alignment, wrap) and removes every merge,
    // and scrolls back to the top-left corner, so a rebuilt table starts with its headers in
    // view. The row and column counts, fixed counts, sizes and editing switch stay. Hides
    // QTableWidget::clear(), which would keep the merges.
    void clear();

    // Draws the grid lines or not, and fits the cells to the room the lines leave. Hides
    // QTableView::setShowGrid, which would leave the sizes as they were.
    void setShowGrid(bool show);

    // Each row as tall as its cells' contents need, as QTableView::resizeRowsToContents makes
    // it (which this hides); a content met twice is sized once.
    void resizeRowsToContents();

    // Columns from `firstColumn` on share the width that the columns before them leave, each
    // at least as wide as its texts need; -1 (the default) leaves every width as set.
    void SetColumnsFillWidth(int firstColumn);

    // The size that shows every cell without scrolling.
    QSize sizeHint() const override;
    // The header rows and columns and one cell beside them, clear of the scroll bars the cells
    // hidden then call for: however low its window, a grid never shrinks below that (a panel
    // scrolls instead).
    QSize minimumSizeHint() const override;

    void SetTextColor(int row1, int column1, int row2, int column2, const QColor& color);
    // `code` 1, 2 or 3 (see above); another code changes nothing.
    void SetAlignment(int row1, int column1, int row2, int column2, int code);
    void SetWordWrap(int row1, int column1, int row2, int column2, bool on);
    // Shows the range as one cell holding the text of its top-left cell.
    void Merge(int row1, int column1, int row2, int column2);

    // In-place editing for the whole grid (header cells never edit). Off at first.
    void SetEditable(bool on);
    bool Editable() const { return editable_; }
    // The user's edits take numbers only, keystroke by keystroke as the panels' number boxes do
    // (platform/number_input); a text the program writes is not filtered. Off at first.
    void SetNumberInput(num::Input kind, num::Holder held);

    // Writes the whole grid atomically (the old file stays untouched unless the new one was
    // written completely). True only when the file was really written.
    bool SaveToFile(const QString& path) const;
    // Reads a file written by SaveToFile into the cells. False, with the grid unchanged, when
    // the file is missing, unreadable, of another form or version, or of another shape.
    bool LoadFromFile(const QString& path);

    // The width of a text on one line in the grid's font, as QFontMetrics::horizontalAdvance
    // gives it. Remembered per text, so that measuring a grid's texts again costs little.
    int TextWidth(const QString& text) const;
    // The same of a cell's text (0 for none), remembered with the cell until its text changes.
    int CellTextWidth(int row, int column) const;

    bool IsFixedCell(int row, int column) const {
        return row < fixedRows_ || column < fixedColumns_;
    }

    // Scrolls the cell into view, clear of the header rows and columns where it fits.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    using QTableWidget::edit;  // edit(index) opens an editor when the rules above allow it

signals:
    // The user has finished editing cell (row, column) in place.
    void CellEditEnded(int row, int column);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void updateGeometries() override;
    // The keys move the current cell among the cells that scroll (see above).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void changeEvent(QEvent* event) override;

private:
    friend class GridCellDelegate;
    friend class FrozenGridView;
    friend class GridSelection;

    // The cell that stands for `index` as the current cell: the index itself where it scrolls;
    // in a header row or column, the first cell that scrolls below or right of the headers in
    // its column or row; an invalid index where no cell scrolls.
    QModelIndex ScrollingCell(const QModelIndex& index) const;

    // Moves a current cell that the header rows or columns now cover to the cell that stands
    // for it (see ScrollingCell).
    void KeepCurrentOffHeaders();

    struct Range {
        int row1, column1, row2, column2;
        bool empty;
    };
    Range Clipped(int row1, int column1, int row2, int column2) const;
    QTableWidgetItem* ItemAt(int row, int column);  // creates the item when missing
    // Sets `role` to `value` in every cell of the range (items made where missing).
    void ChangeCells(const Range& r, int role, const QVariant& value);
    void NoteCommitted(const QModelIndex& index) { committed_ = index; }
    // Cells written (SetCellText) that the views and the fit have not heard of yet: they are
    // told of them as one range just before the fit that the writing calls for.
    void NoteWritten(int row, int column);
    void TellWritten();

    // Views over the same cells that keep the header rows, the header columns and their corner
    // over the scrolling grid.
    // Each follows the grid's scrolling along `follows` and stays at its start along the rest.
    FrozenGridView* MakeFrozenView(Qt::Orientations follows);
    void PlaceFrozenViews();
    // Keeps the hidden headers of the grid and its views from painting (see the source).
    void HoldHeaders();
    // The wheel over a header view scrolls the grid as over its own cells.
    void ScrollByWheel(QWheelEvent* event);
    // The height of the header rows and the width of the header columns.
    int FixedHeight() const;
    int FixedWidth() const;
    // Widens columns and heightens rows that are too small for their texts (see above) and
    // spreads the fill columns; runs once the events of a change have been handled.
    void ScheduleFit();
    // The same where only cells the grid wrote itself have changed (see FitToTexts).
    void ScheduleRefit();
    void FitToTexts();
    void FillWidth();
    // The sizes the panel set (or the default), which the fit never goes below.
    int DesignWidth(int column) const;
    int DesignHeight(int row) const;
    bool IsFillColumn(int column) const;
    // A wrapped header cell of one column: its lines break between words only.
    bool KeepsWordsWhole(int row, int column) const;
    static bool KeepsWordsWhole(bool fixed, int spanColumns, bool wrap) {
        return fixed && spanColumns <= 1 && wrap;
    }

    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool editable_ = false;
    std::optional<std::pair<num::Input, num::Holder>> numberInput_;
    QPersistentModelIndex committed_;
    FrozenGridView* frozenRows_ = nullptr;
    FrozenGridView* frozenColumns_ = nullptr;
    FrozenGridView* frozenCorner_ = nullptr;
    int fillFrom_ = -1;
    std::vector<int> leastWidths_;  // per column, what its texts need
    // By column and by row; -1 where none was set.
    std::vector<int> designWidths_;
    std::vector<int> designHeights_;
    static void SetDesignSize(std::vector<int>& sizes, int index, int size);
    Range written_{0, 0, 0, 0, true};
    bool tellingWritten_ = false;
    bool fitPending_ = false;
    bool fitting_ = false;
    // Since the last fit: whether anything besides the cells written (fitWritten_) changed.
    bool refitWhole_ = true;
    Range fitWritten_{0, 0, 0, 0, true};
    // What the fits found of each cell, row by row: the width its text needs and the height it
    // needs at the width of its column, each with the cell's margins (-1 for no text). A fit
    // after cells were written and sizes set reads the written cells alone.
    struct FitCells {
        int rows = -1, columns = -1;
        quint64 measuring = 0;
        int chrome = 0, gridLine = 0, lineHeight = 0;
        bool merged = false;  // a text covers more than one cell
        std::vector<int> least, need;
        std::vector<int> widths;  // of the columns the heights were found at
        // A plain text: one line that does not break, in the grid's font, not a header broken
        // between words; its height follows from its width.
        std::vector<bool> plain;
    };
    FitCells lastFit_;
    // What the grids measured of their texts in one font, kept per text and shared by the
    // grids of that font: a grid refitted after a change, or another grid showing the same
    // texts, measures only texts not seen before. Dropped when it holds more texts or more
    // bytes of text than its bounds, and once no grid of its font is left.
    struct MeasuredTexts {
        QFont font;
        QHash<QString, qreal> advances;  // as QFontMetricsF gives them
        QHash<QString, int> widestWords;
        QHash<std::pair<QString, std::pair<int, int>>, int> headerHeights;
        // The height of a header text that is one word drawn in the font itself (see
        // HeaderHeight), once met.
        std::optional<int> wordHeight;
        QHash<QString, int> lineHeights;  // of header texts broken into one line, by their kind
        // The number of this measuring, which the cells keep with the widths they were
        // measured (see FitToTexts): drawn from one count for every grid, it never stands for
        // another grid or font.
        quint64 measuring = 0;
        std::optional<QRawFont> drawn;  // the font as drawn, once asked for
        // Texts measured lately with their advances, by their buffers (see Advance): the cells
        // of a grid often share the buffer of one text.
        std::array<std::pair<QString, qreal>, 64> recent;
        qint64 bytes = 0;  // of the texts it holds as keys, counted as they are added
    };
    static quint64 NextMeasuring();
    static constexpr qsizetype kMeasuredTextsKept = 1 << 19;
    static constexpr qint64 kMeasuredBytesKept = qint64(32) << 20;
    MeasuredTexts& Measured() const;
    // The width of a text on one line in the grid's font, unrounded (remembered).
    qreal Advance(const QString& text) const;
    // A header cell's widest word, and the height of its lines broken between words to fit
    // `lineWidth` in a cell `width` wide; in the grid's font (remembered) or in `font`.
    int WidestWord(const QString& text) const;
    int HeaderHeight(const QString& text, int width, int lineWidth) const;
    static int HeaderHeight(const QString& text, const QFont& font, int width, int lineWidth);
    mutable std::shared_ptr<MeasuredTexts> measured_;
    // What the style sizes a cell by, besides the grid's widget, style and font.
    struct Content {
        QString text;
        int width, height, features, alignment, state;
        bool operator==(const Content&) const = default;
        friend size_t qHash(const Content& c, size_t seed = 0) {
            return qHashMulti(seed, c.text, c.width, c.height, c.features, c.alignment, c.state);
        }
    };
    // The sizes met so far while the rows are sized to their contents (none at other times).
    std::optional<QHash<Content, QSize>> contentSizes_;
    // Sizes the rows to their contents as Qt does, asking the delegate once for each kind of
    // plain cell (see the source) and Qt itself for rows of other cells. False, with nothing
    // changed, where the grid is set up in a way this does not cover.
    bool ResizeRowsByKind();
};
