#include "reference_table_panels.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/grid_control.h"
#include "platform/line_breaks.h"
#include "platform/message_box.h"
#include "platform/text_colours.h"

namespace {}  // namespace

ReferenceTablePanel::ReferenceTablePanel(QWidget* workArea, const reference_tables::Table& table,
                                         const CellSizes& sizes)
    : EmbeddedPanel(workArea) {
    setWindowTitle(reference_tables::Caption());

    title_ = new QLabel(table.title, this);
    title_->setObjectName(QStringLiteral("title"));
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 3);
    titleFont.setBold(true);
    title_->setFont(titleFont);

    grid_ = new GridControl(this);
    grid_->setObjectName(QStringLiteral("table"));
    grid_->setRowCount(table.rows);
    grid_->setColumnCount(table.columns);
    grid_->SetFixedRows(table.headerRows);
    grid_->SetFixedColumns(table.headerColumns);
    grid_->SetEditable(false);
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < table.columns; ++column) {
            grid_->SetCellText(row, column, table.cells[size_t(row)][column]);
        }
        grid_->setRowHeight(row, sizes.rowHeight);
    }
    const int lastRow = table.rows - 1, lastColumn = table.columns - 1;
    grid_->SetWordWrap(0, 0, lastRow, lastColumn, true);
    grid_->SetAlignment(0, 0, lastRow, lastColumn, GridControl::kCentre);
    for (const auto& r : table.leftAligned) {
        grid_->SetAlignment(r.row1, r.column1, r.row2, r.column2, GridControl::kLeft);
    }
    for (const auto& r : table.values) {
        grid_->SetTextColor(r.row1, r.column1, r.row2, r.column2, colours::kComputed);
    }
    for (const auto& r : table.merges) grid_->Merge(r.row1, r.column1, r.row2, r.column2);
    for (const auto& [row, height] : sizes.rows) grid_->setRowHeight(row, height);
    // The columns share the grid's width (column 0 keeps its own where it has one).
    if (sizes.column0Width > 0) grid_->setColumnWidth(0, sizes.column0Width);
    grid_->SetColumnsFillWidth(sizes.column0Width > 0 ? 1 : 0);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As tall as its rows where there is room, no taller; lower, it scrolls.
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    // Title over the grid across the panel, the note under the grid, the rest of the panel free.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 10, 0, 0);
    column_->setSpacing(7);
    column_->addWidget(title_, 0, Qt::AlignHCenter);
    column_->addWidget(grid_);
    if (!table.note.isEmpty()) {
        note_ = new QLabel(linebreaks::CrLfToLf(table.note), this);
        note_->setObjectName(QStringLiteral("note"));
        note_->setWordWrap(true);
        note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        column_->addSpacing(13);
        column_->addWidget(note_);
    }
    column_->addStretch(1);
}

void ReferenceTablePanel::AddButton(QPushButton* button) {
    column_->insertWidget(column_->count() - 1, button, 0, Qt::AlignHCenter);
}

// Four rows of 59 fill the table's design height of 240.
InchSizeTablePanel::InchSizeTablePanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::InchSizeTable(), {59, {}, 0}) {}

// The longer pipe names of the header row take two lines.
PipeDiameterTablePanel::PipeDiameterTablePanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::PipeDiameterTable(), {24, {{0, 40}}, 0}) {}

// Rows of 40 leave room for a pipe name on two lines; the row names keep a column of 94.
SupportSpacingPanel::SupportSpacingPanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::SupportSpacingTable(), {40, {}, 94}) {
    const reference_tables::Explanation e = reference_tables::SupportSpacingExplanation();
    explain_ = new QPushButton(e.button, this);
    explain_->setObjectName(QStringLiteral("explain"));
    explain_->setToolTip(e.hint);
    connect(explain_, &QPushButton::clicked, this,
            [this, e] { msg::Show(this, e.text, e.title, msg::Icon::Information); });
    AddButton(explain_);
}

// The three header rows are 25 high; a size band may break over two lines in a row of 40.
DuctSheetThicknessPanel::DuctSheetThicknessPanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::DuctSheetThicknessTable(),
                          {40, {{0, 25}, {1, 25}, {2, 25}}, 0}) {}
