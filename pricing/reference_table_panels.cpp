#include "reference_table_panels.h"

#include <QLabel>
#include <QPushButton>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "platform/text_colours.h"

namespace {

// Labels show "\r\n" as one line break.
QString Shown(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

ReferenceTablePanel::ReferenceTablePanel(QWidget* workArea, const reference_tables::Table& table,
                                         LayoutRule rule)
    : EmbeddedPanel(workArea), rule_(rule) {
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
        grid_->setRowHeight(row, table.designRowHeight);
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
    for (const auto& h : table.rowHeights) grid_->setRowHeight(h.row, h.height);

    if (!table.note.isEmpty()) {
        note_ = new QLabel(Shown(table.note), this);
        note_->setObjectName(QStringLiteral("note"));
        note_->setWordWrap(true);
        note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void ReferenceTablePanel::LayOutControls(int w, int h) {
    const reference_tables::Layout l = rule_(w, h);
    title_->setGeometry(l.title);
    grid_->setGeometry(l.grid);
    if (l.columnWidth > 0) {
        for (int column = 0; column < grid_->columnCount(); ++column) {
            grid_->setColumnWidth(column, l.columnWidth);
        }
    }
    if (l.column0Width > 0) grid_->setColumnWidth(0, l.column0Width);
    if (l.rowHeight > 0) {
        for (int row = 0; row < grid_->rowCount(); ++row) grid_->setRowHeight(row, l.rowHeight);
    }
    if (note_) note_->setGeometry(l.note);
    if (explain_) explain_->setGeometry(l.button);
}

InchSizeTablePanel::InchSizeTablePanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::InchSizeTable(),
                          &reference_tables::InchSizeLayout) {}

PipeDiameterTablePanel::PipeDiameterTablePanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::PipeDiameterTable(),
                          &reference_tables::PipeDiameterLayout) {}

SupportSpacingPanel::SupportSpacingPanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::SupportSpacingTable(),
                          &reference_tables::SupportSpacingLayout) {
    const reference_tables::Explanation e = reference_tables::SupportSpacingExplanation();
    explain_ = new QPushButton(e.button, this);
    explain_->setObjectName(QStringLiteral("explain"));
    explain_->setToolTip(e.hint);
    connect(explain_, &QPushButton::clicked, this,
            [this, e] { msg::Show(this, e.text, e.title, msg::Icon::Information); });
}

DuctSheetThicknessPanel::DuctSheetThicknessPanel(QWidget* workArea)
    : ReferenceTablePanel(workArea, reference_tables::DuctSheetThicknessTable(),
                          &reference_tables::DuctSheetThicknessLayout) {}
